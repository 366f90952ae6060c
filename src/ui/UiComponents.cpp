#include "ui/UiComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "ui/OnboarindUI.hpp"
#include "ui/SettingsUI.hpp"

namespace game {

void RegisterUiComponents(platform::ComponentRegistry& registry) {
  registry.Register<SettingsUI>();
  registry.Register<OnboarindUI>();
}

}  // namespace game
