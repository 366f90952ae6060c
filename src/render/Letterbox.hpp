#pragma once

#include <glm/vec2.hpp>

namespace render {

// Where the game screen sits in a window of another shape: scaled to fit, kept in proportion,
// centred, with bars on the two sides or above and below.
struct Letterbox {
  glm::vec2 offset{0.0f};  // top-left corner of the game screen in window units
  glm::vec2 size{0.0f};    // its size in window units
  glm::vec2 game{0.0f};    // the game screen in game pixels

  static Letterbox Fit(glm::ivec2 gameSize, glm::ivec2 windowSize);

  // A window point in game-screen pixels (may lie outside the screen when it is on a bar).
  glm::vec2 ToGame(glm::vec2 windowPoint) const;
  glm::vec2 ToGameClamped(glm::vec2 windowPoint) const;
  // A game-screen point in window units.
  glm::vec2 ToWindow(glm::vec2 gamePoint) const;
  bool Contains(glm::vec2 windowPoint) const;
};

}  // namespace render
