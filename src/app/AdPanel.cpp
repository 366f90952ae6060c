/*
 * Plays the ads announced in the engine's trace one at a time, as a timed panel drawn over the
 * frame. The trace listener only queues placements; asking whether the panel is shown, or
 * advancing it, takes the next one from the queue. An ad then counts down, gets its result by
 * running out or being closed, shows that verdict for a while and is dropped, and a rewarded one
 * is answered only at that point. Drawing reads this state and never changes it, so a queued ad is
 * not visible until one of the other calls has picked it up.
 */
#include "app/AdPanel.hpp"

#include <algorithm>
#include <cmath>

#include "app/Translate.hpp"
#include "services/AdsManager.hpp"
#include "services/RecordingPublisher.hpp"
#include "services/RewardGate.hpp"

namespace app {

namespace {

constexpr int kSortKey = 1 << 20;  // above every canvas of the game
const platform::Color kDim{0.0f, 0.0f, 0.0f, 0.8f};
const platform::Color kBox{0.13f, 0.14f, 0.18f, 1.0f};
const platform::Color kTrack{0.3f, 0.32f, 0.38f, 1.0f};
const platform::Color kAccent{0.98f, 0.76f, 0.2f, 1.0f};
const platform::Color kWatched{0.45f, 0.85f, 0.4f, 1.0f};
const platform::Color kClosed{0.95f, 0.55f, 0.3f, 1.0f};
const platform::Color kPale{0.75f, 0.77f, 0.82f, 1.0f};

// The box in the middle of the screen, and a band of it from `top` to `bottom` (shares of its height).
struct Layout {
  glm::vec2 screen;
  glm::vec2 min, max;

  // The box spans 10% to 90% of the width and 32% to 68% of the height: on 1080 by 1920 it runs
  // from (108, 614.4) to (972, 1305.6).
  explicit Layout(glm::vec2 size)
      : screen(size), min(size.x * 0.1f, size.y * 0.32f), max(size.x * 0.9f, size.y * 0.68f) {}
  float Height() const { return max.y - min.y; }
  // Sizes follow the width of a 9:16 screen that fits the height, so text does not swell on a wide
  // window: 1920 by 1080 counts as 607.5 wide, and a share of 0.04 is 24.3 pixels.
  float Em(float share) const { return std::min(screen.x, screen.y * 0.5625f) * share; }
  platform::UiText Text(std::string text, float top, float bottom, float em, platform::Color color) const {
    platform::UiText out;
    out.text = std::move(text);
    out.min = {min.x + Em(0.04f), min.y + Height() * top};
    out.max = {max.x - Em(0.04f), min.y + Height() * bottom};
    out.fontSize = Em(em);
    out.color = color;
    out.sortKey = kSortKey;
    return out;
  }
};

platform::UiRect Rect(glm::vec2 min, glm::vec2 max, platform::Color color, std::string sprite = {}) {
  platform::UiRect out;
  out.min = min;
  out.max = max;
  out.color = color;
  out.sprite = std::move(sprite);
  out.sortKey = kSortKey;
  return out;
}

// Replaces the first occurrence only; a text without the name comes back unchanged.
std::string Replace(std::string text, std::string_view name, const std::string& value) {
  const size_t at = text.find(name);
  if (at != std::string::npos) text.replace(at, name.size(), value);
  return text;
}

}  // namespace

AdPanel::AdPanel(platform::Engine& engine, game::RecordingPublisher& publisher)
    : engine_(engine), publisher_(publisher) {
  // The lambda holds the queue's shared pointer and not the panel, so an event that arrives after
  // the panel is gone still has a live queue to write to.
  engine_.GetTrace().AddListener([opened = opened_](std::string_view ev, const nlohmann::json& fields) {
    if (ev != "ad" || fields.value("op", "") != "OpenAd") return;
    const std::string placement = fields.value("placement", "");
    if (placement != game::placements::kBanner) opened->push_back(placement);
  });
}

// Not a plain query: with nothing on screen it starts the next queued ad.
bool AdPanel::Shown() {
  if (!showing_) ShowNext();
  return showing_.has_value();
}

// Overwrites whatever is showing, so it is called only when showing_ is empty.
void AdPanel::ShowNext() {
  if (opened_->empty()) return;
  Showing next;
  next.placement = std::move(opened_->front());
  opened_->pop_front();
  // The stand-in holds a rewarded video until it is answered; an interstitial holds nothing.
  next.rewarded = game::RewardGate::RewardOf(next.placement).has_value();
  next.total = next.left = next.rewarded ? kVideoSeconds : kInterstitialSeconds;
  showing_ = std::move(next);
}

// Time left over from the countdown is not carried into the verdict. A step of 3.8 s on a 3 s
// video only ends it, and the verdict still gets its full 0.8 s from the next call on.
void AdPanel::Advance(double seconds) {
  if (!Shown()) return;
  Showing& ad = *showing_;
  if (!ad.watched) {
    ad.left -= seconds;
    if (ad.left <= 0) End(true);
    return;
  }
  ad.verdictLeft -= seconds;
  if (ad.verdictLeft > 0) return;
  // The reference points into showing_, so what the answer needs is copied before the reset
  // destroys it.
  const bool granted = *ad.watched;
  const bool rewarded = ad.rewarded;
  showing_.reset();
  if (rewarded) publisher_.AnswerReward(granted);
  ShowNext();
}

// One step outlasts either phase, so a fresh ad takes two passes: one to end it as watched, one to
// finish its verdict. An ad already closed keeps its refusal.
void AdPanel::AnswerAll() {
  while (Shown()) Advance(kVideoSeconds + kVerdictSeconds);
}

// Needs an ad in showing_. An early close keeps the time left, which freezes the bar where it
// stood; an overshoot is cut to 0.
void AdPanel::End(bool watched) {
  showing_->watched = watched;
  showing_->left = std::max(showing_->left, 0.0);
}

// Once a result is set it stands, so closing during the verdict cannot take back a reward.
void AdPanel::Close() {
  if (showing_ && !showing_->watched) End(false);
}

void AdPanel::Press(glm::vec2 pixels) {
  if (!Shown()) return;
  const platform::UiRect button = CloseButton(engine_.GetInput().ScreenSize());
  if (pixels.x >= button.min.x && pixels.x <= button.max.x && pixels.y >= button.min.y &&
      pixels.y <= button.max.y)
    Close();
}

void AdPanel::Back() {
  if (Shown()) Close();
}

// Both the hit test and the drawing use this rectangle, so they agree as long as the input and the
// frame report the same screen size.
platform::UiRect AdPanel::CloseButton(glm::vec2 screen) {
  const Layout box(screen);
  const glm::vec2 size(box.Em(0.36f), box.Height() * 0.16f);
  const glm::vec2 centre((box.min.x + box.max.x) * 0.5f, box.min.y + box.Height() * 0.84f);
  return Rect(centre - size * 0.5f, centre + size * 0.5f, kTrack, "pill");
}

std::string AdPanel::Text(std::string_view term) const {
  return Translate(engine_, term);
}

void AdPanel::Draw(platform::RenderFrame& frame) const {
  if (!showing_) return;
  const Showing& ad = *showing_;
  const Layout box(glm::vec2(frame.screen));
  frame.uiRects.push_back(Rect({0, 0}, box.screen, kDim));
  frame.uiRects.push_back(Rect(box.min, box.max, kBox, "rounded"));
  frame.uiTexts.push_back(box.Text(Text(ad.rewarded ? "Rewarded video" : "Advertisement"), 0.04f, 0.2f, 0.06f,
                                   platform::Color(1.0f)));
  frame.uiTexts.push_back(box.Text(Text("Placement") + ": " + ad.placement, 0.2f, 0.32f, 0.035f, kPale));

  // The countdown as a bar filling up, and in words; then the verdict.
  const float barY = box.min.y + box.Height() * 0.42f;
  const glm::vec2 barMin(box.min.x + box.Em(0.08f), barY),
      barMax(box.max.x - box.Em(0.08f), barY + box.Em(0.025f));
  frame.uiRects.push_back(Rect(barMin, barMax, kTrack, "pill"));
  platform::UiRect done = Rect(barMin, barMax, kAccent, "pill");
  // With 0.75 s left of 3 s the bar is filled to 0.75.
  done.fill = static_cast<float>(std::clamp(1.0 - ad.left / ad.total, 0.0, 1.0));
  done.fillMethod = platform::UiFill::Horizontal;
  frame.uiRects.push_back(done);
  if (!ad.watched) {
    // Rounded up, so the last fraction of a second still reads 1 and not 0.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.left)));
    frame.uiTexts.push_back(
        box.Text(Replace(Text("Ends in {s} s"), "{s}", seconds), 0.5f, 0.68f, 0.05f, kAccent));
  } else {
    const char* verdict = !*ad.watched ? (ad.rewarded ? "Closed: no reward" : "Closed")
                                       : (ad.rewarded ? "Watched: reward granted" : "Ad finished");
    frame.uiTexts.push_back(box.Text(Text(verdict), 0.5f, 0.68f, 0.05f, *ad.watched ? kWatched : kClosed));
  }

  platform::UiRect button = CloseButton(box.screen);
  // Faded during the verdict, when pressing it no longer does anything.
  if (ad.watched) button.color.a = 0.4f;
  frame.uiRects.push_back(button);
  platform::UiText close;
  close.text = Text("Close");
  close.min = button.min;
  close.max = button.max;
  close.fontSize = box.Em(0.045f);
  close.bold = true;
  close.color = platform::Color(1.0f, 1.0f, 1.0f, ad.watched ? 0.4f : 1.0f);
  close.sortKey = kSortKey;
  frame.uiTexts.push_back(close);
}

}  // namespace app
