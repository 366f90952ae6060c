/*
 * Keeps an image's fill amount in range both when it is set and when it is read.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {
float Clamp01(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

std::span<const std::string_view> EnumNames(FillMethod) {
  static constexpr std::array<std::string_view, 4> kNames = {"None", "Horizontal", "Vertical", "Radial"};
  return kNames;
}

float Image::FillAmount() const {
  // Clamped again because Describe exposes the raw field, which can be filled without the setter.
  return Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = Clamp01(amount);
}

}  // namespace platform
