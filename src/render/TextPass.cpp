/*
 * Turns strings into glyph quads and draws them with a shader that cuts fill and outline out of a
 * distance field. Prepare lays out the world texts and then the UI texts, gives their quads atlas
 * coordinates, and uploads the changed atlas rows and the vertices. DrawWorld and DrawUi only draw
 * ranges of that one buffer, so they have to come after Prepare. quads_ is the shared list;
 * worldQuads_ marks the end of its world part, and uiFirstQuad_ where the glyphs of each UI text
 * begin.
 */
#include "render/TextPass.hpp"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "render/TextLayout.hpp"

namespace render {
namespace {

constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aEdges;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vEdges;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vEdges = aEdges;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The field value d grows towards the inside of a glyph: fill starts at vEdges.x, the outline at
// the lower vEdges.y, and subtracting fill leaves only the ring. The floor on w keeps the two
// smoothstep limits apart where the field is flat. The discard also keeps alpha from being zero in
// the division, which gives straight colour as SRC_ALPHA blending expects.
constexpr const char* kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vEdges;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d) * 0.7, 0.004);
  float fill = smoothstep(vEdges.x - w, vEdges.x + w, d);
  float outline = smoothstep(vEdges.y - w, vEdges.y + w, d);
  float fillAlpha = fill * vColor.a;
  float outlineAlpha = max(outline - fill, 0.0) * vOutline.a;
  float alpha = fillAlpha + outlineAlpha;
  if (alpha <= 0.002) discard;
  outColor = vec4((vColor.rgb * fillAlpha + vOutline.rgb * outlineAlpha) / alpha, alpha);
}
)";

constexpr float kEdge = FontLibrary::kOnEdge / 255.0f;
constexpr float kBoldShift = 1.5f * FontLibrary::kValuePerPixel / 255.0f;  // 1.5 baked pixels wider

// Field value of a line `bakedPixels` outside the glyph's edge (limited by the field's padding).
float OutsideEdge(float fillEdge, float bakedPixels) {
  const float value = fillEdge - bakedPixels * FontLibrary::kValuePerPixel / 255.0f;
  // Kept above zero, so that texels whose field has run out to 0 still lie outside the outline.
  return std::max(value, 0.02f);
}

// Maps pixels with y down to clip space with y up: at 800x600, (0, 0) becomes (-1, 1) and (800,
// 600) becomes (1, -1). Neither side may be zero.
glm::mat4 ScreenToClip(glm::ivec2 screen) {
  glm::mat4 m(1.0f);
  m[0][0] = 2.0f / static_cast<float>(screen.x);
  m[1][1] = -2.0f / static_cast<float>(screen.y);
  m[3][0] = -1.0f;
  m[3][1] = 1.0f;
  return m;
}

}  // namespace

TextPass::TextPass(const std::vector<std::string>& fontPaths)
    : atlasTexture_(MakeTexture()),
      program_("text", kTextVertex, kTextFragment),
      buffer_(sizeof(Vertex), {{0, 3, offsetof(Vertex, position)},
                               {1, 2, offsetof(Vertex, uv)},
                               {2, 4, offsetof(Vertex, color)},
                               {3, 4, offsetof(Vertex, outlineColor)},
                               {4, 2, offsetof(Vertex, edges)}}) {
  for (const std::string& path : fontPaths) fonts_.AddFont(path);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.Id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.Size(), atlas_.Size(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas_.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The whole page has just been sent, so rows marked dirty until now are taken and dropped.
  atlas_.TakeDirtyRows();
}

void TextPass::AddUiText(const platform::UiText& text) {
  if (fonts_.FontCount() == 0 || text.fontSize <= 0.0f) return;
  const glm::vec2 box = text.max - text.min;
  const TextBlock block =
      LayoutText(fonts_, text.text, text.fontSize, box.x, text.align, fonts_.FontIndex(text.font));
  // Centres the block vertically: 30 pixels of text in a 40 pixel box start 5 down, while 60
  // pixels start 10 above the box.
  const glm::vec2 origin(text.min.x, text.min.y + (box.y - block.size.y) * 0.5f);
  const float fillEdge = kEdge - (text.bold ? kBoldShift : 0.0f);
  // The outline is in screen pixels and is converted to baked ones: 2 pixels at half the baking
  // size are 4 in the field. It is measured from the bold edge if the text is bold. With no
  // outline both edges are equal and the shader's ring vanishes.
  const float outlineEdge = text.outline > 0.0f
                                ? OutsideEdge(fillEdge, text.outline * FontLibrary::kBakeEm / text.fontSize)
                                : fillEdge;
  for (const GlyphQuad& glyph : block.quads) {
    PendingQuad& quad = quads_.emplace_back();
    quad.key = glyph.key;
    const glm::vec2 a = origin + glyph.min, b = origin + glyph.max;
    // Clockwise from the top left; ResolveGlyphs and Upload rely on this order.
    const glm::vec3 corners[4] = {{a.x, a.y, 0}, {b.x, a.y, 0}, {b.x, b.y, 0}, {a.x, b.y, 0}};
    for (int i = 0; i < 4; ++i) {
      quad.corners[i] = {corners[i], {0, 0}, text.color, text.outlineColor, {fillEdge, outlineEdge}};
    }
  }
}

void TextPass::AddWorldText(const platform::RenderText3D& text, const SceneView& view) {
  if (fonts_.FontCount() == 0 || text.size <= 0.0f) return;
  // Laid out at the baking size, then scaled to `size` metres per em.
  const float em = FontLibrary::kBakeEm;
  const TextBlock block = LayoutText(fonts_, text.text, em, 0.0f, platform::UiAlign::Centre);
  const float scale = text.size / em;
  const glm::vec3 origin(text.world[3]);
  // A billboard takes only its position from the world matrix. Otherwise the columns are used
  // without normalising, so a scale in the matrix also sizes the text.
  const glm::vec3 right = text.billboard ? view.cameraRight : glm::vec3(text.world[0]);
  const glm::vec3 up = text.billboard ? view.cameraUp : glm::vec3(text.world[1]);
  auto place = [&](glm::vec2 p) {
    // Puts the middle of the block at the origin and flips y: in a 200 by 50 block, (0, 0) goes to
    // (-100, 25) before scaling.
    const glm::vec2 centred((p.x - block.size.x * 0.5f) * scale, (block.size.y * 0.5f - p.y) * scale);
    return origin + right * centred.x + up * centred.y;
  };
  const float fillEdge = kEdge - (text.bold ? kBoldShift : 0.0f);
  // Here the outline is a fraction of the em, not a number of pixels.
  const float outlineEdge = text.outline > 0.0f ? OutsideEdge(fillEdge, text.outline * em) : fillEdge;
  for (const GlyphQuad& glyph : block.quads) {
    PendingQuad& quad = quads_.emplace_back();
    quad.key = glyph.key;
    const glm::vec3 corners[4] = {place(glyph.min), place({glyph.max.x, glyph.min.y}), place(glyph.max),
                                  place({glyph.min.x, glyph.max.y})};
    for (int i = 0; i < 4; ++i) {
      quad.corners[i] = {corners[i], {0, 0}, text.color, text.outlineColor, {fillEdge, outlineEdge}};
    }
  }
}

void TextPass::ResolveGlyphs() {
  // Two tries: when the page fills up it is emptied and refilled with this frame's glyphs only.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool full = false;
    for (PendingQuad& quad : quads_) {
      std::optional<glm::vec4> uv = atlas_.Find(quad.key);
      if (!uv) uv = atlas_.Insert(quad.key, fonts_.Bake(quad.key));
      if (!uv) {
        full = true;
        // A second try starts again at the first quad, since emptying the page makes the uvs given
        // out so far stale.
        break;
      }
      quad.corners[0].uv = {uv->x, uv->y};
      quad.corners[1].uv = {uv->z, uv->y};
      quad.corners[2].uv = {uv->z, uv->w};
      quad.corners[3].uv = {uv->x, uv->w};
    }
    if (!full) return;
    atlas_.Clear();
  }
  // More glyphs than one page holds: the ones left out are not drawn this frame.
  for (PendingQuad& quad : quads_) {
    if (atlas_.Find(quad.key)) continue;
    // Four equal corners make triangles without area, while the quad keeps its place, so the index
    // ranges still hold.
    for (Vertex& corner : quad.corners) corner.position = quad.corners[0].position;
  }
}

void TextPass::Upload() {
  const auto [first, last] = atlas_.TakeDirtyRows();
  if (last > first) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are sent at full width and last is exclusive: 64 to 96 means 32 rows, starting 64 page
    // widths into the pixels.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas_.Size(), last - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.Pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(atlas_.Size()));
  }
  std::vector<Vertex>& vertices = vertices_;
  std::vector<std::uint32_t>& indices = indices_;
  vertices.clear();
  indices.clear();
  for (const PendingQuad& quad : quads_) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), std::begin(quad.corners), std::end(quad.corners));
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  buffer_.Upload(vertices, indices);
}

void TextPass::Prepare(const std::vector<platform::RenderText3D>& worldTexts,
                       const std::vector<const platform::UiText*>& uiTexts, const SceneView& view) {
  quads_.clear();
  uiFirstQuad_.clear();
  for (const platform::RenderText3D& text : worldTexts) AddWorldText(text, view);
  worldQuads_ = quads_.size();
  for (const platform::UiText* text : uiTexts) {
    uiFirstQuad_.push_back(quads_.size());
    AddUiText(*text);
  }
  // With 5 world glyphs and UI texts of 3 and 4 glyphs, uiFirstQuad_ ends up as 5, 8, 12.
  uiFirstQuad_.push_back(quads_.size());
  ResolveGlyphs();
  Upload();
}

void TextPass::DrawWorld(const SceneView& view) {
  if (worldQuads_ == 0) return;
  program_.Use();
  program_.Set("uTransform", view.viewProjection);
  program_.Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.Id());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Without depth writes the soft quads cannot hide what is drawn behind them later. Blending
  // stays on afterwards.
  glDepthMask(GL_FALSE);
  buffer_.Draw(0, worldQuads_ * 6);
  glDepthMask(GL_TRUE);
}

void TextPass::DrawUi(size_t first, size_t count, glm::ivec2 screen) {
  // With two texts the list has three entries: first 1 with count 1 passes, while count 2 draws
  // nothing at all.
  if (count == 0 || first + count >= uiFirstQuad_.size()) return;
  const size_t begin = uiFirstQuad_[first];
  const size_t end = uiFirstQuad_[first + count];
  if (end <= begin) return;
  program_.Use();
  program_.Set("uTransform", ScreenToClip(screen));
  program_.Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.Id());
  buffer_.Draw(begin * 6, (end - begin) * 6);
}

}  // namespace render
