#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Easing.hpp"

namespace platform {

class Animator;
class Object;

// How a UI element looks while its animator plays one state: its alpha, its scale and its offset
// from where it rests each run from a start value to an end value over one pass of the state's clip
// (eased; with `pingPong` there and back again), and some objects are shown only in that state.
struct StateLookTrack {
  static void Describe(FieldBuilder<StateLookTrack>& f) {
    f.Field("state", &StateLookTrack::state)
        .Field("alpha", &StateLookTrack::alpha)
        .Field("scale", &StateLookTrack::scale)
        .Field("offsetFrom", &StateLookTrack::offsetFrom)
        .Field("offsetTo", &StateLookTrack::offsetTo)
        .Field("ease", &StateLookTrack::ease)
        .Field("pingPong", &StateLookTrack::pingPong)
        .Field("shown", &StateLookTrack::shown);
  }

  std::string state;
  glm::vec2 alpha{1.0f, 1.0f};  // from, to
  glm::vec2 scale{1.0f, 1.0f};  // from, to: a uniform scale about the element's pivot
  glm::vec2 offsetFrom{0.0f};   // canvas units, added to the resting anchored position
  glm::vec2 offsetTo{0.0f};
  Ease ease = Ease::Linear;
  bool pingPong = false;
  std::vector<Ref<Object>> shown;
};

// Gives a UI element the look of its animator's current state, every frame after the updates: the
// alpha goes to the CanvasGroup on the element (if it has one), the scale to its transform, the
// offset to its RectTransform (only when some track moves it, so code may place an element that is
// never moved by its look). A state without a track is the resting look: alpha 1, scale 1, no
// offset, every `shown` object of the other tracks hidden. The layout's animations are data this way:
//
//   { "type": "StateLook", "states": [
//       { "state": "intro", "alpha": [0, 1], "offsetFrom": [0, 120], "ease": "OutQuad" },
//       { "state": "hidden", "alpha": [0, 0] } ] }
class StateLook : public Component {
 public:
  static constexpr const char* kTypeName = "StateLook";
  static void Describe(FieldBuilder<StateLook>& f);

  Ref<Animator> animator;  // the one on this object when not set
  std::vector<StateLookTrack> states;

  // Applies the look of the animator's state now (the frame does it after its updates anyway).
  void Apply();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  const StateLookTrack* TrackOf(const Animator& playing) const;
  void ShowOnly(const StateLookTrack* track);

  glm::vec2 rest_{0.0f};
  bool moves_ = false;
  bool scales_ = false;
};

}  // namespace platform
