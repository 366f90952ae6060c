/*
 * Scripts pointer and back-key events into an Input and compares what a game would read on the
 * frames that follow. The main test is a table: a Sequence lists the events fed before a frame and
 * the Seen state expected on it, and the loop feeds, calls BeginFrame and then reads. Fed events
 * wait until BeginFrame takes them in, and a frame shows at most one press, so later events may
 * stay queued for the next frame.
 */
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

// One event fed between frames: D(own) and M(ove) at a position, U(p).
struct Feed {
  // FeedAll acts on 'D', 'M' and 'U' and skips other letters without an error, so a mistyped one
  // would feed nothing.
  char op;
  glm::vec2 at{0.0f};
};
Feed D(float x, float y) {
  return {'D', {x, y}};
}
Feed M(float x, float y) {
  return {'M', {x, y}};
}
// A constant rather than a function because a release carries no position: it is seen at the last
// known one, such as (5, 2) after D(1, 2) and M(5, 2).
const Feed U{'U'};

// What the game must read on one frame.
struct Seen {
  // Down and up hold for one frame. A tap within a single frame reads true, false, true: held is
  // the state at the end of the frame, when the pointer is up again.
  bool down, held, up;
  glm::vec2 position;
};

// The length of `frames` sets how many frames are run, so a feed entry beyond it would not be fed.
struct Sequence {
  std::string name;
  std::vector<std::vector<Feed>>
      fedBeforeFrame;  // entry i is fed before frame i; frames past the end get none
  std::vector<Seen> frames;
};

void FeedAll(Input& input, const std::vector<Feed>& feeds) {
  for (const Feed& f : feeds) {
    if (f.op == 'D') input.FeedPointerDown(f.at);
    if (f.op == 'M') input.FeedPointerMove(f.at);
    if (f.op == 'U') input.FeedPointerUp();
  }
}

TEST(InputTest, EveryPressAndReleaseIsSeenInOrder) {
  // A press that would share a frame with an earlier one waits. For D(1, 1), U, D(2, 2), frame 0
  // shows the tap at (1, 1), frame 1 the new press at (2, 2) and frame 2 only the hold. When the
  // pointer was already held, U and D(3, 3) split as well: up on one frame, still at (1, 1), and
  // down on the next.
  const std::vector<Sequence> cases = {
      {"nothing fed", {}, {{false, false, false, {0, 0}}, {false, false, false, {0, 0}}}},
      {"press and release within one frame: down and up on that frame",
       {{D(10, 20), U}},
       {{true, false, true, {10, 20}}, {false, false, false, {10, 20}}}},
      {"press, hold, drag, release over frames",
       {{D(1, 2)}, {}, {M(5, 2)}, {U}},
       {{true, true, false, {1, 2}},
        {false, true, false, {1, 2}},
        {false, true, false, {5, 2}},
        {false, false, true, {5, 2}},
        {false, false, false, {5, 2}}}},
      {"down, move, up within one frame: all on that frame",
       {{D(1, 1), M(5, 5), U}},
       {{true, false, true, {5, 5}}, {false, false, false, {5, 5}}}},
      {"a move after a press that waits waits too",
       {{D(1, 1), U, D(2, 2), M(9, 9)}},
       {{true, false, true, {1, 1}}, {true, true, false, {9, 9}}, {false, true, false, {9, 9}}}},
      {"release and press again within one frame while held",
       {{D(1, 1)}, {U, D(3, 3)}},
       {{true, true, false, {1, 1}},
        {false, false, true, {1, 1}},
        {true, true, false, {3, 3}},
        {false, true, false, {3, 3}}}},
      {"press, release, press within one frame: a tap, then the second press",
       {{D(1, 1), U, D(2, 2)}},
       {{true, false, true, {1, 1}}, {true, true, false, {2, 2}}, {false, true, false, {2, 2}}}},
      {"two taps fed within one frame: a tap a frame",
       {{D(1, 1), U, D(2, 2), U}},
       {{true, false, true, {1, 1}}, {true, false, true, {2, 2}}, {false, false, false, {2, 2}}}},
      {"a release with nothing down is ignored",
       {{U}, {D(4, 4)}},
       {{false, false, false, {0, 0}}, {true, true, false, {4, 4}}}},
      {"a second down while down only moves the pointer",
       {{D(1, 1)}, {D(2, 2)}, {U}},
       {{true, true, false, {1, 1}}, {false, true, false, {2, 2}}, {false, false, true, {2, 2}}}},
      {"moving without a press only tracks the position",
       {{M(7, 8)}, {D(1, 1)}},
       {{false, false, false, {7, 8}}, {true, true, false, {1, 1}}}},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Input for a case, so no held press, queued event or position carries over from the one
    // before.
    Input input;
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
      // Frames without an entry still run, which is how queued events and the end of down and up
      // come into view.
      if (frame < c.fedBeforeFrame.size()) FeedAll(input, c.fedBeforeFrame[frame]);
      input.BeginFrame();
      const Seen& want = c.frames[frame];
      SCOPED_TRACE("frame " + std::to_string(frame));
      EXPECT_EQ(input.PointerDown(), want.down);
      EXPECT_EQ(input.PointerHeld(), want.held);
      EXPECT_EQ(input.PointerUp(), want.up);
      EXPECT_EQ(input.PointerPosition(), want.position);
      EXPECT_FALSE(input.BackKey());
    }
  }
}

TEST(InputTest, FeedingDuringAFrameChangesNothingUntilTheNextFrame) {
  Input input;
  EXPECT_FALSE(input.PointerDown());  // before the first frame
  input.BeginFrame();
  // Fed after BeginFrame, so the reads below must still give the state taken at the start of the
  // frame, the position included.
  input.FeedPointerDown({3, 4});
  input.FeedBackKey();
  EXPECT_FALSE(input.PointerDown());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(input.BackKey());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(0, 0));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.BackKey());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(3, 4));
}

TEST(InputTest, EachBackKeyPressIsSeenOnAFrameOfItsOwn) {
  Input input;
  input.FeedBackKey();
  input.FeedBackKey();
  input.FeedPointerDown({1, 1});
  std::vector<bool> back;
  // Two presses need two frames; the third frame shows that the key does not stay set.
  for (int frame = 0; frame < 3; ++frame) {
    input.BeginFrame();
    back.push_back(input.BackKey());
  }
  EXPECT_EQ(back, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(input.PointerHeld());  // the back key does not hold up the pointer
}

TEST(InputTest, ScreenSize) {
  Input input;
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(540, 960));
  input.SetScreenSize({1080, 1920});
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(1080, 1920));
  // One side that is zero or negative is enough to be refused, and the last check shows that a
  // refused call leaves the earlier size in place.
  EXPECT_THROW(input.SetScreenSize({0, 960}), std::invalid_argument);
  EXPECT_THROW(input.SetScreenSize({540, -1}), std::invalid_argument);
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(1080, 1920));
}

}  // namespace
}  // namespace platform
