#pragma once

#include <string>

#include "platform/math/Color.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/Image.hpp"

namespace game {

// A toggle button that shows a saved flag by colour: an icon (and, for some, a background) in the on
// or off colour, with the on or off picture. When enabled it shows the flag at once; UpdateButton()
// (after the flag was flipped) swaps the picture at once and fades both colours from where they are
// to the new state's over `animTimer` seconds, restarting from the colour reached when asked again.
class ColourToggle : public platform::Component {
 public:
  void UpdateButtonOnStart();
  void UpdateButton();

  // The flag the button shows.
  virtual bool FlagOn() const = 0;

 protected:
  ColourToggle() = default;
  ColourToggle(const ColourToggle&) = default;

  // Names the fields as the layout calls them ("soundImageForw", ...): `prefix` + "ImageForw" and
  // so on; `withBack` adds the background image and its colours.
  template <class D>
  static void DescribeToggle(platform::FieldBuilder<D>& f, const std::string& prefix, bool withBack);

  // Shows `on` at once, without a fade.
  void ShowState(bool on);

  void OnEnable() override;

  platform::Ref<platform::Image> imageBack;
  platform::Color backOnColor{1.0f};
  platform::Color backOffColor{1.0f};
  platform::Ref<platform::Image> imageForw;
  platform::Color forwOnColor{1.0f};
  platform::Color forwOffColor{1.0f};
  std::string onSprite;
  std::string offSprite;
  float animTimer = 0.5f;
  platform::RoutineHandle colourRoutine;

 private:
  platform::Routine ColourRoutine();
};

template <class D>
void ColourToggle::DescribeToggle(platform::FieldBuilder<D>& f, const std::string& prefix, bool withBack) {
  // The members are the base's; as members of D they bind to D's own field list.
  using Self = D;
  if (withBack) {
    f.Field(prefix + "ImageBack", static_cast<platform::Ref<platform::Image> Self::*>(&Self::imageBack))
        .Field(prefix + "BackOnColor", static_cast<platform::Color Self::*>(&Self::backOnColor))
        .Field(prefix + "BackOffColor", static_cast<platform::Color Self::*>(&Self::backOffColor));
  }
  f.Field(prefix + "ImageForw", static_cast<platform::Ref<platform::Image> Self::*>(&Self::imageForw))
      .Field(prefix + "ForwOnColor", static_cast<platform::Color Self::*>(&Self::forwOnColor))
      .Field(prefix + "ForwOffColor", static_cast<platform::Color Self::*>(&Self::forwOffColor))
      .Field(prefix + "OnSprite", static_cast<std::string Self::*>(&Self::onSprite))
      .Field(prefix + "OffSprite", static_cast<std::string Self::*>(&Self::offSprite))
      .Field("animTimer", static_cast<float Self::*>(&Self::animTimer))
      .Operation("UpdateButton", &Self::UpdateButton)
      .Operation("UpdateButtonOnStart", &Self::UpdateButtonOnStart);
}

}  // namespace game
