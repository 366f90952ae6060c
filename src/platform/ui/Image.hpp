#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

// How much of an image's rect its fill amount shows.
enum class FillMethod : std::uint8_t {
  None,        // all of it, whatever the amount
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
  Radial       // clockwise from 12 o'clock
};
std::span<const std::string_view> EnumNames(FillMethod);

// A coloured rectangle, plain or in one of the renderer's built-in sprites, filling the element's
// rect; or a picture file of the data folder, tinted with the colour, when the sprite names one
// ("flags/usa.png", see Picture.hpp). With `raycastTarget` it takes the pointer (see UiSystem).
class Image final : public Component {
 public:
  static constexpr const char* kTypeName = "Image";
  static void Describe(FieldBuilder<Image>& f) {
    f.Field("color", &Image::color)
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillMethod", &Image::fillMethod)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("cornerRadius", &Image::cornerRadius);
  }

  Color color{1.0f};
  std::string sprite;  // a built-in sprite name (see UiRect in RenderFrame.hpp) or a picture file
  FillMethod fillMethod = FillMethod::None;
  bool raycastTarget = true;
  float cornerRadius = -1.0f;  // for "rounded": canvas units; negative: a quarter of the short side

  // Always in [0, 1] (a value from data outside it, or not a number, reads clamped).
  float FillAmount() const;
  void SetFillAmount(float amount);
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
