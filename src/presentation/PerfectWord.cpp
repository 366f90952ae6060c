/*
 * Runs the short life of a floating word, from its overlap test to its removal. Start settles
 * position, colour and text, then hands over to Blink, which awaits one Fade after another. The
 * words meet through the match's CurrentPerfectWords list: a new word measures itself against the
 * entries there, and Blink takes its own entry out at the end.
 */
#include "presentation/PerfectWord.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/Text3D.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Localization.hpp"

namespace game {

void PerfectWord::Describe(platform::FieldBuilder<PerfectWord>& f) {
  using P = PerfectWord;
  const auto seconds = platform::rules::AtLeast(0.0);
  // A random word is always taken.
  f.Field("words", &P::words, platform::rules::NotEmpty())
      .Field("body", &P::body)
      .Field("textMesh", &P::textMesh)
      .Field("startColor", &P::startColor)
      .Field("appearColor", &P::appearColor)
      .Field("disappearColor", &P::disappearColor)
      .Field("yOffset", &P::yOffset)
      .Field("animTimerStage1", &P::animTimerStage1, seconds)
      .Field("animTimerPause", &P::animTimerPause, seconds)
      .Field("animTimerStage2", &P::animTimerStage2, seconds)
      .Field("minDistance", &P::minDistance, platform::rules::AtLeast(0.0));
}

std::string PerfectWord::RandomWord() const {
  // Data must supply at least one word, but the public list can also be emptied in code; Pick is
  // then not reached and the text is blank.
  if (words.empty()) return {};
  return GetEngine().GetRandom().Pick(words);
}

void PerfectWord::Start() {
  CheckOverlap();
  // The line colour has to be in place before Blink starts, because each Fade receives its two
  // colours by value.
  TakeLineColour();
  // The text rises; the word itself stays where the near miss was, for the overlap test.
  platform::Object* shown = body.Get();
  (shown ? shown->GetTransform() : GetTransform()).Translate(glm::vec3(0.0f, yOffset, 0.0f));
  ShowWord();
  StartRoutine(Blink());
}

void PerfectWord::CheckOverlap() {
  auto& live = Single<GameData>().match.CurrentPerfectWords;
  // References to words that no longer exist are cleared here, when the next word appears.
  std::erase_if(live, [](const platform::Ref<platform::Object>& word) { return !word; });
  const glm::vec3 here = GetTransform().Position();
  // The comparison is strict: with minDistance 1, a word exactly 1 away is kept, and minDistance 0
  // drops none. Words already due for destruction don't count, so a dropped word can't crowd out
  // the next one.
  const bool crowded =
      std::any_of(live.begin(), live.end(), [&](const platform::Ref<platform::Object>& word) {
        const platform::Object* other = word.Get();
        return other && other != &GetObject() && !other->IsDestroyRequested() &&
               glm::distance(other->GetTransform().Position(), here) < minDistance;
      });
  // Start goes on using this object after the request, so Destroy must not free it on the spot.
  if (crowded) GetScene().Destroy(GetObject());
  live.push_back(GetObject().SelfRef());
}

void PerfectWord::TakeLineColour() {
  const platform::Color line = Single<GameData>().ColorForLines();
  // Only red, green and blue are replaced. Each colour keeps its own alpha, which is what makes
  // the fades visible.
  for (platform::Color* colour : {&startColor, &appearColor, &disappearColor}) {
    colour->r = line.r;
    colour->g = line.g;
    colour->b = line.b;
  }
  SetColour(line);
}

void PerfectWord::ShowWord() {
  platform::Text3D* text = textMesh.Get();
  if (!text) return;
  const std::string term = RandomWord();
  const auto* texts = GetEngine().Service<platform::Localization>();
  const std::string translated = texts ? texts->Translate(term) : std::string();
  text->text = translated.empty() ? term : translated;
}

void PerfectWord::SetColour(const platform::Color& colour) {
  if (platform::Text3D* text = textMesh.Get()) text->color = colour;
}

platform::Routine PerfectWord::Fade(platform::Color from, platform::Color to, float seconds) {
  float clock = 0.0f;
  while (true) {
    clock += GetEngine().GetTime().DeltaTime();
    // With 0.5 seconds and frames of 0.25, the blend is 0.5, then 1. A length of 0 goes straight
    // to the end colour and avoids dividing by zero.
    SetColour(platform::math::Lerp(from, to, seconds > 0.0f ? clock / seconds : 1.0f));
    // Waiting before the end test leaves the last colour up for a frame.
    co_await platform::NextFrame{};
    if (platform::Time::Reached(clock, seconds)) break;
  }
}

platform::Routine PerfectWord::Blink() {
  SetColour(startColor);
  co_await Fade(startColor, appearColor, animTimerStage1);
  co_await platform::WaitRealSeconds{animTimerPause};
  co_await Fade(appearColor, disappearColor, animTimerStage2);
  auto& live = Single<GameData>().match.CurrentPerfectWords;
  // The entry goes before the object does, so this word no longer blocks a new one at the same
  // spot.
  std::erase_if(live,
                [this](const platform::Ref<platform::Object>& word) { return word.Get() == &GetObject(); });
  GetScene().Destroy(GetObject());
}

}  // namespace game
