#pragma once

#include <unordered_map>

#include <glm/mat4x4.hpp>

#include "platform/render/RenderFrame.hpp"

namespace platform {

class Object;

// Where render components put what they draw while the extractor walks the scene. Meshes under a
// figure's hand are drawn in that figure's hand (all of them, so a disc of several parts moves as one);
// meshes under a figure's head anchor are worn on its head (hair, a band, a bun).
class RenderCollector {
 public:
  RenderCollector(RenderFrame& frame, double scaledTime) : frame_(frame), now_(scaledTime) {}

  RenderFrame& Frame() { return frame_; }
  // Scaled seconds since the start, the clock that trail points and particles age by.
  double Now() const { return now_; }

  void AddMesh(const RenderMesh& mesh);
  // A figure whose right hand is `hand` and whose head anchor is `head` (either may be null): meshes
  // found under the hand are held, meshes under the head are worn.
  void AddFigure(FigurePose pose, const Object* hand, const Object* head = nullptr);

  // The walk calls these around each object's subtree.
  struct HandScope {
    int figure = -1;
    bool worn = false;  // the head anchor's subtree, not the hand's
    glm::mat4 worldToHand{1.0f};
  };
  HandScope Enter(const Object& object);
  void Leave(const HandScope& previous) { hand_ = previous; }

 private:
  RenderFrame& frame_;
  double now_;
  std::unordered_map<const Object*, int> hands_;
  std::unordered_map<const Object*, int> heads_;
  HandScope hand_;
};

}  // namespace platform
