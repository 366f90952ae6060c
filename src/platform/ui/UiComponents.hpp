#pragma once

namespace platform {

class ComponentRegistry;

// Registers every UI component class that data may name: Canvas, CanvasGroup, RectTransform, Image,
// Text, Button, InputField.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
