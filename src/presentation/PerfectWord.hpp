#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Object;
class Text3D;
}  // namespace platform

namespace game {

// The word that floats where the disc passed close by a defender ("Nice!", "Close one!"): a random
// term of `words`, translated, in the field's line colour, its `body` raised `yOffset` above the
// spot. It fades in over `animTimerStage1`, holds `animTimerPause` seconds of real time, fades out
// over `animTimerStage2` (the stages in scaled time, so slow motion stretches them) and is gone. A
// word whose spot is closer than `minDistance` to that of one already shown is dropped, so
// overlapping words never both show.
class PerfectWord : public platform::Component {
 public:
  static constexpr const char* kTypeName = "PerfectWord";
  static void Describe(platform::FieldBuilder<PerfectWord>& f);

  // A term of `words`, chosen at random.
  std::string RandomWord() const;

  std::vector<std::string> words{"Nice!"};
  platform::Ref<platform::Object> body;
  platform::Ref<platform::Text3D> textMesh;
  platform::Color startColor{1.0f, 1.0f, 1.0f, 0.0f};
  platform::Color appearColor{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Color disappearColor{1.0f, 1.0f, 1.0f, 0.0f};
  float yOffset = 5.0f;
  float animTimerStage1 = 0.5f;
  float animTimerPause = 0.2f;
  float animTimerStage2 = 0.5f;
  float minDistance = 1.0f;

 protected:
  void Start() override;

 private:
  // Drops this word when a live one is too close; joins the live words either way.
  void CheckOverlap();
  void TakeLineColour();
  void ShowWord();
  platform::Routine Blink();
  platform::Routine Fade(platform::Color from, platform::Color to, float seconds);
  void SetColour(const platform::Color& colour);
};

}  // namespace game
