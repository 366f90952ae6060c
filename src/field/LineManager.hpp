#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class LineRenderer;
class Transform;
}  // namespace platform

namespace game {

class GameData;

// The aim line: while the player holds a finger down, a curve from above the thrower to above the
// receiver, bent sideways by the data record's `lineXModifier`; the same points are what the disc
// flies. The hammer throw's high arc is built here too, but never drawn.
//
// The curve is a cubic Bézier: P0 above the thrower, P3 above the receiver, and two control points
// that slide from the middle toward the ends and out to the thrower's right as the bend grows. The
// curve math is static (ComputeCurve, ComputeHammerCurve) so that a planner can try bends without
// touching the line on screen; UpdateLine uses the very same functions:
//   auto curve = LineManager::ComputeCurve(line.MarkerAbove(a), line.MarkerAbove(b), 7.5f, 29);
//   auto same = line.PreviewCurve(7.5f);  // the current thrower to the next figure
//
// Markers: three child objects (start, middle, finish). The middle marker is what the camera and
// the thrower's hammer pose look at. Missing markers are made under this object on Awake.
class LineManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LineManager";
  static void Describe(platform::FieldBuilder<LineManager>& f);

  // --- The curve, as pure functions of its ends
  // Where the control points sit for a bend, and where the middle marker ends.
  struct ControlPoints {
    glm::vec3 p0{0.0f}, p1{0.0f}, p2{0.0f}, p3{0.0f};
    glm::vec3 middleMarker{0.0f};
  };
  static constexpr float kMinControlFraction = 0.5f;
  static constexpr float kMaxControlFraction = 0.95f;
  static constexpr float kControlFractionPerModifier = 0.09f;
  static constexpr float kSidewaysPerModifierAndUnit = 0.04f;

  // How far toward the ends the control points slide for this bend: 0.5 at no bend, 0.95 from
  // |modifier| ≈ 11.1 on.
  static float ControlFraction(float modifier);
  // The ordinary curve's control points between the markers `start` and `finish`. Everything is in
  // world space, whatever the markers' parent: the control points do not move with it. A positive
  // modifier bends toward the right of the throw (seen from `start` looking at `finish`).
  static ControlPoints ComputeControlPoints(glm::vec3 start, glm::vec3 finish, float modifier);
  // The hammer arc: both control points at the markers' midpoint raised by `height`.
  static ControlPoints ComputeHammerControlPoints(glm::vec3 start, glm::vec3 finish, float height);
  // `vertexCount` points of the cubic Bézier, from t = 0 to t = 1 (one point: P0; none below 1).
  static std::vector<glm::vec3> SampleBezier(const ControlPoints& c, int vertexCount);
  static glm::vec3 Bezier(const ControlPoints& c, float t);
  // The ordinary curve the line would draw for `modifier` between two markers.
  static std::vector<glm::vec3> ComputeCurve(glm::vec3 start, glm::vec3 finish, float modifier,
                                             int vertexCount);
  static std::vector<glm::vec3> ComputeHammerCurve(glm::vec3 start, glm::vec3 finish, float height,
                                                   int vertexCount);
  // The right of a throw from `start` toward `finish`, horizontal; +x when the throw goes up the field.
  static glm::vec3 ThrowRight(glm::vec3 start, glm::vec3 finish);

  // The marker above a figure or a hand: its world position raised by `yOffset`.
  glm::vec3 MarkerAbove(const platform::Transform& figure) const;
  // The ordinary curve from the current thrower to the next figure for a hypothetical bend; the
  // line, its markers and its points stay as they are. Empty when either figure is missing.
  std::vector<glm::vec3> PreviewCurve(float modifier);

  // --- Aiming
  void StartAiming();
  void StopAiming();
  void UpdateLine();
  void UpdateLineHammer();
  void UpdateLineColor();
  void ResetPointPositions(const platform::Transform& start, const platform::Transform& finish);
  void MoveMaterial();
  void MaterialReset();
  void ClearLineRenderer();
  bool IsAiming() const { return aimingCoroutine.Running(); }

  // --- Read-only properties
  glm::vec3 MiddlePointPosition() const;
  // Point count ÷ 2 of the current points (the curve's half-way point), remembered for when the
  // list is empty.
  glm::vec3 MiddlePointLinePosition();
  int VertexCount() const { return vertexCount; }
  const std::vector<glm::vec3>& PointList() const { return pointList; }

  // --- Designer fields
  platform::Ref<platform::Object> startPoint;
  platform::Ref<platform::Object> middlePoint;
  glm::vec3 middlePointLinePosLast{0.0f};
  platform::Ref<platform::Object> finishPoint;
  float yOffset = 2.0f;
  platform::Ref<platform::LineRenderer> lineRenderer;
  // The line's material; when unset, the line renderer's own (shared) material.
  std::shared_ptr<platform::Material> lineMaterial;
  float materialOffxetSpeed = 0.2f;
  int vertexCount = 29;

  std::vector<glm::vec3> pointList;
  platform::RoutineHandle aimingCoroutine;

 protected:
  void Awake() override;

 private:
  platform::Routine AimingCoroutine();
  platform::Material* LineMaterial();
  platform::Object& Marker(platform::Ref<platform::Object>& marker, const char* name);
  void FaceMarkers();
  void ApplyCurve(const ControlPoints& controls);
};

}  // namespace game
