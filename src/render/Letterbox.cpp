/*
 * Fit works out one scale and offset for a window; the other methods use them to convert points
 * either way or to tell the screen from the bars.
 */
#include "render/Letterbox.hpp"

#include <algorithm>

#include <glm/common.hpp>

namespace render {

Letterbox Letterbox::Fit(glm::ivec2 gameSize, glm::ivec2 windowSize) {
  Letterbox box;
  box.game = glm::vec2(gameSize);
  if (gameSize.x <= 0 || gameSize.y <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return box;
  const glm::vec2 window(windowSize);
  // The smaller ratio lets both sides fit: a 100 x 50 game in a 400 x 400 window gets scale 4,
  // size 400 x 200 and offset (0, 100).
  const float scale = std::min(window.x / box.game.x, window.y / box.game.y);
  box.size = box.game * scale;
  box.offset = (window - box.size) * 0.5f;
  return box;
}

glm::vec2 Letterbox::ToGame(glm::vec2 windowPoint) const {
  // Fit leaves size at zero for an empty window, which cannot be divided by.
  if (size.x <= 0.0f || size.y <= 0.0f) return {0.0f, 0.0f};
  return (windowPoint - offset) / size * game;
}

glm::vec2 Letterbox::ToGameClamped(glm::vec2 windowPoint) const {
  return glm::clamp(ToGame(windowPoint), glm::vec2(0.0f), game);
}

glm::vec2 Letterbox::ToWindow(glm::vec2 gamePoint) const {
  if (game.x <= 0.0f || game.y <= 0.0f) return offset;
  return offset + gamePoint / game * size;
}

bool Letterbox::Contains(glm::vec2 windowPoint) const {
  return windowPoint.x >= offset.x && windowPoint.y >= offset.y && windowPoint.x < offset.x + size.x &&
         windowPoint.y < offset.y + size.y;
}

}  // namespace render
