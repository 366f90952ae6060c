#pragma once

#include "platform/math/Color.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Image;
}

namespace game {

// A full-screen colour flash. Each time its object is activated it shows `startColor`, waits
// `flashPause` scaled seconds, fades to `finishColor` over `flashTimer` scaled seconds and switches
// its own object off again. Switching it off stops a flash under way.
class Flash : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Flash";
  static void Describe(platform::FieldBuilder<Flash>& f);

  platform::Ref<platform::Image> flash;
  float flashTimer = 0.3f;
  float flashPause = 0.0f;
  platform::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Color finishColor{1.0f, 1.0f, 1.0f, 0.0f};
  platform::RoutineHandle flashCoroutine;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine FlashRoutine();
  void Show(const platform::Color& color);
};

}  // namespace game
