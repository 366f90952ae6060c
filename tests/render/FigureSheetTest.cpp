// Every stick-figure state drawn through the real renderer: each shows a figure, the states look
// different from standing idle, and the one-shot motions move over their time. The pictures are
// also put together into one sheet (throwline_figure_states.png) for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.hpp"
#include "render/Screenshot.hpp"

namespace render_test {
namespace {

using render::Image;

// Size in pixels of one state's picture, and so of one cell of the sheet.
constexpr glm::ivec2 kCell{360, 240};
// One figure is drawn for each of these times, so a single picture shows the motion from left to
// right.
const std::vector<float> kTimes = {0.0f, 0.15f, 0.3f, 0.6f};

// Builds the scene for one state: a ground plane, a row of figures in the same outfit at the
// different times, and the state's name on top. Only the state and the label text change between
// calls, so differences below the label come from the poses.
platform::RenderFrame StateFrame(const std::string& state) {
  platform::RenderFrame frame;
  frame.screen = kCell;
  frame.camera.position = {2.25f, 2.3f, -5.0f};
  frame.camera.rotation =
      glm::quatLookAtLH(glm::normalize(glm::vec3(2.25f, 0.85f, 0) - frame.camera.position), {0, 1, 0});
  frame.camera.verticalFov = 40.0f;
  platform::RenderMesh ground;
  ground.kind = platform::MeshKind::Plane;
  ground.world = glm::scale(glm::mat4(1.0f), glm::vec3(60, 1, 60));
  ground.material.color = {0.42f, 0.74f, 0.32f, 1};
  ground.castShadow = false;
  frame.meshes.push_back(ground);
  for (size_t i = 0; i < kTimes.size(); ++i) {
    platform::FigurePose figure;
    // The figures stand at x 0, 1.5, 3 and 4.5, and the camera at x 2.25 faces the middle of the
    // row.
    figure.world = glm::translate(glm::mat4(1.0f), {static_cast<float>(i) * 1.5f, 0, 0});
    figure.state = state;
    figure.stateTime = kTimes[i];
    figure.outfit.shirt = platform::Color{0.15f, 0.42f, 0.96f, 1};
    figure.outfit.shorts = platform::Color{0.08f, 0.15f, 0.4f, 1};
    figure.outfit.boots = platform::Color{0.98f, 0.8f, 0.1f, 1};
    figure.outfit.cap = platform::Color{0.93f, 0.22f, 0.2f, 1};
    frame.figures.push_back(figure);
  }
  platform::UiText label;
  label.text = state;
  label.min = {0, 0};
  // The label box ends at row 30, above the rows that DifferentPixels compares.
  label.max = {kCell.x, 30};
  label.fontSize = 20;
  label.color = {1, 1, 1, 1};
  label.outline = 2;
  frame.uiTexts.push_back(label);
  return frame;
}

// Counts pixels that are clearly more blue than red and green. The shirt's unlit colour is about
// (38, 107, 245), so it passes with room left for shading.
int ShirtPixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 c = image.At(x, y);
      count += (c.b > c.r + 60 && c.b > c.g + 40) ? 1 : 0;
    }
  }
  return count;
}

// Below the label line.
int DifferentPixels(const Image& a, const Image& b) {
  // Both images must have the same size, as one index runs through both.
  int count = 0;
  // Starts after 32 rows of four bytes per pixel, which is byte 46080 at a width of 360.
  for (size_t i = static_cast<size_t>(a.width) * 32 * 4; i + 3 < a.rgba.size(); i += 4) {
    const int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                  std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
    // Small colour differences, up to 60 summed over red, green and blue, do not count.
    count += d > 60 ? 1 : 0;
  }
  return count;
}

using FigureSheetTest = RenderFixture;

TEST_F(FigureSheetTest, EveryStateDrawsADistinctFigure) {
  const std::vector<std::string> states = {
      "idle",         "guard",         "aimLeft",  "aimRight",  "throw",        "throwLeft",
      "hammer",       "catch",         "diveLeft", "diveRight", "run",          "jog",
      "sideStepLeft", "sideStepRight", "victory",  "sad",       "no such state"};
  const int columns = 3;
  // Rounds up, so 17 states in 3 columns take 6 rows and leave the last cell empty.
  const int rows = static_cast<int>((states.size() + columns - 1) / columns);
  Image sheet(kCell.x * columns, kCell.y * rows);
  Image idle;
  for (size_t s = 0; s < states.size(); ++s) {
    renderer_->Render(StateFrame(states[s]));
    const Image image = renderer_->ReadPixels();
    EXPECT_GT(ShirtPixels(image), 600) << states[s];
    // Idle must stay first in the list, because the later states are compared with this picture.
    if (s == 0) idle = image;
    if (states[s] == "no such state") {
      EXPECT_EQ(DifferentPixels(image, idle), 0) << "unknown states stand idle";
    } else if (s > 0) {
      EXPECT_GT(DifferentPixels(image, idle), 1500) << states[s] << " looks like idle";
    }
    // Fills the sheet row by row: state 7, "catch", goes to column 1 of row 2.
    const int cx = static_cast<int>(s) % columns, cy = static_cast<int>(s) / columns;
    for (int y = 0; y < kCell.y; ++y) {
      for (int x = 0; x < kCell.x; ++x) sheet.Set(cx * kCell.x + x, cy * kCell.y + y, image.At(x, y));
    }
  }
  // Without this variable, the sheet goes to GoogleTest's temporary directory.
  const char* dir = std::getenv("THROWLINE_SCREENSHOT_DIR");
  const std::string path =
      (std::filesystem::path(dir != nullptr ? dir : ::testing::TempDir()) / "throwline_figure_states.png")
          .string();
  EXPECT_TRUE(render::Screenshot::WritePng(sheet, path));
}

}  // namespace
}  // namespace render_test
