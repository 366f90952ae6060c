/*
 * Turns the pointer into an aim and a throw, and converts between finger drags and line bends.
 * ActivateController starts a routine that runs HandleTouch once a frame until
 * DeactivateController stops it. A press stores the start point and asks GameCore to aim, a held
 * pointer writes the bend into the shared match record as lineXModifier, and a release asks
 * GameCore to throw. The live drag and the conversion helpers share one limit, pixel weight and
 * distance-dependent factor, so a bend computed by a helper matches what a real drag gives.
 */
#include "field/GameInput.hpp"

#include <cmath>
#include <utility>

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "field/Stickman.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiSystem.hpp"
#include "presentation/SlowMotionManager.hpp"

namespace game {

void GameInput::Describe(platform::FieldBuilder<GameInput>& f) {
  f.Field("controlling", &GameInput::controlling)
      .Field("inputMagnitudeModifier", &GameInput::inputMagnitudeModifier)
      .Field("inputMagnitudeModifierMin", &GameInput::inputMagnitudeModifierMin)
      .Field("inputMagnitudeModifierMax", &GameInput::inputMagnitudeModifierMax)
      .Field("maxDistanceBetweenBoys", &GameInput::maxDistanceBetweenBoys)
      .Field("modifier", &GameInput::modifier)
      .Field("limit", &GameInput::limit)
      .Operation("ActivateController", &GameInput::ActivateController)
      .Operation("DeactivateController", &GameInput::DeactivateController)
      .Operation("PlayButtonPressed", &GameInput::PlayButtonPressed)
      .Operation("TryTournament", &GameInput::TryTournament)
      .Operation("RestartButtonPressed", &GameInput::RestartButtonPressed)
      .Operation("DefendButtonPressed", &GameInput::DefendButtonPressed)
      .Operation("DefendNoButtonPressed", &GameInput::DefendNoButtonPressed)
      .Operation("OpenLevelWinInterstitialAd", &GameInput::OpenLevelWinInterstitialAd)
      .Operation("NextLevelButtonPressed", &GameInput::NextLevelButtonPressed)
      .Operation("SoundButtonPressed", &GameInput::SoundButtonPressed)
      .Operation("VibrationButtonPressed", &GameInput::VibrationButtonPressed)
      .Operation("ShopButtonPressed", &GameInput::ShopButtonPressed)
      .Operation("DiscShopButtonPressed", &GameInput::DiscShopButtonPressed)
      .Operation("CloseShopButtonPressed", &GameInput::CloseShopButtonPressed)
      .Operation("CloseDiscShopButtonPressed", &GameInput::CloseDiscShopButtonPressed)
      .Operation("RewardShopOpen", &GameInput::RewardShopOpen)
      .Operation("RewardSectionProgressButtonPressed", &GameInput::RewardSectionProgressButtonPressed)
      .Operation("Reward10NoButtonPressed", &GameInput::Reward10NoButtonPressed)
      .Operation("SettinsButtonPressed", &GameInput::SettinsButtonPressed)
      .Operation("CloseSettingsButtonPressed", &GameInput::CloseSettingsButtonPressed)
      .Operation("GetMoneyMultButtonPressed", &GameInput::GetMoneyMultButtonPressed)
      .Operation("GetMoneyMultNoButtonPressed", &GameInput::GetMoneyMultNoButtonPressed)
      .Operation("GetKeysButtonPressed", &GameInput::GetKeysButtonPressed)
      .Operation("GetKeysNoButtonPressed", &GameInput::GetKeysNoButtonPressed)
      .Operation("CloseChestRoomButtonPressed", &GameInput::CloseChestRoomButtonPressed)
      .Operation("OpenChestRoomButtonPressed", &GameInput::OpenChestRoomButtonPressed)
      .Operation("PrivacyPolicyButtonPressed", &GameInput::PrivacyPolicyButtonPressed)
      .Operation("OpenMoreGame", &GameInput::OpenMoreGame);
}

// --- The touch routine ---------------------------------------------------------------------------

void GameInput::ActivateController() {
  // The old routine is stopped first, so a repeated activation never leaves two routines reading
  // the same pointer.
  touchHandleCoroutine.Stop();
  touchHandleCoroutine = StartRoutine(TouchHandle());
}

void GameInput::DeactivateController() {
  touchHandleCoroutine.Stop();
}

platform::Routine GameInput::TouchHandle() {
  // Waits a frame before the first read, so the press that led to the activation is not taken as
  // an aim in that same frame.
  co_await platform::NextFrame{};
  for (;;) {
    HandleTouch();
    co_await platform::NextFrame{};
  }
}

void GameInput::HandleTouch() {
  if (TouchHeldByPause()) return;
  // Held by reference, so the isAiming checks below see whatever StartAiming has just changed; a
  // copy would miss a press and release that share a frame.
  const MatchState& match = Single<GameData>().match;
  const platform::Input& input = GetEngine().GetInput();
  if (input.PointerDown() && match.isPlaying && match.CanAim && !PressOnInterface()) {
    // All three positions start at the press point, so the drag begins at zero and the line starts
    // unbent.
    fingerCurrentPosition = fingerOldPosition = fingerStartPosition = GetMousePositionOnScreen();
    Single<GameCore>().StartAiming();
  }
  if (input.PointerHeld() && match.isPlaying && match.isAiming) ProcessTouch();
  // Comes after the drag update, so a frame that reports both held and released throws with the
  // newest bend.
  if (input.PointerUp() && match.isPlaying && match.isAiming) Single<GameCore>().StartFrisbeeThrow();
}

bool GameInput::TouchHeldByPause() {
  // While a panel pauses the match the finger is the panel's: a finger lifted behind it throws nothing,
  // and the tap that closes it (its press and release may share the frame) starts no aim. An aim held
  // when the pause began goes on with the next press.
  if (Single<SlowMotionManager>().IsPaused()) {
    pausedLastFrame_ = true;
    return true;
  }
  // Reads the flag and clears it in one go: the first frame after a pause is still swallowed, the
  // one after it is handled normally.
  return std::exchange(pausedLastFrame_, false);
}

bool GameInput::PressOnInterface() const {
  const platform::UiSystem* ui = GetEngine().Service<platform::UiSystem>();
  // Without a UI service no press counts as being on the interface, and aiming still works.
  return ui && ui->PointerOverUi();
}

glm::vec3 GameInput::GetMousePositionOnScreen() const {
  const glm::vec2 p = GetEngine().GetInput().PointerPosition();
  return glm::vec3(p.x, p.y, 0.0f);
}

// --- The drag mapping ----------------------------------------------------------------------------

float GameInput::DragToModifier(float fingerShift, float limit, float pixelWeight, float factor) {
  // With limit 500, weight 5 and a shift of 100 pixels the denominator is 1000 and t is 0.5; the
  // smoothstep then gives 250, and a factor of 0.12 makes the bend 30.
  const float denominator = limit + std::abs(fingerShift) * pixelWeight;
  // Zero limit with zero drag would divide 0 by 0; such tuning gives no bend instead.
  if (!(denominator > 0.0f)) return 0.0f;
  const float t = limit / denominator;
  const float m = platform::math::SmoothStep(limit, 0.0f, t);
  return m * platform::math::Sign(fingerShift) * factor;
}

std::optional<float> GameInput::ModifierToDrag(float lineModifier, float limit, float pixelWeight,
                                               float factor) {
  // Answered before the tuning is checked, because no bend needs no drag whatever the limit,
  // weight and factor are.
  if (lineModifier == 0.0f) return 0.0f;
  // All three are divided by further down, so a zero, negative or NaN value has no inverse.
  if (!(limit > 0.0f) || !(pixelWeight > 0.0f) || !(factor > 0.0f)) return std::nullopt;
  const float m = std::abs(lineModifier) / factor;
  // At m = limit, t would have to be 0, which only an endless drag reaches.
  if (m >= limit) return std::nullopt;
  // Invert u = 3t² − 2t³ on [0, 1] (u = 1 − m / limit), then t = limit ÷ (limit + d × weight).
  const double u = 1.0 - static_cast<double>(m) / limit;
  // The closed-form inverse of smoothstep. For a bend of 30 with factor 0.12 and limit 500, m is
  // 250, u is 0.5 and t is 0.5, so d = (1000 − 500) ÷ 5 = 100 pixels, the drag that DragToModifier
  // started from.
  const double t = 0.5 - std::sin(std::asin(1.0 - 2.0 * u) / 3.0);
  // A bend just short of the limit can round t down to 0, which the next line would divide by.
  if (!(t > 0.0)) return std::nullopt;
  const double d = (limit / t - limit) / pixelWeight;
  return static_cast<float>(lineModifier > 0.0f ? d : -d);
}

float GameInput::ModifierForFingerOffset(float fingerOffsetX) {
  // The offset is current − start while DragToModifier expects start − current, hence the minus;
  // FingerOffsetFor turns it back the same way.
  return DragToModifier(-fingerOffsetX, limit, modifier, LerpedInputModifier());
}

std::optional<float> GameInput::FingerOffsetFor(float lineModifier) {
  std::optional<float> shift = ModifierToDrag(lineModifier, limit, modifier, LerpedInputModifier());
  if (!shift) return std::nullopt;
  return -*shift;
}

float GameInput::MaxModifier() {
  // The bend approaches this value as the drag grows but does not arrive: with the default limit
  // of 500 and a factor of 0.12 it is 60.
  return limit * LerpedInputModifier();
}

void GameInput::ProcessTouch() {
  fingerCurrentPosition = GetMousePositionOnScreen();
  // Measured from the press point, not from the last frame, so moving the finger back to where it
  // started straightens the line again.
  const float shift = fingerStartPosition.x - fingerCurrentPosition.x;
  Single<GameData>().match.lineXModifier = DragToModifier(shift, limit, modifier, LerpedInputModifier());
}

// Recomputed from the two figures on every call and stored in inputMagnitudeModifier, so even the
// query methods overwrite that field. With the defaults, figures 15 apart give a share of 0.5 and
// a factor of 0.0875.
float GameInput::LerpedInputModifier() {
  GameData& data = Single<GameData>();
  Stickman* thrower = data.CurrentStickman();
  Stickman* receiver = data.NextStickman();
  // A missing thrower or receiver counts as distance 0, which selects the largest factor.
  const float distance = thrower && receiver ? glm::distance(thrower->GetTransform().Position(),
                                                             receiver->GetTransform().Position())
                                             : 0.0f;
  // A maximum distance of zero or less cannot be divided by; the share becomes 1 and the smallest
  // factor applies.
  const float share = maxDistanceBetweenBoys > 0.0f ? distance / maxDistanceBetweenBoys : 1.0f;
  inputMagnitudeModifier = platform::math::Lerp(inputMagnitudeModifierMax, inputMagnitudeModifierMin, share);
  return inputMagnitudeModifier;
}

}  // namespace game
