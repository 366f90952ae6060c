/*
 * Turns one frame description into a finished off-screen picture, then shows it or reads it back.
 * Render sizes the target, converts the frame's meshes and figures into two instance lists, scene
 * and overlay, and draws scene, world text, interface and overlay in that order before resolving.
 * Blit and ReadPixels work from the resolved framebuffer, so they give whatever Render last left
 * there. The passes, target, lists and counters live in one Impl and are reused from frame to
 * frame.
 */
#include "render/Renderer.hpp"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "render/DemoFrame.hpp"
#include "render/EffectsPass.hpp"
#include "render/FigureRig.hpp"
#include "render/MeshPass.hpp"
#include "render/RenderTarget.hpp"
#include "render/SkyPass.hpp"
#include "render/TextPass.hpp"
#include "render/TextureLibrary.hpp"
#include "render/UiPass.hpp"
#include "render/Window.hpp"

namespace render {
namespace {

// The world matrix is passed in rather than taken from the mesh, because held and worn things are
// placed relative to a hand or head. The uv transform packs the offset in xy and the scale in zw.
MeshInstance ToInstance(const platform::RenderMesh& mesh, const glm::mat4& world,
                        const TextureLibrary& textures) {
  MeshInstance instance;
  instance.kind = mesh.kind;
  instance.world = world;
  instance.color = mesh.material.color * mesh.material.tint;
  instance.uvTransform = glm::vec4(mesh.material.textureOffset, mesh.material.textureScale);
  instance.texture = textures.Find(mesh.material.texture);
  instance.unlit = mesh.material.unlit;
  instance.transparent = mesh.material.transparent;
  instance.castShadow = mesh.castShadow;
  return instance;
}

// Multisampling costs a software rasteriser several times the frame; hardware does it nearly free.
int ChooseSamples(int requested) {
  // An explicit 0 or more is used as it stands; only a negative request looks at the renderer's
  // name, which needs a current context. A missing name counts as hardware and gives 4.
  if (requested >= 0) return requested;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name != nullptr ? name : "";
  const bool software = renderer.find("llvmpipe") != std::string::npos ||
                        renderer.find("softpipe") != std::string::npos ||
                        renderer.find("oftware") != std::string::npos;
  return software ? 0 : 4;
}

// The index points into the frame's uiTexts when text is set, else into its uiRects.
struct UiItem {
  int sortKey;
  bool text;
  size_t index;
};

// Rects and texts in drawing order: by sort key, rects before texts at equal keys, list order kept.
std::vector<UiItem> UiOrder(const platform::RenderFrame& frame) {
  std::vector<UiItem> items;
  items.reserve(frame.uiRects.size() + frame.uiTexts.size());
  for (size_t i = 0; i < frame.uiRects.size(); ++i) items.push_back({frame.uiRects[i].sortKey, false, i});
  for (size_t i = 0; i < frame.uiTexts.size(); ++i) items.push_back({frame.uiTexts[i].sortKey, true, i});
  // For example, a rect with key 2, a text with key 1 and a rect with key 1 come out as rect 1,
  // text 1, rect 2. The stable sort keeps list order among items of the same kind and key.
  std::stable_sort(items.begin(), items.end(), [](const UiItem& a, const UiItem& b) {
    return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : (!a.text && b.text);
  });
  return items;
}

// A software rasteriser allocates and frees storage for the vertices of every draw, several
// megabytes a frame in all. glibc's default thresholds hand such blocks back to the kernel as soon
// as they are freed (128 KB at the top of the heap, or any block of that size) and take them again
// on the next draw, a page fault for every page every frame. Kept, they cost no more memory than
// the largest frame needs.
void KeepFreedMemoryForTheNextFrame() {
  // 32 << 20 is 32 MiB. The setting holds for the whole process, not just for the renderer's own
  // allocations.
  constexpr int kBytes = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kBytes);
  mallopt(M_TRIM_THRESHOLD, kBytes);
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(const RendererOptions& options)
      : samples(ChooseSamples(options.msaaSamples)),
        text(options.fontPaths.empty() ? FontLibrary::DefaultFontPaths() : options.fontPaths) {}

  void BuildInstances(const platform::RenderFrame& frame);
  void DrawUi(const platform::RenderFrame& frame, const std::vector<UiItem>& order);
  // What is drawn over the interface, in a depth of its own.
  void DrawOverlay(const SceneView& view, const LightSettings& light);

  int samples;
  RenderTarget target;
  TextureLibrary textures;
  MeshPass meshes;
  SkyPass sky;
  EffectsPass effects;
  TextPass text;
  UiPass ui;
  std::vector<MeshInstance> instances;
  std::vector<MeshInstance> overlay;
  RenderStats stats;
};

// Held and worn meshes go into the list their figure goes into, so a figure and what it carries
// share one depth buffer. Their own matrices are relative to the hand or head: figure world, then
// joint frame, then the mesh's matrix. The skeleton comes from the call that appends the body
// parts, so the attachments follow the same pose.
void Renderer::Impl::BuildInstances(const platform::RenderFrame& frame) {
  instances.clear();
  overlay.clear();
  for (const platform::RenderMesh& mesh : frame.meshes)
    (mesh.overlay ? overlay : instances).push_back(ToInstance(mesh, mesh.world, textures));
  for (const platform::FigurePose& figure : frame.figures) {
    std::vector<MeshInstance>& out = figure.overlay ? overlay : instances;
    const FigureSkeleton skeleton = AppendFigureMeshes(figure, out);
    if (!figure.held.empty()) {
      const glm::mat4 hand = figure.world * RightHandFrame(skeleton);
      for (const platform::RenderMesh& held : figure.held)
        out.push_back(ToInstance(held, hand * held.world, textures));
    }
    if (!figure.worn.empty()) {
      const glm::mat4 head = figure.world * HeadFrame(skeleton);
      for (const platform::RenderMesh& worn : figure.worn)
        out.push_back(ToInstance(worn, head * worn.world, textures));
    }
  }
}

// Submit replaces the scene's meshes in the shared pass, so this has to run after the scene's
// draws and after its counts are read. Clearing depth but not colour keeps the picture while
// letting the overlay cover everything in it. The depth test is switched on again because DrawUi
// turned it off.
void Renderer::Impl::DrawOverlay(const SceneView& view, const LightSettings& light) {
  if (overlay.empty()) return;
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  meshes.Submit(overlay, view, light);
  meshes.DrawOpaque(view, light, textures);
  meshes.DrawTransparent(view, light, textures);
  stats.drawCalls += meshes.DrawCalls();
}

// Joins neighbouring items of one kind into a single draw. Rect, rect, text, rect becomes three
// draws: rects from 0 count 2, texts from 0 count 1, rects from 2 count 1. The two running offsets
// are right only if the rects and texts were prepared in this same order.
void Renderer::Impl::DrawUi(const platform::RenderFrame& frame, const std::vector<UiItem>& order) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over 1 gives 0.5 + 1 × 0.5
  // = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  size_t rectsDone = 0, textsDone = 0;
  size_t i = 0;
  while (i < order.size()) {
    const bool isText = order[i].text;
    size_t run = 0;
    while (i + run < order.size() && order[i + run].text == isText) ++run;
    if (isText) {
      text.DrawUi(textsDone, run, frame.screen);
      textsDone += run;
    } else {
      ui.Draw(rectsDone, run, frame.screen);
      rectsDone += run;
    }
    stats.drawCalls += 1;
    i += run;
  }
  glDisable(GL_BLEND);
}

Renderer::Renderer(const RendererOptions& options) {
  // Set before Impl is built, so that its allocations already fall under the new thresholds.
  KeepFreedMemoryForTheNextFrame();
  impl_ = std::make_unique<Impl>(options);
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
Renderer::~Renderer() = default;

void Renderer::Render(const platform::RenderFrame& frame) {
  // Checked before anything is touched, so after the throw the previous picture and its counts are
  // still there.
  if (frame.screen.x <= 0 || frame.screen.y <= 0) throw std::invalid_argument("render: empty screen size");
  Impl& r = *impl_;
  r.stats = {};
  r.target.Ensure(frame.screen, r.samples);
  r.target.BindForDrawing();
  glClearColor(frame.sky.horizon.r, frame.sky.horizon.g, frame.sky.horizon.b, 1.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  // glClear obeys the stencil and depth write masks, so both are opened first; a mask left closed
  // by an earlier pass would leave old values in the buffer.
  glStencilMask(0xFF);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const SceneView view = SceneView::From(frame);
  const LightSettings light = LightSettings::From(frame);
  r.BuildInstances(frame);
  r.stats.meshInstances = static_cast<int>(r.instances.size());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Submit must come before the three mesh draws, which use what it uploads. Transparent meshes
  // wait until the opaque ones, the shadows and the sky are in the picture, since they blend with
  // what is already there.
  r.meshes.Submit(r.instances, view, light);
  r.meshes.DrawOpaque(view, light, r.textures);
  r.meshes.DrawShadows(view, light);
  r.sky.Draw(view, frame.sky, light.sunDirection, frame.sunColor);
  r.meshes.DrawTransparent(view, light, r.textures);
  // The extra one counts the sky.
  r.stats.drawCalls += r.meshes.DrawCalls() + 1;
  r.stats.meshTriangles = r.meshes.Triangles();
  r.effects.Draw(frame, view, light, r.textures);
  r.stats.drawCalls += r.effects.DrawCalls();

  const std::vector<UiItem> order = UiOrder(frame);
  std::vector<const platform::UiRect*> rects;
  std::vector<const platform::UiText*> texts;
  // Splits the order into one list per kind without changing the sequence within either, which is
  // what DrawUi's offsets count on. The pointers lead into the frame, which outlives this call.
  for (const UiItem& item : order) {
    if (item.text) {
      texts.push_back(&frame.uiTexts[item.index]);
    } else {
      rects.push_back(&frame.uiRects[item.index]);
    }
  }
  r.text.Prepare(frame.texts3d, texts, view);
  r.text.DrawWorld(view);
  r.ui.Prepare(rects);
  r.DrawUi(frame, order);
  r.stats.uiItems = static_cast<int>(order.size());
  glDisable(GL_BLEND);
  r.DrawOverlay(view, light);
  glEnable(GL_DEPTH_TEST);
  r.target.Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Goes through the ordinary Render, so afterwards the target holds the last demo picture, and a
// first real frame of the same size finds its buffers already made.
void Renderer::WarmUp(glm::ivec2 screen) {
  for (const float time : {0.0f, 0.4f, 0.8f}) {
    platform::RenderFrame frame = DemoFrame(time);
    frame.screen = screen;
    Render(frame);
  }
  Finish();
}

void Renderer::Present(Window& window) {
  Blit(window);
  window.SwapBuffers();
}

void Renderer::Blit(const Window& window) {
  const Impl& r = *impl_;
  const glm::ivec2 drawable = window.DrawableSize();
  const Letterbox box = window.DrawableLetterbox();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // The size is zero until something has been rendered; the window then just turns black.
  if (r.target.Size().x > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.target.ResolvedFramebuffer());
    const int x0 = static_cast<int>(box.offset.x);
    const int x1 = static_cast<int>(box.offset.x + box.size.x);
    // The letterbox is measured from the top while GL counts from the bottom. In a drawable 1000
    // high, a box at offset 50 and 800 tall covers y 150 to 950.
    const int y0 = drawable.y - static_cast<int>(box.offset.y + box.size.y);
    const int y1 = drawable.y - static_cast<int>(box.offset.y);
    glBlitFramebuffer(0, 0, r.target.Size().x, r.target.Size().y, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::ReadPixels() const {
  const glm::ivec2 size = impl_->target.Size();
  Image image(size.x, size.y);
  // Before the first Render there is nothing to read, and the empty image is returned as it is.
  if (size.x <= 0 || size.y <= 0) return image;
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->target.ResolvedFramebuffer());
  // Rows must lie packed for the flip below. With an alignment of 8, a picture 3 wide would have
  // its 12-byte rows padded to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL gives the rows from the bottom: turned over in place.
  const auto stride = static_cast<std::ptrdiff_t>(size.x) * 4;
  // With five rows, 0 swaps with 4 and 1 with 3, and the middle one stays.
  for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(image.rgba.begin() + top * stride, image.rgba.begin() + (top + 1) * stride,
                     image.rgba.begin() + bottom * stride);
  }
  // The picture is opaque; alpha left by blending is not part of it.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void Renderer::Finish() const {
  glFinish();
}

glm::ivec2 Renderer::ScreenSize() const {
  return impl_->target.Size();
}

// The reference leads to the live counters, which the next Render resets; copy them to compare
// frames.
const RenderStats& Renderer::Stats() const {
  return impl_->stats;
}

}  // namespace render
