/*
 * Keeps one notice with its end time and adds it to a frame as a strip with two texts.
 */
#include "app/window/NoticeBanner.hpp"

#include <algorithm>

namespace app {

namespace {

constexpr int kSortKey = (1 << 20) + 1;  // above the ad panel too

}  // namespace

void NoticeBanner::Show(std::string title, std::string detail, double now) {
  title_ = std::move(title);
  detail_ = std::move(detail);
  // A new notice replaces the old one and starts the full time again.
  until_ = now + kShownSeconds;
}

void NoticeBanner::Draw(platform::RenderFrame& frame, double now) const {
  if (!ShownAt(now)) return;
  const glm::vec2 screen(frame.screen);
  // Sizes follow the width of a 9:16 area that fits the screen: 1080 for 1080x1920, but 607.5 for
  // 1920x1080.
  const float em = std::min(screen.x, screen.y * 0.5625f);
  platform::UiRect strip;
  strip.min = {0.0f, 0.0f};
  strip.max = {screen.x, em * 0.3f};
  strip.color = {0.55f, 0.1f, 0.1f, 0.92f};
  strip.sortKey = kSortKey;
  frame.uiRects.push_back(strip);
  platform::UiText title;
  title.text = title_;
  title.min = {em * 0.04f, em * 0.02f};
  title.max = {screen.x - em * 0.04f, em * 0.12f};
  title.fontSize = em * 0.055f;
  title.bold = true;
  title.sortKey = kSortKey;
  frame.uiTexts.push_back(title);
  // The copy takes over the title's side margins and sort key.
  platform::UiText detail = title;
  detail.text = detail_;
  detail.min.y = em * 0.12f;
  detail.max.y = em * 0.29f;
  detail.fontSize = em * 0.032f;
  detail.bold = false;
  frame.uiTexts.push_back(detail);
}

}  // namespace app
