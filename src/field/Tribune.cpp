/*
 * Passes each call on to the active fans below this object, looked up afresh every time instead of
 * cached.
 */
#include "field/Tribune.hpp"

#include "field/Fan.hpp"
#include "platform/scene/Object.hpp"

namespace game {

std::vector<Fan*> Tribune::Fans() const {
  return GetObject().GetComponentsInChildren<Fan>(false);
}

void Tribune::StartFansJumping() {
  for (Fan* fan : Fans()) fan->StartJumping();
}

void Tribune::ResetFans() {
  for (Fan* fan : Fans()) fan->ResetFan();
}

}  // namespace game
