#include "app/autoplay/AutoplayBot.hpp"

#include <algorithm>
#include <iterator>

#include "app/autoplay/FieldView.hpp"
#include "core/GameData.hpp"
#include "economy/ChestUI.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace app {

namespace {

constexpr int kDragFrames = 8;           // a drag takes about an eighth of a second
constexpr int kCandidates = 81;          // bends sampled per throw
constexpr int kGiveUpFrames = 60 * 120;  // two minutes with nothing to do ends the run
// From the finger's release to the disc leaving the hand: the throwing arm's wind-up, as watched.
constexpr float kWindUpSeconds = 0.3f;
// A throw to the next zone takes about 0.6 s however it bends: the disc passes its path's points no
// faster than this each.
constexpr float kPointSeconds = 0.02f;
// With no bend clear, the throw is held and the field looked at again this often, for so long at most.
constexpr int kLookAgainFrames = 6;
// Near the thrower the disc is still leaving his hand (see ThrowPlanner).
constexpr float kHandRoom = 1.0f;
constexpr int kPatienceFrames = 60 * 3;

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, int levels, uint64_t seed, std::ostream& progress)
    : engine_(engine), levels_(levels), random_(seed ^ 0x9e3779b97f4a7c15ull), report_(progress) {
  engine_.GetTrace().AddListener([this](std::string_view ev, const nlohmann::json& fields) {
    report_.Hear(ev, fields);
    if (ev == "ad" && fields.value("op", "") == "Rewarded" && !fields.value("granted", true))
      buttons_.VideoRefused();
  });
}

bool AutoplayBot::BeforeFrame() {
  if (report_.LevelsEnded() >= levels_) return false;
  Watch();
  if (gesture_.empty()) Plan();
  if (gesture_.empty()) return ++idleFrames_ < kGiveUpFrames;
  idleFrames_ = 0;
  Touch touch = gesture_.front();
  gesture_.pop_front();
  platform::Input& input = engine_.GetInput();
  switch (touch.kind) {
    case Touch::Kind::Down:
      input.FeedPointerDown(touch.at);
      break;
    case Touch::Kind::Move:
      input.FeedPointerMove(touch.at);
      break;
    case Touch::Kind::Up:
      input.FeedPointerMove(touch.at);
      input.FeedPointerUp();
      break;
    case Touch::Kind::Aim:
      Aim();
      break;
    case Touch::Kind::Wait:
      break;
  }
  return true;
}

void AutoplayBot::Watch() {
  FieldView field(engine_);
  motion_.Look(engine_.GetTime().ScaledTime(),
               field.IsPlaying() ? field.Defenders() : std::vector<Sighting>{});
}

ThrowPlanner AutoplayBot::Planner() const {
  ThrowPlanner::Settings settings;
  // The bend is chosen a frame before the press; the drag, its pause and the release follow.
  settings.releaseDelay =
      static_cast<float>(kDragFrames + 3) * engine_.GetTime().DeltaTime() + kWindUpSeconds;
  settings.pointSeconds = kPointSeconds;
  settings.openingMargin = 0.0f;
  settings.handRoom = kHandRoom;
  return ThrowPlanner(settings);
}

void AutoplayBot::Plan() {
  if (PlanThrow()) return;
  PlanButton();
}

bool AutoplayBot::PlanThrow() {
  FieldView field(engine_);
  if (!field.IsPlaying() || !field.CanAim()) return false;
  // A player looks before aiming, and judges the bend at the moment of the press.
  heldFrames_ = 0;
  for (int i = random_.Range(12, 30); i > 0; --i) gesture_.push_back({Touch::Kind::Wait});
  gesture_.push_back({Touch::Kind::Aim});
  return true;
}

void AutoplayBot::Aim() {
  FieldView field(engine_);
  if (!field.IsPlaying() || !field.CanAim()) return;
  auto* ui = engine_.Service<platform::UiSystem>();
  glm::vec2 screen = engine_.GetInput().ScreenSize();
  glm::vec2 from(screen.x * 0.5f, screen.y * 0.7f);
  if (ui && ui->IsOverUi(from)) from.y = screen.y * 0.55f;
  ThrowPlanner planner = Planner();
  std::vector<ThrowCandidate> candidates = field.Candidates(kCandidates);
  std::vector<Hazard> hazards = field.Hazards(motion_);
  std::vector<ThrowRating> ratings =
      planner.Rate(candidates, hazards, [&field](glm::vec3 a, glm::vec3 b) { return field.Blocked(a, b); });
  const float holdSeconds = static_cast<float>(kLookAgainFrames) * engine_.GetTime().DeltaTime();
  if (!planner.HasOpening(ratings) && heldFrames_ < kPatienceFrames && !candidates.empty() &&
      !candidates.front().path.empty() &&
      planner.CanHold(candidates.front().path.front(), hazards, holdSeconds)) {
    // Every bend runs into a defender as things stand: wait for them to move on, then look again.
    heldFrames_ += kLookAgainFrames;
    gesture_.push_front({Touch::Kind::Aim});
    for (int i = 0; i < kLookAgainFrames; ++i) gesture_.push_front({Touch::Kind::Wait});
    return;
  }
  heldFrames_ = 0;
  float modifier = planner.Pick(std::move(ratings), random_);
  glm::vec2 to = from + glm::vec2(field.FingerOffsetFor(modifier), 0.0f);
  std::deque<Touch> drag;
  drag.push_back({Touch::Kind::Down, from});
  for (int i = 1; i <= kDragFrames; ++i) {
    float t = static_cast<float>(i) / kDragFrames;
    drag.push_back({Touch::Kind::Move, from + (to - from) * t});
  }
  drag.push_back({Touch::Kind::Wait});
  drag.push_back({Touch::Kind::Up, to});
  gesture_.insert(gesture_.begin(), drag.begin(), drag.end());
}

bool AutoplayBot::MayShowButtonToPress() const {
  // Shown buttons are active, enabled and interactable: without such a one that the bot presses, the
  // whole look at the screen would find nothing.
  bool found = false;
  engine_.GetScene().ForEachOfType<platform::Button>([&found](const platform::Button& b) {
    found = found || (b.interactable && b.IsActiveAndEnabled() && ButtonChoice::Presses(b.handler));
  });
  return found;
}

std::vector<platform::Button*> AutoplayBot::PressableButtons() const {
  auto* ui = engine_.Service<platform::UiSystem>();
  if (!ui) return {};
  // What a finger on a button's middle would press: not a button under a panel.
  std::vector<platform::Button*> pressable = ui->PressableButtons();
  // A player sees which chests are open and whether a key is left.
  std::erase_if(pressable, [this](platform::Button* b) {
    auto* chest = b->GetObject().GetComponent<game::ChestUI>();
    return chest && !WorthOpening(*chest);
  });
  return pressable;
}

bool AutoplayBot::WorthOpening(const game::ChestUI& chest) const {
  auto* data = engine_.GetScene().Instance<game::GameData>();
  return chest.isLocked && data && data->KeysCount() > 0;
}

bool AutoplayBot::PlanButton() {
  if (!MayShowButtonToPress()) {
    buttons_.Choose({}, random_);  // none shown: the offers seen before are forgotten
    return false;
  }
  std::vector<platform::Button*> shown = PressableButtons();
  std::vector<std::string> handlers;
  const ShopVisit::Step step = shop_.Next(engine_, shown, random_);
  if (step.kind == ShopVisit::Step::Kind::Press) return TapButton(*step.button);
  if (step.kind == ShopVisit::Step::Kind::Wait) {
    gesture_.push_back({Touch::Kind::Wait});
    return true;
  }
  for (platform::Button* b : shown) handlers.push_back(b->handler);
  std::string choice = buttons_.Choose(handlers, random_);
  if (choice.empty()) return false;
  // Of several buttons bound alike (the chests), any one.
  std::vector<platform::Button*> alike;
  std::copy_if(shown.begin(), shown.end(), std::back_inserter(alike),
               [&](platform::Button* b) { return b->handler == choice; });
  return TapButton(*alike[static_cast<size_t>(random_.Range(0, static_cast<int>(alike.size())))]);
}

bool AutoplayBot::TapButton(platform::Button& button) {
  auto* rect = button.GetObject().GetComponent<platform::RectTransform>();
  if (!rect) return false;
  auto area = rect->ScreenRect();
  for (int i = random_.Range(20, 45); i > 0; --i) gesture_.push_back({Touch::Kind::Wait});
  Tap(area.Centre());
  return true;
}

void AutoplayBot::Tap(glm::vec2 at) {
  gesture_.push_back({Touch::Kind::Down, at});
  gesture_.push_back({Touch::Kind::Up, at});
}

}  // namespace app
