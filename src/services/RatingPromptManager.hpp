#pragma once

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

// Brings the rating prompt's object into the scene `activationDelay` seconds of real time after the
// start; whether the prompt ever shows is the rating library's decision.
class RatingPromptManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "RatingPromptManager";
  static void Describe(platform::FieldBuilder<RatingPromptManager>& f) {
    f.Field("ratingPromptObject", &RatingPromptManager::ratingPromptObject)
        .Field("activationDelay", &RatingPromptManager::activationDelay);
  }

  platform::Ref<platform::Object> ratingPromptObject;
  float activationDelay = 10;

 protected:
  void Start() override { StartRoutine(Activate()); }

 private:
  platform::Routine Activate();
};

}  // namespace game
