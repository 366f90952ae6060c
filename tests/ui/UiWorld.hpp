#pragma once

// The shipped game scene with the settings, name entry, tips and exit panel, started at a scoring
// level so that the start screen (with the name field and the settings button) shows.

#include <string>
#include <vector>

#include "core/GameData.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "services/PublisherFramework.hpp"
#include "support/GameWorld.hpp"
#include "ui/DnCanvas.hpp"
#include "ui/SensitiveWord.hpp"
#include "ui/SettingsUI.hpp"

namespace ui_test {

inline test_support::GameSetup AtLevel(int level, std::function<void(game::UserData&)> more = {}) {
  test_support::GameSetup setup;
  setup.save = [level, more](game::UserData& data) {
    data.level = level;
    if (more) more(data);
  };
  return setup;
}

class UiWorld : public test_support::GameWorld {
 public:
  explicit UiWorld(const test_support::GameSetup& setup = AtLevel(11),
                   std::shared_ptr<game::PublisherFramework> framework = nullptr)
      : GameWorld(setup) {
    if (framework) engine.Provide<game::PublisherFramework>(std::move(framework));
    BuildScene({});
  }

  template <class T>
  T& Get() {
    return *engine.GetScene().Instance<T>();
  }
  platform::UiSystem& Ui() { return *engine.Service<platform::UiSystem>(); }
  platform::Object& Find(std::string_view path) { return *engine.GetScene().Find(path); }
  bool Shown(std::string_view path) {
    platform::Object* object = engine.GetScene().Find(path);
    return object && object->ActiveInHierarchy();
  }
  bool Click(std::string_view handler) { return Ui().ClickByHandler(handler); }
  // Types into the shown field and ends the edit, once the word list is there.
  void TypeName(const std::string& text) {
    Get<game::SensitiveWord>().WaitForList();
    ASSERT_TRUE(Ui().TypeText(text)) << "no input field is shown";
    Frames();
  }
  std::vector<std::string> Logs() {
    std::vector<std::string> lines;
    for (const test_support::Json& e : Events("log")) lines.push_back(e["text"]);
    return lines;
  }
  int CountLog(std::string_view text) {
    int n = 0;
    for (const std::string& line : Logs()) n += line == text;
    return n;
  }
  int CountAds(std::string_view op, std::string_view placement) {
    int n = 0;
    for (const test_support::Json& e : Events("ad")) n += e["op"] == op && e["placement"] == placement;
    return n;
  }
};

}  // namespace ui_test
