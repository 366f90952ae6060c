// Camera profiles as data: shared by file, private when inline, checked when read; and the shipped
// camera object and profiles.

#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Object.hpp"
#include "presentation/GameCamera.hpp"
#include "support/TestPaths.hpp"

namespace camera_test {
namespace {

using Json = nlohmann::json;

class ProfileData : public ::testing::Test {
 protected:
  // One folder per test process: ctest runs the cases of this file side by side.
  ProfileData()
      : dir_(std::filesystem::path(::testing::TempDir()) /
             ("throwline_camera_profiles-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "camera");
    registry_.Register<game::GameCamera>();
    registry_.Register<platform::Camera>();
  }
  ~ProfileData() override { std::filesystem::remove_all(dir_); }

  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  // The camera of a scene whose GameCamera has `fields`.
  game::GameCamera& Load(Json fields) {
    fields["type"] = "GameCamera";
    Json scene = {{"objects", Json::array({{{"name", "Camera"}, {"components", Json::array({fields})}}})}};
    library_ = std::make_unique<platform::TemplateLibrary>(dir_, registry_);
    root_ = library_->BuildScene(scene, "scene.json");
    return *root_->Find("Camera")->GetComponent<game::GameCamera>();
  }

  std::filesystem::path dir_;
  platform::Engine engine_;
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::TemplateLibrary> library_;
  std::shared_ptr<platform::Object> root_;
};

TEST_F(ProfileData, FieldsNamingOneFileShareOneProfileAndInlineOnesArePrivate) {
  WriteFile("camera/ordinary.json",
            R"({ "cameraFrisbeeFollowPos": [1, 2, 3], "followFrisbeeLookAtCoeffMax": 0.3 })");
  game::GameCamera& cam =
      Load({{"CamProfile", "camera/ordinary.json"},
            {"OrdinarCamProfile", "camera/ordinary.json"},
            {"FeverCamProfile", Json::array({"camera/ordinary.json", {{"maxFrisbeeXOffset", 4}}})},
            {"FinalCamProfileLeft", {{"maxFrisbeeXOffset", 4}}}});
  ASSERT_TRUE(cam.CamProfile);
  EXPECT_EQ(cam.CamProfile->cameraFrisbeeFollowPos, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(cam.CamProfile->followFrisbeeLookAtCoeffMax, 0.3f);
  EXPECT_EQ(cam.CamProfile, cam.OrdinarCamProfile);
  EXPECT_EQ(cam.FeverCamProfile[0], cam.OrdinarCamProfile);
  EXPECT_NE(cam.FeverCamProfile[1], cam.FinalCamProfileLeft);
  EXPECT_FLOAT_EQ(cam.FinalCamProfileLeft->maxFrisbeeXOffset, 4.0f);
  EXPECT_FALSE(cam.FinalCamProfileRight) << "an unset profile stays empty";
  // The run-time weight lives in the shared profile.
  cam.OrdinarCamProfile->followFrisbeeLookAtCoeff = 0.25f;
  EXPECT_FLOAT_EQ(cam.CamProfile->followFrisbeeLookAtCoeff, 0.25f);
}

struct BadCase {
  const char* name;
  const char* file;  // written as camera/bad.json unless empty
  const char* expected;
};

// Tests list their case by name.
inline void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadProfileTest : public ProfileData, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadProfileTest, BrokenProfilesAreDataErrorsNamingTheFileAndField) {
  const BadCase& c = GetParam();
  if (*c.file) WriteFile("camera/bad.json", c.file);
  try {
    Load({{"OrdinarCamProfile", "camera/bad.json"}});
    FAIL() << "loaded";
  } catch (const platform::DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("camera/bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_NE(message.find("OrdinarCamProfile"), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadProfileTest,
    ::testing::Values(
        BadCase{"Missing", "", "missing"}, BadCase{"NotJson", "{ nope", "not valid JSON"},
        BadCase{"UnknownField", R"({ "speed": 3 })", "speed"},
        BadCase{"ZeroShiftDistance", R"({ "maxFrisbeeXOffsetCharPos": 0 })", "maxFrisbeeXOffsetCharPos"},
        BadCase{"CapAboveOne", R"({ "followFrisbeeLookAtCoeffMax": 1.5 })", "followFrisbeeLookAtCoeffMax"}),
    [](const auto& info) { return std::string(info.param.name); });

// Found by the data fuzzer: a profile naming the data folder itself ("") threw a stream failure that
// ended the program; a folder or a device named as a profile is a data error like any other.
TEST_F(ProfileData, AProfileNamingAFolderOrADeviceIsADataError) {
  std::filesystem::create_symlink("/dev/zero", dir_ / "camera" / "zero.json");
  for (const char* file : {"", "camera", "camera/zero.json"}) {
    SCOPED_TRACE(std::string("profile '") + file + "'");
    try {
      Load({{"OrdinarCamProfile", file}});
      ADD_FAILURE() << "loaded";
    } catch (const platform::DataError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("is not a file"), std::string::npos) << message;
      EXPECT_NE(message.find("OrdinarCamProfile"), std::string::npos) << message;
    }
  }
}

// The shipped scene: the camera object carries the engine camera as the main camera, every profile
// the moves need is set and the shared ones are shared.
TEST(ShippedCamera, SceneObjectHasTheMainCameraAndEveryProfile) {
  std::ifstream in(test_support::DataFile("scene.json"));
  const Json scene = Json::parse(in);
  const Json* object = nullptr;
  for (const Json& o : scene["objects"])
    if (o["name"] == "GameCamera") object = &o;
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->value("tag", ""), platform::Camera::kMainCameraTag);
  Json camera, rig;
  for (const Json& c : (*object)["components"]) {
    if (c["type"] == "Camera") camera = c;
    if (c["type"] == "GameCamera") rig = c;
  }
  ASSERT_TRUE(camera.is_object()) << "the engine camera is on the same object";
  ASSERT_TRUE(rig.is_object());
  EXPECT_TRUE(rig.contains("lookAtObject")) << "the pivot the look-at turns";

  platform::Engine engine;
  platform::ComponentRegistry registry;
  registry.Register<game::GameCamera>();
  registry.Register<platform::Camera>();
  platform::TemplateLibrary library(test_support::DataFolder(), registry);
  Json only = {{"objects", Json::array({*object})}};
  only["objects"][0].erase("children");
  rig.erase("lookAtObject");
  only["objects"][0]["components"] = Json::array({camera, rig});
  auto root = library.BuildScene(only, "scene.json");
  auto& cam = *root->Find("GameCamera")->GetComponent<game::GameCamera>();
  for (const auto* profile :
       {&cam.CamProfile, &cam.OrdinarCamProfile, &cam.FinalCamProfileLeft, &cam.FinalCamProfileRight,
        &cam.FinalCamProfileMiddleLeft, &cam.FinalCamProfileMiddleRight})
    EXPECT_TRUE(*profile);
  EXPECT_EQ(cam.CamProfile, cam.OrdinarCamProfile);
  // One fever profile for every quality the data record can report (at most three zones at once).
  EXPECT_GE(cam.FeverCamProfile.size(), 3u);
  for (const auto& profile : cam.FeverCamProfile) EXPECT_TRUE(profile);
  // The views the designers must set are set: none of them is left at zero.
  for (const glm::vec3 v : {cam.cameraAimPos, cam.cameraStartPos, cam.cameraAimRot, cam.cameraStartRot})
    EXPECT_NE(v, glm::vec3(0.0f));
}

}  // namespace
}  // namespace camera_test
