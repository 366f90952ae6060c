#include "progression/ScreenInputTarget.hpp"

#include "platform/scene/Object.hpp"
#include "platform/ui/Button.hpp"

namespace game {

namespace {

// Whether the reference was ever pointed at something (a destroyed target still was).
bool WasSet(const platform::Ref<platform::Object>& ref) {
  const std::weak_ptr<platform::Object> none;
  const auto& weak = ref.Weak();
  return weak.owner_before(none) || none.owner_before(weak);
}

}  // namespace

int ScreenInputTarget::BindButtons() {
  if (!target) return 0;
  int bound = 0;
  for (platform::Button* button : GetObject().GetComponentsInChildren<platform::Button>(true)) {
    if (button->handler.empty() || WasSet(button->target)) continue;
    button->target = target;
    ++bound;
  }
  return bound;
}

}  // namespace game
