// Which front end the windowed program plays in: the window where one can be seen, headless where
// none can, and neither when the game's data is broken.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "XvfbEnvironment.hpp"
#include "support/TestPaths.hpp"

namespace render_test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, which holds the player's data and the program's captured output,
// so nothing saved by one test reaches another.
class FrontEndChoice : public ::testing::Test {
 protected:
  void SetUp() override { folder = test_support::NewTempFolder("front-end"); }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the windowed program on `display` (none: empty); returns its exit code.
  int Run(const std::string& display, const std::string& args) {
    // With no display, DISPLAY is removed from the environment, so one inherited from the test's
    // own shell cannot reach the program.
    const std::string screen = display.empty() ? "-u DISPLAY" : "DISPLAY=" + display;
    // WAYLAND_DISPLAY goes too, or a window could still open by that way. The paths are quoted for
    // the shell, while `args` is left bare so that it splits into separate words.
    const std::string command =
        "env -u WAYLAND_DISPLAY " + screen + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
        std::string(test_support::ProgramPath()) + "' --data-dir '" + (folder / "player").string() + "' " +
        args + " > '" + (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. A shell that did not exit normally gives
    // -1, which matches neither expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() const {
    std::ifstream in(folder / "err.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The search resumes one character after each hit, so overlapping matches count as well.
  static int Count(const std::string& text, const std::string& words) {
    int n = 0;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++n;
    return n;
  }
  fs::path folder;
};

TEST_F(FrontEndChoice, WithoutADisplayTheGamePlaysHeadless) {
  EXPECT_EQ(Run("", "--frames 3"), 0) << Errors();
  EXPECT_EQ(Count(Errors(), "no window (no display to show a window on); playing headless"), 1) << Errors();
}

TEST_F(FrontEndChoice, BrokenDataInTheWindowEndsTheProgramInsteadOfFallingBackToHeadless) {
  if (Display().empty()) GTEST_SKIP() << "no X display: " << DisplayProblem();
  EXPECT_EQ(Run(Display(), "--frames 3 --set GameData.FrisbeeMovementInfelicity=0"), 1) << Errors();
  const std::string errors = Errors();
  EXPECT_EQ(Count(errors, "broken game data: --set: scene.json: GameData.FrisbeeMovementInfelicity"), 1)
      << errors;
  // The exit code alone would not show that headless play was never tried, so the fallback's
  // message must be absent too.
  EXPECT_EQ(Count(errors, "no window"), 0) << errors;
}

}  // namespace
}  // namespace render_test
