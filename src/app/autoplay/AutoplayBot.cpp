#include "app/autoplay/AutoplayBot.hpp"

#include <algorithm>

#include "app/autoplay/FieldView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace app {

namespace {

constexpr int kDragFrames = 8;        // a drag takes about an eighth of a second
constexpr int kCandidates = 81;       // bends sampled per throw
constexpr int kGiveUpFrames = 60 * 120;  // two minutes with nothing to do ends the run

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, int levels, uint64_t seed, std::ostream& progress)
    : engine_(engine), levels_(levels), random_(seed ^ 0x9e3779b97f4a7c15ull), report_(progress) {
  engine_.GetTrace().AddListener(
      [this](std::string_view ev, const nlohmann::json& fields) { report_.Hear(ev, fields); });
}

bool AutoplayBot::BeforeFrame() {
  if (report_.LevelsEnded() >= levels_) return false;
  if (gesture_.empty()) Plan();
  if (gesture_.empty()) return ++idleFrames_ < kGiveUpFrames;
  idleFrames_ = 0;
  Touch touch = gesture_.front();
  gesture_.pop_front();
  platform::Input& input = engine_.GetInput();
  switch (touch.kind) {
    case Touch::Kind::Down: input.FeedPointerDown(touch.at); break;
    case Touch::Kind::Move: input.FeedPointerMove(touch.at); break;
    case Touch::Kind::Up:
      input.FeedPointerMove(touch.at);
      input.FeedPointerUp();
      break;
    case Touch::Kind::Aim: Aim(); break;
    case Touch::Kind::Wait: break;
  }
  return true;
}

void AutoplayBot::Plan() {
  if (PlanThrow()) return;
  PlanButton();
}

bool AutoplayBot::PlanThrow() {
  FieldView field(engine_);
  if (!field.IsPlaying() || !field.CanAim()) return false;
  // A player looks before aiming, and judges the bend at the moment of the press.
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
  float modifier = planner_.Choose(
      field.Candidates(kCandidates), field.Hazards(),
      [&field](glm::vec3 a, glm::vec3 b) { return field.Blocked(a, b); }, random_);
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

bool AutoplayBot::PlanButton() {
  auto* ui = engine_.Service<platform::UiSystem>();
  if (!ui) return false;
  std::vector<std::string> handlers;
  std::vector<platform::Button*> shown = ui->ShownButtons();
  for (platform::Button* b : shown) handlers.push_back(b->handler);
  std::string choice = buttons_.Choose(handlers, random_);
  if (choice.empty()) return false;
  auto found = std::find_if(shown.begin(), shown.end(), [&](platform::Button* b) { return b->handler == choice; });
  auto* rect = (*found)->GetObject().GetComponent<platform::RectTransform>();
  if (!rect) return false;
  auto area = rect->ScreenRect();
  // A moment to read the screen, then a tap on the middle of the button.
  for (int i = random_.Range(20, 45); i > 0; --i) gesture_.push_back({Touch::Kind::Wait});
  Tap(area.Centre());
  return true;
}

void AutoplayBot::Tap(glm::vec2 at) {
  gesture_.push_back({Touch::Kind::Down, at});
  gesture_.push_back({Touch::Kind::Up, at});
}

}  // namespace app
