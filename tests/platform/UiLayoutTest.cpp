/*
 * Checks how UI rectangles are placed, first as plain arithmetic on AnchoredLayout and
 * CanvasScale, then through RectTransform components in a tree of scene objects under a Canvas.
 * World rectangles are in canvas units with y up from the bottom-left corner; screen rectangles
 * are in pixels with y down. The fixture's screen is 1080 x 1920, so its canvas measures 540 x 960
 * units at two pixels each, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {
namespace {

// Compares corner by corner with a small tolerance, since the placements come out of float
// arithmetic. The text names the failing case, which matters when called from a loop.
void ExpectRect(const Rect2D& rect, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(rect.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(rect.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(rect.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(rect.max.y, max.y, 1e-3f) << what;
}

TEST(UiLayoutTest, AnchorsPivotPositionAndSizePlaceTheRectInItsParent) {
  const Rect2D parent{{100, 200}, {500, 600}};  // 400 x 400
  struct Case {
    std::string name;
    // The braces below fill it in the order anchorMin, anchorMax, pivot, anchoredPosition,
    // sizeDelta.
    AnchoredLayout layout;
    glm::vec2 min, max;
  };
  // The size is the anchor span in the parent plus the size delta; the pivot lands at its own
  // fraction of the anchor span, moved by the anchored position. In the last case the anchors span
  // y 400 to 600, so the height is 200; the pivot at the top sits at 600 - 5 = 595, and the bottom
  // at 395.
  const std::vector<Case> cases = {
      {"centred point anchors, centred pivot",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
       {250, 375},
       {350, 425}},
      {"offset from the centre",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}},
       {260, 355},
       {360, 405}},
      {"bottom-left anchor, bottom-left pivot",
       {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {30, 40}},
       {105, 206},
       {135, 246}},
      {"top-right anchor, top-right pivot: the position moves it inwards with negative values",
       {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 40}},
       {460, 550},
       {490, 590}},
      {"stretched across: size delta shrinks it from both sides",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
       {110, 220},
       {490, 580}},
      {"stretched horizontally, fixed height at the bottom",
       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}},
       {100, 210},
       {500, 290}},
      {"pivot off-centre: the anchor point is the pivot's place",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {60, 20}},
       {300, 380},
       {360, 400}},
      {"stretched with pivot at the top: the anchored y moves the pivot",
       {{0, 0.5f}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 0}},
       {100, 395},
       {500, 595}},
  };
  for (auto& c : cases) ExpectRect(c.layout.Place(parent), c.min, c.max, c.name);
}

TEST(UiLayoutTest, AnchoredPositionForPutsThePivotOnThePoint) {
  const Rect2D parent{{0, 0}, {540, 960}};
  for (AnchoredLayout layout : {AnchoredLayout{{0, 0}, {0, 0}, {0, 0}, {}, {10, 10}},
                                AnchoredLayout{{0.2f, 0.1f}, {0.9f, 0.4f}, {0.25f, 0.75f}, {}, {-5, 30}}}) {
    // This is the inverse of Place. For the second layout the anchors span x 108 to 486 and y 96
    // to 384, so the pivot rests at (202.5, 312) and the position has to be (-79.5, 144). The size
    // delta plays no part, as the rectangle grows about its pivot.
    layout.anchoredPosition = layout.AnchoredPositionFor(parent, {123, 456});
    Rect2D placed = layout.Place(parent);
    glm::vec2 pivot = placed.PointAt(layout.pivot);
    EXPECT_NEAR(pivot.x, 123, 1e-3f);
    EXPECT_NEAR(pivot.y, 456, 1e-3f);
  }
}

TEST(UiLayoutTest, CanvasUnitsFollowTheScreenHeight) {
  struct Case {
    glm::ivec2 screen;
    float pixelsPerUnit;
    glm::vec2 canvasSize;
  };
  // Height alone sets the scale, and the width follows from it: 1440 x 1920 gives 1920 / 960 = 2
  // pixels a unit and so 1440 / 2 = 720 units across. A wider screen shows more canvas instead of
  // larger elements.
  for (const Case& c : std::vector<Case>{{{540, 960}, 1.0f, {540, 960}},
                                         {{1080, 1920}, 2.0f, {540, 960}},
                                         {{720, 960}, 1.0f, {720, 960}},
                                         {{1440, 1920}, 2.0f, {720, 960}},
                                         {{270, 480}, 0.5f, {540, 960}}}) {
    CanvasScale scale = CanvasScale::For(c.screen, {540, 960});
    EXPECT_FLOAT_EQ(scale.pixelsPerUnit, c.pixelsPerUnit) << c.screen.x << "x" << c.screen.y;
    ExpectRect(scale.CanvasRect(), {0, 0}, c.canvasSize, "canvas rect");
  }
  // Canvas y runs up from the bottom, pixel y down from the top.
  CanvasScale big = CanvasScale::For({1080, 1920}, {540, 960});
  glm::vec2 pixels = big.ToPixels({10, 20});
  EXPECT_FLOAT_EQ(pixels.x, 20);
  EXPECT_FLOAT_EQ(pixels.y, 1920 - 40);
  glm::vec2 back = big.ToUnits(pixels);
  EXPECT_FLOAT_EQ(back.x, 10);
  EXPECT_FLOAT_EQ(back.y, 20);
}

class UiRectTest : public ::testing::Test {
 protected:
  // Creates an object under the given parent and copies the layout onto its RectTransform field by
  // field. The returned reference points into a component owned by the scene object, so it is
  // valid only while that object lives.
  RectTransform& Element(Object* parent, const std::string& name, AnchoredLayout layout) {
    Object& object = engine.GetScene().CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.anchoredPosition = layout.anchoredPosition;
    rect.sizeDelta = layout.sizeDelta;
    return rect;
  }

  // Declared first because the canvas object and its component are created from it, in member
  // order.
  Engine engine{EngineConfig{1, {1080, 1920}}};
  Object& canvasObject = engine.GetScene().CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

TEST_F(UiRectTest, WorldAndScreenRectsResolveThroughTheParents) {
  // A panel stretched over the top half, with a 20-unit margin; a button at its bottom-right corner.
  auto& panel = Element(&canvasObject, "Panel", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
  // The panel is the top half, y 480 to 960, less 20 on each side: (20, 500) to (520, 940). The
  // button's bottom-right corner is therefore (520, 500) + (-10, 10) = (510, 510), and its 100 x
  // 50 extends left and up from there.
  auto& button = Element(&panel.GetObject(), "Button", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}});
  ExpectRect(panel.WorldRect(), {20, 500}, {520, 940}, "panel");
  ExpectRect(button.WorldRect(), {410, 510}, {510, 560}, "button");
  // The screen is 1080 x 1920: two pixels a unit, y down.
  ExpectRect(button.ScreenRect(), {820, 1920 - 1120}, {1020, 1920 - 1020}, "button on screen");
  // The canvas object itself covers the screen, whatever its own layout says.
  auto& canvasRect = canvasObject.AddComponent<RectTransform>();
  // A size that would show up at once if the canvas object were laid out like an ordinary element.
  canvasRect.sizeDelta = {10, 10};
  ExpectRect(canvasRect.WorldRect(), {0, 0}, {540, 960}, "canvas");
  ExpectRect(button.WorldRect(), {410, 510}, {510, 560}, "button under a canvas with a rect");
}

TEST_F(UiRectTest, AnObjectWithoutARectPassesItsParentsRectThrough) {
  auto& panel = Element(&canvasObject, "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
  // Has no RectTransform, so the stretched child has to resolve against the panel two levels up,
  // 100 to 300 on both axes.
  Object& group = engine.GetScene().CreateObject("Group", &panel.GetObject());
  auto& child = Element(&group, "Child", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  ExpectRect(child.WorldRect(), {100, 100}, {300, 300}, "child fills the panel");
}

TEST_F(UiRectTest, LocalScaleScalesTheElementAndItsChildrenAboutThePivot) {
  auto& panel = Element(&canvasObject, "Panel", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100}});
  auto& child = Element(&panel.GetObject(), "Child", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
  ExpectRect(child.WorldRect(), {230, 230}, {250, 250}, "unscaled");
  // The panel's pivot is (200, 200). The child's unscaled corner (230, 230) lies 30 away on each
  // axis, which becomes 60 across and 15 up, giving (260, 215).
  panel.GetTransform().SetLocalScale({2, 0.5f, 1});
  ExpectRect(panel.WorldRect(), {100, 175}, {300, 225}, "scaled about its centre");
  ExpectRect(child.WorldRect(), {260, 215}, {300, 225}, "child scaled with it");
  // With a zero scale every point falls onto the pivot, and the result must still be a finite,
  // empty rectangle.
  panel.GetTransform().SetLocalScale({0, 0, 1});
  ExpectRect(child.WorldRect(), {200, 200}, {200, 200}, "scale 0 collapses onto the pivot");
}

TEST_F(UiRectTest, SetWorldPivotMovesTheElementOntoACanvasPoint) {
  auto& panel = Element(&canvasObject, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 40}, {-100, -100}});
  panel.GetTransform().SetLocalScale({2, 2, 1});
  auto& marker =
      Element(&panel.GetObject(), "Marker", {{0.25f, 0.75f}, {0.25f, 0.75f}, {0, 1}, {0, 0}, {10, 10}});
  // The parent's scale has to be undone on the way in. The marker's pivot starts at (80, 950) on
  // the canvas, so the move is (320, -850), which is only (160, -425) in the panel's own units
  // because the panel is scaled by 2.
  marker.SetWorldPivot({400, 100});
  glm::vec2 pivot = marker.WorldPivot();
  EXPECT_NEAR(pivot.x, 400, 1e-3f);
  EXPECT_NEAR(pivot.y, 100, 1e-3f);
}

TEST_F(UiRectTest, WiderScreensGiveAWiderCanvas) {
  // Changed after the canvas was made, so the rectangles must follow the current screen size and
  // not the one given at construction.
  engine.GetInput().SetScreenSize({1440, 1920});  // 720 x 960 units
  auto& rightEdge = Element(&canvasObject, "Right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}});
  ExpectRect(rightEdge.WorldRect(), {620, 430}, {720, 530}, "pinned to the right edge");
  ExpectRect(rightEdge.ScreenRect(), {1240, 860}, {1440, 1060}, "in pixels");
}

TEST(UiLayoutTest, ElementsOutsideACanvasUseAReferenceSizedScreen) {
  // Belongs to no scene and has no canvas above it, so only the fallback rectangle can supply the
  // corner at (540, 960) that the anchors point to.
  auto loose = std::make_shared<Object>("Loose");
  auto& rect = loose->AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {1, 1};
  rect.pivot = {1, 1};
  rect.sizeDelta = {40, 20};
  ExpectRect(rect.WorldRect(), {500, 940}, {540, 960}, "top-right of 540 x 960");
}

}  // namespace
}  // namespace platform
