#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "services/RewardFor.hpp"

namespace game {

class UI_ShopScreen;

// The player's finger and the interface's buttons.
//
// During a match a routine watches the primary pointer once a frame, in this order: a press while
// playing and allowed to aim starts aiming (GameCore::StartAiming); while held and aiming, the
// sideways drag since the press becomes the aim line's bend (`lineXModifier`); a release while aiming
// throws (GameCore::StartFrisbeeThrow). A press and a release in one frame aim and throw at once. A
// press that cannot aim (the disc in flight, play stopped, or the press lands on the interface: a
// shown button or panel, as UiSystem::PointerOverUi tells) is ignored for its whole duration: its
// moves bend nothing and its release throws nothing.
//
// The drag mapping: d pixels of sideways drag give t = limit ÷ (limit + d × modifier) and
// m = limit × (1 − smoothstep(t)); the bend is m × sign × factor, with sign +1 when the finger moved
// left (or not at all) and the factor falling from `inputMagnitudeModifierMax` for a close receiver
// to `inputMagnitudeModifierMin` at `maxDistanceBetweenBoys`. So a far receiver needs a longer drag
// for the same bend, and no bend ever reaches ± limit × factor.
//
// The button handlers are operations, so that buttons bind to them by name; each plays the tap sound
// and the light haptic tap, fires its analytics event and hands the work to the match controller,
// the ad placements or a screen.
class GameInput : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameInput";
  static void Describe(platform::FieldBuilder<GameInput>& f);

  // --- The match
  void ActivateController();
  void DeactivateController();
  bool IsControllerActive() const { return touchHandleCoroutine.Running(); }

  // --- The drag mapping
  // The bend for `fingerShift` pixels = start x − current x (positive: the finger moved left).
  static float DragToModifier(float fingerShift, float limit, float pixelWeight, float factor);
  // Its inverse: the finger shift (start x − current x) that gives `lineModifier`; none when the bend
  // is out of reach (|bend| ≥ limit × factor).
  static std::optional<float> ModifierToDrag(float lineModifier, float limit, float pixelWeight,
                                             float factor);
  // The same with this component's tuning and the current thrower and receiver. `FingerOffsetFor`
  // answers the finger's x change (current − start, in pixels: negative is to the left).
  float ModifierForFingerOffset(float fingerOffsetX);
  std::optional<float> FingerOffsetFor(float lineModifier);
  // The bend nearest to zero that no drag reaches.
  float MaxModifier();

  void ProcessTouch();
  float LerpedInputModifier();
  glm::vec3 GetMousePositionOnScreen() const;

  // --- Button handlers
  void PlayButtonPressed();
  void TryTournament();
  void RestartButtonPressed();
  void DefendButtonPressed();
  void DefendNoButtonPressed();
  void OpenLevelWinInterstitialAd();
  void NextLevelButtonPressed();
  void SoundButtonPressed();
  void VibrationButtonPressed();
  void ChangePlayerTeamName(const std::string& newName);
  void ShopButtonPressed();
  void DiscShopButtonPressed();
  void CloseShopButtonPressed();
  void CloseDiscShopButtonPressed();
  void RewardShopOpen();
  void RewardSectionProgressButtonPressed();
  void Reward10NoButtonPressed();
  void SettinsButtonPressed();
  void CloseSettingsButtonPressed();
  void GetMoneyMultButtonPressed();
  void GetMoneyMultNoButtonPressed();
  void GetKeysButtonPressed();
  void GetKeysNoButtonPressed();
  void CloseChestRoomButtonPressed();
  void OpenChestRoomButtonPressed();
  void PrivacyPolicyButtonPressed();
  void OpenMoreGame();

  // --- Designer fields and state
  glm::vec3 fingerCurrentPosition{0.0f};
  glm::vec3 fingerOldPosition{0.0f};
  glm::vec3 fingerStartPosition{0.0f};
  bool controlling = false;
  float inputMagnitudeModifier = 0.1f;
  float inputMagnitudeModifierMin = 0.055f;
  float inputMagnitudeModifierMax = 0.12f;
  float maxDistanceBetweenBoys = 30.0f;
  float modifier = 5.0f;
  float limit = 500.0f;
  platform::RoutineHandle touchHandleCoroutine;

 private:
  platform::Routine TouchHandle();
  void HandleTouch();
  // True while the match is paused and on the frame that ends the pause.
  bool TouchHeldByPause();
  bool PressOnInterface() const;
  void Tap();
  void Haptic();
  // Closing a shop: false while the shop is locked; back to the start screen when the reward screen
  // opened it.
  bool LeaveShop();
  // Opens or closes a shop screen (noted for the trace as screen `name`).
  void OpenShop(UI_ShopScreen* shop, std::string_view name, bool open);
  void Event(const std::string& name);
  void OpenAd(const std::string& placement);
  void CloseAd(const std::string& placement);
  // Opens a rewarded placement; a watched video grants `reward` and is counted as "Video".
  void OpenRewarded(const std::string& placement, RewardFor reward);
  void ModifyMusicVolume(float factor);
  bool pausedLastFrame_ = false;
};

}  // namespace game
