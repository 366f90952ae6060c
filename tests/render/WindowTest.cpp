// The real window and renderer on a private X display with Mesa's software renderer: the demo
// field rendered to a PNG, checked by its pixels.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "PngFile.hpp"
#include "RenderFixture.hpp"
#include "platform/render/CameraMath.hpp"
#include "render/DemoFrame.hpp"
#include "render/Screenshot.hpp"
#include "render/XvfbServer.hpp"

namespace render_test {
namespace {

using render::Image;

// With THROWLINE_SCREENSHOT_DIR set, the name is used as it stands, so a later run overwrites the
// same picture; without it, the process id in front of the name keeps parallel runs apart.
std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("THROWLINE_SCREENSHOT_DIR");
  if (dir != nullptr) return (std::filesystem::path(dir) / name).string();
  // Several test runs may share the machine: each process writes its own files.
  return (std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-" + name)).string();
}

// The 8-bit channels are promoted to int before the addition, so a value near 255 does not wrap
// round. (90, 120, 100) passes, since 120 is above both 105 and 115; a grey pixel fails because
// its channels are equal.
bool Greenish(glm::u8vec4 c) {
  return c.g > c.r + 15 && c.g > c.b + 15;
}
// Blue has to lead by a wide margin on both sides, so white, grey and merely bluish pixels do not
// count as a shirt.
bool TeamBlue(glm::u8vec4 c) {
  return c.b > c.r + 60 && c.b > c.g + 40;
}
bool DefenderRed(glm::u8vec4 c) {
  return c.r > c.g + 80 && c.r > c.b + 80;
}

// Whether any pixel in the square of `radius` around `at` passes the test.
template <typename Test>
bool AnyNear(const Image& image, glm::vec2 at, int radius, Test test) {
  // Both ends are included, so radius 6 looks at 13 x 13 = 169 pixels.
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
      // The bounds come before the test, so a square that hangs over the picture's edge is simply
      // cut off there and no pixel outside is read.
      if (x >= 0 && y >= 0 && x < image.width && y < image.height && test(image.At(x, y))) return true;
    }
  }
  return false;
}

using WindowTest = RenderFixture;

// The frame goes out through a PNG file and is read back from it, so the test covers the drawing,
// the saving and the loading in one go.
TEST_F(WindowTest, DemoFieldRendersToAPngThatShowsGrassFiguresAndManyColours) {
  const platform::RenderFrame frame = render::DemoFrame(0.4f);
  renderer_->Render(frame);
  const std::string path = OutputPath("throwline_demo_frame.png");
  ASSERT_TRUE(render::Screenshot::Save(*renderer_, path)) << path;
  const Image image = LoadPng(path);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);

  size_t green = 0;
  std::set<int> colours;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 c = image.At(x, y);
      if (Greenish(c)) ++green;
      // Each channel keeps its top 5 bits and the three are packed into one number: (255, 128, 0)
      // gives 31, 16 and 0, hence 32256. Without the low 3 bits, slight shading differences mostly
      // fall into one colour and do not inflate the count.
      colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
    }
  }
  // The sum is done in double so that the share below is a fraction; of 540 x 960 = 518400 pixels,
  // more than 207360 have to be greenish.
  const double total = static_cast<double>(image.width) * image.height;
  EXPECT_GT(static_cast<double>(green) / total, 0.4) << "grass should fill most of the picture";
  EXPECT_GT(colours.size(), 300u) << "a blank or flat picture";

  // Every figure shows its shirt where the camera maths says its chest is.
  for (const platform::FigurePose& figure : frame.figures) {
    // The point 1.2 up the figure's own y axis, carried into the world by its matrix; w = 1 makes
    // the translation count.
    const glm::vec3 chest = glm::vec3(figure.world * glm::vec4(0.0f, 1.2f, 0.0f, 1.0f));
    const glm::vec3 screen = platform::WorldToScreen(frame.camera, frame.screen, chest);
    // The check on z comes first, so a point that is not in front of the camera ends the test
    // before its x and y are taken for a pixel.
    ASSERT_GT(screen.z, 0.0f);
    // The shirt's red channel decides which colour is expected: above 0.5 the figure is checked as
    // a defender, otherwise as a team figure.
    const bool opponent = figure.outfit.shirt->r > 0.5f;
    if (opponent) {
      EXPECT_TRUE(AnyNear(image, screen, 6, DefenderRed)) << "defender at " << chest.z;
    } else {
      EXPECT_TRUE(AnyNear(image, screen, 6, TeamBlue)) << "team figure at " << chest.z;
    }
  }
}

// The control for the test above: without the figures, nothing at their chests has their colours.
TEST_F(WindowTest, WithoutFiguresTheirPlacesShowNoShirtColours) {
  // The same argument as in the test above, so that the chests looked at here are the ones that
  // were checked there.
  platform::RenderFrame frame = render::DemoFrame(0.4f);
  // Copied before the frame is emptied, because the loop below still needs the figures' matrices.
  const std::vector<platform::FigurePose> figures = frame.figures;
  frame.figures.clear();
  // The interface and the world texts go as well: red or blue in them could cover a chest and be
  // taken for a shirt.
  frame.uiRects.clear();
  frame.uiTexts.clear();
  frame.texts3d.clear();
  renderer_->Render(frame);
  const Image image = render::Screenshot::Capture(*renderer_);
  for (const platform::FigurePose& figure : figures) {
    const glm::vec3 chest = glm::vec3(figure.world * glm::vec4(0.0f, 1.2f, 0.0f, 1.0f));
    const glm::vec3 screen = platform::WorldToScreen(frame.camera, frame.screen, chest);
    EXPECT_FALSE(AnyNear(image, screen, 6, DefenderRed)) << chest.z;
    EXPECT_FALSE(AnyNear(image, screen, 6, TeamBlue)) << chest.z;
  }
}

// One camera view and one ball for the projection test. The ball has to project inside the 540 x
// 960 picture, or the test stops at its bounds check.
struct CameraCase {
  const char* name;
  glm::vec3 position;
  glm::vec3 target;
  float fov;
  glm::vec3 ball;
};

// Tests list their case by name.
inline void PrintTo(const CameraCase& c, std::ostream* os) {
  *os << c.name;
}

// RenderFixture already brings the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class ProjectionTest : public RenderFixture, public ::testing::WithParamInterface<CameraCase> {};

// A small unlit ball lands on the pixel WorldToScreen gives, and the ray back through that pixel
// passes through the ball's centre.
TEST_P(ProjectionTest, WorldToScreenAndScreenToRayAgreeWithTheDrawing) {
  const CameraCase& c = GetParam();
  platform::RenderFrame frame;
  frame.camera.position = c.position;
  // The look direction has to have length 1 and must not run parallel to the up vector (0, 1, 0),
  // or there is no rotation to derive. A new case looking straight up or down would need another
  // up vector.
  frame.camera.rotation = glm::quatLookAtLH(glm::normalize(c.target - c.position), glm::vec3(0, 1, 0));
  frame.camera.verticalFov = c.fov;
  // The sky's three channels are equal, so it cannot pass the magenta test further down, which
  // wants red above 128 and green below 64 in the same pixel.
  frame.sky.top = frame.sky.horizon = frame.sky.bottom = {0.1f, 0.1f, 0.1f, 1};
  frame.sunColor = {0, 0, 0, 1};
  platform::RenderMesh ball;
  ball.kind = platform::MeshKind::Sphere;
  // The matrices apply from right to left: the sphere is shrunk about its own centre first and
  // moved second, so its centre ends up exactly at c.ball.
  ball.world = glm::scale(glm::translate(glm::mat4(1.0f), c.ball), glm::vec3(0.3f));
  ball.material.color = {1, 0, 1, 1};
  // Unlit, because the sun is black here and a shaded ball would lose the magenta that the checks
  // look for.
  ball.material.unlit = true;
  frame.meshes.push_back(ball);
  renderer_->Render(frame);
  const Image image = renderer_->ReadPixels();

  const glm::vec3 screen = platform::WorldToScreen(frame.camera, frame.screen, c.ball);
  ASSERT_GT(screen.z, 0.0f);
  ASSERT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x < 540 && screen.y < 960);
  const glm::u8vec4 centre = image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 60);
  EXPECT_GT(centre.b, 200);
  // Find the ball's drawn extent and check it is centred on the projected point.
  glm::vec2 sum(0.0f);
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 p = image.At(x, y);
      if (p.r > 128 && p.g < 64 && p.b > 128) {
        // The half pixel makes this the average of pixel centres: columns 10 to 12 give 11.5, the
        // middle of the span from 10 to 13, which is comparable with a projected position.
        sum += glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        ++count;
      }
    }
  }
  // This has to be an ASSERT, since the averages below divide by count.
  ASSERT_GT(count, 4);
  EXPECT_NEAR(sum.x / static_cast<float>(count), screen.x, 1.5f);
  EXPECT_NEAR(sum.y / static_cast<float>(count), screen.y, 1.5f);

  const platform::Ray ray = platform::ScreenToRay(frame.camera, frame.screen, glm::vec2(screen));
  const glm::vec3 toBall = c.ball - ray.origin;
  // The distance along the ray to the point nearest the ball, which holds for a direction of
  // length 1. With toBall (0, 3, 4) and direction (0, 0, 1) it is 4, and what remains, (0, 3, 0),
  // is a miss by 3 units.
  const float along = glm::dot(toBall, ray.direction);
  EXPECT_GT(along, 0.0f);
  EXPECT_LT(glm::length(toBall - ray.direction * along), 1e-3f);
}

// The cases vary position, direction and field of view together, so a projection that only fits
// one view fails in another. The lambda's names become part of the test names, so they have to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ProjectionTest,
    ::testing::Values(CameraCase{"behindThePlayer", {0, 6, -10}, {0, 1, 10}, 60, {2.5f, 0.5f, 6}},
                      CameraCase{"fromTheSideWide", {-12, 3, 5}, {0, 0, 5}, 80, {-2, 1.5f, 3}},
                      CameraCase{"highNarrow", {3, 20, -4}, {0, 0, 12}, 35, {-1, 0, 14}}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// The UI: later sort keys on top, fill amounts clip the way their method says, text shows up.
class UiTest : public RenderFixture {
 protected:
  // Sky and sun are black and the frame holds nothing but the given rects and texts, so a lit
  // pixel in the result comes from the interface.
  Image RenderUi(const std::vector<platform::UiRect>& rects,
                 const std::vector<platform::UiText>& texts = {}) {
    platform::RenderFrame frame;
    frame.sky.top = frame.sky.horizon = frame.sky.bottom = {0, 0, 0, 1};
    frame.sunColor = {0, 0, 0, 1};
    frame.uiRects = rects;
    frame.uiTexts = texts;
    renderer_->Render(frame);
    return renderer_->ReadPixels();
  }
  // Corners are in pixels with y growing downwards, so min is the upper left one.
  static platform::UiRect Rect(glm::vec2 min, glm::vec2 max, platform::Color color, int sortKey = 0) {
    platform::UiRect r;
    r.min = min;
    r.max = max;
    r.color = color;
    r.sortKey = sortKey;
    return r;
  }
};

TEST_F(UiTest, HigherSortKeysDrawOnTopWhateverTheListOrder) {
  // Red has the higher key but stands first in the list. Drawn in list order, blue would cover it
  // and both checks would fail.
  const Image image = RenderUi(
      {Rect({100, 100}, {300, 300}, {1, 0, 0, 1}, 5), Rect({100, 100}, {300, 300}, {0, 0, 1, 1}, 2)});
  const glm::u8vec4 c = image.At(200, 200);
  EXPECT_GT(c.r, 250);
  EXPECT_LT(c.b, 5);
  EXPECT_EQ(image.At(50, 50).r, 0);
}

struct FillCase {
  const char* name;
  platform::UiFill method;
  float fill;
  glm::ivec2 inside, outside;  // pixels in a 200x200 rect at (100, 100)
};

// Tests list their case by name.
inline void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class UiFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// A probe on each side of the fill's edge is needed: the inside one alone would pass for a full
// rect, the outside one alone for an empty rect.
TEST_P(UiFillTest, FillAmountKeepsThePartItsMethodNames) {
  const FillCase& f = GetParam();
  platform::UiRect rect = Rect({100, 100}, {300, 300}, {1, 1, 1, 1});
  rect.fillMethod = f.method;
  rect.fill = f.fill;
  const Image image = RenderUi({rect});
  EXPECT_GT(image.At(f.inside.x, f.inside.y).r, 250) << "inside";
  EXPECT_LT(image.At(f.outside.x, f.outside.y).r, 5) << "outside";
}

// The rect spans 100 to 300 both ways. Horizontal 0.5 keeps x up to 200, so 150 is lit and 250 is
// not. Vertical 0.25 keeps the lowest 50 rows, from y = 250. Radial 0.25 sweeps only the upper
// right quarter, while 0.75 leaves out only the upper left one, so (150, 250) is lit and (150,
// 150) is not.
INSTANTIATE_TEST_SUITE_P(
    Methods, UiFillTest,
    ::testing::Values(
        FillCase{"horizontalFromTheLeft", platform::UiFill::Horizontal, 0.5f, {150, 200}, {250, 200}},
        FillCase{"verticalFromTheBottom", platform::UiFill::Vertical, 0.25f, {200, 280}, {200, 200}},
        FillCase{"radialClockwiseFromTop", platform::UiFill::Radial, 0.25f, {250, 150}, {150, 150}},
        FillCase{"radialThreeQuarters", platform::UiFill::Radial, 0.75f, {150, 250}, {150, 150}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(UiTest, EmptyFillStillDrawsNothingAndFullFillDrawsEverything) {
  platform::UiRect full = Rect({10, 10}, {60, 60}, {1, 1, 1, 1});
  full.fillMethod = platform::UiFill::Radial;
  // A full radial fill has to reach the corners, so the probes sit 2 pixels inside two opposite
  // ones.
  full.fill = 1.0f;
  platform::UiRect empty = Rect({100, 10}, {150, 60}, {1, 1, 1, 1});
  empty.fillMethod = platform::UiFill::Horizontal;
  // The probe at x = 101 lies just inside the left edge, where a horizontal fill starts and a
  // leftover sliver would show.
  empty.fill = 0.0f;
  const Image image = RenderUi({full, empty});
  EXPECT_GT(image.At(12, 12).r, 250);
  EXPECT_GT(image.At(58, 58).r, 250);
  EXPECT_LT(image.At(101, 30).r, 5);
  EXPECT_LT(image.At(125, 30).r, 5);
}

TEST_F(UiTest, APictureIsStretchedOverItsRectTopRowUpAndTintedWithTheColour) {
  auto picture = std::make_shared<platform::Picture>();
  picture->width = 2;
  picture->height = 2;
  picture->rgba = {255, 0, 0,   255, 0,   255, 0,   255,  // top: red, green
                   0,   0, 255, 255, 255, 255, 255, 0};   // bottom: blue, see-through
  platform::UiRect plain = Rect({100, 100}, {300, 300}, {1, 1, 1, 1});
  plain.picture = picture;
  platform::UiRect tinted = Rect({320, 100}, {520, 300}, {1, 1, 1, 0.5f});
  tinted.picture = picture;
  const Image image = RenderUi({plain, tinted});
  // Each of the four picture pixels covers 100 x 100 screen pixels. The probes sit 20 pixels in
  // from the outer corners, away from the middle, where neighbouring colours could blend.
  const glm::u8vec4 red = image.At(120, 120), green = image.At(280, 120), blue = image.At(120, 280);
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g + red.b, 20);
  EXPECT_GT(green.g, 240);
  EXPECT_GT(blue.b, 240);
  EXPECT_LT(image.At(280, 280).r, 5) << "a see-through pixel shows what lies under it";
  // Over black, a tint alpha of 0.5 leaves about half of the red: 255 x 0.5 is roughly 128.
  EXPECT_NEAR(image.At(340, 120).r, 128, 8) << "half the tint's alpha, half the picture";
}

TEST_F(UiTest, LatinAndChineseTextDrawGlyphPixelsInTheirRects) {
  platform::UiText latin;
  latin.text = "GOAL";
  latin.min = {0, 100};
  latin.max = {540, 160};
  latin.fontSize = 40;
  // Copied from the Latin text, so that only the characters and the rows differ.
  platform::UiText chinese = latin;
  chinese.text = "拖动瞄准";
  chinese.min = {0, 300};
  chinese.max = {540, 360};
  const Image image = RenderUi({}, {latin, chinese});
  // Counts the bright pixels over the full width, from row top up to but not including row bottom.
  auto litPixels = [&image](int top, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image.width; ++x) lit += image.At(x, y).r > 128 ? 1 : 0;
    }
    return lit;
  };
  EXPECT_GT(litPixels(100, 160), 300);
  EXPECT_GT(litPixels(300, 360), 300);
  // These rows lie between the two rects, which end at 160 and start at 300, so glyphs spilling
  // out of either far enough would be counted.
  EXPECT_EQ(litPixels(180, 280), 0);
  // Centred: nothing at the far left and right of the rect.
  for (int y = 100; y < 160; ++y) {
    EXPECT_LT(image.At(5, y).r, 10);
    EXPECT_LT(image.At(535, y).r, 10);
  }
}

// A failed write is reported by the return value, not by an exception.
TEST_F(WindowTest, ScreenshotOfAnUnwritableFolderFails) {
  renderer_->Render(render::DemoFrame());
  EXPECT_FALSE(render::Screenshot::Save(*renderer_, "/nonexistent-folder/shot.png"));
}

// Warming up leaves nothing behind: the frame drawn next is the frame a fresh renderer draws, also at
// a screen size other than the warm-up's.
TEST_F(WindowTest, WarmUpLeavesTheNextFrameAsAFreshRendererDrawsIt) {
  platform::RenderFrame frame = render::DemoFrame(1.3f);
  frame.screen = {300, 500};
  renderer_->Render(frame);
  const Image fresh = renderer_->ReadPixels();
  // A second renderer beside the fixture's: only this one is warmed up, and at 540 x 960 while the
  // frame is 300 x 500, so state left over from the warm-up's size would show as well.
  render::Renderer warmed;
  warmed.WarmUp({540, 960});
  warmed.Render(frame);
  const Image after = warmed.ReadPixels();
  // The sizes are compared first, since pictures of different shape can hold the same number of
  // bytes.
  ASSERT_EQ(after.width, fresh.width);
  ASSERT_EQ(after.height, fresh.height);
  EXPECT_TRUE(after.rgba == fresh.rgba);
}

TEST_F(WindowTest, AFrameDrawsTheSameAfterSmallerAndLargerFrames) {
  // The per-frame buffers keep their storage between frames and grow when a frame needs more.
  platform::RenderFrame frame = render::DemoFrame(0.7f);
  frame.screen = {300, 500};
  renderer_->Render(frame);
  const Image first = renderer_->ReadPixels();

  platform::RenderFrame smaller = frame;
  // A third of the meshes, rounded down, so the buffers hold more than this frame uses.
  smaller.meshes.resize(smaller.meshes.size() / 3);
  smaller.uiTexts.resize(smaller.uiTexts.size() / 3);
  smaller.particles.clear();
  platform::RenderFrame larger = frame;
  // Three copies on top of the original make four times as many entries.
  for (int copy = 0; copy < 3; ++copy) {
    larger.meshes.insert(larger.meshes.end(), frame.meshes.begin(), frame.meshes.end());
    larger.uiTexts.insert(larger.uiTexts.end(), frame.uiTexts.begin(), frame.uiTexts.end());
    larger.uiRects.insert(larger.uiRects.end(), frame.uiRects.begin(), frame.uiRects.end());
    larger.particles.insert(larger.particles.end(), frame.particles.begin(), frame.particles.end());
  }
  // Each odd-sized frame has to match a renderer that has drawn nothing else, and the first frame
  // is then drawn again. This exposes stale entries after a larger frame and missing ones after a
  // smaller frame.
  for (const platform::RenderFrame* other : {&smaller, &larger}) {
    render::Renderer fresh;
    fresh.Render(*other);
    renderer_->Render(*other);
    EXPECT_TRUE(renderer_->ReadPixels().rgba == fresh.ReadPixels().rgba) << other->uiTexts.size() << " texts";
    renderer_->Render(frame);
    EXPECT_TRUE(renderer_->ReadPixels().rgba == first.rgba);
  }
}

TEST_F(WindowTest, ScreenSizeFollowsTheFrame) {
  platform::RenderFrame frame = render::DemoFrame();
  frame.screen = {320, 480};
  renderer_->Render(frame);
  const Image image = renderer_->ReadPixels();
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 480);
  // An empty screen is refused with an exception before any picture is expected from it.
  frame.screen = {0, 0};
  EXPECT_THROW(renderer_->Render(frame), std::invalid_argument);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// Lines, trails, particles and world text are drawn where the camera maths puts them.
class EffectsTest : public RenderFixture {
 protected:
  // The camera stands 10 units in front of the plane z = 0, on which the tests below place their
  // shapes. Against the black background a green pixel can only come from those shapes.
  static platform::RenderFrame Dark() {
    platform::RenderFrame frame;
    frame.sky.top = frame.sky.horizon = frame.sky.bottom = {0, 0, 0, 1};
    frame.sunColor = {0, 0, 0, 1};
    frame.camera.position = {0, 0, -10};
    return frame;
  }
  // Counts green pixels in a square clipped to the picture; the most it can return is 49 for
  // radius 3 and 81 for radius 4.
  int Lit(const Image& image, glm::vec2 at, int radius) {
    int lit = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
        if (x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y).g > 100) ++lit;
      }
    }
    return lit;
  }
};

TEST_F(EffectsTest, TrailsFadeAlongTheirAgeAndParticlesAndTextShowWhereProjected) {
  platform::RenderFrame frame = Dark();
  platform::RenderTrail trail;
  trail.points = {{-3, 2, 0}, {-1, 2, 0}, {1, 2, 0}, {3, 2, 0}};
  // One age per point, in the same order. Read linearly between points, the age is 0.15 at x =
  // -1.5, 0.38 at x = 0.8 and 1.6 at x = 2.5, so against a lifetime of 0.5 the three probes below
  // are young, old and expired.
  trail.ages = {0.0f, 0.2f, 0.4f, 2.0f};
  trail.lifetime = 0.5f;
  trail.width = 0.5f;
  trail.color = {0, 1, 0, 1};
  frame.trails.push_back(trail);
  platform::RenderParticle particle;
  particle.position = {0, -2, 0};
  particle.size = 0.8f;
  particle.color = {0, 1, 0, 1};
  frame.particles.push_back(particle);
  platform::RenderText3D text;
  text.text = "GO";
  text.world = glm::translate(glm::mat4(1.0f), {0, -4, 0});
  text.size = 1.0f;
  text.color = {0, 1, 0, 1};
  frame.texts3d.push_back(text);
  renderer_->Render(frame);
  const Image image = renderer_->ReadPixels();
  auto at = [&frame](glm::vec3 p) {
    return glm::vec2(platform::WorldToScreen(frame.camera, frame.screen, p));
  };
  // Two pixels along from the trail's start, so that the probe lies on the trail and not on its
  // very edge.
  EXPECT_GT(image.At(static_cast<int>(at({-3, 2, 0}).x) + 2, static_cast<int>(at({-3, 2, 0}).y)).g, 200);
  const int young = image.At(static_cast<int>(at({-1.5f, 2, 0}).x), static_cast<int>(at({-1.5f, 2, 0}).y)).g;
  const int old = image.At(static_cast<int>(at({0.8f, 2, 0}).x), static_cast<int>(at({0.8f, 2, 0}).y)).g;
  EXPECT_GT(young, old + 40) << "older parts are fainter";
  EXPECT_EQ(Lit(image, at({2.5f, 2, 0}), 3), 0) << "past the lifetime nothing is drawn";
  EXPECT_GT(Lit(image, at({0, -2, 0}), 4), 40);
  EXPECT_GT(Lit(image, at({0, -4, 0}), 30), 100);
  // Halfway between the particle and the text, this shows that neither is drawn so large that it
  // would satisfy the other's check.
  EXPECT_EQ(Lit(image, at({0, -3, 0}), 3), 0);
}

TEST_F(EffectsTest, AimLineDashesScrollWithTheTextureOffset) {
  platform::RenderFrame frame = Dark();
  platform::RenderLine line;
  line.points = {{-4, 0, 0}, {4, 0, 0}};
  line.width = 0.6f;
  line.material.texture = "dashes";
  line.material.color = {0, 1, 0, 1};
  frame.lines.push_back(line);
  renderer_->Render(frame);
  const Image first = renderer_->ReadPixels();
  // Nothing else changes between the two pictures, so each differing pixel is due to the offset.
  frame.lines[0].material.textureOffset = {0.5f, 0};
  renderer_->Render(frame);
  const Image shifted = renderer_->ReadPixels();
  // The line lies at world height 0, so one projected row runs along its middle for the whole
  // width.
  const int y = static_cast<int>(platform::WorldToScreen(frame.camera, frame.screen, {0, 0, 0}).y);
  int gaps = 0, changed = 0;
  for (int x = 0; x < first.width; ++x) {
    const bool a = first.At(x, y).g > 128, b = shifted.At(x, y).g > 128;
    gaps += a ? 0 : 1;
    // A flip in either direction counts, dash to gap or gap to dash.
    changed += a != b ? 1 : 0;
  }
  EXPECT_GT(gaps, 50) << "dashed, not solid";
  EXPECT_GT(changed, 100) << "half a tile further the dashes are where the gaps were";
}

TEST(XvfbServerTest, WithoutXvfbOnThePathItSaysSo) {
  const char* saved = std::getenv("PATH");
  // The text is copied at once, because setenv may invalidate the pointer getenv returned.
  const std::string path = saved != nullptr ? saved : "";
  // PATH belongs to the whole process, so it has to be put back at the end for later tests. The
  // checks in between are EXPECTs for that reason: a failing ASSERT would return before the
  // restore.
  setenv("PATH", "/nonexistent", 1);
  EXPECT_FALSE(render::XvfbServer::Available());
  std::string error;
  EXPECT_EQ(render::XvfbServer::Start(&error), nullptr);
  EXPECT_NE(error.find("not installed"), std::string::npos);
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
}  // namespace render_test
