#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/Renderer.hpp"

namespace platform {

// A fading ribbon behind a moving object. Each frame (after the frame's updates) it records its
// object's world position when that is at least `minVertexDistance` from the last recorded point;
// points fade out and are dropped `time` seconds (scaled time) after they were recorded. While
// `emitting` it also draws a head at the object's current position. Clear() forgets every point (so a
// disc put back in a hand draws no streak from where it was); switching the object or the component
// off clears it too.
//   { "type": "TrailRenderer", "time": 0.4, "width": 0.3, "endWidth": 0, "color": "#ffffffcc" }
// The drawn colour is `color` times the material's main colour and "_TintColor", if it has a material.
class TrailRenderer : public Renderer {
 public:
  static constexpr const char* kTypeName = "TrailRenderer";
  static void Describe(FieldBuilder<TrailRenderer>& f) {
    f.Field("time", &TrailRenderer::time)
        .Field("width", &TrailRenderer::width)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("color", &TrailRenderer::color)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting);
    DescribeMaterial(f);
  }

  float time = 0.5f;  // seconds a point lives
  float width = 0.2f;
  float endWidth = 0.0f;
  Color color{1.0f};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  struct Point {
    glm::vec3 position{0.0f};
    double recorded = 0.0;  // scaled time
  };

  void Clear();
  // The recorded points, oldest first (without the head).
  const std::vector<Point>& Points() const { return *points_; }
  int PointCount() const { return static_cast<int>(points_->size()); }

  // The trail as drawn at scaled time `now`.
  RenderTrail Snapshot(double now) const;
  void Collect(RenderCollector& out) const override;

 protected:
  void LateUpdate() override;
  void OnDisable() override { Clear(); }

 private:
  void DropExpired(double now);

  ResetOnCopy<std::vector<Point>> points_;
};

}  // namespace platform
