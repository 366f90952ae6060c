/*
 * Turns the animator's current state and clip time into alpha, scale, offset and visible objects.
 * Enabling the component and each LateUpdate both go through Apply, which finds the state's track,
 * computes one progress value and uses it for all the ranges. Awake must run before that, as it
 * records the resting position and which properties the tracks affect.
 */
#include "platform/ui/StateLook.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {

// Where in the track the clip's pass stands: 0 to 1, or 0 to 1 and back for a ping-pong.
float TrackProgress(const StateLookTrack& track, const Animator& playing) {
  float t = static_cast<float>(playing.NormalizedTime());
  // The first half runs up and the second half back down: 0.25 and 0.75 both give 0.5. Easing
  // comes afterwards, so the way back mirrors the way out.
  if (track.pingPong) t = t < 0.5f ? t * 2.0f : 2.0f - t * 2.0f;
  return Evaluate(track.ease, t);
}

}  // namespace

void StateLook::Describe(FieldBuilder<StateLook>& f) {
  f.Field("animator", &StateLook::animator).Field("states", &StateLook::states);
}

void StateLook::Awake() {
  // Offsets are added to this stored position rather than to the current one, otherwise they would
  // pile up frame after frame.
  if (auto* rect = GetObject().GetComponent<RectTransform>()) rest_ = rect->anchoredPosition;
  // Both flags are worked out once, so tracks edited after Awake do not switch moving or scaling
  // on.
  moves_ = std::any_of(states.begin(), states.end(), [](const StateLookTrack& t) {
    return t.offsetFrom != glm::vec2(0.0f) || t.offsetTo != glm::vec2(0.0f);
  });
  scales_ = std::any_of(states.begin(), states.end(),
                        [](const StateLookTrack& t) { return t.scale != glm::vec2(1.0f); });
}

void StateLook::OnEnable() {
  Apply();
}

void StateLook::LateUpdate() {
  Apply();
}

const StateLookTrack* StateLook::TrackOf(const Animator& playing) const {
  const std::string_view state = playing.CurrentState();
  for (const StateLookTrack& track : states) {
    if (track.state == state) return &track;
  }
  return nullptr;
}

void StateLook::ShowOnly(const StateLookTrack* track) {
  // Hiding comes before showing, so an object listed by several tracks ends up active if the
  // current one lists it.
  for (const StateLookTrack& other : states) {
    if (&other == track) continue;
    for (const Ref<Object>& object : other.shown)
      if (Object* found = object.Get()) found->SetActive(false);
  }
  if (!track) return;
  for (const Ref<Object>& object : track->shown)
    if (Object* found = object.Get()) found->SetActive(true);
}

void StateLook::Apply() {
  Animator* playing = animator ? animator.Get() : GetObject().GetComponent<Animator>();
  if (!playing) return;
  const StateLookTrack* track = TrackOf(*playing);
  const float u = track ? TrackProgress(*track, *playing) : 0.0f;
  auto at = [u](glm::vec2 range) { return range.x + (range.y - range.x) * u; };
  // Without a track the resting alpha is written as well, so a fade from the previous state does
  // not linger.
  if (auto* group = GetObject().GetComponent<CanvasGroup>()) group->alpha = track ? at(track->alpha) : 1.0f;
  if (scales_) {
    const float s = track ? at(track->scale) : 1.0f;
    GetTransform().SetLocalScale({s, s, 1.0f});
  }
  if (moves_) {
    if (auto* rect = GetObject().GetComponent<RectTransform>())
      rect->anchoredPosition =
          rest_ + (track ? track->offsetFrom + (track->offsetTo - track->offsetFrom) * u : glm::vec2(0.0f));
  }
  ShowOnly(track);
}

}  // namespace platform
