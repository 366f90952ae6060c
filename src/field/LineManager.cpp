/*
 * Computes the aim line as a cubic Bezier curve and shows it through a line renderer. StartAiming
 * launches a routine that redraws every frame: it places the start and finish markers above the
 * two figures, reads the bend from the match record, builds four control points and samples them
 * into pointList. The hammer throw uses the same final steps with an arc that rises instead of
 * bending sideways. The static curve functions touch neither markers nor renderer, so a curve can
 * be computed without showing it. StopAiming ends the routine and empties the line.
 */
#include "field/LineManager.hpp"

#include "core/GameData.hpp"
#include "field/Stickman.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void LineManager::Describe(platform::FieldBuilder<LineManager>& f) {
  f.Field("startPoint", &LineManager::startPoint)
      .Field("middlePoint", &LineManager::middlePoint)
      .Field("middlePointLinePosLast", &LineManager::middlePointLinePosLast)
      .Field("finishPoint", &LineManager::finishPoint)
      .Field("yOffset", &LineManager::yOffset)
      .Field("lineRenderer", &LineManager::lineRenderer)
      .Field("lineMaterial", &LineManager::lineMaterial)
      .Field("materialOffxetSpeed", &LineManager::materialOffxetSpeed)
      .Field("vertexCount", &LineManager::vertexCount)
      .Operation("StartAiming", &LineManager::StartAiming)
      .Operation("StopAiming", &LineManager::StopAiming)
      .Operation("UpdateLine", &LineManager::UpdateLine)
      .Operation("UpdateLineHammer", &LineManager::UpdateLineHammer)
      .Operation("UpdateLineColor", &LineManager::UpdateLineColor);
}

// --- The curve -----------------------------------------------------------------------------------

float LineManager::ControlFraction(float modifier) {
  // Uses the size of the bend only, so left and right bends of equal strength are mirror images.
  return platform::math::Lerp(kMinControlFraction, kMaxControlFraction,
                              std::abs(modifier) * kControlFractionPerModifier);
}

glm::vec3 LineManager::ThrowRight(glm::vec3 start, glm::vec3 finish) {
  // The x axis of a rotation that looks from start to finish, so sideways stays relative to the
  // throw whichever way it points.
  return platform::math::LookRotation(finish - start, kUp) * glm::vec3(1.0f, 0.0f, 0.0f);
}

LineManager::ControlPoints LineManager::ComputeControlPoints(glm::vec3 start, glm::vec3 finish,
                                                             float modifier) {
  const float k = ControlFraction(modifier);
  // Scales with the distance as well as the bend: the same modifier over twice the distance moves
  // the control points twice as far, which keeps the curve's proportions.
  const glm::vec3 sideways =
      ThrowRight(start, finish) * (modifier * glm::distance(start, finish) * kSidewaysPerModifierAndUnit);
  ControlPoints c;
  c.p0 = start;
  c.p3 = finish;
  // Each inner point is measured from its own end. With k = 0.7, p1 sits 30% of the way from the
  // start and p2 30% of the way from the finish, both shifted to the same side.
  c.p1 = platform::math::Lerp(start, finish, 1.0f - k) + sideways;
  const glm::vec3 nearFinish = platform::math::Lerp(finish, start, 1.0f - k);
  c.p2 = nearFinish + sideways;
  // The middle marker is left near the finish, moved across to the bend's own value: the camera
  // follows how far the player bends.
  c.middleMarker = glm::vec3(modifier, nearFinish.y, nearFinish.z);
  return c;
}

LineManager::ControlPoints LineManager::ComputeHammerControlPoints(glm::vec3 start, glm::vec3 finish,
                                                                   float height) {
  ControlPoints c;
  c.p0 = start;
  c.p3 = finish;
  // Both inner points share one raised position, and together they weigh 6/8 at t = 0.5. The curve
  // therefore passes three quarters of the height above the midpoint: a height of 4 gives 3.
  c.p1 = c.p2 = platform::math::Lerp(start, finish, 0.5f) + kUp * height;
  // There is no sideways bend in this throw, so the marker's x is 0.
  c.middleMarker = glm::vec3(0.0f, c.p1.y, c.p1.z);
  return c;
}

glm::vec3 LineManager::Bezier(const ControlPoints& c, float t) {
  const float u = 1.0f - t;
  // The four weights add up to 1 for every t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. The curve
  // touches p0 and p3 but is only pulled towards p1 and p2.
  return u * u * u * c.p0 + 3.0f * t * u * u * c.p1 + 3.0f * t * t * u * c.p2 + t * t * t * c.p3;
}

std::vector<glm::vec3> LineManager::SampleBezier(const ControlPoints& c, int vertexCount) {
  std::vector<glm::vec3> points;
  if (vertexCount <= 0) return points;
  points.reserve(static_cast<size_t>(vertexCount));
  // Five vertices give four gaps of 0.25. A single vertex has no gap to divide by, so the step is
  // 0 and the one point is the start.
  const float step = vertexCount > 1 ? 1.0f / static_cast<float>(vertexCount - 1) : 0.0f;
  for (int i = 0; i < vertexCount; ++i) {
    // The last point is the finish marker itself, however the steps add up.
    const float t = i == vertexCount - 1 && vertexCount > 1 ? 1.0f : static_cast<float>(i) * step;
    points.push_back(Bezier(c, t));
  }
  return points;
}

std::vector<glm::vec3> LineManager::ComputeCurve(glm::vec3 start, glm::vec3 finish, float modifier,
                                                 int vertexCount) {
  return SampleBezier(ComputeControlPoints(start, finish, modifier), vertexCount);
}

std::vector<glm::vec3> LineManager::ComputeHammerCurve(glm::vec3 start, glm::vec3 finish, float height,
                                                       int vertexCount) {
  return SampleBezier(ComputeHammerControlPoints(start, finish, height), vertexCount);
}

glm::vec3 LineManager::MarkerAbove(const platform::Transform& figure) const {
  return figure.Position() + kUp * yOffset;
}

// Applies the formula of the live line to the current figures for a bend of the caller's choice,
// leaving markers, pointList and renderer untouched. The result is empty when either figure is
// missing.
std::vector<glm::vec3> LineManager::PreviewCurve(float modifier) {
  GameData& data = Single<GameData>();
  Stickman* thrower = data.CurrentStickman();
  Stickman* receiver = data.NextStickman();
  if (!thrower || !receiver) return {};
  return ComputeCurve(MarkerAbove(thrower->GetTransform()), MarkerAbove(receiver->GetTransform()), modifier,
                      vertexCount);
}

// --- Markers and references ----------------------------------------------------------------------

void LineManager::Awake() {
  Marker(startPoint, "StartPoint");
  Marker(middlePoint, "MiddlePoint");
  Marker(finishPoint, "FinishPoint");
}

platform::Object& LineManager::Marker(platform::Ref<platform::Object>& marker, const char* name) {
  // A marker that is already set is kept; otherwise one is created as a child of this object and
  // remembered. Other methods can therefore ask for a marker at any time, even before Awake has
  // run.
  if (platform::Object* existing = marker.Get()) return *existing;
  platform::Object& made = GetScene().CreateObject(name, &GetObject());
  marker = made.SelfRef();
  return made;
}

platform::Material* LineManager::LineMaterial() {
  // The assigned material wins; the renderer's shared one is the fallback, and with neither the
  // callers do nothing.
  if (lineMaterial) return lineMaterial.get();
  platform::LineRenderer* renderer = lineRenderer.Get();
  return renderer ? renderer->SharedMaterial().get() : nullptr;
}

void LineManager::ResetPointPositions(const platform::Transform& start, const platform::Transform& finish) {
  Marker(startPoint, "StartPoint").GetTransform().SetPosition(MarkerAbove(start));
  Marker(finishPoint, "FinishPoint").GetTransform().SetPosition(MarkerAbove(finish));
}

void LineManager::FaceMarkers() {
  platform::Transform& start = Marker(startPoint, "StartPoint").GetTransform();
  platform::Transform& finish = Marker(finishPoint, "FinishPoint").GetTransform();
  const glm::vec3 a = start.Position();
  const glm::vec3 b = finish.Position();
  // Markers at the same spot give no direction to look in, so both keep their previous rotation.
  if (a == b) return;
  start.SetRotation(platform::math::LookRotation(b - a, kUp));
  finish.SetRotation(platform::math::LookRotation(a - b, kUp));
}

glm::vec3 LineManager::MiddlePointPosition() const {
  const platform::Object* marker = middlePoint.Get();
  return marker ? marker->GetTransform().Position() : glm::vec3(0.0f);
}

glm::vec3 LineManager::MiddlePointLinePosition() {
  // Takes the sample at half the count, index 2 of 5, and remembers it. Once the line is cleared,
  // callers keep getting the last known position instead of a jump to the origin.
  if (!pointList.empty()) middlePointLinePosLast = pointList[pointList.size() / 2];
  return middlePointLinePosLast;
}

// --- Aiming --------------------------------------------------------------------------------------

void LineManager::StartAiming() {
  MaterialReset();
  // Ends a routine that may still be running, so that two never draw the same line, and drops the
  // old curve.
  StopAiming();
  GameData& data = Single<GameData>();
  Stickman* thrower = data.CurrentStickman();
  Stickman* receiver = data.NextStickman();
  if (thrower && receiver) ResetPointPositions(thrower->GetTransform(), receiver->GetTransform());
  aimingCoroutine = StartRoutine(AimingCoroutine());
}

void LineManager::StopAiming() {
  // Stopped before the line is cleared, so the routine cannot draw it again afterwards.
  aimingCoroutine.Stop();
  ClearLineRenderer();
}

platform::Routine LineManager::AimingCoroutine() {
  for (;;) {
    // Draws before waiting, so the line follows the figures and the bend anew each frame until
    // StopAiming.
    UpdateLine();
    co_await platform::NextFrame{};
  }
}

void LineManager::UpdateLine() {
  MoveMaterial();
  pointList.clear();
  GameData& data = Single<GameData>();
  Stickman* thrower = data.CurrentStickman();
  Stickman* receiver = data.NextStickman();
  // Repeated every frame because the figures may move. If one is missing, the markers stay where
  // they were and the curve is drawn between those places.
  if (thrower && receiver) ResetPointPositions(thrower->GetTransform(), receiver->GetTransform());
  FaceMarkers();
  // The value that GameInput::ProcessTouch writes while the finger is held.
  const float modifier = data.match.lineXModifier;
  ApplyCurve(ComputeControlPoints(Marker(startPoint, "StartPoint").GetTransform().Position(),
                                  Marker(finishPoint, "FinishPoint").GetTransform().Position(), modifier));
}

void LineManager::UpdateLineHammer() {
  GameData& data = Single<GameData>();
  // Clears the shared bend, so a sideways aim left from before does not carry over into this
  // throw.
  data.match.lineXModifier = 0.0f;
  pointList.clear();
  Stickman* thrower = data.CurrentStickman();
  Stickman* receiver = data.FeverThrowNextStickman();
  // Runs from hand to hand, with the receiver taken from FeverThrowNextStickman and not from
  // NextStickman as in UpdateLine.
  if (thrower && receiver) ResetPointPositions(thrower->Hand(), receiver->Hand());
  FaceMarkers();
  ApplyCurve(ComputeHammerControlPoints(Marker(startPoint, "StartPoint").GetTransform().Position(),
                                        Marker(finishPoint, "FinishPoint").GetTransform().Position(),
                                        data.FeverHeightYOffset()));
}

void LineManager::ApplyCurve(const ControlPoints& controls) {
  Marker(middlePoint, "MiddlePoint").GetTransform().SetPosition(controls.middleMarker);
  // A vertexCount of zero or less gives an empty list, and the renderer below is then set to no
  // points.
  pointList = SampleBezier(controls, vertexCount);
  if (platform::LineRenderer* renderer = lineRenderer.Get()) {
    // The count is set before the positions, so the renderer has room for exactly this curve and
    // keeps no points of a longer one.
    renderer->SetPositionCount(static_cast<int>(pointList.size()));
    renderer->SetPositions(pointList);
  }
}

void LineManager::UpdateLineColor() {
  GameData& data = Single<GameData>();
  platform::Material* material = LineMaterial();
  if (!material) return;
  material->SetColor(platform::Material::kTintColor, data.ColorForLines());
}

void LineManager::MoveMaterial() {
  platform::Material* material = LineMaterial();
  if (!material) return;
  glm::vec2 offset = material->MainTextureOffset();
  // The speed is added once per call and not scaled by time, so the texture scrolls faster at a
  // higher frame rate. The y offset is forced to 0.
  material->SetMainTextureOffset(glm::vec2(offset.x + materialOffxetSpeed, 0.0f));
}

void LineManager::MaterialReset() {
  if (platform::Material* material = LineMaterial()) material->SetMainTextureOffset(glm::vec2(0.0f));
}

void LineManager::ClearLineRenderer() {
  // Zero positions make the line vanish while the renderer itself stays enabled;
  // middlePointLinePosLast is deliberately untouched here and keeps its value.
  if (platform::LineRenderer* renderer = lineRenderer.Get()) renderer->SetPositionCount(0);
  pointList.clear();
}

}  // namespace game
