/*
 * Works out what the rest of the game asks about a level: the score to win, the start and finish
 * zones, the templates to use, where a throw lands and the random draws. Answers are computed on
 * every call from `saved`, `match` and `tuning`, except that a throw under way keeps the finish
 * answer fixed for it. Several queries also store their result in `match`, so calling them changes
 * shared state. Zone and figure lookups need a live level, while the finish index can already be
 * planned from the level template. Level and environment numbers wrap round their lists.
 */
#include <algorithm>
#include <limits>

#include "core/GameData.hpp"
#include "core/IndexWrap.hpp"
#include "environment/LevelEnvironment.hpp"
#include "field/Frisbee.hpp"
#include "field/Level.hpp"
#include "field/Stickman.hpp"
#include "field/Tribune.hpp"
#include "field/Zone.hpp"
#include "platform/data/Template.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "progression/ChampionshipManager.hpp"
#include "services/BrellowManager.hpp"

namespace game {

namespace {

// A missing end gives 0, the same as two components at one spot, so callers that care must check
// for null first.
float Distance(const platform::Component* a, const platform::Component* b) {
  if (!a || !b) return 0.0f;
  return glm::distance(a->GetTransform().Position(), b->GetTransform().Position());
}

// Null only for an empty list: index 7 in a list of 5 gives entry 2. The pointer aims into the
// list and lasts only while the list is unchanged.
template <class T>
const T* Wrapped(const std::vector<T>& list, long long index) {
  auto wrapped = WrapIndex(index, list.size());
  return wrapped ? &list[*wrapped] : nullptr;
}

}  // namespace

int GameData::CurrentMaxScore() const {
  // With no list the target is the largest int, so ordinary scores stay below it.
  if (tuning.DotsStack.empty()) return std::numeric_limits<int>::max();
  // Positions outside the list use its nearest end: with {3, 3, 3, 5}, position 9 still plays to
  // 5.
  int position = std::clamp(saved.CurrentLeaguePos(), 0, static_cast<int>(tuning.DotsStack.size()) - 1);
  return tuning.DotsStack[static_cast<size_t>(position)];
}

// Nullopt means the count is unknown, and FinalLevelIndex then applies no upper limit. A live
// level takes precedence over the template's prototype.
std::optional<int> GameData::LevelZoneCount() const {
  if (game::Level* level = CurrentLevel()) return level->ZoneCount();
  platform::TemplateRef prefab = CurrentLevelPrefab();
  if (!prefab) return std::nullopt;
  const game::Level* planned = prefab.Prototype().GetComponent<game::Level>();
  if (!planned) return std::nullopt;
  return planned->PlannedZoneCount();
}

int GameData::FinalLevelIndex() {
  int index = tuning.finalIndex;
  if (IsLevelWithScore()) {
    BrellowManager& remote = Single<BrellowManager>();
    int extra = remote.HowMuchShorterLevelAB;
    // With finalIndex 9, a remote value of 5 counts as 2 and gives 11; a negative one adds
    // nothing.
    index += std::clamp(extra, 0, kMaxShorterLevelZones);
  }
  // A level of 10 zones cuts that 11 down to 9. A count of 0 is skipped because it would ask for
  // index -1.
  if (auto count = LevelZoneCount(); count && *count > 0) index = std::min(index, *count - 1);
  return std::max(index, 0);
}

int GameData::StartZoneIndexCalculated() {
  int finish = FinalLevelIndex();
  const std::vector<int>& list =
      saved.Level() <= tuning.easyLevelsCap ? tuning.easyLevelsIndexes : tuning.ordinarLevelsIndexes;
  // Counts from level 1 in both lists, unlike CurrentLevelPrefab, which restarts after the easy
  // levels. With the default lists and finish 9, level 1 crosses 6 zones and starts in 3; level 6
  // wraps to the first ordinary entry, 5, and starts in 4.
  const int* toCross = Wrapped(list, saved.Level() - 1LL);
  int start = toCross ? finish - *toCross : 0;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. With finish 0 the start is 0 too.
  return std::clamp(start, 0, std::max(finish - 1, 0));
}

platform::TemplateRef GameData::CurrentLevelPrefab() const {
  const bool easy = saved.Level() <= tuning.easyLevelsCap;
  const std::vector<platform::TemplateRef>& preferred = easy ? tuning.easyLevelPrefabs : tuning.levelPrefabs;
  // With a cap of 5, level 6 takes the first ordinary template.
  long long index = easy ? saved.Level() - 1LL : saved.Level() - tuning.easyLevelsCap - 1LL;
  if (const platform::TemplateRef* found = Wrapped(preferred, index)) return *found;
  // One list may be empty in a small data set: play the other one rather than nothing.
  const std::vector<platform::TemplateRef>& other = easy ? tuning.levelPrefabs : tuning.easyLevelPrefabs;
  if (const platform::TemplateRef* found = Wrapped(other, saved.Level() - 1LL)) return *found;
  return {};
}

game::Zone* GameData::ZoneAt(int index) const {
  game::Level* level = CurrentLevel();
  return level ? level->ZoneAt(index) : nullptr;
}

Stickman* GameData::StickmanAt(int index) const {
  game::Zone* zone = ZoneAt(index);
  return zone ? zone->GetStickman() : nullptr;
}

// Also stores the figure in `match.currentStickman`, or an empty reference when there is none, so
// a stale figure is not kept.
Stickman* GameData::CurrentStickman() {
  Stickman* figure = StickmanAt(match.CurrentZoneIndex);
  match.currentStickman = figure ? figure->SelfRef<Stickman>() : platform::Ref<Stickman>();
  return figure;
}

Stickman* GameData::NextStickman() const {
  return StickmanAt(match.CurrentZoneIndex + 1);
}

bool GameData::isFinish() const {
  game::Level* level = CurrentLevel();
  return level && match.CurrentZoneIndex == level->FinishZoneIndex();
}

// Refreshes `match.isFeverThrow` from the meter; IsFinishThrow can trigger this write as well.
bool GameData::IsFeverThrowReady() {
  match.isFeverThrow = match.FeverProgression >= 1.0f;
  return match.isFeverThrow;
}

// The number of zones a fever throw covers, cut short at the finish. With a reach of 3 and finish
// 9, zone 2 gives 3, zone 7 gives 2 and zone 9 gives 0.
int GameData::FeverThrowQuality() {
  int finish = FinalLevelIndex();
  return std::clamp(tuning.FeverQualityResultIndex + match.CurrentZoneIndex, 0, finish) -
         match.CurrentZoneIndex;
}

Stickman* GameData::FeverThrowNextStickman() {
  return StickmanAt(match.CurrentZoneIndex + FeverThrowQuality());
}

float GameData::FeverHeightYOffset() {
  if (tuning.feverHeightYOffset.empty()) {
    match.currentFeverHeight = 0.0f;
  } else {
    int last = static_cast<int>(tuning.feverHeightYOffset.size()) - 1;
    // Entries go by zones covered, starting at one: with {5, 15, 30}, covering 3 zones gives 30
    // and covering 1 gives 5. Covering 0 also uses the first entry.
    match.currentFeverHeight =
        tuning.feverHeightYOffset[static_cast<size_t>(std::clamp(FeverThrowQuality() - 1, 0, last))];
  }
  return match.currentFeverHeight;
}

bool GameData::IsFinishThrow() {
  // The answer fixed at release wins over the meter and zone index, which may change during the
  // flight.
  if (match.throwIsFinish) return *match.throwIsFinish;
  game::Level* level = CurrentLevel();
  if (!level) return false;
  int finish = level->FinishZoneIndex();
  // The reach is capped by FinalLevelIndex but compared with the level's own finish index, so a
  // capped throw counts only when the two agree.
  if (IsFeverThrowReady()) return match.CurrentZoneIndex + FeverThrowQuality() == finish;
  return match.CurrentZoneIndex + 1 == finish;
}

float GameData::DistanceFromFrisbeeToFinish() const {
  game::Level* level = CurrentLevel();
  game::Zone* finish = level ? level->FinishZone() : nullptr;
  return Distance(finish ? finish->GetStickman() : nullptr, match.CurrentFrisbee.Get());
}

// Starting 40 away with 10 left gives 0.75. The result is not clamped: 50 left gives -0.25. A
// start distance of 0 gives 0 instead of a division by zero.
float GameData::LevelProgress() {
  match.levelProgress = match.DistanceFromStartToFinish > 0.0f
                            ? 1.0f - DistanceFromFrisbeeToFinish() / match.DistanceFromStartToFinish
                            : 0.0f;
  return match.levelProgress;
}

// Goes through CurrentStickman, so measuring also refreshes `match.currentStickman`.
float GameData::DistanceFromCurrentStickmanToFeverNextStickman() {
  return Distance(CurrentStickman(), FeverThrowNextStickman());
}

float GameData::DistanceFromFrisbeeToFeverNextStickman() {
  return Distance(match.CurrentFrisbee.Get(), FeverThrowNextStickman());
}

bool GameData::IsFinalLeaguePos() {
  ChampionshipManager& manager = Single<ChampionshipManager>();
  const League* league = manager.CurrentLeague();
  return league && saved.CurrentLeaguePos() == league->FinalLeaguePos();
}

platform::TemplateRef GameData::CurrentEnvironmentPrefab() {
  if (IsFinalLeaguePos()) return tuning.stadiumEnvironment;
  // LevelEnvironments and EnvTypes share this index but each wraps by its own length, so their
  // entries must line up for the type to match the prefab.
  const platform::TemplateRef* found = Wrapped(tuning.LevelEnvironments, saved.EnvironmentIndex());
  return found ? *found : platform::TemplateRef();
}

EnvType GameData::CurrentEnvironmentType() {
  if (IsFinalLeaguePos()) return EnvType::Stadium;
  return PreviousEnvironmentType();
}

// Reads the list without the final-league check, so it does not report the stadium merely because
// the final is being played.
EnvType GameData::PreviousEnvironmentType() const {
  const EnvType* found = Wrapped(tuning.EnvTypes, saved.EnvironmentIndex());
  return found ? *found : EnvType::NonUnique;
}

Tribune* GameData::GetTribune() const {
  LevelEnvironment* environment = match.CurrentEnvironment.Get();
  return environment ? environment->FinalTribune() : nullptr;
}

platform::Color GameData::ColorForLines() const {
  LevelEnvironment* environment = match.CurrentEnvironment.Get();
  return environment ? environment->colorForLines : platform::Color(1.0f);
}

float GameData::RandomStickmanDeffenceRadius() {
  return GetEngine().GetRandom().Range(tuning.stickmanDeffenceRadiusMin, tuning.stickmanDeffenceRadiusMax);
}

float GameData::RandomSign() {
  return GetEngine().GetRandom().Value() > 0.5f ? 1.0f : -1.0f;
}

glm::vec3 GameData::RandomVector() {
  platform::Random& random = GetEngine().GetRandom();
  glm::vec3 v;
  // Each axis gets its own magnitude and sign; with both limits at 1, each component is 1 or -1.
  for (int axis = 0; axis < 3; ++axis) {
    float magnitude = random.Range(tuning.randomFloatMin, tuning.randomFloatMax);
    v[axis] = magnitude * RandomSign();
  }
  return v;
}

platform::TemplateRef GameData::RandomPrefab() {
  if (tuning.prefabs.empty()) {
    GetEngine().Log().Info("no prefabs");
    return {};
  }
  // The size is passed as the upper bound, so this relies on the integer Range leaving that bound
  // out.
  return tuning.prefabs[static_cast<size_t>(
      GetEngine().GetRandom().Range(0, static_cast<int>(tuning.prefabs.size())))];
}

float GameData::SpawnTimer() {
  return GetEngine().GetRandom().Range(tuning.spawnTimerMin, tuning.spawnTimerMax);
}

}  // namespace game
