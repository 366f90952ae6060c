#pragma once

// Draws a platform::RenderFrame: sky, lit meshes and stick figures with their shadows, lines,
// trails, particles, world text, then the UI over everything. The picture is made off screen at the
// frame's screen size; Present shows it letterboxed in a window and ReadPixels returns it.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.hpp"
#include "render/Image.hpp"

namespace render {

class Window;

struct RendererOptions {
  int msaaSamples = -1;  // -1: 4 on graphics hardware, none on a software rasteriser; 0 or 1: none
  std::vector<std::string> fontPaths;  // empty: the default fonts
};

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;  // primitives drawn, figure parts included
  int uiItems = 0;
  long meshTriangles = 0;  // of the meshes and figures, shadows included
};

class Renderer {
 public:
  // Needs the window's OpenGL context to be current. Throws std::runtime_error if a shader fails.
  explicit Renderer(const RendererOptions& options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render(const platform::RenderFrame& frame);
  // Draws a few frames holding every kind of thing the renderer draws, at the given screen size, and
  // waits for them. A software rasteriser compiles its code for each new combination of state the
  // first time it meets it; warmed up, the game's first aim line or end screen does not stall a frame.
  void WarmUp(glm::ivec2 screen);
  // Shows the last rendered picture in the window (letterboxed) and swaps its buffers.
  void Present(Window& window);
  // Only draws the picture letterboxed into the window's back buffer (Present without the swap).
  void Blit(const Window& window);
  // The last rendered picture, rows from the top.
  Image ReadPixels() const;
  // Waits until the GPU has finished everything issued so far.
  void Finish() const;

  glm::ivec2 ScreenSize() const;
  const RenderStats& Stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
