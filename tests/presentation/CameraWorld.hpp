#pragma once

// A bare match scene for the camera: the data record, a level of team figures at chosen places, the
// aim line, a disc, and the camera object (engine camera, GameCamera, look-at pivot) with a profile
// for every case. Physics steps are 0.015 s, as in play; Step() runs exactly one.

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "presentation/GameCamera.hpp"
#include "support/Managers.hpp"

namespace camera_test {

inline constexpr float kStep = 0.015f;

inline game::CameraProfilePtr Profile(glm::vec3 follow = {0, 8, -13}, float cap = 0.4f) {
  auto profile = std::make_shared<game::CameraProfile>();
  profile->cameraFrisbeeFollowPos = follow;
  profile->followFrisbeeLookAtCoeffMax = cap;
  return profile;
}

class CameraWorld {
 public:
  // Team figures at `places`, in zone order; the finish zone is the last one.
  explicit CameraWorld(std::vector<glm::vec3> places = {{0, 0, 0}, {0, 0, 9}, {0, 0, 18}, {0, 0, 27}}) {
    engine.GetTime().SetFixedDeltaTime(kStep);
    platform::Scene& scene = engine.GetScene();
    test_support::ProvideProgramServices(engine);
    data = &scene.CreateObject("GameData").AddComponent<game::GameData>();
    data->tuning.finalIndex = static_cast<int>(places.size()) - 1;
    line = &scene.CreateObject("LineManager").AddComponent<game::LineManager>();
    test_support::AddMissingManagers(scene);

    platform::Object& levelObject = scene.CreateObject("Level");
    level = &levelObject.AddComponent<game::Level>();
    for (size_t i = 0; i < places.size(); ++i) {
      platform::Object& zoneObject = scene.CreateObject("Zone" + std::to_string(i), &levelObject);
      zoneObject.GetTransform().SetPosition(places[i]);
      auto& zone = zoneObject.AddComponent<game::Zone>();
      platform::Object& figureObject = scene.CreateObject("Stickman", &zoneObject);
      auto& figure = figureObject.AddComponent<game::Stickman>();
      zone.stickman = figure.SelfRef<game::Stickman>();
      level->zones.push_back(zone.SelfRef<game::Zone>());
      team.push_back(&figure);
    }
    data->SetCurrentLevel(level);

    platform::Object& discObject = scene.CreateObject("Frisbee");
    disc = &discObject.AddComponent<game::Frisbee>();

    platform::Object& cameraObject = scene.CreateObject("GameCamera");
    cameraObject.SetTag(platform::Camera::kMainCameraTag);
    view = &cameraObject.AddComponent<platform::Camera>();
    camera = &cameraObject.AddComponent<game::GameCamera>();
    pivot = &scene.CreateObject("LookAtPivot", &cameraObject);
    camera->lookAtObject = pivot->SelfRef();
    camera->OrdinarCamProfile = Profile();
    camera->FinalCamProfileLeft = Profile();
    camera->FinalCamProfileRight = Profile();
    camera->FinalCamProfileMiddleLeft = Profile();
    camera->FinalCamProfileMiddleRight = Profile();
    camera->FeverCamProfile = {Profile(), Profile(), Profile()};
    camera->CamProfile = camera->OrdinarCamProfile;
    engine.RunFrame(0.0);  // everything has started
  }

  // Exactly one physics step (and one frame).
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) engine.RunFrame(engine.GetTime().FixedDeltaTime());
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

  platform::Transform& Cam() { return camera->GetTransform(); }
  glm::vec3 CamPos() { return Cam().Position(); }
  glm::quat CamRot() { return Cam().Rotation(); }
  void Place(int zone, glm::vec3 at) { team[static_cast<size_t>(zone)]->GetTransform().SetPosition(at); }
  glm::vec3 At(int zone) { return team[static_cast<size_t>(zone)]->GetTransform().Position(); }
  void Holder(int zone) { data->match.CurrentZoneIndex = zone; }
  void Playing() { data->match.isPlaying = true; }
  void DiscInPlay(glm::vec3 at) {
    disc->GetTransform().SetPosition(at);
    data->match.CurrentFrisbee = disc->SelfRef<game::Frisbee>();
  }
  // The aim line's middle vertex at `middle` (a straight line from the holder through it).
  void LineThrough(glm::vec3 middle) { line->pointList.assign(29, middle); }

  platform::Engine engine;
  game::GameData* data = nullptr;
  game::Level* level = nullptr;
  game::LineManager* line = nullptr;
  game::Frisbee* disc = nullptr;
  std::vector<game::Stickman*> team;
  game::GameCamera* camera = nullptr;
  platform::Camera* view = nullptr;
  platform::Object* pivot = nullptr;
};

// The angle of the turn from a to b in degrees (precise for small angles too).
inline float AngleBetween(glm::quat a, glm::quat b) {
  const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

}  // namespace camera_test
