#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// Stand-in for the aim line: it builds no curve yet, so its point list stays empty.
class LineManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LineManager";
  static void Describe(platform::FieldBuilder<LineManager>& f) {
    f.Field("vertexCount", &LineManager::vertexCount);
  }

  void StartAiming() { notice_.Say(); }
  void StopAiming() {
    notice_.Say();
    pointList.clear();
  }
  void UpdateLineHammer() { notice_.Say(); }
  void UpdateLineColor() { notice_.Say(); }

  int VertexCount() const { return vertexCount; }
  const std::vector<glm::vec3>& PointList() const { return pointList; }

  int vertexCount = 29;
  std::vector<glm::vec3> pointList;

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
