/*
 * Waits in real time, then activates the referenced object, or does nothing if the reference is
 * empty.
 */
#include "services/RatingPromptManager.hpp"

#include "platform/scene/Object.hpp"

namespace game {

platform::Routine RatingPromptManager::Activate() {
  co_await platform::WaitRealSeconds{activationDelay};
  if (platform::Object* prompt = ratingPromptObject.Get()) prompt->SetActive(true);
}

}  // namespace game
