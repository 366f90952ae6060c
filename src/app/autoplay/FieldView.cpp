#include "app/autoplay/FieldView.hpp"

#include <algorithm>
#include <cmath>

#include "core/GameData.hpp"
#include "core/Tags.hpp"
#include "field/GameInput.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Opponent.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace app {

namespace {

constexpr float kDefenderReach = 1.1f;  // a defender's body and arms, from its centre line

// Every defender on the field: those of zones already passed stand where they stopped, and may be
// right beside the thrower. Those of hidden zones take no part.
template <class F>
void ForEachDefender(platform::Engine& engine, F&& call) {
  game::GameData* data = engine.GetScene().Instance<game::GameData>();
  game::Level* level = data ? data->CurrentLevel() : nullptr;
  if (!level) return;
  for (const auto& zoneRef : level->Zones()) {
    game::Zone* zone = zoneRef.Get();
    if (!zone) continue;
    for (const auto& ref : zone->Opponents()) {
      game::Opponent* opponent = ref.Get();
      if (opponent && opponent->GetObject().ActiveInHierarchy())
        call(ref, *opponent, zone->OpponentsActive());
    }
  }
}

float TurnPause(platform::Engine& engine) {
  game::GameData* data = engine.GetScene().Instance<game::GameData>();
  return data ? data->tuning.opponentSideStepPause : 0.0f;
}

std::optional<float> MarkerX(const platform::Ref<platform::Object>& marker) {
  if (platform::Object* object = marker.Get()) return object->GetTransform().Position().x;
  return std::nullopt;
}

// The way a defender moves, as one learns it by watching his kind: joggers go to and fro along the
// field about their post, side-steppers across it (to their turning marks, when they have them),
// circlers round their centre; runners, and anyone else, are carried on as they move. The defenders of
// a zone out of play stand, or drift as they are seen to.
DefenderForecast ForecastFor(platform::Engine& engine, const game::Opponent& opponent, glm::vec3 post,
                             bool inPlay) {
  const game::Stickman* figure = opponent.GetStickman();
  if (!figure || !inPlay) return DefenderForecast::Drift();
  using Behaviour = game::Opponent::Behaviour;
  switch (opponent.ChosenBehaviour()) {
    case Behaviour::JogBackFirst:
    case Behaviour::JogForwardFirst: {
      const float reach = figure->runForwardDistance;
      return DefenderForecast::Shuttle(2, post.z - reach, post.z + reach, figure->runForwBackwSpeed,
                                       TurnPause(engine));
    }
    case Behaviour::SideStepRight:
    case Behaviour::SideStepLeft: {
      float low = post.x - figure->runSideStepDistance, high = post.x + figure->runSideStepDistance;
      if (opponent.sideStepToMaxPoints) {
        low = MarkerX(opponent.runSideStepMaxPointLeft).value_or(low);
        high = MarkerX(opponent.runSideStepMaxPointRight).value_or(high);
      }
      return DefenderForecast::Shuttle(0, low, high, figure->runSideStepSpeed, TurnPause(engine));
    }
    case Behaviour::CircleLeft:
    case Behaviour::CircleRight: {
      // Without a marker the circle's front is the post.
      glm::vec3 centre = post - glm::vec3(0.0f, 0.0f, figure->runCircularRadius);
      if (platform::Object* marker = opponent.runAroundPoint.Get())
        centre = marker->GetTransform().Position();
      return DefenderForecast::Circle(centre);
    }
    case Behaviour::Runner:
    case Behaviour::Stand:
      break;
  }
  return DefenderForecast::Drift();
}

}  // namespace

bool FieldView::IsPlaying() const {
  game::GameData* data = engine_.GetScene().Instance<game::GameData>();
  return data && data->match.isPlaying;
}

bool FieldView::CanAim() const {
  game::GameData* data = engine_.GetScene().Instance<game::GameData>();
  return data && data->match.isPlaying && data->match.CanAim && !data->match.isAiming &&
         data->CurrentStickman() && data->NextStickman();
}

std::vector<ThrowCandidate> FieldView::Candidates(int count) const {
  std::vector<ThrowCandidate> out;
  game::GameInput* input = engine_.GetScene().Instance<game::GameInput>();
  game::LineManager* line = engine_.GetScene().Instance<game::LineManager>();
  if (!line || !input || count < 2) return out;
  // Denser near a straight throw, where the fine choices are; the widest bends are rarely wanted.
  float reach = input->MaxModifier() * 0.95f;
  for (int i = 0; i < count; ++i) {
    float u = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(count - 1);
    float modifier = reach * u * std::abs(u);
    out.push_back({modifier, line->PreviewCurve(modifier)});
  }
  return out;
}

std::vector<Sighting> FieldView::Defenders() const {
  std::vector<Sighting> out;
  ForEachDefender(engine_,
                  [&out](const platform::Ref<game::Opponent>& ref, const game::Opponent& opponent, bool) {
                    out.push_back({ref.Weak(), opponent.GetTransform().Position()});
                  });
  return out;
}

std::vector<Hazard> FieldView::Hazards(const MotionTracker& motion) const {
  std::vector<Hazard> out;
  ForEachDefender(engine_,
                  [&](const platform::Ref<game::Opponent>& ref, const game::Opponent& opponent, bool inPlay) {
                    const glm::vec3 position = opponent.GetTransform().Position();
                    const glm::vec3 post = motion.FirstSeen(ref.Weak()).value_or(position);
                    out.push_back({position, motion.Velocity(ref.Weak()), kDefenderReach,
                                   ForecastFor(engine_, opponent, post, inPlay)});
                  });
  return out;
}

const std::vector<platform::WorldBox>& FieldView::ObstacleBoxes() const {
  if (obstacles_) return *obstacles_;
  obstacles_.emplace();
  const platform::PhysicsScene& physics = engine_.Physics();
  engine_.GetScene().ForEachOfType<platform::Collider>([&](const platform::Collider& collider) {
    if (!collider.GetObject().CompareTag(game::tags::kObstackle)) return;
    if (const auto box = physics.Bounds(collider)) obstacles_->push_back(*box);
  });
  return *obstacles_;
}

bool FieldView::Blocked(glm::vec3 from, glm::vec3 to) const {
  glm::vec3 step = to - from;
  float length = glm::length(step);
  if (length < 1e-4f) return false;
  const std::vector<platform::WorldBox>& boxes = ObstacleBoxes();
  if (std::none_of(boxes.begin(), boxes.end(),
                   [&](const platform::WorldBox& box) { return box.MeetsSegment(from, to); }))
    return false;
  auto hit = engine_.Physics().RayCast(from, step / length, length);
  return hit && hit->collider && hit->collider->GetObject().CompareTag(game::tags::kObstackle);
}

float FieldView::FingerOffsetFor(float modifier) const {
  game::GameInput* input = engine_.GetScene().Instance<game::GameInput>();
  if (!input) return 0.0f;
  return input->FingerOffsetFor(modifier).value_or(0.0f);
}

}  // namespace app
