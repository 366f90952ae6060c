#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/render/RenderFrame.hpp"

namespace game {
class RecordingPublisher;
}

namespace app {

// What the ad stand-in shows in the window while an ad "plays", so that a player sees what a real
// ad would do: a panel over the whole game naming the placement, counting down and then saying
// whether the video was watched (which grants its reward) or closed early (which grants nothing).
// The close button and the back key close it early; an interstitial only counts down. While it is
// shown the game waits, as a game under a full-screen ad does. Rewarded videos are answered through
// the stand-in, which holds them until then.
class AdPanel {
 public:
  static constexpr double kVideoSeconds = 3.0;
  static constexpr double kInterstitialSeconds = 2.0;
  static constexpr double kVerdictSeconds = 0.8;  // "watched" / "closed" stays this long

  // Listens to the engine's trace for the ads the game opens (banners stay in their strip).
  AdPanel(platform::Engine& engine, game::RecordingPublisher& publisher);
  AdPanel(const AdPanel&) = delete;
  AdPanel& operator=(const AdPanel&) = delete;

  // Whether the panel covers the game now (an ad opened during the last frame shows at once).
  bool Shown();
  // Real time passes while it is shown: the countdown, then the verdict; at the verdict's end the
  // video is answered and the next opened ad, if any, shows.
  void Advance(double seconds);
  // A press while shown: on the close button it closes the ad; any press is the panel's.
  void Press(glm::vec2 pixels);
  // The back key closes a playing ad.
  void Back();
  // Where nobody can see the panel (no window could be opened): every ad counts as watched at once.
  void AnswerAll();
  // Puts the panel over the frame's UI.
  void Draw(platform::RenderFrame& frame) const;

  // The close button on a screen of `screen` pixels (y down).
  static platform::UiRect CloseButton(glm::vec2 screen);

 private:
  struct Showing {
    std::string placement;
    bool rewarded = false;
    double total = 0, left = 0;
    std::optional<bool> watched;  // set once it has ended
    double verdictLeft = kVerdictSeconds;
  };

  void ShowNext();
  void Close();
  void End(bool watched);
  std::string Text(std::string_view term) const;

  platform::Engine& engine_;
  game::RecordingPublisher& publisher_;
  // Heard in the trace, not shown yet; shared with the listener, which the trace keeps for its life.
  std::shared_ptr<std::deque<std::string>> opened_ = std::make_shared<std::deque<std::string>>();
  std::optional<Showing> showing_;
};

}  // namespace app
