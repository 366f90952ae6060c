#pragma once

// The desktop window: SDL2 with an OpenGL 3.3 core context. It shows the game screen letterboxed
// in whatever size the window has, paces frames (vsync and a frame-rate cap) and turns SDL's
// events into InputListener calls.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "render/InputListener.hpp"
#include "render/Letterbox.hpp"

namespace render {

struct WindowOptions {
  std::string title = "throwline";
  glm::ivec2 gameSize{540, 960};  // the game screen in pixels
  glm::ivec2 windowSize{0, 0};    // 0: as large as the game screen
  bool vsync = true;
  int maxFps = 60;  // 0: no cap
  bool visible = true;
};

class Window {
 public:
  // Throws std::runtime_error when there is no display or no OpenGL 3.3 context can be made.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every waiting event. Returns false once the window has been asked to close.
  bool PollEvents(InputListener& listener);
  bool QuitRequested() const { return quitRequested_; }

  glm::ivec2 GameSize() const { return gameSize_; }
  glm::ivec2 WindowSize() const;    // in window units (those of pointer events)
  glm::ivec2 DrawableSize() const;  // in framebuffer pixels (more than the window on high-DPI screens)
  Letterbox PointerLetterbox() const { return Letterbox::Fit(gameSize_, WindowSize()); }
  Letterbox DrawableLetterbox() const { return Letterbox::Fit(gameSize_, DrawableSize()); }

  // Shows the back buffer, then waits out the rest of the frame when a cap is set.
  void SwapBuffers();
  void SetTitle(const std::string& title);
  // Turns the keyboard's text input (and the input method) on or off; `area` is the edited field in
  // game pixels (min, max), where the input method places its candidate window.
  void SetTextInput(bool on, glm::vec2 areaMin = {}, glm::vec2 areaMax = {});
  bool TextInputOn() const { return textInput_; }

 private:
  struct Context;
  void HandlePointer(const void* event, InputListener& listener);
  void HandleKey(const void* event, InputListener& listener);

  std::unique_ptr<Context> context_;  // the SDL window and its GL context
  glm::ivec2 gameSize_;
  int maxFps_;
  std::uint64_t lastSwap_ = 0;
  bool quitRequested_ = false;
  bool textInput_ = false;
  bool pointerHeld_ = false;
  std::int64_t finger_ = -1;
  glm::vec2 lastPointer_{0.0f};  // game pixels, where the held pointer last was
};

}  // namespace render
