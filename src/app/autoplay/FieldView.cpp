#include "app/autoplay/FieldView.hpp"

#include <cmath>

#include "core/GameData.hpp"
#include "core/Tags.hpp"
#include "field/GameInput.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Opponent.hpp"
#include "field/Zone.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"

namespace app {

namespace {

constexpr float kDefenderReach = 1.1f;  // a defender's body and arms, from its centre line

void AddZoneDefenders(game::Zone* zone, std::vector<Hazard>& out) {
  if (!zone) return;
  for (auto& ref : zone->Opponents()) {
    game::Opponent* opponent = ref.Get();
    if (!opponent || !opponent->GetObject().ActiveInHierarchy()) continue;
    Hazard h;
    h.position = opponent->GetTransform().Position();
    if (auto* body = opponent->GetComponent<platform::Rigidbody>()) h.velocity = body->Velocity();
    h.radius = kDefenderReach;
    out.push_back(h);
  }
}

}  // namespace

bool FieldView::IsPlaying() const {
  game::GameData* data = game::GameData::Instance();
  return data && data->IsPlaying();
}

bool FieldView::CanAim() const {
  game::GameData* data = game::GameData::Instance();
  return data && data->IsPlaying() && data->CanAim && !data->isAiming && data->CurrentStickman() &&
         data->NextStickman();
}

std::vector<ThrowCandidate> FieldView::Candidates(int count) const {
  std::vector<ThrowCandidate> out;
  game::GameData* data = game::GameData::Instance();
  game::GameInput* input = game::GameInput::Instance();
  game::LineManager* line = data ? data->GetLineManager() : nullptr;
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

std::vector<Hazard> FieldView::Hazards() const {
  std::vector<Hazard> out;
  game::GameData* data = game::GameData::Instance();
  game::Level* level = data ? data->CurrentLevel() : nullptr;
  if (!level) return out;
  AddZoneDefenders(level->CurrentZone(), out);
  AddZoneDefenders(level->NextZone(), out);
  return out;
}

bool FieldView::Blocked(glm::vec3 from, glm::vec3 to) const {
  glm::vec3 step = to - from;
  float length = glm::length(step);
  if (length < 1e-4f) return false;
  auto hit = engine_.Physics().RayCast(from, step / length, length);
  return hit && hit->collider && hit->collider->GetObject().CompareTag(game::tags::kObstackle);
}

float FieldView::FingerOffsetFor(float modifier) const {
  game::GameInput* input = game::GameInput::Instance();
  if (!input) return 0.0f;
  return input->FingerOffsetFor(modifier).value_or(0.0f);
}

}  // namespace app
