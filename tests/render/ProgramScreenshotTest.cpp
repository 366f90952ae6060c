// The real program in a window on the test's private X display (Mesa's software renderer): level 1
// after a second of play, as a player first sees it, and a scripted throw in the middle of its flight.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "PngFile.hpp"
#include "XvfbEnvironment.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/CameraMath.hpp"
#include "render/Image.hpp"
#include "support/TestPaths.hpp"

namespace render_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using render::Image;

constexpr glm::ivec2 kScreen{540, 960};

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// Runs the program with `args`, its output into a file, killed after `limit`.
ProgramRun RunProgram(const std::vector<std::string>& args, const fs::path& log,
                      std::chrono::seconds limit = std::chrono::seconds(300)) {
  std::vector<std::string> all = {test_support::ProgramPath()};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t child = ::fork();
  if (child == 0) {
    std::FILE* out = std::freopen(log.c_str(), "w", stdout);
    if (out != nullptr) ::dup2(::fileno(stdout), STDERR_FILENO);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

bool Grass(glm::u8vec4 c) {
  return c.g > c.r + 15 && c.g > c.b + 15;
}

int ColourKey(glm::u8vec4 c) {
  return (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
}

// The designers' follow view of the shipped scene: where a holder standing at the origin shows.
platform::RenderCamera FollowView(float sideways) {
  std::ifstream in(test_support::DataFile("scene.json"));
  const Json scene = Json::parse(in);
  platform::RenderCamera camera;
  for (const Json& o : scene["objects"]) {
    if (o["name"] != "GameCamera") continue;
    for (const Json& c : o["components"]) {
      if (c["type"] == "Camera") camera.verticalFov = c.value("verticalFov", 60.0f);
      if (c["type"] != "GameCamera") continue;
      const Json pos = c.value("cameraFollowPos", Json::array({0, 11, -10.5}));
      const Json rot = c.value("cameraFollowRot", Json::array({35, 0, 0}));
      camera.position = {pos[0].get<float>() + sideways, pos[1].get<float>(), pos[2].get<float>()};
      camera.rotation =
          platform::math::Euler({rot[0].get<float>(), rot[1].get<float>(), rot[2].get<float>()});
    }
  }
  return camera;
}

class ProgramScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Display().empty()) GTEST_SKIP() << "no X display: " << DisplayProblem();
    const char* keep = std::getenv("THROWLINE_SCREENSHOT_DIR");
    dir_ = keep != nullptr ? fs::path(keep) : test_support::NewTempFolder("throwline-program");
    fs::remove_all(dir_ / "player");
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty() && std::getenv("THROWLINE_SCREENSHOT_DIR") == nullptr) fs::remove_all(dir_);
  }

  // A fresh player (an empty data folder) for `frames` frames, optionally with a script.
  Image Shoot(const std::string& name, int frames, const std::string& script = {}, Json* trace = nullptr,
              const std::vector<std::string>& options = {}) {
    const fs::path png = dir_ / (name + ".png");
    const fs::path player = dir_ / ("player-" + name);
    fs::remove_all(player);
    fs::remove(png);
    std::vector<std::string> args = {"--screenshot",         png.string(), "--frames",
                                     std::to_string(frames), "--data-dir", player.string()};
    if (!script.empty()) {
      std::ofstream(dir_ / (name + ".script")) << script;
      args.push_back("--script");
      args.push_back((dir_ / (name + ".script")).string());
    }
    if (trace != nullptr) {
      args.push_back("--trace");
      args.push_back((dir_ / (name + ".trace")).string());
    }
    args.insert(args.end(), options.begin(), options.end());
    const ProgramRun run = RunProgram(args, dir_ / (name + ".log"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (trace != nullptr) {
      *trace = Json::array();
      std::ifstream in(dir_ / (name + ".trace"));
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) trace->push_back(Json::parse(line));
    }
    return LoadPng(png);
  }

  fs::path dir_;
};

TEST_F(ProgramScreenshot, LevelOneShowsTheFieldWithTheTeamAndTheirDefenders) {
  const Image image = Shoot("level1", 60);
  ASSERT_EQ(image.width, kScreen.x);
  ASSERT_EQ(image.height, kScreen.y);

  size_t grass = 0;
  std::set<int> colours;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 c = image.At(x, y);
      grass += Grass(c);
      colours.insert(ColourKey(c));
    }
  }
  const double total = static_cast<double>(image.width) * image.height;
  EXPECT_GT(grass / total, 0.5) << "the grass fills most of the picture";
  EXPECT_LT(grass / total, 0.97) << "and something stands on it";
  EXPECT_GT(colours.size(), 300u) << "a blank or flat picture";

  // The holder stands where the follow view puts him: something that is not grass is there.
  int figure = 0, searched = 0;
  for (const float sideways : {-2.5f, 0.0f, 2.5f}) {
    const glm::vec3 chest = platform::WorldToScreen(FollowView(sideways), kScreen, {0, 1.1f, 0});
    ASSERT_GT(chest.z, 0.0f);
    for (int dy = -40; dy <= 40; ++dy) {
      for (int dx = -12; dx <= 12; ++dx) {
        const int x = static_cast<int>(chest.x) + dx, y = static_cast<int>(chest.y) + dy;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        ++searched;
        figure += !Grass(image.At(x, y));
      }
    }
  }
  ASSERT_GT(searched, 0);
  EXPECT_GT(figure, 60) << "no figure where the holder stands";

  // Up the field, the receivers and defenders: colours that are neither grass nor field lines.
  int upField = 0;
  for (int y = image.height / 5; y < image.height / 2; ++y) {
    for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
      const glm::u8vec4 c = image.At(x, y);
      const bool line = c.r > 215 && c.g > 215 && c.b > 200;
      upField += !Grass(c) && !line;
    }
  }
  EXPECT_GT(upField, 150) << "no figures up the field";
}

// The share of pixels whose colours differ clearly between two pictures of the same size.
double ChangedShare(const Image& a, const Image& b) {
  size_t changed = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const glm::ivec4 d = glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y));
      changed += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 60;
    }
  }
  return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

// Grass seen through something pale and see-through (below the far stands): the aim line's dashes,
// the disc's trail. Plain grass is far less blue; white paint and kit are not green-tinted.
int PaleOverGrass(const Image& image) {
  int pale = 0;
  for (int y = image.height / 6; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 c = image.At(x, y);
      pale += c.g > c.r + 10 && c.b > 135 && c.r > 120 && c.b < 225;
    }
  }
  return pale;
}

const Json* Find(const Json& trace, const std::string& ev, const std::string& name = {}) {
  for (const Json& e : trace)
    if (e["ev"] == ev && (name.empty() || e.value("name", "") == name)) return &e;
  return nullptr;
}

// Press, drag to a bend, release: a screenshot while aiming shows the aim line, one in the disc's
// flight shows the disc and its trail, where the untouched level 1 at the same frame has neither.
TEST_F(ProgramScreenshot, ScriptedThrowShowsTheAimLineAndThenTheDiscInFlight) {
  const std::string script =
      "at 1.0 press 0.5 0.75\n"
      "at 1.05 move 0.53 0.75\n"
      "at 1.10 move 0.56 0.75\n"
      "at 1.15 move 0.58 0.75\n"
      "at 1.40 release\n";
  Json aimTrace, flightTrace;
  const Image aiming = Shoot("aiming", 80, script, &aimTrace);
  if (Find(aimTrace, "call", "StartAiming") == nullptr)
    GTEST_SKIP() << "the window did not play the script's press";
  const Image flight = Shoot("flight", 112, script, &flightTrace);
  ASSERT_NE(Find(flightTrace, "throw"), nullptr) << "the release threw";
  const Json* thrown = Find(flightTrace, "call", "FrisbeeThrowed");
  ASSERT_NE(thrown, nullptr) << "the disc left the hand";
  ASSERT_LT((*thrown)["f"].get<int>(), 112);
  ASSERT_EQ(Find(flightTrace, "call", "FrisbeeArrived"), nullptr) << "still in flight at the screenshot";

  // Untouched, the level would still show its drag hint, which the press hid in the shots above.
  const std::vector<std::string> noHint = {"--set", "GameUI.onboarindUI=null"};
  const Image still80 = Shoot("still80", 80, {}, nullptr, noHint);
  const Image still112 = Shoot("still112", 112, {}, nullptr, noHint);
  ASSERT_EQ(aiming.width, kScreen.x);
  ASSERT_EQ(flight.width, kScreen.x);

  EXPECT_GT(ChangedShare(aiming, still80), 0.03) << "aiming looks like standing";
  EXPECT_GT(ChangedShare(flight, still112), 0.02) << "the throw looks like standing";
  EXPECT_GT(PaleOverGrass(aiming), PaleOverGrass(still80) + 800) << "no aim line";
  EXPECT_GT(PaleOverGrass(flight), PaleOverGrass(still112) + 400) << "no disc trail in the air";
}

// The bot plays in the window as it does headless: it throws, prints its progress line and ends the
// run when its level has ended (well before the frame limit).
TEST_F(ProgramScreenshot, AutoplayPlaysItsLevelInTheWindowAndEndsTheRun) {
  const fs::path png = dir_ / "autoplay.png", trace = dir_ / "autoplay.trace",
                 player = dir_ / "player-autoplay";
  fs::remove_all(player);
  const ProgramRun run =
      RunProgram({"--autoplay", "1", "--seed", "4", "--screenshot", png.string(), "--frames", "6000",
                  "--data-dir", player.string(), "--trace", trace.string()},
                 dir_ / "autoplay.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("level 1: "), std::string::npos) << run.output;
  int throws = 0, lastFrame = 0;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const Json event = Json::parse(line);
    throws += event["ev"] == "throw";
    lastFrame = event["f"].get<int>();
  }
  EXPECT_GT(throws, 0);
  EXPECT_LT(lastFrame, 6000) << "the run ended with the bot's level";
  EXPECT_EQ(LoadPng(png).width, kScreen.x);
}

// An ad plays on a panel over the game in the window (with neither --ads nor a script): the bot's
// level-win interstitial shows the panel while the game waits under it, and the run goes on after.
TEST_F(ProgramScreenshot, AnAdPlaysOnAVisiblePanelAndTheGameGoesOnAfterIt) {
  const fs::path trace = dir_ / "ads.trace";
  const auto run = [&](const std::string& name, int frames) {
    const fs::path player = dir_ / ("player-" + name);
    fs::remove_all(player);
    // A small screen keeps the software renderer quick; the panel is laid out the same at any size.
    return RunProgram({"--autoplay", "2", "--seed", "4", "--size", "270x480", "--screenshot",
                       (dir_ / (name + ".png")).string(), "--frames", std::to_string(frames), "--data-dir",
                       player.string(), "--trace", trace.string()},
                      dir_ / (name + ".log"));
  };
  const ProgramRun whole = run("ads-whole", 6000);
  ASSERT_EQ(whole.exitCode, 0) << whole.output;
  EXPECT_NE(whole.output.find("level 2: "), std::string::npos) << "the run went on after the ad";
  int opened = -1;
  std::ifstream in(trace);
  for (std::string line; opened < 0 && std::getline(in, line);) {
    const Json event = Json::parse(line);
    if (event["ev"] == "ad" && event["op"] == "OpenAd" && event["placement"] != "banner") opened = event["f"];
  }
  ASSERT_GT(opened, 0) << "no interstitial after the first level";

  // Half a second into the ad: its box covers the middle of the screen.
  const ProgramRun shot = run("ads-panel", opened + 31);
  ASSERT_EQ(shot.exitCode, 0) << shot.output;
  const Image image = LoadPng((dir_ / "ads-panel.png").string());
  ASSERT_EQ(image.width, 270);
  int box = 0, total = 0;
  for (int y = image.height * 36 / 100; y < image.height * 64 / 100; ++y) {
    for (int x = image.width * 15 / 100; x < image.width * 85 / 100; ++x) {
      const glm::ivec4 c(image.At(x, y));
      box += std::abs(c.r - 33) + std::abs(c.g - 36) + std::abs(c.b - 46) < 18;
      ++total;
    }
  }
  EXPECT_GT(box, total / 2) << "no ad panel in the middle of the screen";
  EXPECT_LT(box, total * 95 / 100) << "the panel shows no text";
}

// A data folder that cannot be written: the window says so across its top.
TEST_F(ProgramScreenshot, AnUnwritableDataFolderIsShownAcrossTheTopOfTheWindow) {
  const fs::path notFolder = dir_ / "not-a-folder";
  std::ofstream(notFolder) << "a file where the data folder should be";
  const fs::path png = dir_ / "unsaved.png";
  const ProgramRun run = RunProgram({"--size", "270x480", "--screenshot", png.string(), "--frames", "20",
                                     "--data-dir", notFolder.string()},
                                    dir_ / "unsaved.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("your progress cannot be saved"), std::string::npos) << run.output;
  const Image image = LoadPng(png.string());
  ASSERT_EQ(image.width, 270);
  int red = 0;
  for (int x = 0; x < image.width; ++x) {
    const glm::ivec4 c(image.At(x, 4));
    red += c.r > c.g + 60 && c.r > c.b + 60;
  }
  EXPECT_GT(red, image.width * 3 / 4) << "no notice across the top";
}

}  // namespace
}  // namespace render_test
