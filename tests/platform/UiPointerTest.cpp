/*
 * Drives buttons, input fields and hit tests through a whole engine. UiWorld builds canvases and
 * panels, feeds pointer events in pixels and runs a frame after each step, in which the UI system
 * turns the pointer into clicks and focus changes. Handlers are looked up by name among the
 * operations a component describes; counters and string lists record what was called and in what
 * order. The ranking behind the expectations is the same throughout: higher canvas sort order
 * first, then the later element, with children above their parents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {
namespace {

// Counts the operations a button or input field calls on it.
class Counter : public Component {
 public:
  static constexpr const char* kTypeName = "UiTestCounter";
  // All three names lead to the same method, so two buttons can carry different handler names
  // while a single counter type serves both.
  static void Describe(FieldBuilder<Counter>& f) {
    f.Operation("TopPressed", &Counter::Hit)
        .Operation("LowerPressed", &Counter::Hit)
        .Operation("Hit", &Counter::Hit);
  }
  void Hit() {
    ++hits;
    if (order) order->push_back("handler " + GetObject().Name());
  }
  int hits = 0;
  // Optional and not owned: when set, each call is also written to this list, which lets a test
  // compare handlers and callbacks in one sequence. Null means only counting.
  std::vector<std::string>* order = nullptr;
};

// Describes no operations, so a handler search has to go past it.
class Plain : public Component {};

// An engine with a UI system on a 540 x 960 screen (a canvas unit is a pixel); points are given in
// canvas units (y up) and fed to the input as pixels (y down).
struct UiWorld {
  // The UI system is built on the engine and then provided to it, so the engine must stay declared
  // before it. Echoing the log into a stream lets tests search the messages.
  UiWorld() {
    engine.Provide<UiSystem>(ui);
    engine.Log().SetEcho(&log);
  }

  Object& AddCanvas(const std::string& name, int sortOrder) {
    Object& object = engine.GetScene().CreateObject(name);
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    return object;
  }
  // An element centred on `centre` (canvas units, from the parent's bottom-left corner).
  Object& AddPanel(Object& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                   bool image = true) {
    Object& object = engine.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors sit in the parent's bottom-left corner, which makes the anchored position a
    // plain offset from there.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    // The image is what the pointer hits; a panel without one serves as a mere holder or as the
    // base for another component.
    if (image) object.AddComponent<Image>();
    return object;
  }
  // The counter goes on the button's own object, because that is where the handler is looked up
  // while no target is set. Each button measures 120 x 60, reaching 60 to either side and 30 up
  // and down from its centre; the tap positions in the tests rely on this.
  Button& AddButton(Object& parent, const std::string& name, glm::vec2 centre,
                    const std::string& handler = "Hit") {
    Object& object = AddPanel(parent, name, centre, {120, 60});
    object.AddComponent<Counter>();
    auto& button = object.AddComponent<Button>();
    button.handler = handler;
    return button;
  }
  // Only for buttons that have a Counter beside them, as those from AddButton do; the pointer is
  // not checked.
  static int Hits(const Button& button) { return button.GetObject().GetComponent<Counter>()->hits; }

  glm::vec2 Pixels(glm::vec2 canvas) const { return {canvas.x, 960.0f - canvas.y}; }
  // Runs a frame of its own, so a press and the release after it are handled in separate frames.
  void Press(glm::vec2 at) {
    engine.GetInput().FeedPointerDown(Pixels(at));
    Frame();
  }
  void Move(glm::vec2 at) {
    engine.GetInput().FeedPointerMove(Pixels(at));
    Frame();
  }
  // Carries no position: the release takes place wherever the pointer was last pressed or moved
  // to.
  void Release() {
    engine.GetInput().FeedPointerUp();
    Frame();
  }
  void Tap(glm::vec2 at) {
    Press(at);
    Release();
  }
  void Frame() { engine.RunFrame(Engine::kHeadlessFrameSeconds); }

  Engine engine;
  std::shared_ptr<UiSystem> ui = std::make_shared<UiSystem>(engine);
  std::ostringstream log;
};

const glm::vec2 kMiddle{270, 480};

TEST(UiPointerTest, TheButtonOfTheTopCanvasTakesThePointer) {
  struct Case {
    std::string name;
    int firstOrder, secondOrder;
    bool firstWins;
  };
  for (const Case& c : std::vector<Case>{{"higher sort order later in the scene", 0, 5, false},
                                         {"higher sort order earlier in the scene", 5, 0, true},
                                         {"equal orders: the later canvas is on top", 3, 3, false},
                                         {"negative orders", -1, -2, true}}) {
    UiWorld world;
    Button& first = world.AddButton(world.AddCanvas("First", c.firstOrder), "A", kMiddle);
    // The shift leaves a strip for each button alone: the first covers x 210 to 330 and the second
    // 240 to 360, with the middle inside both.
    Button& second =
        world.AddButton(world.AddCanvas("Second", c.secondOrder), "B", kMiddle + glm::vec2(30, 10));
    world.Tap(kMiddle);
    EXPECT_EQ(UiWorld::Hits(first), c.firstWins ? 1 : 0) << c.name;
    EXPECT_EQ(UiWorld::Hits(second), c.firstWins ? 0 : 1) << c.name;
    // Where only the lower one lies, it takes the tap.
    Button& lower = c.firstWins ? second : first;
    // (355, 490) lies only in the second button and (215, 480) only in the first, so this tap must
    // reach the one that lost the overlap.
    glm::vec2 onlyLower = c.firstWins ? kMiddle + glm::vec2(85, 10) : kMiddle - glm::vec2(55, 0);
    world.Tap(onlyLower);
    EXPECT_EQ(UiWorld::Hits(lower), 1) << c.name;
  }
}

TEST(UiPointerTest, WithinACanvasTheLaterElementIsOnTop) {
  UiWorld world;
  Object& canvas = world.AddCanvas("Canvas", 0);
  Button& parent = world.AddButton(canvas, "Parent", kMiddle);
  // Has the same size and centre as its parent, so it covers it completely and the parent cannot
  // be tapped anywhere.
  Button& child = world.AddButton(parent.GetObject(), "Child", {60, 30});  // centred in its parent
  Button& sibling = world.AddButton(canvas, "Sibling", kMiddle + glm::vec2(100, 0));
  world.Tap(kMiddle);
  EXPECT_EQ(UiWorld::Hits(child), 1) << "a child lies over its parent";
  // x = 320 lies in the child, which ends at 330, and in the sibling, which starts at 310.
  world.Tap(kMiddle + glm::vec2(50, 0));
  EXPECT_EQ(UiWorld::Hits(sibling), 1) << "a later sibling lies over the earlier one's children";
  EXPECT_EQ(UiWorld::Hits(parent), 0);
  EXPECT_EQ(UiWorld::Hits(child), 1);
}

TEST(UiPointerTest, AHiddenOrNonInteractableButtonIsNotHit) {
  struct Case {
    std::string name;
    // Applied after both buttons are in place and before the first frame runs.
    std::function<void(Button& top, Object& topCanvas)> change;
    bool pointerReachesTheLowerButton;  // hidden things let it through; visible ones shield
  };
  const std::vector<Case> cases = {
      {"its object inactive", [](Button& b, Object&) { b.GetObject().SetActive(false); }, true},
      {"its parent inactive", [](Button& b, Object&) { b.GetObject().Parent()->SetActive(false); }, true},
      {"its canvas disabled", [](Button&, Object& c) { c.GetComponent<Canvas>()->SetEnabled(false); }, true},
      {"its canvas object inactive", [](Button&, Object& c) { c.SetActive(false); }, true},
      {"a canvas group with alpha 0",
       [](Button& b, Object&) { b.GetObject().AddComponent<CanvasGroup>().alpha = 0; }, true},
      {"a parent's canvas group with alpha 0",
       [](Button& b, Object&) { b.GetObject().Parent()->AddComponent<CanvasGroup>().alpha = 0; }, true},
      {"its image faded out", [](Button& b, Object&) { b.GetObject().GetComponent<Image>()->SetAlpha(0); },
       true},
      {"not interactable", [](Button& b, Object&) { b.interactable = false; }, false},
      {"a canvas group that is not interactable",
       [](Button& b, Object&) { b.GetObject().Parent()->AddComponent<CanvasGroup>().interactable = false; },
       false},
      {"the button component disabled", [](Button& b, Object&) { b.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    UiWorld world;
    // The handler names differ so that a lookup of "TopPressed" cannot be satisfied by this
    // button.
    Button& lower = world.AddButton(world.AddCanvas("Low", 0), "Lower", kMiddle, "LowerPressed");
    Object& topCanvas = world.AddCanvas("High", 1);
    // An empty holder in the canvas corner gives the top button a parent that can be hidden or
    // grouped separately from the canvas. With no size and no offset it leaves the button's
    // position unchanged.
    Object& holder = world.AddPanel(topCanvas, "Holder", {0, 0}, {0, 0}, false);
    Button& top = world.AddButton(holder, "Top", kMiddle, "TopPressed");
    c.change(top, topCanvas);
    world.Tap(kMiddle);
    EXPECT_EQ(UiWorld::Hits(top), 0) << c.name;
    EXPECT_EQ(UiWorld::Hits(lower), c.pointerReachesTheLowerButton ? 1 : 0) << c.name;
    // A visible button that cannot be pressed gives null here, not the button below it: it still
    // takes the pointer.
    EXPECT_EQ(world.ui->ButtonAt(world.Pixels(kMiddle)), c.pointerReachesTheLowerButton ? &lower : nullptr)
        << c.name;
    // Lookup by handler skips the button in all of these cases, whether it is hidden or merely not
    // interactable.
    EXPECT_EQ(world.ui->FindButton("TopPressed"), nullptr) << c.name;
    EXPECT_FALSE(world.ui->ClickByHandler("TopPressed")) << c.name;
    EXPECT_EQ(UiWorld::Hits(top), 0) << c.name;
    // Click() is called in each case, but its answer is judged only where the button is visible
    // and must refuse.
    EXPECT_FALSE(top.Click() && !c.pointerReachesTheLowerButton) << c.name << ": Click() must refuse too";
  }
}

TEST(UiPointerTest, AGroupThatBlocksNoRaycastsLetsThePointerThroughButStaysShown) {
  UiWorld world;
  Button& lower = world.AddButton(world.AddCanvas("Low", 0), "Lower", kMiddle, "LowerPressed");
  Button& top = world.AddButton(world.AddCanvas("High", 1), "Top", kMiddle, "TopPressed");
  // Affects the pointer alone. A click by handler name does not go through a hit test, so it still
  // finds the button.
  top.GetObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  world.Tap(kMiddle);
  EXPECT_EQ(UiWorld::Hits(lower), 1);
  EXPECT_EQ(UiWorld::Hits(top), 0);
  EXPECT_TRUE(world.ui->ClickByHandler("TopPressed"));
  EXPECT_EQ(UiWorld::Hits(top), 1);
}

TEST(UiPointerTest, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  struct Case {
    std::string name;
    // Performs the whole pointer sequence, and may alter a button between press and release.
    std::function<void(UiWorld&, Button& a, Button& b)> gesture;
    int aHits, bHits;
  };
  // A covers y 450 to 510 and B 650 to 710, so the gestures move between areas that do not touch,
  // and the last point is clear of both.
  const glm::vec2 onA = kMiddle, onB = kMiddle + glm::vec2(0, 200), nowhere{20, 20};
  const std::vector<Case> cases = {
      {"tap", [&](UiWorld& w, Button&, Button&) { w.Tap(onA); }, 1, 0},
      {"press on one, release on another",
       [&](UiWorld& w, Button&, Button&) {
         w.Press(onA);
         w.Move(onB);
         w.Release();
       },
       0, 0},
      {"press on one, release outside",
       [&](UiWorld& w, Button&, Button&) {
         w.Press(onA);
         w.Move(nowhere);
         w.Release();
       },
       0, 0},
      {"press outside, release on one",
       [&](UiWorld& w, Button&, Button&) {
         w.Press(nowhere);
         w.Move(onA);
         w.Release();
       },
       0, 0},
      {"drag off and back before releasing",
       [&](UiWorld& w, Button&, Button&) {
         // Leaving the button does not cancel the press; what counts is the button under the
         // pointer at the moment of release.
         w.Press(onA);
         w.Move(nowhere);
         w.Move(onA);
         w.Release();
       },
       1, 0},
      {"made non-interactable while held",
       [&](UiWorld& w, Button& a, Button&) {
         w.Press(onA);
         // The button was valid when pressed, so this case fails unless the state is checked again
         // on release.
         a.interactable = false;
         w.Release();
       },
       0, 0},
      {"hidden while held",
       [&](UiWorld& w, Button& a, Button&) {
         w.Press(onA);
         a.GetObject().SetActive(false);
         w.Release();
       },
       0, 0},
      {"press and release fed within one frame",
       [&](UiWorld& w, Button&, Button&) {
         // Both events arrive before any frame has run, and the click must not be lost. The second
         // frame leaves room for a release that is handled one frame after its press.
         w.engine.GetInput().FeedPointerDown(w.Pixels(onB));
         w.engine.GetInput().FeedPointerUp();
         w.Frame();
         w.Frame();
       },
       0, 1},
  };
  for (const Case& c : cases) {
    UiWorld world;
    Object& canvas = world.AddCanvas("Canvas", 0);
    Button& a = world.AddButton(canvas, "A", onA);
    Button& b = world.AddButton(canvas, "B", onB);
    c.gesture(world, a, b);
    // One more frame would bring out a click that arrives late or is counted twice.
    world.Frame();
    EXPECT_EQ(UiWorld::Hits(a), c.aHits) << c.name;
    EXPECT_EQ(UiWorld::Hits(b), c.bHits) << c.name;
  }
}

// Reads, in its own Update, whether the button has been clicked by the frame the pointer went up.
class ClickWatcher : public Component {
 protected:
  void Update() override {
    // The flag is written only in the frame of the release. It can become true only if the UI
    // system has handled the pointer before components get their Update in that same frame.
    if (GetEngine().GetInput().PointerUp()) clickedBeforeMyUpdate = UiWorld::Hits(*button) > 0;
  }

 public:
  // Must be set before a pointer release is processed, as Update uses it unchecked, and it needs a
  // Counter on its object.
  Button* button = nullptr;
  bool clickedBeforeMyUpdate = false;
};

TEST(UiPointerTest, TheGameSeesThisFramesClickInItsUpdate) {
  UiWorld world;
  Button& button = world.AddButton(world.AddCanvas("Canvas", 0), "Play", kMiddle);
  auto& watcher = world.engine.GetScene().CreateObject("GameInput").AddComponent<ClickWatcher>();
  watcher.button = &button;
  world.Tap(kMiddle);
  EXPECT_TRUE(watcher.clickedBeforeMyUpdate);
}

TEST(UiPointerTest, ClickByHandlerClicksTheTopMostShownButtonOnce) {
  UiWorld world;
  // Both buttons share the handler name, so rank alone decides which one is clicked: sort order 2
  // comes before 0, and where the buttons lie on the screen does not matter.
  Button& low = world.AddButton(world.AddCanvas("Low", 0), "Low", kMiddle, "Hit");
  Object& highCanvas = world.AddCanvas("High", 2);
  Button& high = world.AddButton(highCanvas, "High", {100, 100}, "Hit");
  EXPECT_EQ(world.ui->FindButton("Hit"), &high);
  EXPECT_TRUE(world.ui->ClickByHandler("Hit"));
  EXPECT_EQ(UiWorld::Hits(high), 1);
  EXPECT_EQ(UiWorld::Hits(low), 0);

  // Hiding the upper canvas makes the same name resolve to the next shown button.
  highCanvas.SetActive(false);
  EXPECT_TRUE(world.ui->ClickByHandler("Hit"));
  EXPECT_EQ(UiWorld::Hits(low), 1);

  low.interactable = false;
  EXPECT_FALSE(world.ui->ClickByHandler("Hit"));
  EXPECT_FALSE(world.ui->ClickByHandler("NoSuchHandler"));
  // One hit each from the two accepted calls; the refused ones added nothing.
  EXPECT_EQ(UiWorld::Hits(low) + UiWorld::Hits(high), 2);
}

TEST(UiPointerTest, AClickCallsTheHandlerOnItsTargetThenTheCallbacksInOrder) {
  UiWorld world;
  std::vector<std::string> order;
  Object& canvas = world.AddCanvas("Canvas", 0);
  Object& input = world.engine.GetScene().CreateObject("GameInput");
  input.AddComponent<Plain>();  // a component without the operation comes first
  input.AddComponent<Counter>().order = &order;
  Object& buttonObject = world.AddPanel(canvas, "Next", kMiddle, {100, 100});
  auto& button = buttonObject.AddComponent<Button>();
  button.handler = "Hit";
  // With a target set, the operation is searched on that object's components instead of the
  // button's own.
  button.target = input.SelfRef();
  button.onClick.Add([&] { order.push_back("first callback"); });
  // Add hands back a token that Remove takes. Removing the middle callback must leave the other
  // two in their order.
  auto second = button.onClick.Add([&] { order.push_back("second callback"); });
  button.onClick.Add([&] { order.push_back("third callback"); });
  button.onClick.Remove(second);

  world.Tap(kMiddle);
  EXPECT_EQ(order, (std::vector<std::string>{"handler GameInput", "first callback", "third callback"}));
  // The component that lacks the operation causes no error, since a later one on the same object
  // has it.
  EXPECT_EQ(world.engine.Log().ErrorCount(), 0);
}

TEST(UiPointerTest, AHandlerWithNothingToCallIsLoggedWithTheButtonsPath) {
  UiWorld world;
  Object& canvas = world.AddCanvas("Canvas", 0);
  Object& panel = world.AddPanel(canvas, "Panel", {100, 100}, {200, 200}, false);
  Button& button = world.AddButton(panel, "Retry", {100, 100}, "NoSuchOperation");
  int callbacks = 0;
  button.onClick.Add([&] { ++callbacks; });
  // A click with no matching operation still counts as a click: the call returns true and the
  // missing handler shows up only in the log.
  EXPECT_TRUE(world.ui->ClickByHandler("NoSuchOperation"));
  EXPECT_EQ(callbacks, 1) << "the code's callbacks still run";
  EXPECT_NE(world.log.str().find("Canvas/Panel/Retry"), std::string::npos) << world.log.str();
  EXPECT_NE(world.log.str().find("NoSuchOperation"), std::string::npos);

  Object& gone = world.engine.GetScene().CreateObject("Gone");
  gone.AddComponent<Counter>();
  // The button's own Counter does have this operation, so a wrong fallback from the destroyed
  // target to the button itself would show up as a hit.
  button.handler = "Hit";
  button.target = gone.SelfRef();
  world.engine.GetScene().Destroy(gone);
  world.Frame();
  // The earlier miss has already raised the count, so the next check is made against this value.
  int errors = world.engine.Log().ErrorCount();
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(world.engine.Log().ErrorCount(), errors + 1) << "a destroyed target is reported, not called";
  EXPECT_EQ(UiWorld::Hits(button), 0) << "and the button's own object is not called instead";
}

TEST(UiPointerTest, PointerOverUiMeansOverAShownRaycastTarget) {
  UiWorld world;
  Object& canvas = world.AddCanvas("Canvas", 0);
  world.AddPanel(canvas, "Panel", {100, 100}, {100, 100});
  Object& ghost = world.AddPanel(canvas, "Ghost", {300, 100}, {100, 100});
  ghost.GetComponent<Image>()->raycastTarget = false;
  Object& label = world.AddPanel(canvas, "Label", {100, 300}, {100, 100}, false);
  label.AddComponent<Text>().SetText("score");
  Object& faded = world.AddPanel(canvas, "Faded", {300, 300}, {100, 100});
  faded.AddComponent<CanvasGroup>().alpha = 0;
  // Without an image the button itself serves as the pointer's target, unlike plain text, which
  // lets the pointer through until its raycastTarget is turned on.
  Object& bare = world.AddPanel(canvas, "BareButton", {100, 500}, {100, 100}, false);
  bare.AddComponent<Button>();

  struct Case {
    std::string name;
    glm::vec2 at;
    bool over;
  };
  // The image spans 50 to 150 on both axes. Its corner (150, 50) still counts as inside, while x =
  // 151 is out.
  for (const Case& c : std::vector<Case>{{"image", {100, 100}, true},
                                         {"image edge", {150, 50}, true},
                                         {"just outside", {151, 100}, false},
                                         {"image that is no raycast target", {300, 100}, false},
                                         {"plain text", {100, 300}, false},
                                         {"faded-out panel", {300, 300}, false},
                                         {"a button without an image", {100, 500}, true},
                                         {"empty screen", {450, 800}, false}}) {
    EXPECT_EQ(world.ui->IsOverUi(world.Pixels(c.at)), c.over) << c.name;
  }
  // PointerOverUi takes no point: it answers for the engine's own pointer, which therefore has to
  // be fed and a frame run first.
  world.engine.GetInput().FeedPointerDown(world.Pixels({100, 100}));
  world.Frame();
  EXPECT_TRUE(world.ui->PointerOverUi());
  label.GetComponent<Text>()->raycastTarget = true;
  EXPECT_TRUE(world.ui->IsOverUi(world.Pixels({100, 300})));
}

TEST(UiPointerTest, ShownButtonsListsWhatAPlayerCouldPressTopMostFirst) {
  UiWorld world;
  Object& canvas = world.AddCanvas("Canvas", 0);
  Button& first = world.AddButton(canvas, "First", {100, 100});
  Button& hidden = world.AddButton(canvas, "Hidden", {100, 300});
  Button& second = world.AddButton(canvas, "Second", {100, 500});
  Button& locked = world.AddButton(canvas, "Locked", {100, 700});
  hidden.GetObject().SetActive(false);
  locked.interactable = false;
  // The later element comes first even though the buttons do not overlap; the order follows the
  // scene, not the position on the screen.
  EXPECT_EQ(world.ui->ShownButtons(), (std::vector<Button*>{&second, &first}));
}

TEST(UiPointerTest, PressableButtonsLeaveOutThoseAPressOnTheirMiddleWouldMiss) {
  UiWorld world;
  Object& canvas = world.AddCanvas("Canvas", 0);
  Button& free = world.AddButton(canvas, "Free", {100, 100});
  Button& covered = world.AddButton(canvas, "Covered", {100, 300});
  Button& edge = world.AddButton(canvas, "Edge", {100, 500});
  Button& onTop = world.AddButton(canvas, "OnTop", {100, 700});
  // Has no button of its own but still takes the press, so "Covered" drops out of the list.
  world.AddPanel(canvas, "Panel", {100, 300}, {40, 40});             // over the middle of "Covered"
  // Covers x 145 to 155 and y 515 to 525, inside the button's area but away from its middle at
  // (100, 500). Only the middle is tested, so "Edge" stays pressable.
  world.AddPanel(canvas, "Corner", {150, 520}, {10, 10});            // over a corner of "Edge" only
  world.AddButton(world.AddCanvas("Low", -1), "Under", {100, 700});  // a lower canvas, under "OnTop"
  // "Under" is shown and interactable but missing here, because "OnTop" lies over its middle.
  EXPECT_EQ(world.ui->PressableButtons(), (std::vector<Button*>{&onTop, &edge, &free}));
  for (Button* b : {&free, &covered, &edge, &onTop}) {
    // The screen rectangle is already in pixels, which is what ButtonAt expects, so no conversion
    // is needed.
    const glm::vec2 middle = b->GetObject().GetComponent<RectTransform>()->ScreenRect().Centre();
    const auto pressable = world.ui->PressableButtons();
    // Ties the two queries together: a button is listed exactly when a hit test at its middle
    // returns that same button.
    EXPECT_EQ(world.ui->ButtonAt(middle) == b,
              std::find(pressable.begin(), pressable.end(), b) != pressable.end())
        << b->GetObject().Name() << ": the same answer as a press on its middle";
  }
}

class UiInputFieldTest : public ::testing::Test {
 protected:
  // Builds a field with two text children, one for the content and one for the hint. Their centre
  // (150, 40) is half of the field's 300 x 80, so they fill it, and they carry no image, so
  // presses land on the field itself.
  InputField& AddField(Object& parent, const std::string& name, glm::vec2 centre) {
    Object& object = world.AddPanel(parent, name, centre, {300, 80});
    Object& shown = world.AddPanel(object, "Text", {150, 40}, {300, 80}, false);
    Object& hint = world.AddPanel(object, "Placeholder", {150, 40}, {300, 80}, false);
    auto& field = object.AddComponent<InputField>();
    field.textComponent = shown.AddComponent<Text>().SelfRef<Text>();
    field.placeholderComponent = hint.AddComponent<Text>().SelfRef<Text>();
    field.placeholder = "MY TEAM";
    // Set once the references are wired, so that both text components start out matching the empty
    // field.
    field.SetText("");
    // Records the field's name with the final text, so a test can tell which field ended and how
    // often.
    field.onEndEdit.Add([this, name](const std::string& text) { ended.push_back(name + ": " + text); });
    return field;
  }

  UiWorld world;
  Object& canvas = world.AddCanvas("Canvas", 0);
  std::vector<std::string> ended;
};

TEST_F(UiInputFieldTest, TypingGoesToTheFocusedFieldElseTheTopMostShownOne) {
  InputField& name = AddField(canvas, "Name", {270, 600});
  InputField& motto = AddField(canvas, "Motto", {270, 300});
  EXPECT_EQ(world.ui->ShownInputField(), &motto) << "no focus: the top-most one";
  world.Tap({270, 600});
  EXPECT_TRUE(name.IsFocused());
  EXPECT_EQ(world.ui->ShownInputField(), &name);
  // Typing through the UI system is a complete edit: it sets the text, ends the edit with one
  // callback and gives up the focus.
  EXPECT_TRUE(world.ui->TypeText("Comets"));
  EXPECT_FALSE(name.IsFocused());
  EXPECT_EQ(name.GetText(), "Comets");
  EXPECT_EQ(motto.GetText(), "");
  EXPECT_EQ(ended, (std::vector<std::string>{"Name: Comets"}));

  // One field is hidden and the other locked, so neither may receive text, and TypeText must
  // report that nothing took it.
  motto.GetObject().SetActive(false);
  name.interactable = false;
  EXPECT_EQ(world.ui->ShownInputField(), nullptr);
  EXPECT_FALSE(world.ui->TypeText("ignored"));
  EXPECT_EQ(name.GetText(), "Comets");
}

TEST_F(UiInputFieldTest, APressElsewhereEndsTheEditOnce) {
  InputField& name = AddField(canvas, "Name", {270, 600});
  world.Tap({270, 600});
  // Changing the text from code while the field has focus neither ends the edit nor calls the
  // callbacks.
  name.SetText("Half typed");
  world.Tap({270, 600});  // pressing the focused field again keeps the edit going
  EXPECT_TRUE(ended.empty());
  world.Tap({20, 20});
  // The first press outside has already ended the edit; this one finds no focused field and must
  // not report a second end.
  world.Tap({20, 20});
  EXPECT_FALSE(name.IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Name: Half typed"}));
}

TEST_F(UiInputFieldTest, TheTextComponentsFollowTheFieldAndTheLimitCountsCharacters) {
  InputField& name = AddField(canvas, "Name", {270, 600});
  auto* shown = name.textComponent.Get();
  auto* hint = name.placeholderComponent.Get();
  EXPECT_TRUE(hint->Enabled());
  EXPECT_EQ(hint->GetText(), "MY TEAM");
  // The text below has six characters of three bytes each. A limit of 4 keeps 12 bytes, where a
  // limit counted in bytes would cut inside the second character.
  name.characterLimit = 4;
  EXPECT_TRUE(name.TypeText("飞盘战队冠军"));
  EXPECT_EQ(name.GetText(), "飞盘战队") << "cut at a character boundary, not a byte";
  EXPECT_EQ(shown->GetText(), "飞盘战队");
  // The hint is switched off while there is text and comes back when the field is emptied.
  EXPECT_FALSE(hint->Enabled());
  name.SetText("");
  EXPECT_TRUE(hint->Enabled());
  // A limit of 0 means no limit. In the next check, three characters of one, two and three bytes
  // are kept.
  EXPECT_EQ(LimitCharacters("ab", 0), "ab");
  EXPECT_EQ(LimitCharacters("aé飞b", 3), "aé飞");
}

TEST_F(UiInputFieldTest, EndingAnEditCallsTheBoundHandler) {
  InputField& name = AddField(canvas, "Name", {270, 600});
  Object& target = world.engine.GetScene().CreateObject("EnterName");
  auto& counter = target.AddComponent<Counter>();
  name.handler = "Hit";
  name.target = target.SelfRef();
  name.EndEdit();
  EXPECT_EQ(counter.hits, 0) << "an edit that never began does not end";
  // No tap came before it, so the call has to begin and end the edit by itself; the bound handler
  // and the callback each run once.
  EXPECT_TRUE(name.TypeText("Owls"));
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(ended, (std::vector<std::string>{"Name: Owls"}));
}

}  // namespace
}  // namespace platform
