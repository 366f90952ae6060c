#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "app/Script.hpp"
#include "platform/engine/Engine.hpp"

namespace app {

// Writes a session as a script that --script replays: first its options (seed, screen, designer
// fields, remote values, ad stand-in), then every input of the game scene at the frame it reached
// the game, then `quit` at the frame the session ended.
//
// It listens where every input meets the game: the pointer and the back key as they are fed to the
// engine's input (from the window, a script or the bot alike), the text of each edit of an input
// field as it ends (as one `type`), each script's click of a button by name, and each answer to a rewarded
// video that waited for one (as a `reward`). A frame is 1/60 s of the script's clock, so the recorded session
// must run fixed 1/60 s frames. Input fed while the loading scene plays is not the game's, and is left out.
//
// The drivers call BeforeFrame and AfterFrame around each frame of the game scene, and Finish once.
class SessionRecorder {
 public:
  // `answerHeld` (may be empty) answers, before a frame, the rewarded videos that nobody else will
  // (no script and no player at an ad panel): they wait for the frame's start so that the replay,
  // whose script answers them there, meets them at the same moment.
  SessionRecorder(platform::Engine& engine, std::ostream& out, const std::vector<ScriptOption>& options,
                  std::function<void()> answerHeld = {});
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void BeforeFrame();
  // Writes the frame's lines (a session cut short keeps what it recorded so far).
  void AfterFrame();
  // A script's `button`: a click that no pointer made (whether or not a button took it).
  void ButtonCommand(const std::string& handler);
  // Writes `quit` at the next frame, so the replay runs exactly as many frames.
  void Finish();

  // Inputs that a script could not hold exactly (a position off the screen, a typed text with a
  // line break or leading blanks): each is written as near as a script can, and counted here.
  int Inexact() const;

 private:
  struct Book;
  platform::Engine& engine_;
  std::shared_ptr<Book> book_;  // shared with the listeners, which outlive nothing but may outlive this
  std::function<void()> answerHeld_;
};

}  // namespace app
