#pragma once

#include <string>

#include "platform/render/RenderFrame.hpp"

namespace app {

// A notice across the top of the window, over everything, for a few seconds: what the player must
// know but cannot act on in the game (that progress is not being saved).
class NoticeBanner {
 public:
  static constexpr double kShownSeconds = 10.0;

  // Shows `title` in large type and `detail` below it from `now` (real seconds) on.
  void Show(std::string title, std::string detail, double now);
  // Puts the banner over the frame while it is shown.
  void Draw(platform::RenderFrame& frame, double now) const;
  bool ShownAt(double now) const { return !title_.empty() && now < until_; }

 private:
  std::string title_, detail_;
  double until_ = 0;
};

}  // namespace app
