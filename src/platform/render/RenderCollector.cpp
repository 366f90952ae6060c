#include "platform/render/RenderCollector.hpp"

#include "platform/scene/Object.hpp"

namespace platform {

void RenderCollector::AddMesh(const RenderMesh& mesh) {
  if (hand_.figure >= 0) {
    auto& held = frame_.figures[static_cast<size_t>(hand_.figure)].held;
    if (!held) {
      held = mesh;
      held->world = hand_.worldToHand * mesh.world;
      return;
    }
  }
  frame_.meshes.push_back(mesh);
}

void RenderCollector::AddFigure(FigurePose pose, const Object* hand) {
  frame_.figures.push_back(std::move(pose));
  if (hand) hands_[hand] = static_cast<int>(frame_.figures.size()) - 1;
}

RenderCollector::HandScope RenderCollector::Enter(const Object& object) {
  HandScope previous = hand_;
  auto found = hands_.find(&object);
  if (found != hands_.end()) {
    hand_.figure = found->second;
    hand_.worldToHand = object.GetTransform().WorldToLocal();
  }
  return previous;
}

}  // namespace platform
