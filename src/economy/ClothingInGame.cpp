/*
 * Applies a clothing state to one figure's scene objects. The five clothing pieces already exist
 * and are only shown or hidden, while the extra head is instantiated and destroyed as the body
 * index changes. The index of the last head update is remembered, so repeating a state does not
 * rebuild the head.
 */
#include "economy/ClothingInGame.hpp"

#include "core/save/ClothingState.hpp"
#include "economy/ClothColorManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace game {

namespace {

// The head templates are modelled lying on their backs; standing them up turns them -90° about x.
const glm::vec3 kHeadRotation(-90.0f, 0.0f, 0.0f);

// A piece the figure does not have is skipped. Item 3 unlocked shows the piece; item 3 not
// unlocked, or item 0, hides it.
void Show(const platform::Ref<platform::Object>& piece, const ClothingItem& item) {
  if (platform::Object* object = piece.Get()) object->SetActive(item.UnlockedState && item.ItemIndex != 0);
}

}  // namespace

void ClothingInGame::Describe(platform::FieldBuilder<ClothingInGame>& f) {
  f.Field("boots", &ClothingInGame::boots)
      .Field("shorts", &ClothingInGame::shorts)
      .Field("gloves", &ClothingInGame::gloves)
      .Field("tShirt", &ClothingInGame::tShirt)
      .Field("cap", &ClothingInGame::cap)
      .Field("head", &ClothingInGame::head);
}

void ClothingInGame::UpdateClothing(const ClothingState& clothingState) {
  Show(boots, clothingState.Boots);
  Show(shorts, clothingState.Shorts);
  Show(gloves, clothingState.Gloves);
  Show(tShirt, clothingState.TShirt);
  Show(cap, clothingState.Cap);
  UpdateHead(clothingState);
}

void ClothingInGame::UpdateHead(const ClothingState& clothingState) {
  const int body = clothingState.Body.ItemIndex;
  GetEngine().Log().Info("Body.ItemIndex:" + std::to_string(body));
  platform::Object* anchor = head.Get();
  // Without an anchor the index is not recorded, so a later call that finds one still builds the
  // head.
  if (!anchor || curHeadIndex == body) return;
  if (platform::Object* shown = curHeadObj.Get()) GetScene().Destroy(*shown);
  // Cleared even if no new head follows, so CurrentHead does not go on referring to the destroyed
  // one.
  curHeadObj = {};
  if (const platform::TemplateRef* made = Single<ClothColorManager>().Heads().HeadFor(body)) {
    platform::Object& built = GetScene().Instantiate(*made, anchor);
    platform::Transform& t = built.GetTransform();
    // The template's own placement is overwritten, so every head sits exactly on the anchor at its
    // scale.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(platform::math::Euler(kHeadRotation));
    curHeadObj = built.SelfRef();
  }
  // Recorded for a body without a head as well. Going from body 3 with a head to body 5 without
  // one destroys the old head and stores 5, and the next call with 5 returns early.
  curHeadIndex = body;
}

}  // namespace game
