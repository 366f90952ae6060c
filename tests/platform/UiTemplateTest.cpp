/*
 * Loads UI screens from JSON templates, clones them into a scene and checks that the copies work
 * on their own. A test writes a file to the storage directory, the template library turns it into
 * a prototype with the registered component types, and the scene instantiates that prototype.
 * Clicks and typing then go through a button directly or through the UI system, and end in a small
 * screen component that records what was called. Component types must be registered before a file
 * that names them is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "StorageTestDir.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiComponents.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {
namespace {

// Stands in for a game screen: it offers two operations that buttons can call by name and records
// the calls, so tests can see which clone was reached and in what order.
class Screen : public Component {
 public:
  static constexpr const char* kTypeName = "UiTestScreen";
  static void Describe(FieldBuilder<Screen>& f) {
    // The names given here are what the JSON uses in "handler" and "firstCalls"; they need not
    // match the method names, as with Next.
    f.Operation("NextLevelButtonPressed", &Screen::Next).Operation("ShowAd", &Screen::ShowAd);
  }
  void Next() {
    ++presses;
    order += "next;";
  }
  void ShowAd() { order += "ad;"; }
  int presses = 0;
  // Calls in the order they came, each ended by a semicolon.
  std::string order;
};

// A screen written as data, as the game's screens are: the button names its handler and the object
// that has it by path.
constexpr const char* kScreen = R"({
  "name": "EndScreen",
  "components": [ { "type": "Canvas", "sortOrder": 3 }, { "type": "UiTestScreen" } ],
  "children": [
    { "name": "Next",
      "components": [
        { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
          "anchoredPosition": [0, 100], "sizeDelta": [300, 80] },
        { "type": "Image", "color": "#33cc66", "sprite": "pill", "fillMethod": "Radial", "fillAmount": 0.25 },
        { "type": "Button", "handler": "NextLevelButtonPressed", "target": "." } ],
      "children": [
        { "name": "Label",
          "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "term": "NEXT POINT", "fontSize": 40, "alignment": "Left", "bold": true } ] } ] },
    { "name": "Name",
      "components": [
        { "type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [300, 60] },
        { "type": "InputField", "placeholder": "MY TEAM", "characterLimit": 8, "textComponent": "Name/Shown" } ],
      "children": [ { "name": "Shown", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] }
  ]
})";

// Sets up a component registry, an engine with a UI system, and a template library reading from
// the test's directory.
class UiTemplateTest : public StorageTestDir {
 protected:
  void SetUp() override {
    // The base class prepares first, because the library below is given the directory.
    StorageTestDir::SetUp();
    RegisterUiComponents(registry);
    // Without this the "UiTestScreen" entries in the JSON would name an unregistered type.
    registry.Register<Screen>();
    engine.Provide<UiSystem>(ui);
    library = std::make_unique<TemplateLibrary>(root, registry);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a test loads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

  ComponentRegistry registry;
  Engine engine;
  std::shared_ptr<UiSystem> ui = std::make_shared<UiSystem>(engine);
  // A pointer because it can only be built in SetUp; declared last, so it is destroyed before the
  // registry it was given.
  std::unique_ptr<TemplateLibrary> library;
};

TEST_F(UiTemplateTest, EachCloneOfAScreenClicksItsOwnHandler) {
  Write("end_screen.json", kScreen);
  auto prototype = library->Load("end_screen.json");
  Object& first = engine.GetScene().Instantiate(prototype->Prototype());
  // The second clone shares the prototype with the first, so any binding to the prototype or to
  // the other clone would show up in the press counts below.
  Object& second = engine.GetScene().Instantiate(prototype->Prototype());

  auto* button = first.Find("Next")->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->handler, "NextLevelButtonPressed");
  auto* image = first.Find("Next")->GetComponent<Image>();
  EXPECT_EQ(image->fillMethod, FillMethod::Radial);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
  // Green is hex cc, which is 204 / 255 = 0.8.
  EXPECT_FLOAT_EQ(image->color.g, 0.8f);
  auto* label = first.Find("Next/Label")->GetComponent<Text>();
  EXPECT_EQ(label->alignment, TextAlignment::Left);
  EXPECT_EQ(label->Term(), "NEXT POINT");
  auto* rect = first.Find("Next")->GetComponent<RectTransform>();
  // The anchor is the middle of a canvas 540 units wide, at 270. The pivot takes off half of the
  // 300 width, which gives 120; the height is the anchored 100.
  EXPECT_EQ(rect->WorldRect().min, glm::vec2(120, 100));

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(first.GetComponent<Screen>()->presses, 1);
  EXPECT_EQ(second.GetComponent<Screen>()->presses, 0);

  // The script's command clicks the top-most one: the later clone on the same canvas order.
  EXPECT_TRUE(ui->ClickByHandler("NextLevelButtonPressed"));
  // Still one press for this clone, and it is the first it has received, since the direct click
  // above went to the other.
  EXPECT_EQ(second.GetComponent<Screen>()->presses, 1);

  auto* field = second.Find("Name")->GetComponent<InputField>();
  // The path "Name/Shown" was written once in the template, yet each clone's field must refer to
  // the text inside that same clone.
  EXPECT_EQ(field->textComponent.Get(), second.Find("Name/Shown")->GetComponent<Text>());
  EXPECT_TRUE(ui->TypeText("Thunderbirds"));
  // The limit of 8 characters cuts the twelve typed ones. The text lands in the later clone, like
  // the click by handler.
  EXPECT_EQ(field->textComponent->GetText(), "Thunderb");
}

// A button may call other operations first, in order; it is still bound to, and found by, its handler.
TEST_F(UiTemplateTest, FirstCallsComeBeforeTheHandlerInTheirOrder) {
  Write("screen.json", R"({ "name": "S", "components": [ { "type": "Canvas" }, { "type": "UiTestScreen" } ],
    "children": [ { "name": "Next", "components": [
      { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" },
      { "type": "Button", "handler": "NextLevelButtonPressed", "firstCalls": ["ShowAd", "ShowAd"],
        "target": "." } ] } ] })");
  Object& screen = engine.GetScene().Instantiate(library->Load("screen.json")->Prototype());
  // Operations listed in "firstCalls" are no key for looking up a button.
  EXPECT_EQ(ui->FindButton("ShowAd"), nullptr);
  ASSERT_TRUE(ui->ClickByHandler("NextLevelButtonPressed"));
  // The same operation may be listed twice and is then called twice, before the handler.
  EXPECT_EQ(screen.GetComponent<Screen>()->order, "ad;ad;next;");
}

TEST_F(UiTemplateTest, CallbacksAddedByCodeStayWithTheirComponent) {
  Write("end_screen.json", kScreen);
  Object& original = engine.GetScene().Instantiate(library->Load("end_screen.json")->Prototype());
  // Counts both kinds of callback, so a single zero at the end shows that neither was carried over
  // to the copy.
  int originalClicks = 0;
  original.Find("Next")->GetComponent<Button>()->onClick.Add([&] { ++originalClicks; });
  original.Find("Name")->GetComponent<InputField>()->onEndEdit.Add(
      [&](const std::string&) { ++originalClicks; });
  // Clones a live object that already has callbacks, not the prototype.
  Object& copy = engine.GetScene().Instantiate(original);
  EXPECT_TRUE(copy.Find("Next")->GetComponent<Button>()->onClick.Empty());
  EXPECT_TRUE(copy.Find("Name")->GetComponent<InputField>()->onEndEdit.Empty());
  // The click succeeds although onClick is empty, because the handler named in the data is enough.
  EXPECT_TRUE(copy.Find("Next")->GetComponent<Button>()->Click());
  EXPECT_EQ(originalClicks, 0);
  EXPECT_EQ(copy.GetComponent<Screen>()->presses, 1) << "the handler binding is data and follows the clone";
  EXPECT_EQ(original.GetComponent<Screen>()->presses, 0);
}

// A fault in a template must be traceable by whoever edits the data, so the message has to hold
// the file, the object and the field.
TEST_F(UiTemplateTest, BadUiDataNamesTheObjectAndField) {
  Write("bad.json", R"({ "name": "Bad", "children": [ { "name": "Bar",
      "components": [ { "type": "Image", "fillMethod": "Diagonal" } ] } ] })");
  try {
    library->Load("bad.json");
    // Reached only if loading accepts the unknown fill method. An exception of another type is not
    // caught here and fails the test as well.
    FAIL() << "no error";
  } catch (const DataError& e) {
    std::string what = e.what();
    // The whole message is printed on failure, to show what it said instead.
    EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Bar"), std::string::npos) << what;
    EXPECT_NE(what.find("fillMethod"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace platform
