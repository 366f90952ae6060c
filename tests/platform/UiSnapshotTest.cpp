/*
 * Builds small canvases in an engine's scene and checks the draw list that the UI system writes
 * into a render frame. Helpers create the objects, Snapshot asks the UI system for a frame without
 * running the engine, and the tests compare its rectangles and texts with hand-worked numbers.
 * Canvas units have y upwards from the bottom left, while the frame is in pixels with y downwards
 * from the top, so expected heights are written as 1920 minus something.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {
namespace {

// A 1080 x 1920 screen: two pixels a canvas unit.
class UiSnapshotTest : public ::testing::Test {
 protected:
  // This helper hides the component class of the same name inside the fixture and its tests, which
  // is why the component is spelled platform::Canvas there.
  Object& Canvas(const std::string& name, int sortOrder) {
    Object& object = engine.GetScene().CreateObject(name);
    object.AddComponent<platform::Canvas>().sortOrder = sortOrder;
    return object;
  }
  // Bottom-left corner at `corner`, canvas units.
  Object& Element(Object& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
    Object& object = engine.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors and the pivot at zero, the rect hangs from its parent's bottom-left
    // corner. The anchored position is then the corner itself and the size delta the full size.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = corner;
    rect.sizeDelta = size;
    return object;
  }
  // Starts from an empty frame each time, so a test can change the scene and take another snapshot
  // without entries left from the one before.
  RenderFrame Snapshot() {
    RenderFrame frame;
    ui->BuildSnapshot(frame);
    return frame;
  }

  Engine engine{EngineConfig{1, {1080, 1920}}};
  // Declared after the engine because it is constructed from it.
  std::shared_ptr<UiSystem> ui = std::make_shared<UiSystem>(engine);
};

TEST_F(UiSnapshotTest, ImagesAndTextsAreInPixelsInDrawingOrder) {
  // The higher canvas is created first, so the expected order can only come from sortOrder, not
  // from creation order.
  Object& top = Canvas("Top", 10);
  Object& bottom = Canvas("Bottom", 0);
  Object& panel = Element(bottom, "Panel", {10, 20}, {100, 50});
  auto& image = panel.AddComponent<Image>();
  image.color = {1, 0, 0, 0.5f};
  image.sprite = "rounded";
  image.cornerRadius = 6;
  auto& label = panel.AddComponent<Text>();
  label.SetText("下一分");
  label.fontSize = 30;
  label.alignment = TextAlignment::Left;
  label.outline = 1.5f;
  Object& bar = Element(panel, "Bar", {0, 0}, {50, 10});
  auto& fill = bar.AddComponent<Image>();
  fill.fillMethod = FillMethod::Horizontal;
  // Above the full amount on purpose; the snapshot must carry 1.
  fill.SetFillAmount(1.7f);
  Element(top, "Badge", {0, 0}, {20, 20}).AddComponent<Image>().sprite = "star";

  RenderFrame frame = Snapshot();
  ASSERT_EQ(frame.uiRects.size(), 3u);
  ASSERT_EQ(frame.uiTexts.size(), 1u);
  const UiRect& panelRect = frame.uiRects[0];
  // The panel spans x 10 to 110 and y 20 to 70 in canvas units, so 20 to 220 and 40 to 140 in
  // pixels. Turning y over makes its top edge 1920 - 140 and its bottom edge 1920 - 40.
  EXPECT_EQ(panelRect.min, glm::vec2(20, 1920 - 140));
  EXPECT_EQ(panelRect.max, glm::vec2(220, 1920 - 40));
  EXPECT_EQ(panelRect.color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(panelRect.sprite, "rounded");
  EXPECT_FLOAT_EQ(panelRect.cornerRadius, 12);
  EXPECT_EQ(panelRect.fillMethod, UiFill::None);
  EXPECT_FLOAT_EQ(frame.uiRects[1].fill, 1.0f) << "fill amounts are clamped";
  EXPECT_EQ(frame.uiRects[1].fillMethod, UiFill::Horizontal);
  EXPECT_EQ(frame.uiRects[2].sprite, "star") << "the higher canvas comes last";
  const UiText& text = frame.uiTexts[0];
  EXPECT_EQ(text.text, "下一分");
  // Lengths scale with the canvas like positions do: font size 30 becomes 60 and outline 1.5
  // becomes 3.
  EXPECT_FLOAT_EQ(text.fontSize, 60);
  EXPECT_FLOAT_EQ(text.outline, 3);
  EXPECT_EQ(text.align, UiAlign::Left);
  EXPECT_EQ(text.min, panelRect.min);
  EXPECT_EQ(text.max, panelRect.max);
  // Keys count up in drawing order; a text shares its image's key (drawn after it).
  EXPECT_EQ(text.sortKey, panelRect.sortKey);
  EXPECT_LT(panelRect.sortKey, frame.uiRects[1].sortKey);
  EXPECT_LT(frame.uiRects[1].sortKey, frame.uiRects[2].sortKey);
}

TEST_F(UiSnapshotTest, GroupAlphaFadesWhatIsUnderItAndWhatIsNotShownIsLeftOut) {
  Object& canvas = Canvas("Canvas", 0);
  Object& panel = Element(canvas, "Panel", {0, 0}, {100, 100});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  Object& inner = Element(panel, "Inner", {0, 0}, {50, 50});
  // Nested groups multiply: 0.5 * 0.5 leaves 0.25 for whatever is inside both.
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  auto& label = inner.AddComponent<Text>();
  label.SetText("3");
  label.color = {1, 1, 1, 0.8f};
  label.outlineColor = {0, 0, 0, 1};
  // From here on each element has a different reason to be left out: no text, nothing filled, zero
  // alpha, a disabled component, an inactive object and a disabled canvas.
  Element(canvas, "EmptyText", {0, 0}, {10, 10}).AddComponent<Text>();
  auto& emptyFill = Element(canvas, "EmptyFill", {0, 0}, {10, 10}).AddComponent<Image>();
  emptyFill.fillMethod = FillMethod::Radial;
  emptyFill.SetFillAmount(0);
  Element(canvas, "Transparent", {0, 0}, {10, 10}).AddComponent<Image>().SetAlpha(0);
  Element(canvas, "Disabled", {0, 0}, {10, 10}).AddComponent<Image>().SetEnabled(false);
  // Switches off the object, where the line before switches off only the component.
  Element(canvas, "Inactive", {0, 0}, {10, 10}).AddComponent<Image>().GetObject().SetActive(false);
  Object& off = Canvas("Off", 1);
  off.GetComponent<platform::Canvas>()->SetEnabled(false);
  Element(off, "UnderADisabledCanvas", {0, 0}, {10, 10}).AddComponent<Image>();

  RenderFrame frame = Snapshot();
  EXPECT_TRUE(frame.uiRects.empty());
  ASSERT_EQ(frame.uiTexts.size(), 1u);
  // The text's own 0.8 times the groups' 0.25 gives 0.2. The outline has its own alpha of 1, so it
  // ends at 0.25 and is not faded by the text colour as well.
  EXPECT_FLOAT_EQ(frame.uiTexts[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(frame.uiTexts[0].outlineColor.a, 0.25f);
}

TEST_F(UiSnapshotTest, ANestedCanvasLaysOutInItsParentButSortsOnItsOwn) {
  Object& outer = Canvas("Outer", 5);
  Object& popup = Element(outer, "Popup", {100, 100}, {200, 200});
  popup.AddComponent<platform::Canvas>().sortOrder = -1;
  Element(popup, "Icon", {10, 10}, {20, 20}).AddComponent<Image>().sprite = "coin";
  // Created after the popup and covering the whole 540 x 960 canvas, so the icon comes first in
  // the list only because of its canvas's sort order.
  Element(outer, "Background", {0, 0}, {540, 960}).AddComponent<Image>().sprite = "soft";
  RenderFrame frame = Snapshot();
  ASSERT_EQ(frame.uiRects.size(), 2u);
  EXPECT_EQ(frame.uiRects[0].sprite, "coin") << "sort order -1 draws under the outer canvas";
  // The icon's corner is at 100 + 10 = 110 units, so x is 220 pixels. Its top is at 110 + 20 = 130
  // units, or 260 pixels up from the bottom.
  EXPECT_EQ(frame.uiRects[0].min, glm::vec2(220, 1920 - 260));
  popup.GetComponent<platform::Canvas>()->SetEnabled(false);
  // Only the background is left: content of a disabled nested canvas does not fall back to the
  // outer one.
  EXPECT_EQ(Snapshot().uiRects.size(), 1u);
  popup.GetComponent<platform::Canvas>()->SetEnabled(true);
  outer.GetComponent<platform::Canvas>()->SetEnabled(false);
  EXPECT_TRUE(Snapshot().uiRects.empty()) << "a disabled canvas hides the canvases inside it";
}

}  // namespace
}  // namespace platform
