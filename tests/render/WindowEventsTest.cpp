// The window's event path, fed through SDL's own queue: letterbox mapping, the held pointer, touch,
// the back key and closing.

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <sstream>
#include <string>
#include <vector>

#include "RenderFixture.hpp"

namespace render_test {
namespace {

// Keeps the calls as text in the order they came, such as "down 100,50", so one comparison covers
// kinds, positions and order, and also shows calls that should not have come.
class RecordingListener : public render::InputListener {
 public:
  void OnPointerDown(glm::vec2 p) override { Record("down", p); }
  void OnPointerMove(glm::vec2 p) override { Record("move", p); }
  void OnPointerUp(glm::vec2 p) override { Record("up", p); }
  void OnBack() override { events.push_back("back"); }
  void OnQuit() override { events.push_back("quit"); }
  std::vector<std::string> events;

 private:
  // A float with a whole value prints without decimals, so the expected strings can be written as
  // integers.
  void Record(const char* what, glm::vec2 p) {
    std::ostringstream text;
    text << what << " " << p.x << "," << p.y;
    events.push_back(text.str());
  }
};

// Positions are in window pixels, bars included. SDL copies the event into its queue, so a local
// is enough; fields not set here stay zero.
void PushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.which = 0;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PushMouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = 0;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

// Unlike the mouse, a finger's position is a fraction of the window from 0 to 1.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

// A window twice as wide as the game: bars of 270 on both sides.
class WindowEventsTest : public RenderFixture {
 protected:
  // The size has to be set before the base SetUp, which creates the window from it. A skip in
  // there returns only from the base, so it is checked here before window_ is used.
  void SetUp() override {
    windowSize_ = {1080, 960};
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    // Creating the window causes events of its own. They are first pumped into the queue and then
    // thrown away, so that the tests see just what they push.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(window_->WindowSize(), glm::ivec2(1080, 960));
  }
};

TEST_F(WindowEventsTest, MousePositionsArriveInGamePixelsAndPressesOnTheBarsAreIgnored) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);  // on the left bar
  PushMouseButton(SDL_MOUSEBUTTONUP, 100, 50);
  // The height matches the game's, so the scale is 1 and only the left bar is taken off: 370 - 270
  // = 100.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 370, 50);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 380, 50, SDL_BUTTON_RIGHT);
  // A held pointer is still followed over the bar, but kept to the game's edge: 1000 - 270 = 730
  // becomes 540.
  PushMouseMotion(1000, 10);  // dragged out over the right bar
  PushMouseButton(SDL_MOUSEBUTTONUP, 370, 900);
  PushMouseButton(SDL_MOUSEBUTTONUP, 370, 900);  // a second release without a press
  RecordingListener listener;
  EXPECT_TRUE(window_->PollEvents(listener));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"down 100,50", "move 540,10", "up 100,900"}));
}

TEST_F(WindowEventsTest, TheFirstFingerIsThePointerAndOtherFingersAreIgnored) {
  // Half of 1080 less the bar of 270 is 270, and half of 960 is 480.
  PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 8, 0.6f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 8, 0.6f, 0.6f);
  // A quarter of 1080 is 270, exactly the left edge of the game, so x becomes 0; y is 240.
  PushFinger(SDL_FINGERMOTION, 7, 0.25f, 0.25f);
  // The second finger lifting must not end the press, which belongs to finger 7 until that one
  // lifts.
  PushFinger(SDL_FINGERUP, 8, 0.6f, 0.6f);
  PushFinger(SDL_FINGERUP, 7, 0.25f, 0.25f);
  RecordingListener listener;
  window_->PollEvents(listener);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"down 270,480", "move 0,240", "up 0,240"}));
}

// Focus lost in the middle of a drag (another window came up): the press ends where the pointer last
// was, and its late release, should it come, is ignored.
TEST_F(WindowEventsTest, LosingTheFocusLiftsAHeldPointer) {
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focusLost);  // with nothing held: nothing happens
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 370, 50);
  PushMouseMotion(470, 60);
  // The pointer is lifted at its last position, 470 - 270 = 200 and 60, since a focus event
  // carries none itself. The release that follows finds nothing held.
  SDL_PushEvent(&focusLost);
  PushMouseButton(SDL_MOUSEBUTTONUP, 470, 60);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 400, 70);  // the next press works as ever
  RecordingListener listener;
  window_->PollEvents(listener);
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"down 100,50", "move 200,60", "up 200,60", "down 130,70"}));
}

TEST_F(WindowEventsTest, EscapeIsTheBackKeyAndClosingEndsTheLoop) {
  // A key without a meaning here reaches the listener as nothing at all.
  PushKey(SDLK_a);
  PushKey(SDLK_ESCAPE);
  RecordingListener listener;
  EXPECT_TRUE(window_->PollEvents(listener));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"back"}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Closing is reported in three ways: the return value, QuitRequested and the listener. The
  // listener still holds "back" from the first poll, so only its last entry is looked at.
  EXPECT_FALSE(window_->PollEvents(listener));
  EXPECT_TRUE(window_->QuitRequested());
  EXPECT_EQ(listener.events.back(), "quit");
}

TEST_F(WindowEventsTest, BlitShowsTheGameScreenBetweenBlackBars) {
  platform::RenderFrame frame;
  platform::UiRect red;
  red.min = {0, 0};
  // The rectangle fills the whole game screen, so what is not red in the window is bar.
  red.max = {540, 960};
  red.color = {1, 0, 0, 1};
  frame.uiRects.push_back(red);
  renderer_->Render(frame);
  renderer_->Blit(*window_);
  // Framebuffer 0 is the window itself. Its back buffer is read before any swap, after which its
  // contents would be undefined.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  unsigned char bar[4] = {}, game[4] = {};
  // x 100 lies in the left bar, which ends at 270, and x 540 in the middle of the window. OpenGL
  // counts rows from the bottom, which makes no difference at half the height.
  glReadPixels(100, 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  glReadPixels(540, 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, game);
  EXPECT_LT(bar[0], 5);
  EXPECT_GT(game[0], 250);
  EXPECT_LT(game[1], 5);
}

}  // namespace
}  // namespace render_test
