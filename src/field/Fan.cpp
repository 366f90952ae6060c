/*
 * Gives a fan a randomly picked look and drives its bouncing. Awake records the resting place and
 * switches gravity off, then Start dresses the fan through CalculateHumanBody, LooksFor and
 * SpawnHumanBody. StartJumping draws one index into the power and delay lists and starts
 * JumpCoroutine, which calls Jump again whenever the body has fallen back to its starting height.
 * ResetFan stops that routine before it restores the recorded place, so it relies on Awake having
 * set startPosition.
 */
#include "field/Fan.hpp"

#include <glm/gtc/quaternion.hpp>

#include "core/GameData.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

void Fan::Describe(platform::FieldBuilder<Fan>& f) {
  f.Field("jumpPower", &Fan::jumpPower, platform::rules::NotEmpty())
      .Field("jumpDelay", &Fan::jumpDelay, platform::rules::NotEmpty())
      .Field("miniHumansDefault", &Fan::miniHumansDefault)
      .Field("miniHumansSand", &Fan::miniHumansSand)
      .Field("miniHumansSnow", &Fan::miniHumansSnow)
      .Field("miniHumansPark", &Fan::miniHumansPark)
      .Field("miniHumanStartRot", &Fan::miniHumanStartRot);
}

void Fan::Awake() {
  if (auto* body = GetComponent<platform::Rigidbody>()) {
    _rigidbody = body->SelfRef<platform::Rigidbody>();
    body->SetUseGravity(false);
  }
  startPosition = GetTransform().Position();
  GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Fan::Start() {
  CalculateHumanBody(Single<GameData>().CurrentEnvironmentType());
}

const std::vector<platform::TemplateRef>& Fan::LooksFor(EnvType env) const {
  switch (env) {
    case EnvType::Beach:
      return miniHumansSand;
    case EnvType::Snow:
      return miniHumansSnow;
    case EnvType::Park:
      return miniHumansPark;
    default:
      // A stadium standing in for a stadium has no look of its own: the plain field's.
      return miniHumansDefault;
  }
}

void Fan::CalculateHumanBody(EnvType env) {
  // The stadium is swapped for the previous environment before the lookup; if that is a stadium
  // too, LooksFor falls through to miniHumansDefault.
  if (env == EnvType::Stadium) env = Single<GameData>().PreviousEnvironmentType();
  SpawnHumanBody(LooksFor(env));
}

void Fan::SpawnHumanBody(const std::vector<platform::TemplateRef>& list) {
  // The old look goes first, so the new one replaces it; with an empty list the fan is left with
  // none.
  if (platform::Object* old = humanBody.Get()) GetScene().Destroy(*old);
  humanBody = {};
  if (list.empty()) return;
  const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(list.size()));
  platform::Object& look =
      GetScene().Instantiate(list[static_cast<size_t>(pick)].Prototype(), GetTransform().Position(),
                             glm::quat(1, 0, 0, 0), &GetObject());
  humanBody = look.SelfRef();
  // The current environment is asked again, since `list` may already be that of the previous one.
  if (Single<GameData>().CurrentEnvironmentType() == EnvType::Stadium) {
    miniHumanStartRot.y = 270.0f;
    if (auto* mesh = look.GetComponentInChildren<platform::MeshRenderer>()) mesh->castShadow = false;
  }
  look.GetTransform().SetLocalRotation(glm::quat(glm::radians(miniHumanStartRot)));
}

void Fan::StartJumping() {
  // Only indices present in both lists may be drawn: with five powers and three delays the draw is
  // from 0 to 2.
  const int count = static_cast<int>(std::min(jumpPower.size(), jumpDelay.size()));
  if (count == 0) return;
  choosedIndex = GetEngine().GetRandom().Range(0, count);
  StopRoutine(jumpCoroutine);
  jumpCoroutine = StartRoutine(JumpCoroutine());
}

void Fan::Jump() {
  if (platform::Rigidbody* body = _rigidbody.Get())
    body->SetVelocity({0.0f, jumpPower[static_cast<size_t>(choosedIndex)], 0.0f});
}

platform::Routine Fan::JumpCoroutine() {
  platform::Rigidbody* body = _rigidbody.Get();
  if (body) body->SetUseGravity(false);
  co_await platform::WaitRealSeconds{jumpDelay[static_cast<size_t>(choosedIndex)]};
  // The body is fetched again after the wait, because it may have been destroyed meanwhile.
  body = _rigidbody.Get();
  if (!body) co_return;
  body->SetUseGravity(true);
  Jump();
  for (;;) {
    co_await platform::NextFrame{};
    body = _rigidbody.Get();
    if (!body) co_return;
    // The downward speed test keeps a fan that has just left its starting height from being
    // launched again.
    if (body->Velocity().y < 0.0f && body->Position().y <= startPosition.y) Jump();
  }
}

void Fan::ResetFan() {
  StopRoutine(jumpCoroutine);
  if (platform::Rigidbody* body = _rigidbody.Get()) {
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0.0f));
  }
  GetTransform().SetPosition(startPosition);
  CalculateHumanBody(Single<GameData>().CurrentEnvironmentType());
}

}  // namespace game
