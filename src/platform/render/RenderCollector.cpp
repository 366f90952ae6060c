/*
 * Sends each mesh to the frame's own list or to the figure whose hand or head subtree is being
 * walked. Figures must be added before the walk reaches their anchors, because Enter finds them by
 * object address and leaves in hand_ what AddMesh then reads.
 */
#include "platform/render/RenderCollector.hpp"

#include "platform/scene/Object.hpp"

namespace platform {

void RenderCollector::AddMesh(const RenderMesh& mesh) {
  if (hand_.figure < 0) {
    frame_.meshes.push_back(mesh);
    return;
  }
  FigurePose& figure = frame_.figures[static_cast<size_t>(hand_.figure)];
  RenderMesh& carried = (hand_.worn ? figure.worn : figure.held).emplace_back(mesh);
  // With an unrotated, unscaled hand at x = 3, a mesh at world x = 5 is stored at x = 2.
  carried.world = hand_.worldToHand * mesh.world;
}

void RenderCollector::AddFigure(FigurePose pose, const Object* hand, const Object* head) {
  frame_.figures.push_back(std::move(pose));
  // An index stays valid when the figures list grows and moves its elements.
  const int index = static_cast<int>(frame_.figures.size()) - 1;
  if (hand) hands_[hand] = index;
  if (head) heads_[head] = index;
}

RenderCollector::HandScope RenderCollector::Enter(const Object& object) {
  HandScope previous = hand_;
  // Heads come second, so an object that is both a hand and a head counts as a head. An anchor
  // nested in another replaces it until Leave.
  for (const auto* anchors : {&hands_, &heads_}) {
    auto found = anchors->find(&object);
    if (found == anchors->end()) continue;
    hand_.figure = found->second;
    hand_.worn = anchors == &heads_;
    hand_.worldToHand = object.GetTransform().WorldToLocal();
  }
  return previous;
}

}  // namespace platform
