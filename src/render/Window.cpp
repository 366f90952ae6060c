/*
 * Opens an SDL window with an OpenGL context and translates SDL events into listener calls in game
 * coordinates. PollEvents drains the queue and passes keys to HandleKey and mouse or touch events
 * to HandlePointer, which maps positions through the letterbox of the current window size. Mouse
 * and fingers share one held-pointer state, so a second press is ignored until the first is
 * lifted. SwapBuffers ends a frame and sleeps off what remains of it under the cap.
 */
#include "render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>
#include <string_view>

namespace render {
namespace {

std::runtime_error SdlError(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

// Owns what the constructor has acquired so far. The members start null, so a throw halfway
// through construction releases just the parts that exist.
struct Window::Context {
  SDL_GLContext gl = nullptr;
  SDL_Window* window = nullptr;
  ~Context() {
    // The GL context goes before the window it was created for, and both go before the video
    // subsystem shuts down.
    if (gl != nullptr) SDL_GL_DeleteContext(gl);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL shuts down entirely only when no other subsystem is still in use elsewhere in the
    // process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also closes SDL's D-Bus connection
  }
};

Window::Window(const WindowOptions& options) : gameSize_(options.gameSize), maxFps_(options.maxFps) {
  // Stops SDL from making touch events out of mouse input, which would report one click twice;
  // PollEvents filters the opposite direction.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("cannot start SDL video");
  // Created only after the subsystem has started, because its destructor makes the matching quit
  // call. From here on a throw cleans up through this member.
  context_ = std::make_unique<Context>();
  // With no display SDL falls back to drawing off the screen: fine for a hidden window (screenshots),
  // but a shown one would play where nobody sees it.
  if (options.visible && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")
    throw std::runtime_error("no display to show a window on");
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both. The default framebuffer is requested without depth or stencil bits.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // Both dimensions must be positive: {800, 0} falls back to the game size as a whole.
  const glm::ivec2 size =
      options.windowSize.x > 0 && options.windowSize.y > 0 ? options.windowSize : gameSize_;
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  context_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.x, size.y, flags);
  if (context_->window == nullptr) throw SdlError("cannot open the window");
  context_->gl = SDL_GL_CreateContext(context_->window);
  if (context_->gl == nullptr) throw SdlError("cannot create an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(context_->window, context_->gl);
  // epoxy reports the version of the current context as major * 10 + minor, so 3.3 is 33 and the
  // context must be made current first.
  if (epoxy_gl_version() < 33) throw std::runtime_error("OpenGL 3.3 is not available");
  // When vsync is off, or the driver refuses it, swaps do not wait for the display and only the
  // frame cap paces them.
  if (!options.vsync || SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_StopTextInput();  // SDL starts with text input on; the game turns it on for a focused field
  // Gives the first SwapBuffers a starting point to measure its frame from.
  lastSwap_ = SDL_GetPerformanceCounter();
}

Window::~Window() = default;

glm::ivec2 Window::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(context_->window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(context_->window, &w, &h);
  return {w, h};
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(context_->window, title.c_str());
}

// The area is updated before the check for an unchanged state, so a field that moves while text
// input is already on still takes the candidate window with it. Starting and stopping happen only
// on a real change.
void Window::SetTextInput(bool on, glm::vec2 areaMin, glm::vec2 areaMax) {
  if (on) {
    const Letterbox box = PointerLetterbox();
    // SDL expects window units, while the caller gives game pixels.
    const glm::vec2 low = box.ToWindow(areaMin), high = box.ToWindow(areaMax);
    SDL_Rect area{static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
                  static_cast<int>(high.y - low.y)};
    SDL_SetTextInputRect(&area);
  }
  if (on == textInput_) return;
  textInput_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void Window::HandleKey(const void* raw, InputListener& listener) {
  const SDL_KeyboardEvent& key = static_cast<const SDL_Event*>(raw)->key;
  const SDL_Keycode sym = key.keysym.sym;
  // Escape and the Back key are consumed here even while a field is edited. A held key counts as
  // one press, since its repeats are swallowed.
  if (sym == SDLK_ESCAPE || key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
    if (key.repeat == 0) listener.OnBack();
    return;
  }
  if (!textInput_) return;
  // Backspace acts on key repeats, so holding it keeps deleting; Enter submits once per press.
  if (sym == SDLK_BACKSPACE) listener.OnBackspace();
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && key.repeat == 0) listener.OnSubmit();
}

// A press must start inside the game area, but its moves and release are clamped to that area
// instead of dropped, so a drag that leaves the picture still ends with a release.
void Window::HandlePointer(const void* raw, InputListener& listener) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  const Letterbox box = PointerLetterbox();
  const glm::vec2 window = WindowSize();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      const glm::vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // The held check also covers fingers: a click during a touch starts no second press.
      if (event.button.button != SDL_BUTTON_LEFT || pointerHeld_ || !box.Contains(at)) return;
      pointerHeld_ = true;
      lastPointer_ = box.ToGame(at);
      listener.OnPointerDown(lastPointer_);
      return;
    }
    case SDL_MOUSEMOTION: {
      const glm::vec2 at =
          box.ToGameClamped({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      // Moves are reported without a press too, but only a held pointer updates the position used
      // when focus is lost.
      if (pointerHeld_) lastPointer_ = at;
      listener.OnPointerMove(at);
      return;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !pointerHeld_) return;
      pointerHeld_ = false;
      listener.OnPointerUp(
          box.ToGameClamped({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400.
      const glm::vec2 at(event.tfinger.x * window.x, event.tfinger.y * window.y);
      if (event.type == SDL_FINGERDOWN) {
        if (pointerHeld_ || !box.Contains(at)) return;
        pointerHeld_ = true;
        // Later events count only for this finger, so other fingers cannot move or end the press.
        // A mouse press leaves the id at -1.
        finger_ = event.tfinger.fingerId;
        lastPointer_ = box.ToGame(at);
        listener.OnPointerDown(lastPointer_);
      } else if (pointerHeld_ && event.tfinger.fingerId == finger_) {
        if (event.type == SDL_FINGERMOTION) {
          lastPointer_ = box.ToGameClamped(at);
          listener.OnPointerMove(lastPointer_);
        } else {
          pointerHeld_ = false;
          finger_ = -1;
          listener.OnPointerUp(box.ToGameClamped(at));
        }
      }
      return;
    }
    default:
      return;
  }
}

bool Window::PollEvents(InputListener& listener) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        // The flag is never reset, and the loop still delivers the events queued behind the quit.
        quitRequested_ = true;
        listener.OnQuit();
        break;
      case SDL_KEYDOWN:
        HandleKey(&event, listener);
        break;
      case SDL_TEXTINPUT:
        // Text and compositions that arrive while no field is edited are dropped.
        if (textInput_) listener.OnTextInput(event.text.text);
        break;
      case SDL_TEXTEDITING:
        if (textInput_) listener.OnTextComposition(event.edit.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches; they are skipped because the finger events
        // already report the same press.
        if (event.button.which != SDL_TOUCH_MOUSEID) HandlePointer(&event, listener);
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) HandlePointer(&event, listener);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        HandlePointer(&event, listener);
        break;
      case SDL_WINDOWEVENT:
        // The release of a press held while the window loses the focus may never come: lift it here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerHeld_) {
          // A focus event carries no position, so the release is reported at the last known one.
          // Clearing the held state also makes a late real release do nothing.
          pointerHeld_ = false;
          finger_ = -1;
          listener.OnPointerUp(lastPointer_);
        }
        break;
      default:
        break;
    }
  }
  return !quitRequested_;
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(context_->window);
  if (maxFps_ > 0) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frame = 1.0 / static_cast<double>(maxFps_);
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastSwap_) / frequency;
    // At a cap of 60 a frame lasts about 16.67 ms; after 10 ms of work the remaining 6.67 is cut
    // to a 6 ms delay. A frame that is already late does not wait.
    if (elapsed < frame) SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000.0));
  }
  // Taken after the delay, so the next measurement covers only the next frame.
  lastSwap_ = SDL_GetPerformanceCounter();
}

}  // namespace render
