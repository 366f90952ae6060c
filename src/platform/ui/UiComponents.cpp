/*
 * Makes the UI component classes known to a registry, one Register call per class.
 */
#include "platform/ui/UiComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/StateLook.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

// A new UI component that data should be able to name needs its own line here, with its header
// included above.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<CanvasGroup>();
  registry.Register<RectTransform>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<InputField>();
  registry.Register<StateLook>();
}

}  // namespace platform
