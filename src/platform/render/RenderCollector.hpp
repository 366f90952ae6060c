#pragma once

#include <unordered_map>

#include <glm/mat4x4.hpp>

#include "platform/render/RenderFrame.hpp"

namespace platform {

class Object;

// Where render components put what they draw while the extractor walks the scene. Meshes under a
// figure's hand are drawn in that figure's hand (the first one; any more stay where they are).
class RenderCollector {
 public:
  RenderCollector(RenderFrame& frame, double scaledTime) : frame_(frame), now_(scaledTime) {}

  RenderFrame& Frame() { return frame_; }
  // Scaled seconds since the start, the clock that trail points and particles age by.
  double Now() const { return now_; }

  void AddMesh(const RenderMesh& mesh);
  // A figure whose right hand is `hand` (may be null): meshes found under it are held.
  void AddFigure(FigurePose pose, const Object* hand);

  // The walk calls these around each object's subtree.
  struct HandScope {
    int figure = -1;
    glm::mat4 worldToHand{1.0f};
  };
  HandScope Enter(const Object& object);
  void Leave(const HandScope& previous) { hand_ = previous; }

 private:
  RenderFrame& frame_;
  double now_;
  std::unordered_map<const Object*, int> hands_;
  HandScope hand_;
};

}  // namespace platform
