#pragma once

namespace platform {
class Scene;
}

namespace game {

// Checks, as the game scene wakes, that its progress displays can show every league of the data:
// each score flag has a dot row for every points-to-win count of GameData.DotsStack, each league bar
// has one stage per match, and the championship road has a dot for every league of every
// championship. Throws platform::DataError naming the object and the field. A scene without the
// game data or the championships has nothing to check against.
void CheckProgressDisplays(platform::Scene& scene);

}  // namespace game
