#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Image;
class Object;
}  // namespace platform

namespace game {

class ChampionshipProgressBarDot;
struct Championship;

// The road to the next world cup on the start screen: the flags of the two championships before it
// and one dot per league of each (passed, current, ahead), or the world-cup tab while one is played.
// When the player is in neither of the two championships before the world cup, or the list has no
// world cup at all, the road shows the current championship and the next one.
class ChampionshipProgressUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChampionshipProgressUI";
  static void Describe(platform::FieldBuilder<ChampionshipProgressUI>& f);

  // The dots of the second championship start here.
  static constexpr int kSecondGroupStart = 3;

  // The two championships the road shows, by index into the list.
  struct Road {
    int first = 0;
    int second = 0;
  };
  // The road from championship `current` (an index into `list`); nullopt while it is a world cup.
  static std::optional<Road> RoadFrom(const std::vector<Championship>& list, int current);
  // The next world cup after `current`, looking once round the list; nullopt when there is none.
  static std::optional<int> NextWorldCup(const std::vector<Championship>& list, int current);

  // Shows the refreshed road after `delay` seconds, or hides it (and drops a pending showing).
  void DelayedActivateTab(bool enabled, float delay);
  void ActivateTab();
  void UpdateBar();

  platform::Ref<platform::Object> championshipTab;
  platform::Ref<platform::Object> progressToWorldCupTab;
  platform::Ref<platform::Object> worldCupTab;
  platform::Ref<platform::Image> currentFlag;
  platform::Ref<platform::Image> nextFlag;
  std::vector<platform::Ref<ChampionshipProgressBarDot>> dots;

 private:
  // Dots [begin, end) for the leagues of `championship`: as the player stands in it when it is the
  // current one, else all passed (the first group) or all ahead (the second); dots past its league
  // count are hidden.
  void DrawGroup(int begin, int end, const Championship& championship, bool current, int leagueIndex);
};

}  // namespace game
