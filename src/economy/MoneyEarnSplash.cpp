/*
 * Runs a money splash from one call, InitMoneySplash, which sets its layer and text, schedules its
 * destruction, starts its tweens and refreshes the counter. The splash must already be under its
 * parent by then, since both the layer and the rise start from where it was placed. The saved
 * money must be changed beforehand too, because the counter reads it during the call.
 */
#include "economy/MoneyEarnSplash.hpp"

#include <algorithm>

#include "economy/MoneyText.hpp"
#include "economy/MoneyUI.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace game {

void MoneyEarnSplash::Describe(platform::FieldBuilder<MoneyEarnSplash>& f) {
  f.Field("moneyAmount", &MoneyEarnSplash::moneyAmount)
      .Field("moneyPrefix", &MoneyEarnSplash::moneyPrefix)
      .Field("destroyDelay", &MoneyEarnSplash::destroyDelay, platform::rules::AtLeast(0))
      .Field("canvas", &MoneyEarnSplash::canvas)
      .Field("riseBy", &MoneyEarnSplash::riseBy);
}

void MoneyEarnSplash::InitMoneySplash(int amount) {
  DrawAbove();
  if (platform::Text* text = moneyAmount.Get()) text->SetText(MoneyText(moneyPrefix, amount));
  GetScene().Destroy(GetObject(), destroyDelay);
  Float();
  if (MoneyUI* counter = FindSingle<MoneyUI>()) counter->UpdateMoneyCount();
}

// The splash's own canvas takes the order just above the screen it was placed in.
void MoneyEarnSplash::DrawAbove() {
  platform::Canvas* own = canvas.Get();
  if (!own) return;
  const platform::Object* parent = own->GetObject().Parent();
  const platform::Canvas* screen = parent ? platform::Canvas::RootOf(*parent) : nullptr;
  // Taking the larger value means the order is never lowered: over a screen at 10, a splash at 5
  // moves to 11 and one at 20 stays.
  if (screen) own->sortOrder = std::max(own->sortOrder, screen->sortOrder + 1);
}

void MoneyEarnSplash::Float() {
  auto* ui = GetEngine().Service<platform::UiSystem>();
  if (!ui || destroyDelay <= 0.0f) return;
  if (auto* rect = GetObject().GetComponent<platform::RectTransform>(); rect && riseBy != 0.0f)
    ui->GetTweens().MoveAnchoredY(*rect, rect->anchoredPosition.y + riseBy, destroyDelay);
  // The fade fills the last third of the life, so it ends as the object is destroyed: with 1.5 s
  // the splash stays solid for 1 s and fades for 0.5 s.
  if (auto* group = GetObject().GetComponent<platform::CanvasGroup>())
    ui->GetTweens().Fade(*group, 0.0f, destroyDelay / 3.0f).Delay(destroyDelay * 2.0f / 3.0f);
}

}  // namespace game
