#pragma once

// One frame as the renderer sees it: a flat, plain-data snapshot that the engine fills from the
// scene's render components each frame. No GL, no SDL, no scene objects in here.
//
// Conventions
// - World axes are left-handed: +x right, +y up, +z forward (up the field). Units are metres.
// - Colours are (r, g, b, a) in [0, 1], in display space.
// - Screen coordinates are game-screen pixels, origin at the top-left corner, y down; the game screen
//   is `RenderFrame::screen` pixels large whatever the window size (the window letterboxes it).
// - Primitive meshes have these unit shapes in their local space (scale them with `world`):
//     Box      1 x 1 x 1, centred on the origin
//     Sphere   diameter 1, centred
//     Capsule  along local y, radius 0.5, total height 2 (two half-spheres and a cylinder of height 1)
//     Cylinder along local y, radius 0.5, height 2, capped
//     Plane    1 x 1 in the xz plane, facing +y; uv (0,0) at (-x,-z)
//     Quad     1 x 1 in the xy plane, facing -z (towards a camera that looks up +z)
//     Disc     a flying disc: diameter 1, 0.1 thick, a domed top and a rolled rim, in the xz plane

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.hpp"
#include "platform/render/Picture.hpp"

namespace platform {

struct RenderCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks up +z with +y up
  float verticalFov = 60.0f;                   // degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
};

enum class MeshKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad, Disc };

// Texture names the renderer knows (generated in code, all tileable): "" or "white" (plain),
// "dashes" (one rounded dash per tile along u, for aim lines), "dots", "stripes" (mowing stripes
// along u), "grass" (fine noise), "checker", "disc" (rings of a flying disc's top), "soft" (a soft
// round spot), "ring". An unknown name draws as plain.
struct RenderMaterial {
  Color color{1.0f};    // main colour
  std::string texture;  // see above
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  Color tint{1.0f};          // multiplies colour and texture (the "_TintColor" of a material)
  bool unlit = false;        // no sun or ambient: drawn at its colour
  bool transparent = false;  // blended with alpha, drawn after opaque geometry, far to near
};

struct RenderMesh {
  MeshKind kind = MeshKind::Box;
  glm::mat4 world{1.0f};
  RenderMaterial material;
  bool castShadow = true;
  // Drawn over the interface, after it, in a depth of its own (a shop's demonstration disc).
  bool overlay = false;
};

// A ribbon that always faces the camera, through the points in order. Texture u runs along the
// line, one tile per `width` of length (so dashes keep their shape), v across it.
struct RenderLine {
  std::vector<glm::vec3> points;
  float width = 0.2f;
  RenderMaterial material;
};

// A fading ribbon: point i is ages[i] seconds old; it fades out and narrows to `endWidth` at
// `lifetime`. Points older than lifetime are not drawn.
struct RenderTrail {
  std::vector<glm::vec3> points;
  std::vector<float> ages;  // same length as points (missing ages count as 0)
  float width = 0.2f;
  float endWidth = 0.0f;
  float lifetime = 0.5f;
  Color color{1.0f};
};

// A camera-facing square of `size` metres (full width).
struct RenderParticle {
  glm::vec3 position{0.0f};
  float size = 0.1f;
  Color color{1.0f};
  float rotation = 0.0f;  // degrees, in the screen plane
  bool additive = false;  // adds light (sparks) instead of blending over
};

// Text in the world: centred on the origin of `world`, in its xy plane, reading along +x with +y up,
// `size` metres from baseline to cap height roughly (the em height). With `billboard` only the
// position of `world` is used and the text faces the camera.
struct RenderText3D {
  std::string text;  // UTF-8
  glm::mat4 world{1.0f};
  float size = 1.0f;
  Color color{1.0f};
  bool billboard = false;
  bool bold = true;
  float outline = 0.0f;  // outline width as a fraction of size (0.05 is a good thin outline)
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// A stick figure's clothing. A piece that is not worn is empty; then the body shows there.
struct FigureOutfit {
  Color body{0.95f, 0.95f, 0.95f, 1.0f};  // head, arms, legs and the torso without a shirt
  std::optional<Color> shirt, shorts, boots, cap, gloves;
};

// A stick figure posed by the renderer. Its origin is between the feet on the ground; it faces
// local +z and stands about 1.9 m tall at scale 1.
//
// States: "idle", "guard" (defender's wide stance), "aimLeft", "aimRight" (aim poses: the disc
// held out to that side), "throw" (one shot), "hammer" (overhead throw, one shot), "catch" (one
// shot), "diveLeft", "diveRight" (one shot, ends lying on the ground), "run", "jog",
// "sideStepLeft", "sideStepRight" (cycles), "victory" (jumping cycle), "sad". Unknown names pose
// as "idle". `blend` runs from 0 (all previous state) to 1 (all current state); each state's own
// clock starts at 0 when the state was entered.
struct FigurePose {
  glm::mat4 world{1.0f};
  std::string state = "idle";
  float stateTime = 0.0f;  // seconds in the current state (scaled time)
  std::string previousState;
  float previousStateTime = 0.0f;  // the previous state's clock, still running during the blend
  float blend = 1.0f;
  FigureOutfit outfit;
  // Drawn in the right hand, e.g. the held disc (its body and its top). Their world matrices are
  // relative to the hand: origin at the palm, +z along the fingers, +y out of the back of the hand.
  std::vector<RenderMesh> held;
  // Worn on the head (hair, a band). Their world matrices are relative to the head: origin at the
  // head's centre, +y up through the crown, +z the way the face looks.
  std::vector<RenderMesh> worn;
  bool castShadow = true;
  // Drawn over the interface, with what it holds and wears (a shop's demonstration figure).
  bool overlay = false;
};

// The sky as a vertical gradient: `bottom` straight down, `horizon` at eye level, `top` overhead.
struct Skybox {
  Color top{0.24f, 0.52f, 0.93f, 1.0f};
  Color horizon{0.70f, 0.86f, 1.0f, 1.0f};
  Color bottom{0.55f, 0.70f, 0.55f, 1.0f};
};

enum class UiFill : std::uint8_t {
  None,        // all of the rect
  Horizontal,  // from the left edge, `fill` of the width
  Vertical,    // from the bottom edge, `fill` of the height
  Radial       // clockwise from 12 o'clock, `fill` of the full turn
};

enum class UiAlign : std::uint8_t { Left, Centre, Right };

// Built-in sprites (drawn procedurally, tinted with `color`): "" (plain rect), "rounded", "pill",
// "circle", "ring", "star", "flag", "key", "coin", "heart", "check", "cross", "play", "gear",
// "lock", "arrow" (pointing right), "chest", "soft" (a soft round glow), "speaker", "mute",
// "vibrate", "vibrate_off" (a phone), "hand" (a pointing finger), "flame" (its core brighter), the
// faces "smile", "grin", "wink", "sad", "oops", and the shop's pictures "figure" (a stick figure),
// "shirt", "shorts", "boot", "cap", "glove" and "disc" (a flying disc seen from above). Unknown names
// draw plain.
// With a `picture` the rect shows that picture instead, stretched over it and tinted with `color`.
struct UiRect {
  glm::vec2 min{0.0f}, max{0.0f};  // screen pixels, y down
  Color color{1.0f};
  std::string sprite;
  std::shared_ptr<const Picture> picture;
  float fill = 1.0f;
  UiFill fillMethod = UiFill::None;
  float cornerRadius = -1.0f;  // "rounded": pixels; negative picks a quarter of the short side
  int sortKey = 0;
};

// Text in a screen rect: wrapped at word (or, for Chinese, character) boundaries to the rect's
// width, lines centred vertically in the rect. `fontSize` is the em height in pixels.
struct UiText {
  std::string text;  // UTF-8; may hold Chinese; '\n' breaks lines
  glm::vec2 min{0.0f}, max{0.0f};
  float fontSize = 32.0f;
  Color color{1.0f};
  UiAlign align = UiAlign::Centre;
  bool bold = false;
  float outline = 0.0f;  // outline width in pixels
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::string font;  // the family tried first; empty: the renderer's order
  int sortKey = 0;
};

struct RenderFrame {
  glm::ivec2 screen{540, 960};
  RenderCamera camera;
  Skybox sky;
  glm::vec3 sunDirection{-0.35f, -0.85f, 0.4f};  // the way the sunlight travels (pointing down)
  Color sunColor{1.0f, 0.97f, 0.9f, 1.0f};
  Color ambient{0.48f, 0.52f, 0.6f, 1.0f};
  float fogStart = 90.0f;  // metres from the camera; the fog takes the sky's horizon colour
  float fogEnd = 450.0f;
  // Shadows fall on the horizontal plane at this height (the field).
  float shadowPlaneHeight = 0.0f;
  Color shadowColor{0.05f, 0.12f, 0.05f, 0.38f};

  std::vector<RenderMesh> meshes;
  std::vector<FigurePose> figures;
  std::vector<RenderLine> lines;
  std::vector<RenderTrail> trails;
  std::vector<RenderParticle> particles;
  std::vector<RenderText3D> texts3d;
  // The UI is drawn over the world in ascending sortKey; at equal keys rects come before texts, and
  // each list keeps its own order.
  std::vector<UiRect> uiRects;
  std::vector<UiText> uiTexts;
};

}  // namespace platform
