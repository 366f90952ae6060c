#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// The smiley of the end screens: each time it is shown it wears a face of `smileSprites` and cheers
// with a word of `smileWords` (translation terms), both chosen at random. Neither list may be empty.
class Smile : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Smile";
  static void Describe(platform::FieldBuilder<Smile>& f);

  void UpdateSmile();

  platform::Ref<platform::Image> smileImage;
  platform::Ref<platform::Text> smileText;
  std::vector<std::string> smileSprites{"smile"};
  std::vector<std::string> smileWords{"Great!"};

 protected:
  void OnEnable() override;
};

}  // namespace game
