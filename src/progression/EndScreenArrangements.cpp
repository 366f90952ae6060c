// The end screen's arrangements of elements shown together, and the check at load that no two of
// them overlap: a tap inside a drawn button must press that button, and the don't-lose notice must
// stay in sight.

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/data/DataError.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progression/ContinueTimer.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"

namespace game {

namespace {

// One element of an arrangement: the field that names it, and the height the screen moves it to
// (none: it stays where the layout has it).
struct Placed {
  const char* field;
  platform::Object* object;
  std::optional<float> height;
};

struct Arrangement {
  const char* when;
  std::vector<Placed> elements;
};

// Where the element is drawn once moved to its height, in canvas units; the layout is left as it was.
std::optional<platform::Rect2D> DrawnAt(const Placed& placed) {
  auto* rect = placed.object ? placed.object->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  const glm::vec2 kept = rect->anchoredPosition;
  if (placed.height) rect->SetAnchoredY(*placed.height);
  const platform::Rect2D drawn = rect->WorldRect();
  rect->anchoredPosition = kept;
  return drawn;
}

float OverlapHeight(const platform::Rect2D& a, const platform::Rect2D& b) {
  const float wide = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float high = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return wide > 0 && high > 0 ? high : 0.0f;
}

std::string Named(const Placed& placed) {
  std::string text = std::string(placed.field) + " (\"" + placed.object->Name() + "\"";
  if (placed.height) text += " at height " + std::to_string(static_cast<int>(*placed.height));
  return text + ")";
}

}  // namespace

void EndScreenGameStateUpdater::CheckArrangements() const {
  using H = Heights;
  platform::Object* notice = nullptr;
  if (platform::Object* panel = continueTimerAB.Get())
    if (auto* timer = panel->GetComponent<ContinueTimer>()) notice = timer->dontLoseNotice.Get();
  const std::vector<Arrangement> arrangements = {
      {"a point is lost",
       {{"buttonReviveObject", buttonReviveObject.Get(), H::kReviveAfterPoint},
        {"noThanksObject", noThanksObject.Get(), H::kDeclineAfterPoint}}},
      {"a point is lost, with the continue countdown",
       {{"buttonReviveObjectAB", buttonReviveObjectAB.Get(), std::nullopt},
        {"noThanksObject", noThanksObject.Get(), H::kDeclineAfterPointContinue}}},
      {"the match is lost",
       {{"buttonReviveObject", buttonReviveObject.Get(), H::kReviveAfterMatch},
        {"noThanksObject", noThanksObject.Get(), H::kDeclineAfterLostMatch}}},
      {"the match is lost, with the continue countdown",
       {{"buttonReviveObjectAB", buttonReviveObjectAB.Get(), std::nullopt},
        {"noThanksObject", noThanksObject.Get(), H::kDeclineAfterLostMatch},
        {"the continue panel's dontLoseNotice", notice, std::nullopt}}},
      {"the match is won",
       {{"buttonMoneyMult", buttonMoneyMult.Get(), std::nullopt},
        {"noThanksObject", noThanksObject.Get(), H::kDeclineAfterWonMatch}}},
  };
  for (const Arrangement& arrangement : arrangements) {
    for (size_t i = 0; i < arrangement.elements.size(); ++i) {
      const auto first = DrawnAt(arrangement.elements[i]);
      for (size_t j = i + 1; first && j < arrangement.elements.size(); ++j) {
        const auto second = DrawnAt(arrangement.elements[j]);
        const float overlap = second ? OverlapHeight(*first, *second) : 0.0f;
        if (overlap <= 0) continue;
        throw platform::DataError(GetObject().Name() + ": " + std::string(kTypeName) + ": when " +
                                  arrangement.when + ", " + Named(arrangement.elements[i]) + " and " +
                                  Named(arrangement.elements[j]) + " overlap by " +
                                  std::to_string(static_cast<int>(std::lround(overlap))) + " units");
      }
    }
  }
}

}  // namespace game
