/*
 * Builds a fixed demonstration scene as a plain RenderFrame, with no drawing of its own. DemoFrame
 * sets the camera, then passes one frame through helpers that append ground, lines, scenery,
 * players, effects and UI to its lists. Small factories fill in single meshes, figures, rectangles
 * and texts, so the helpers hold mostly positions and colours. Only the players, the aim line and
 * the particles depend on the time argument; nothing is remembered between calls, so equal times
 * give the same picture.
 */
#include "render/DemoFrame.hpp"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace render {
namespace {

using platform::Color;
using platform::FigurePose;
using platform::MeshKind;
using platform::RenderFrame;
using platform::RenderMesh;

constexpr float kZoneLength = 9.0f;
constexpr float kFieldWidth = 26.0f;
// 5 * 9 + 12 = 57. Meshes centred at half of this minus 6, which is z = 22.5, reach from z = -6 to
// z = 51, with the thrower at z = 0.
constexpr float kFieldLength = 5 * kZoneLength + 12.0f;

// The matrix scales first, then turns about the vertical axis, then moves. The scale therefore
// applies along the mesh's own axes: the field's {57, 1, 26} with a yaw of 90 puts the 57 along
// world z.
glm::mat4 Place(const glm::vec3& position, float yawDegrees = 0.0f,
                const glm::vec3& scale = glm::vec3(1.0f)) {
  return glm::scale(
      glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), {0, 1, 0}), scale);
}

// Flat ground pieces pass false for castShadow; solid scenery keeps the default.
RenderMesh Mesh(MeshKind kind, const glm::mat4& world, const Color& color, bool castShadow = true) {
  RenderMesh mesh;
  mesh.kind = kind;
  mesh.world = world;
  mesh.material.color = color;
  mesh.castShadow = castShadow;
  return mesh;
}

// Flat layers sit at slightly different heights so that they don't flicker through each other:
// ground at -0.01, field at 0, coloured zones at 0.004 and white lines at 0.008. Keep that order
// when adding another layer.
void AddGround(RenderFrame& frame) {
  RenderMesh ground =
      Mesh(MeshKind::Plane, Place({0, -0.01f, 20}, 0, {600, 1, 600}), {0.36f, 0.64f, 0.27f, 1}, false);
  ground.material.texture = "grass";
  ground.material.textureScale = {60, 60};
  frame.meshes.push_back(ground);
  // The field, mown in stripes across its length.
  RenderMesh field =
      Mesh(MeshKind::Plane, Place({0, 0, kFieldLength * 0.5f - 6.0f}, 90, {kFieldLength, 1, kFieldWidth}),
           {0.42f, 0.76f, 0.3f, 1}, false);
  field.material.texture = "stripes";
  // One repeat for every 4.5 units of length, about 12.7 along the field. The x component is the
  // long direction because the mesh is turned by 90 degrees.
  field.material.textureScale = {kFieldLength / 4.5f, 1};
  frame.meshes.push_back(field);
  const Color endZone{0.3f, 0.64f, 0.4f, 1};
  const Color finishZone{0.98f, 0.74f, 0.22f, 1};
  // Centred at -3.5 and 5 deep, this covers z from -6 to -1 and so ends on the first zone line.
  // The finish zone covers 46 to 51, up to the far edge.
  frame.meshes.push_back(
      Mesh(MeshKind::Plane, Place({0, 0.004f, -3.5f}, 0, {kFieldWidth, 1, 5}), endZone, false));
  frame.meshes.push_back(Mesh(
      MeshKind::Plane, Place({0, 0.004f, kFieldLength - 8.5f}, 0, {kFieldWidth, 1, 5}), finishZone, false));
}

void AddLines(RenderFrame& frame) {
  const Color white{0.97f, 0.97f, 0.95f, 1};
  const float midZ = kFieldLength * 0.5f - 6.0f;
  for (const float x : {-kFieldWidth * 0.5f, kFieldWidth * 0.5f}) {
    frame.meshes.push_back(
        Mesh(MeshKind::Plane, Place({x, 0.008f, midZ}, 0, {0.22f, 1, kFieldLength}), white, false));
  }
  // Six lines bound five zones, hence <= 5: z = -1, 8, 17, 26, 35 and 44.
  for (int zone = 0; zone <= 5; ++zone) {
    const float z = -1.0f + static_cast<float>(zone) * kZoneLength;
    frame.meshes.push_back(
        Mesh(MeshKind::Plane, Place({0, 0.008f, z}, 0, {kFieldWidth, 1, 0.16f}), white, false));
  }
  for (const float z : {-6.0f, kFieldLength - 6.0f}) {
    frame.meshes.push_back(
        Mesh(MeshKind::Plane, Place({0, 0.008f, z}, 0, {kFieldWidth, 1, 0.22f}), white, false));
  }
}

void AddScenery(RenderFrame& frame) {
  const Color cone{1.0f, 0.48f, 0.12f, 1};
  for (const float x : {-kFieldWidth * 0.5f, kFieldWidth * 0.5f}) {
    for (int zone = 0; zone <= 5; ++zone) {
      // The same formula as the zone lines in AddLines, so that a cone stands at both ends of each
      // line. Change the two together.
      const float z = -1.0f + static_cast<float>(zone) * kZoneLength;
      frame.meshes.push_back(Mesh(MeshKind::Cylinder, Place({x, 0.2f, z}, 0, {0.3f, 0.2f, 0.3f}), cone));
    }
  }
  // Stands along both sides and behind the far end, trees beyond them.
  const std::array<Color, 3> seats = {Color{0.2f, 0.45f, 0.85f, 1}, Color{0.95f, 0.95f, 0.97f, 1},
                                      Color{0.9f, 0.3f, 0.28f, 1}};
  // Each row is 0.9 higher and 1.6 further out than the one before, which equals the box depth, so
  // the rows touch and form steps. Heights are 0.8, 1.7 and 2.6, and the centre at half the height
  // rests each box on the ground.
  for (int row = 0; row < 3; ++row) {
    const float step = static_cast<float>(row);
    const float height = 0.8f + step * 0.9f;
    const Color& seat = seats[static_cast<size_t>(row)];
    for (const float side : {-1.0f, 1.0f}) {
      const float x = side * (kFieldWidth * 0.5f + 3.0f + step * 1.6f);
      frame.meshes.push_back(Mesh(MeshKind::Box, Place({x, height * 0.5f, 26}, 0, {1.6f, height, 64}), seat));
    }
    const float z = kFieldLength - 2.0f + step * 1.6f;
    // The width grows by 3.2 a row because both side stands move out by 1.6. Row 0 is 32 wide,
    // which reaches the side stands' centres at x = -16 and 16.
    frame.meshes.push_back(
        Mesh(MeshKind::Box, Place({0, height * 0.5f, z}, 0, {kFieldWidth + 6.0f + step * 3.2f, height, 1.6f}),
             seat));
  }
  // The remainders scatter the trees without a random generator, so they stand in the same places
  // in every frame. For i = 3, x = -32 + 15 + 0 = -17, z = 65 + 3 * 1.5 = 69.5 and size = 4 + 0.7
  // = 4.7.
  for (int i = 0; i < 14; ++i) {
    const float x = -32.0f + static_cast<float>(i) * 5.0f + static_cast<float>((i * 7) % 3);
    const float z = kFieldLength + 8.0f + static_cast<float>((i * 5) % 4) * 1.5f;
    const float size = 4.0f + static_cast<float>((i * 3) % 4) * 0.7f;
    frame.meshes.push_back(
        Mesh(MeshKind::Cylinder, Place({x, 1.2f, z}, 0, {0.6f, 1.2f, 0.6f}), {0.5f, 0.34f, 0.2f, 1}));
    frame.meshes.push_back(Mesh(MeshKind::Sphere, Place({x, 2.4f + size * 0.42f, z}, 0, glm::vec3(size)),
                                {0.22f, 0.55f, 0.24f, 1}));
  }
}

// The time is how long the figure has been in its state, not a clock shared by the scene; callers
// may shift it per figure.
FigurePose Figure(const glm::vec3& position, float yaw, const std::string& state, float time, bool opponent) {
  FigurePose figure;
  figure.world = Place(position, yaw);
  figure.state = state;
  figure.stateTime = time;
  if (opponent) {
    figure.outfit.body = {0.2f, 0.2f, 0.24f, 1};
    figure.outfit.shirt = Color{0.93f, 0.22f, 0.2f, 1};
    figure.outfit.shorts = Color{0.12f, 0.12f, 0.14f, 1};
    figure.outfit.boots = Color{0.93f, 0.22f, 0.2f, 1};
  } else {
    figure.outfit.body = {0.97f, 0.97f, 0.97f, 1};
    figure.outfit.shirt = Color{0.15f, 0.42f, 0.96f, 1};
    figure.outfit.shorts = Color{0.08f, 0.15f, 0.4f, 1};
    figure.outfit.boots = Color{0.98f, 0.8f, 0.1f, 1};
  }
  return figure;
}

// The transform is only a small offset and a scale, not a place on the field, because the disc
// goes into a figure's held list.
RenderMesh Disc() {
  RenderMesh disc =
      Mesh(MeshKind::Disc, glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.03f, 0.1f}), glm::vec3(0.34f)),
           {1.0f, 0.92f, 0.2f, 1});
  disc.material.texture = "disc";
  return disc;
}

// The aim line bent to the right from above the thrower to above the receiver.
platform::RenderLine AimLine(const glm::vec3& from, const glm::vec3& to, float bend, float time) {
  platform::RenderLine line;
  line.width = 0.32f;
  line.material.texture = "dashes";
  line.material.textureScale = {0.6f, 1};
  // The offset grows with time, which makes the dashes run along the line.
  line.material.textureOffset = {-time * 2.0f, 0};
  line.material.color = {1, 1, 1, 0.95f};
  // A cubic Bezier curve from a to d, both raised by 1.2. The inner control points lie a quarter
  // and three quarters along the straight line, pushed sideways along world x by bend. The middle
  // of the curve shifts by 0.75 * bend, so a bend of 2.2 moves it by 1.65.
  const glm::vec3 a = from + glm::vec3(0, 1.2f, 0), d = to + glm::vec3(0, 1.2f, 0);
  const glm::vec3 b = a + (d - a) * 0.25f + glm::vec3(bend, 0, 0);
  const glm::vec3 c = a + (d - a) * 0.75f + glm::vec3(bend, 0, 0);
  // 28 segments need 29 points; t reaches exactly 0 and 1, so the line meets both ends.
  for (int i = 0; i <= 28; ++i) {
    const float t = static_cast<float>(i) / 28.0f, u = 1.0f - t;
    line.points.push_back(u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d);
  }
  return line;
}

void AddPlayers(RenderFrame& frame, float time) {
  // Team mates stand 9 apart along z, one zone length. AddEffects repeats the positions of the
  // second and the fifth as literal numbers, so moving them means changing it as well.
  const std::array<glm::vec3, 5> team = {glm::vec3(0, 0, 0), glm::vec3(-3.5f, 0, 9), glm::vec3(2.5f, 0, 18),
                                         glm::vec3(-2.0f, 0, 27), glm::vec3(1.5f, 0, 36)};
  FigurePose thrower = Figure(team[0], 0, "aimRight", time, false);
  thrower.outfit.cap = Color{0.98f, 0.8f, 0.1f, 1};
  thrower.held = {Disc()};
  frame.figures.push_back(thrower);
  frame.figures.push_back(Figure(team[1], 160, "idle", time, false));
  frame.figures.push_back(Figure(team[2], 180, "jog", time, false));
  // The shift keeps the two idle figures from breathing in step.
  frame.figures.push_back(Figure(team[3], 175, "idle", time + 0.7f, false));
  frame.figures.push_back(Figure(team[4], 185, "victory", time, false));
  frame.figures.push_back(Figure({-0.9f, 0, 4.8f}, 180, "guard", time, true));
  frame.figures.push_back(Figure({1.5f, 0, 13.5f}, 200, "sideStepRight", time, true));
  frame.lines.push_back(AimLine(team[0], team[1], 2.2f, time));
}

void AddEffects(RenderFrame& frame, float time) {
  // Steps of about 137.5 degrees, the golden angle, with a slowly growing radius spread the
  // particles evenly in a spiral without visible spokes. The radius runs from 0.5 to 2.11 around
  // the cheering figure at x = 1.5, z = 36, and the heights swing between 1.8 and 3.0.
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 0.5f + 0.07f * static_cast<float>(i);
    platform::RenderParticle p;
    p.position = {1.5f + std::cos(a) * r, 2.4f + 0.6f * std::sin(a * 3.0f + time), 36.0f + std::sin(a) * r};
    p.size = 0.35f;
    p.color = i % 2 == 0 ? Color{1.0f, 0.85f, 0.2f, 0.9f} : Color{1.0f, 1.0f, 1.0f, 0.9f};
    frame.particles.push_back(p);
  }
  platform::RenderText3D word;
  word.text = "NICE!";
  word.world = glm::translate(glm::mat4(1.0f), {-3.5f, 3.6f, 9.0f});
  word.billboard = true;
  word.size = 1.1f;
  word.color = {1.0f, 0.86f, 0.2f, 1};
  word.outline = 0.08f;
  word.outlineColor = {0.45f, 0.2f, 0.0f, 1};
  frame.texts3d.push_back(word);
}

// Rectangles default to sort key 0 and texts to 1, while icons lying on a panel pass 1 explicitly.
platform::UiRect Rect(glm::vec2 min, glm::vec2 max, Color color, const std::string& sprite = "",
                      int sortKey = 0) {
  platform::UiRect rect;
  rect.min = min;
  rect.max = max;
  rect.color = color;
  rect.sprite = sprite;
  rect.sortKey = sortKey;
  return rect;
}

platform::UiText Text(const std::string& text, glm::vec2 min, glm::vec2 max, float size, Color color,
                      platform::UiAlign align = platform::UiAlign::Centre, int sortKey = 1) {
  platform::UiText t;
  t.text = text;
  t.min = min;
  t.max = max;
  t.fontSize = size;
  t.color = color;
  t.align = align;
  t.bold = true;
  t.sortKey = sortKey;
  return t;
}

// Pixels are appended row by row, four bytes each, giving 3 * 2 * 4 = 24 bytes. The column picks
// the colour, so the width must not exceed the three entries of stripes.
std::shared_ptr<const platform::Picture> TricolourPicture() {
  auto picture = std::make_shared<platform::Picture>();
  picture->file = "demo/tricolour.png";
  picture->width = 3;
  picture->height = 2;
  const std::uint8_t stripes[3][4] = {{0, 85, 164, 255}, {255, 255, 255, 255}, {239, 65, 53, 255}};
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x)
      picture->rgba.insert(picture->rgba.end(), stripes[x], stripes[x] + 4);
  return picture;
}

// The level bar, score flags and hint are all centred on x = 270; keep that axis when moving them.
void AddUi(RenderFrame& frame) {
  const Color white{1, 1, 1, 1};
  const Color shadow{0.05f, 0.1f, 0.2f, 0.35f};
  // Level bar: a track, its fill, and the level numbers at both ends.
  frame.uiRects.push_back(Rect({118, 44}, {422, 74}, {0.1f, 0.16f, 0.3f, 0.55f}, "pill"));
  // Inset by 4 on each side, so that the track shows as a rim. The rectangle spans the full bar,
  // and the fill fraction sets how much of it counts as filled.
  platform::UiRect fill = Rect({122, 48}, {418, 70}, {0.3f, 0.86f, 0.4f, 1}, "pill");
  fill.fillMethod = platform::UiFill::Horizontal;
  fill.fill = 0.62f;
  frame.uiRects.push_back(fill);
  frame.uiRects.push_back(Rect({76, 36}, {124, 84}, {0.98f, 0.76f, 0.16f, 1}, "circle"));
  frame.uiRects.push_back(Rect({416, 36}, {464, 84}, {0.85f, 0.88f, 0.95f, 1}, "circle"));
  frame.uiTexts.push_back(Text("12", {76, 36}, {124, 84}, 24, white));
  frame.uiTexts.push_back(Text("13", {416, 36}, {464, 84}, 24, {0.3f, 0.35f, 0.5f, 1}));
  // Money and keys.
  frame.uiRects.push_back(Rect({20, 104}, {170, 146}, shadow, "pill"));
  frame.uiRects.push_back(Rect({26, 109}, {58, 141}, {1.0f, 0.8f, 0.15f, 1}, "coin", 1));
  frame.uiTexts.push_back(Text("$1250", {64, 104}, {166, 146}, 26, white, platform::UiAlign::Left));
  frame.uiRects.push_back(Rect({370, 104}, {520, 146}, shadow, "pill"));
  // The first two icons are coloured and the third is faint, showing two of three; the stars below
  // work the same way.
  for (int i = 0; i < 3; ++i) {
    const float x = 384.0f + static_cast<float>(i) * 44.0f;
    frame.uiRects.push_back(
        Rect({x, 108}, {x + 36, 142}, i < 2 ? Color{1.0f, 0.82f, 0.2f, 1} : Color{1, 1, 1, 0.35f}, "key", 1));
  }
  // Score flags.
  frame.uiRects.push_back(Rect({150, 160}, {210, 205}, {0.15f, 0.42f, 0.96f, 1}, "flag"));
  frame.uiRects.push_back(Rect({330, 160}, {390, 205}, {0.93f, 0.22f, 0.2f, 1}, "flag"));
  frame.uiTexts.push_back(Text("2 : 1", {210, 158}, {330, 208}, 34, white));
  // A championship's flag: a picture of the data folder, here a small one made in place.
  platform::UiRect flag = Rect({240, 250}, {300, 290}, white);
  flag.picture = TricolourPicture();
  frame.uiRects.push_back(std::move(flag));
  // Settings button.
  frame.uiRects.push_back(Rect({470, 30}, {522, 82}, shadow, "circle"));
  frame.uiRects.push_back(Rect({478, 38}, {514, 74}, white, "gear", 1));
  // Hint at the bottom, English and Chinese.
  frame.uiRects.push_back(Rect({60, 846}, {480, 928}, {0.05f, 0.1f, 0.2f, 0.5f}, "rounded"));
  platform::UiText hint =
      Text("Drag to aim, release to throw\n拖动瞄准，松开投掷", {70, 850}, {470, 924}, 22, white);
  hint.bold = false;
  frame.uiTexts.push_back(hint);
  for (int i = 0; i < 3; ++i) {
    const float x = 222.0f + static_cast<float>(i) * 34.0f;
    frame.uiRects.push_back(
        Rect({x, 212}, {x + 30, 242}, i < 2 ? Color{1.0f, 0.84f, 0.2f, 1} : Color{1, 1, 1, 0.4f}, "star"));
  }
}

}  // namespace

platform::RenderFrame DemoFrame(float time) {
  RenderFrame frame;
  frame.camera.position = {0.0f, 6.2f, -9.5f};
  // The look direction must have length 1 for quatLookAtLH, hence the normalize. The camera stands
  // behind and above the thrower and looks up the field along +z, in left-handed coordinates.
  frame.camera.rotation = glm::quatLookAtLH(
      glm::normalize(glm::vec3(0.0f, 1.2f, 10.0f) - frame.camera.position), glm::vec3(0, 1, 0));
  frame.camera.verticalFov = 60.0f;
  AddGround(frame);
  AddLines(frame);
  AddScenery(frame);
  AddPlayers(frame, time);
  AddEffects(frame, time);
  AddUi(frame);
  return frame;
}

}  // namespace render
