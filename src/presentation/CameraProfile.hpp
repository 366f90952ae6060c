#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/ComponentType.hpp"

namespace platform {
class Engine;
}

namespace game {

// How the camera rides behind the flying disc. Profiles are shared: every field that names the same
// file (data/camera/*.json) holds the same object, so the look-at weight that the camera ramps up at
// run time (`followFrisbeeLookAtCoeff`) lives in the profile itself.
//   { "cameraFrisbeeFollowPos": [0, 8, -13], "maxFrisbeeXOffset": 2.5, "followFrisbeeLookAtCoeffMax": 0.4 }
struct CameraProfile {
  static constexpr const char* kAssetName = "CameraProfile";
  static void Describe(platform::FieldBuilder<CameraProfile>& f) {
    f.Field("cameraFrisbeeFollowPos", &CameraProfile::cameraFrisbeeFollowPos)
        .Field("maxFrisbeeXOffset", &CameraProfile::maxFrisbeeXOffset)
        .Field("maxFrisbeeXOffsetCharPos", &CameraProfile::maxFrisbeeXOffsetCharPos)
        .Field("cameraFollowSpeed", &CameraProfile::cameraFollowSpeed)
        .Field("followFrisbeeLookAtCoeff", &CameraProfile::followFrisbeeLookAtCoeff)
        .Field("followFrisbeeLookAtCoeffMax", &CameraProfile::followFrisbeeLookAtCoeffMax)
        .Field("lookAtIncrementSpeed", &CameraProfile::lookAtIncrementSpeed);
  }
  // Throws platform::FieldError for a sideways-shift distance that is not positive or a look-at cap
  // outside [0, 1].
  void Validate() const;

  glm::vec3 cameraFrisbeeFollowPos{0.0f, 8.0f, -13.0f};  // offset from the disc while following it
  float maxFrisbeeXOffset = 2.5f;                        // largest sideways shift behind the disc
  float maxFrisbeeXOffsetCharPos = 9.0f;                 // the disc's |x| at which the full shift applies
  float cameraFollowSpeed = 65.0f;           // kept for the designers; the camera does not read it
  float followFrisbeeLookAtCoeff = 0.4f;     // run time: weight of the look-at rotation
  float followFrisbeeLookAtCoeffMax = 0.4f;  // cap of that weight
  float lookAtIncrementSpeed = 1.0f;         // kept for the designers; the camera's own is used
};

using CameraProfilePtr = std::shared_ptr<CameraProfile>;

// The shared camera profiles of an engine, one object per file of a data folder.
class CameraProfileLibrary {
 public:
  // The profile in `file` (relative to `assetsDir`), read on first use. Throws platform::DataError
  // naming the file when it is missing or broken.
  CameraProfilePtr Get(const std::filesystem::path& assetsDir, std::string_view file);

  // The engine's library, provided to it on first use.
  static CameraProfileLibrary& Of(platform::Engine& engine);

 private:
  std::map<std::string, CameraProfilePtr, std::less<>> loaded_;
};

}  // namespace game

namespace platform {
// A profile field: the name of its file ("camera/ordinary.json"), shared with every field naming it;
// an inline object of the profile's fields, private to that field; or null.
template <>
struct FieldCodec<game::CameraProfilePtr> {
  static void Read(game::CameraProfilePtr& v, const Json& j, BindContext& ctx);
};
}  // namespace platform
