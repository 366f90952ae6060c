/*
 * Hands the interface's component classes to the registry in a single function, with one Register
 * call for each class.
 */
#include "ui/UiComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "ui/AnimationStateSetter.hpp"
#include "ui/AppearAnimScript.hpp"
#include "ui/CheckboxLook.hpp"
#include "ui/Deactivator.hpp"
#include "ui/Disabler.hpp"
#include "ui/DnCanvas.hpp"
#include "ui/EnterNameUI.hpp"
#include "ui/LanguageButton.hpp"
#include "ui/LanguageSettings.hpp"
#include "ui/LocalizationHelperManager.hpp"
#include "ui/LocalizeHelper.hpp"
#include "ui/OnboardingTab.hpp"
#include "ui/OnboarindUI.hpp"
#include "ui/SensitiveWord.hpp"
#include "ui/SettingsCheckbox.hpp"
#include "ui/SettingsUI.hpp"
#include "ui/SoundButton.hpp"
#include "ui/VibrationButton.hpp"

namespace game {

// A class added here also needs its header included above, since its name must be declared to
// serve as the template argument.
void RegisterUiComponents(platform::ComponentRegistry& registry) {
  registry.Register<SettingsUI>();
  registry.Register<SettingsCheckbox>();
  registry.Register<CheckboxLook>();
  // The two toggles are registered by their own classes; the base they share, ColourToggle, has no
  // entry of its own.
  registry.Register<SoundButton>();
  registry.Register<VibrationButton>();
  registry.Register<LanguageSettings>();
  registry.Register<LanguageButton>();
  registry.Register<EnterNameUI>();
  registry.Register<SensitiveWord>();
  registry.Register<DnCanvas>();
  registry.Register<OnboarindUI>();
  registry.Register<OnboardingTab>();
  registry.Register<AppearAnimScript>();
  registry.Register<Disabler>();
  registry.Register<Deactivator>();
  registry.Register<AnimationStateSetter>();
  registry.Register<LocalizeHelper>();
  registry.Register<LocalizationHelperManager>();
}

}  // namespace game
