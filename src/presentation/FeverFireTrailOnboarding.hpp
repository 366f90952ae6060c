#pragma once

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class FeverGainUI;

// A small fire trail that flies from where a near miss happened on the screen to the fever meter's
// label, over `moveToLabelTimer` seconds of scaled time (so a slowed world stretches the flight),
// then pops the meter and is gone. It lives under the meter, which spawns it on the plain levels.
class FeverFireTrailOnboarding : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FeverFireTrailOnboarding";
  static void Describe(platform::FieldBuilder<FeverFireTrailOnboarding>& f);

  // Starts another flight from where the trail is now.
  void FlyToLabel();

  float moveToLabelTimer = 0.4f;

 protected:
  void Start() override;

 private:
  platform::Routine FlyToLabelCoroutine();
  // The meter this trail flies to: the one it was spawned under, else the scene's.
  FeverGainUI* Meter() const;
};

}  // namespace game
