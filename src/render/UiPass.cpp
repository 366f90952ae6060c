/*
 * Draws the flat rectangles of the UI, with their shapes computed per pixel from signed distances
 * instead of stored images. Prepare turns each rect into four vertices and six indices, and notes
 * its sprite number and picture under the same position. Draw then walks a range of those
 * positions and issues one draw call for each run of neighbours that share both, so it needs a
 * Prepare before it and keeps the order given there. Program builds the shader of a sprite the
 * first time Draw meets it.
 */
#include "render/UiPass.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace render {
namespace {

// A name's position is its number, and the fragment shader tests those numbers directly: heart is
// 9, soft 17, disc 35. Inserting or moving an entry would give names the wrong shapes, so a new
// one belongs at the end, with the array size raised and a matching branch in the shader. A number
// without a branch in Sprite comes out as a filled rect, because the fallback distance is -1.
// kPictureSprite follows the array size, here 36, and so cannot meet a built-in number.
constexpr std::array<std::string_view, 36> kSprites = {
    "",        "rounded", "pill",    "circle",      "ring",   "star",  "flag",  "key",   "coin",
    "heart",   "check",   "cross",   "play",        "gear",   "lock",  "arrow", "chest", "soft",
    "speaker", "mute",    "vibrate", "vibrate_off", "hand",   "flame", "smile", "grin",  "wink",
    "sad",     "oops",    "figure",  "shirt",       "shorts", "boot",  "cap",   "glove", "disc"};

// Rects showing a picture of the data folder use this number, past the built-in sprites.
constexpr int kPictureSprite = static_cast<int>(kSprites.size());

// Positions are pixels with y down, turned into clip space here: at 800x600 the pixel (200, 150)
// becomes (-0.5, 0.5). vUv runs from 0 to 1 over the rect, and the fragment shader multiplies it
// by vSize to get back pixel distances from the middle, which keeps shape edges about one pixel
// soft whatever the rect's size. vShape and vSize are the same at all four corners, so they are
// passed flat, without interpolation.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aSize;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec2 vSize;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vSize = aSize;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in a unit space q where the rect's short side spans -1..1, y down.
// Compiled once per sprite, with SPRITE defined to its number: the software rasteriser then runs
// only that sprite's code instead of every branch for every pixel.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec2 vSize;
uniform sampler2D uPicture;
out vec4 outColor;

float Box(vec2 q, vec2 b) { vec2 d = abs(q) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float RoundBox(vec2 q, vec2 b, float r) { return Box(q, b - r) - r; }
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float Star(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Heart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - 0.35355;
  vec2 a = p - vec2(0.0, 1.0);
  vec2 b = p - 0.5 * max(p.x + p.y, 0.0);
  return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
float Triangle(vec2 p, float r) {
  const float k = 1.7320508;
  p.x = abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -2.0 * r, 0.0);
  return -length(p) * sign(p.y);
}

// A rounded cone from a circle of radius r1 at the origin up to one of radius r2 at height h (y up).
float UnevenCapsule(vec2 p, float r1, float r2, float h) {
  p.x = abs(p.x);
  float b = (r1 - r2) / h;
  float a = sqrt(1.0 - b * b);
  float k = dot(p, vec2(-b, a));
  if (k < 0.0) return length(p) - r1;
  if (k > a * h) return length(p - vec2(0.0, h)) - r2;
  return dot(p, vec2(a, b)) - r1;
}
vec2 Turn(vec2 p, float a) {
  float c = cos(a), s = sin(a);
  return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}
float SmoothMin(float a, float b, float k) {
  float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
  return mix(b, a, h) - k * h * (1.0 - h);
}
// A flame licking upward: a tall tongue bent a little, with a smaller one leaning out on each side;
// q has y down.
float FlameShape(vec2 q, float scale) {
  q /= scale;
  float up = -q.y;
  vec2 p = vec2(q.x - 0.08 * up * up, up + 0.45);
  float body = UnevenCapsule(p, 0.5, 0.03, 1.35);
  float left = UnevenCapsule(Turn(p - vec2(-0.34, 0.2), -0.5), 0.22, 0.02, 0.62);
  float right = UnevenCapsule(Turn(p - vec2(0.33, 0.14), 0.55), 0.2, 0.02, 0.5);
  return SmoothMin(body, min(left, right), 0.12) * scale;
}
// The features of a face (eyes and mouth) for the smileys, negative inside them; q has y down.
float FaceFeatures(int id, vec2 q) {
  vec2 eye = vec2(abs(q.x) - 0.33, q.y + 0.24);
  float eyes = length(eye * vec2(1.0, 0.72)) - 0.12;
  if (id == 26 && q.x > 0.0) eyes = Segment(q, vec2(0.2, -0.22), vec2(0.46, -0.22)) - 0.06;
  float mouth;
  if (id == 25) {
    mouth = max(length(q - vec2(0.0, 0.1)) - 0.52, 0.1 - q.y);
  } else if (id == 27) {
    mouth = q.y < 0.62 ? abs(length(q - vec2(0.0, 0.98)) - 0.5) - 0.07 : 1.0;
  } else if (id == 28) {
    mouth = length((q - vec2(0.0, 0.42)) * vec2(1.0, 0.8)) - 0.17;
  } else {
    mouth = q.y > 0.16 ? abs(length(q - vec2(0.0, -0.08)) - 0.52) - 0.07 : 1.0;
  }
  return min(eyes, mouth);
}

// Distance in q units and a shade for the colour; coverage comes from the distance.
vec2 Sprite(int id, vec2 q, vec2 p, vec2 halfSize, float corner) {
  float halfMin = min(halfSize.x, halfSize.y);
  float r = length(q);
  if (id == 1 || id == 2) {  // rounded, pill: distances in pixels, scaled back to q
    float radius = id == 2 ? halfMin : (corner < 0.0 ? halfMin * 0.5 : min(corner, halfMin));
    return vec2(RoundBox(p, halfSize, radius) / halfMin, 1.06 - 0.12 * vUv.y);
  }
  if (id == 3) return vec2(r - 1.0, 1.0);
  if (id == 4) return vec2(abs(r - 0.8) - 0.17, 1.0);
  if (id == 5) return vec2(Star(vec2(q.x, -q.y + 0.08), 0.98, 0.45) - 0.04, 1.0);
  if (id == 6) {
    float pole = Segment(q, vec2(-0.72, -0.92), vec2(-0.72, 0.95)) - 0.07;
    float wave = 0.09 * sin((q.x + 0.72) * 4.2);
    float cloth = RoundBox(vec2(q.x - 0.06, q.y + wave + 0.42), vec2(0.76, 0.46), 0.04);
    float shade = cloth < pole ? 0.9 + 0.12 * cos((q.x + 0.72) * 4.2) : 0.62;
    return vec2(min(pole, cloth), shade);
  }
  if (id == 7) {
    vec2 k = vec2(q.x, q.y);
    float head = abs(length(k - vec2(-0.5, 0.0)) - 0.3) - 0.12;
    float shaft = Box(k - vec2(0.28, 0.0), vec2(0.52, 0.085));
    float tooth1 = Box(k - vec2(0.56, 0.17), vec2(0.065, 0.13));
    float tooth2 = Box(k - vec2(0.76, 0.19), vec2(0.065, 0.16));
    return vec2(min(min(head, shaft), min(tooth1, tooth2)), 1.0);
  }
  if (id == 8) {
    float shade = r > 0.8 ? 1.0 : (r > 0.7 ? 0.74 : 0.9 + 0.14 * clamp(-(q.x + q.y), 0.0, 1.0));
    return vec2(r - 0.97, shade);
  }
  if (id == 9) return vec2(Heart(vec2(q.x, -q.y) / 1.85 + vec2(0.0, 0.5)) * 1.85, 1.0);
  if (id == 10) {
    float d = min(Segment(q, vec2(-0.62, 0.02), vec2(-0.2, 0.44)), Segment(q, vec2(-0.2, 0.44), vec2(0.66, -0.5)));
    return vec2(d - 0.15, 1.0);
  }
  if (id == 11) {
    float d = min(Segment(q, vec2(-0.56, -0.56), vec2(0.56, 0.56)), Segment(q, vec2(-0.56, 0.56), vec2(0.56, -0.56)));
    return vec2(d - 0.15, 1.0);
  }
  if (id == 12) return vec2(Triangle(vec2(q.y, q.x + 0.1), 0.72) - 0.1, 1.0);
  if (id == 13) {
    float a = atan(q.y, q.x);
    float outer = 0.7 + 0.17 * clamp(cos(a * 8.0) * 2.5, -1.0, 1.0);
    return vec2(max(r - outer, 0.3 - r), 1.0);
  }
  if (id == 14) {
    float body = RoundBox(q - vec2(0.0, 0.32), vec2(0.66, 0.52), 0.12);
    float shackle = max(abs(length(q - vec2(0.0, -0.2)) - 0.38) - 0.11, q.y + 0.1);
    float hole = length(q - vec2(0.0, 0.28)) - 0.11;
    return vec2(min(body, shackle), hole < 0.0 && body < 0.0 ? 0.5 : 1.0);
  }
  if (id == 15) {
    float d = min(Segment(q, vec2(-0.72, 0.0), vec2(0.6, 0.0)),
                  min(Segment(q, vec2(0.66, 0.0), vec2(0.16, -0.5)), Segment(q, vec2(0.66, 0.0), vec2(0.16, 0.5))));
    return vec2(d - 0.14, 1.0);
  }
  if (id == 16) {
    float body = RoundBox(q - vec2(0.0, 0.24), vec2(0.88, 0.5), 0.08);
    float lid = RoundBox(q - vec2(0.0, -0.38), vec2(0.88, 0.32), 0.22);
    float shade = lid < body ? 1.0 : 0.84;
    if (abs(q.y + 0.1) < 0.05) shade = 0.6;
    if (Box(q - vec2(0.0, -0.06), vec2(0.13, 0.16)) < 0.0) shade = 1.25;
    return vec2(min(body, lid), shade);
  }
  if (id >= 18 && id <= 19) {  // speaker, mute: a speaker with sound waves, or with a cross
    float body = Box(q - vec2(-0.5, 0.0), vec2(0.16, 0.22));
    float cone = max(max(-0.36 - q.x, q.x - 0.1), (abs(q.y) - (0.22 + (q.x + 0.36) * 0.9)) * 0.74);
    float speaker = min(body, cone);
    if (id == 19) {
      float cross = min(Segment(q, vec2(0.36, -0.24), vec2(0.8, 0.2)), Segment(q, vec2(0.36, 0.2), vec2(0.8, -0.24)));
      return vec2(min(speaker, cross - 0.08), 1.0);
    }
    float a = abs(atan(q.y, q.x - 0.1));
    float wave1 = max(abs(length(q - vec2(0.1, 0.0)) - 0.38) - 0.075, (a - 0.8) * 0.38);
    float wave2 = max(abs(length(q - vec2(0.1, 0.0)) - 0.68) - 0.075, (a - 0.8) * 0.68);
    return vec2(min(speaker, min(wave1, wave2)), 1.0);
  }
  if (id >= 20 && id <= 21) {  // vibrate, vibrate_off: a phone with shaking lines, or struck through
    float phone = RoundBox(q, vec2(0.3, 0.58), 0.1);
    float shade = Box(q - vec2(0.0, -0.04), vec2(0.21, 0.42)) < 0.0 ? 0.62 : 1.0;
    vec2 m = vec2(abs(q.x), q.y);
    float lines = min(Segment(m, vec2(0.5, -0.3), vec2(0.5, 0.3)), Segment(m, vec2(0.7, -0.18), vec2(0.7, 0.18)));
    if (id == 21) lines = Segment(q, vec2(-0.72, -0.72), vec2(0.72, 0.72)) - 0.02;
    float d = min(phone, lines - 0.055);
    return vec2(d, phone < lines - 0.055 ? shade : 1.0);
  }
  if (id == 22) {  // hand: a pointing finger up, the palm below
    float finger = Segment(q, vec2(-0.06, -0.8), vec2(-0.06, -0.05)) - 0.16;
    float palm = RoundBox(q - vec2(0.1, 0.4), vec2(0.4, 0.4), 0.2);
    float thumb = Segment(q, vec2(-0.32, 0.28), vec2(-0.58, 0.0)) - 0.13;
    float knuckles = abs(q.y - 0.08) < 0.025 && q.x > 0.12 && q.x < 0.46 ? 0.8 : 1.0;
    return vec2(min(finger, min(palm, thumb)), knuckles);
  }
  if (id == 23) {
    // The core burns brighter: a red flame turns yellow inside.
    float core = clamp(0.5 - FlameShape(q - vec2(0.0, 0.2), 0.55) * halfMin, 0.0, 1.0);
    return vec2(FlameShape(q, 1.0), mix(1.0, 2.4, core));
  }
  if (id >= 24 && id <= 28) {
    float feature = clamp(0.5 - FaceFeatures(id, q) * halfMin, 0.0, 1.0);
    float lit = 1.0 + 0.12 * clamp(-(q.x + q.y) * 0.7, 0.0, 1.0);
    return vec2(r - 1.0, mix(lit, 0.22, feature));
  }
  if (id == 29) {  // a stick figure
    float head = length(q - vec2(0.0, -0.64)) - 0.25;
    float torso = Segment(q, vec2(0.0, -0.34), vec2(0.0, 0.24)) - 0.12;
    float arms = min(Segment(q, vec2(-0.5, 0.02), vec2(0.0, -0.22)), Segment(q, vec2(0.5, 0.02), vec2(0.0, -0.22)));
    float legs = min(Segment(q, vec2(0.0, 0.24), vec2(-0.34, 0.9)), Segment(q, vec2(0.0, 0.24), vec2(0.34, 0.9)));
    return vec2(min(min(head, torso), min(arms, legs) - 0.1), 1.0);
  }
  if (id == 30) {  // a T-shirt
    float body = RoundBox(q - vec2(0.0, 0.18), vec2(0.46, 0.64), 0.08);
    float sleeves = RoundBox(vec2(abs(q.x), q.y) - vec2(0.56, -0.3), vec2(0.3, 0.2), 0.06);
    float neck = length(q - vec2(0.0, -0.52)) - 0.2;
    return vec2(max(min(body, sleeves), -neck), neck < 0.04 ? 0.8 : 1.0);
  }
  if (id == 31) {  // shorts
    float band = RoundBox(q - vec2(0.0, -0.46), vec2(0.64, 0.14), 0.04);
    float legs = RoundBox(vec2(abs(q.x), q.y) - vec2(0.33, 0.12), vec2(0.31, 0.5), 0.06);
    return vec2(min(band, legs), band < 0.0 ? 0.82 : 1.0);
  }
  if (id == 32) {  // a boot
    float shaft = RoundBox(q - vec2(-0.22, -0.3), vec2(0.26, 0.5), 0.06);
    float foot = RoundBox(q - vec2(0.12, 0.38), vec2(0.58, 0.2), 0.16);
    return vec2(min(shaft, foot), q.y > 0.52 ? 0.7 : 1.0);
  }
  if (id == 33) {  // a cap
    float dome = max(length(q - vec2(-0.1, 0.2)) - 0.62, q.y - 0.2);
    float brim = RoundBox(q - vec2(0.42, 0.22), vec2(0.46, 0.08), 0.06);
    return vec2(min(dome, brim), brim < dome ? 0.8 : 1.0);
  }
  if (id == 34) {  // a glove
    float palm = RoundBox(q - vec2(0.05, 0.28), vec2(0.4, 0.42), 0.2);
    float fingers = min(Segment(q, vec2(-0.17, -0.05), vec2(-0.17, -0.74)),
                        min(Segment(q, vec2(0.08, -0.05), vec2(0.08, -0.8)), Segment(q, vec2(0.32, -0.05), vec2(0.32, -0.66))));
    float thumb = Segment(q, vec2(-0.3, 0.3), vec2(-0.7, -0.06));
    return vec2(min(palm, min(fingers, thumb) - 0.12), 1.0);
  }
  if (id == 35) {  // a flying disc seen from above: a rolled rim and a domed middle
    float shade = r > 0.8 ? 0.78 : 1.0 - 0.18 * clamp(q.x + q.y, -1.0, 1.0) * 0.5;
    return vec2(r - 0.97, shade);
  }
  return vec2(-1.0, 1.0);
}

float FillCoverage(int method, float fill, vec2 q, vec2 p) {
  if (method == 1) return clamp(fill * vSize.x - vUv.x * vSize.x + 0.5, 0.0, 1.0);
  if (method == 2) return clamp(fill * vSize.y - (1.0 - vUv.y) * vSize.y + 0.5, 0.0, 1.0);
  if (method == 3) {
    if (fill >= 1.0) return 1.0;
    float turn = fract(atan(q.x, -q.y) / 6.2831853 + 1.0);
    return clamp((fill - turn) * 6.2831853 * length(p) + 0.5, 0.0, 1.0);
  }
  return 1.0;
}

void main() {
  const int id = SPRITE;
  vec2 halfSize = vSize * 0.5;
  vec2 p = (vUv - 0.5) * vSize;
  float halfMin = max(min(halfSize.x, halfSize.y), 0.5);
  vec2 q = p / halfMin;
  float coverage = 1.0;
  float shade = 1.0;
  vec4 texel = vec4(1.0);
  if (id == PICTURE) {
    texel = texture(uPicture, vUv);
  } else if (id == 17) {
    vec2 e = p / max(halfSize, vec2(0.5));
    coverage = exp(-3.0 * dot(e, e)) * (1.0 - smoothstep(0.9, 1.0, length(e)));
  } else if (id != 0) {
    vec2 s = Sprite(id, q, p, halfSize, vShape.w);
    coverage = clamp(0.5 - s.x * halfMin, 0.0, 1.0);
    shade = s.y;
  }
  coverage *= FillCoverage(int(vShape.y + 0.5), vShape.z, q, p);
  if (coverage <= 0.0) discard;
  outColor = vec4(min(vColor.rgb * texel.rgb * shade, vec3(1.0)), vColor.a * texel.a * coverage);
}
)";

}  // namespace

// A linear search with an exact, case-sensitive comparison. An unknown name gives 0, which the
// shader draws as a plain rect filled to its corners, so a misspelt sprite shows as a solid box
// and not as an error.
int UiSpriteId(std::string_view name) {
  for (size_t i = 0; i < kSprites.size(); ++i) {
    if (kSprites[i] == name) return static_cast<int>(i);
  }
  return 0;
}

// Each entry is an attribute's location, its number of floats and its place in Vertex, so the list
// has to match both that struct and the layout lines of kUiVertex. No shader is built here;
// Program does that on demand.
UiPass::UiPass()
    : buffer_(sizeof(Vertex), {{0, 2, offsetof(Vertex, position)},
                               {1, 2, offsetof(Vertex, uv)},
                               {2, 4, offsetof(Vertex, color)},
                               {3, 4, offsetof(Vertex, shape)},
                               {4, 2, offsetof(Vertex, size)}}) {}

// Looks the sprite's program up in programs_ and builds it only if it is not there yet, so the
// cost of compiling falls on the first draw of that sprite. Two sprites never share a program,
// which is why Draw has to split its range by sprite.
GlProgram& UiPass::Program(int sprite) {
  const auto found = programs_.find(sprite);
  if (found != programs_.end()) return found->second;
  // GLSL wants #version before anything else, so kUiFragment holds none and the header is put in
  // front here. For a star the defines are SPRITE 5 and PICTURE 36; for a picture both are 36,
  // which selects the texture branch.
  const std::string fragment = "#version 330 core\n#define SPRITE " + std::to_string(sprite) +
                               "\n#define PICTURE " + std::to_string(kPictureSprite) + "\n" + kUiFragment;
  return programs_.emplace(sprite, GlProgram("ui", kUiVertex, fragment)).first->second;
}

void UiPass::Prepare(const std::vector<const platform::UiRect*>& rects) {
  // The lists are refilled together: entry i of sprites_ and pictures_ belongs to vertices 4i to
  // 4i + 3 and indices 6i to 6i + 5, the mapping Draw counts on.
  vertices_.clear();
  indices_.clear();
  sprites_.clear();
  pictures_.clear();
  pictureTextures_.DropUnused();
  for (const platform::UiRect* rect : rects) {
    // A picture wins over the sprite name, which is then not looked up at all.
    const int sprite = rect->picture ? kPictureSprite : UiSpriteId(rect->sprite);
    sprites_.push_back(sprite);
    pictures_.push_back(rect->picture);
    const glm::vec2 size = rect->max - rect->min;
    // The shader reads the last three values as fill method, filled part and corner radius. Method
    // 1 fills from the left, 2 from the bottom, 3 clockwise from the top, and other values leave
    // the rect whole: at 200 pixels wide, method 1 with fill 0.25 ends in a one pixel ramp around
    // x = 50. The radius matters only to sprite 1, where a negative one means half the largest
    // possible: a 200x60 rect allows 30, so -1 gives 15 and 50 is cut to 30.
    const glm::vec4 shape(static_cast<float>(sprite), static_cast<float>(rect->fillMethod),
                          std::clamp(rect->fill, 0.0f, 1.0f), rect->cornerRadius);
    // The first of this rect's four vertices: the third rect has base 8 and indices 8, 9, 10, 8,
    // 10, 11, two triangles sharing the diagonal from top left to bottom right.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Corners go clockwise from the top left, with v growing downwards like y; the fill methods
    // and the picture lookup depend on that direction.
    vertices_.push_back({rect->min, {0, 0}, rect->color, shape, size});
    vertices_.push_back({{rect->max.x, rect->min.y}, {1, 0}, rect->color, shape, size});
    vertices_.push_back({rect->max, {1, 1}, rect->color, shape, size});
    vertices_.push_back({{rect->min.x, rect->max.y}, {0, 1}, rect->color, shape, size});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  buffer_.Upload(vertices_, indices_);
}

// Other drawing can come between two calls, as each one draws only its own range. Blend and depth
// state are left as they are: the shader writes colour not multiplied by alpha, so soft edges and
// see-through colours need matching blending to be on before the call. The last program stays in
// use afterwards.
void UiPass::Draw(size_t first, size_t count, glm::ivec2 screen) {
  // A range reaching past the last rect is cut short, and one starting past it draws nothing, as
  // the loop never begins.
  const size_t end = std::min(first + count, sprites_.size());
  size_t i = first;
  while (i < end) {
    // Counts the neighbours that fit in one call. Sprites 1, 1, 3, 1 without pictures make three
    // calls, of 2, 1 and 1 rects: the last is not joined to the first two, because later rects
    // must cover earlier ones. The picture counts too, since a call has a single texture on unit
    // 0.
    size_t run = 1;
    while (i + run < end && sprites_[i + run] == sprites_[i] && pictures_[i + run] == pictures_[i]) ++run;
    GlProgram& program = Program(sprites_[i]);
    program.Use();
    // Uniforms belong to a program, and each sprite has its own, so the size is set again for
    // every run.
    program.Set("uScreen", glm::vec2(screen));
    if (pictures_[i]) {
      pictureTextures_.Bind(pictures_[i], 0);
      program.Set("uPicture", 0);
    }
    // Six indices per rect: a run of 2 starting at rect 3 draws 12 indices from index 18.
    buffer_.Draw(i * 6, run * 6);
    i += run;
  }
}

}  // namespace render
