// The feedback's designer data is checked as it loads: a random entry is always taken from the word,
// face and music lists, so none of them may be empty, and the slow motion's numbers must make sense.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameServices.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "support/TestPaths.hpp"

namespace feedback_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Each case writes a small template file with one bad value into its own temporary folder and
// loads it through a TemplateLibrary that knows the game's components. The load has to throw a
// DataError, and the test searches its message for the file, the object's path, the field and the
// reason. A BadField carries the component, the field, the bad value and the reason text through
// the fixture.
struct BadField {
  std::string component, field;
  Json value;
  std::string says;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadField's namespace.
void PrintTo(const BadField& c, std::ostream* out) {
  *out << c.component << "." << c.field;
}

class BrokenFeedbackData : public ::testing::TestWithParam<BadField> {
 protected:
  BrokenFeedbackData() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string that ends
    // with them.
    std::string pattern = (fs::temp_directory_path() / "throwline-feedback-data-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temp folder");
    dir = pattern;
    app::RegisterGameComponents(registry);
  }
  ~BrokenFeedbackData() override { fs::remove_all(dir); }

  fs::path dir;
  platform::ComponentRegistry registry;
};

TEST_P(BrokenFeedbackData, StopsTheLoadNamingTheFileTheObjectAndTheField) {
  const BadField& c = GetParam();
  // The component sits on a child so that the message has to give a path, Feedback/Holder, and not
  // just a name.
  const Json object = {
      {"name", "Feedback"},
      {"children", {{{"name", "Holder"}, {"components", {{{"type", c.component}, {c.field, c.value}}}}}}}};
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir / "broken.json") << object.dump(2);
  platform::TemplateLibrary library(dir, registry);
  try {
    library.Load("broken.json");
    FAIL() << "the broken value loaded";
  } catch (const platform::DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find("Feedback/Holder"), std::string::npos) << message;
    EXPECT_NE(message.find(c.component + "." + c.field), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
}

// Zero is the bad value where the limit is "greater than 0", but slowMotionAimingPause allows zero
// and so needs -1. The generated names, such as Smile_smileWords, must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenFeedbackData,
    ::testing::Values(BadField{"PerfectWord", "words", Json::array(), "must not be empty"},
                      BadField{"Smile", "smileSprites", Json::array(), "must not be empty"},
                      BadField{"Smile", "smileWords", Json::array(), "must not be empty"},
                      BadField{"AudioManager", "winMusic", Json::array(), "must not be empty"},
                      BadField{"SlowMotionManager", "initFixedTimeStepModifier", 0, "greater than 0"},
                      BadField{"SlowMotionManager", "slowMotionTimeScale", 0, "greater than 0"},
                      BadField{"SlowMotionManager", "slowMotionAimingPause", -1, "at least 0"},
                      BadField{"Flash", "flashTimer", 0, "greater than 0"}),
    [](const auto& info) { return info.param.component + "_" + info.param.field; });

}  // namespace
}  // namespace feedback_test
