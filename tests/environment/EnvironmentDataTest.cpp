// The shipped environments, palettes and disc skins: every template loads and holds what the game
// and the renderer rely on, and the scene's lists agree with them.

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <set>

#include "EnvironmentWorld.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "support/TestPaths.hpp"

namespace environment_test {
namespace {

using Json = nlohmann::json;

// The shipped data is checked in two ways: as raw JSON, searched for a named component, and as
// objects built by the template library. The environment tests instantiate each template and
// measure its parts, while the scene tests compare the scene's lists with the templates or build a
// scene holding only the colour manager. Each test parses the scene file afresh, and references
// found in it are valid only while that parsed value lives.
Json SceneFile() {
  std::ifstream in(test_support::DataFile("scene.json"));
  return Json::parse(in);
}

// Searches depth first and returns the first component of the given type on an object of the given
// name. An object that has the name but not the type does not end the search. The result is a
// reference into `objects`, so the caller must keep that JSON alive.
const Json& SceneComponent(const Json& objects, const std::string& name, const std::string& type) {
  for (const Json& o : objects) {
    if (o["name"] == name) {
      for (const Json& c : o["components"])
        if (c["type"] == type) return c;
    }
    if (o.contains("children")) {
      try {
        // The recursive call throws when a branch has no match; catching it lets the search go on
        // with the next sibling. Only the outermost call's exception reaches the test.
        return SceneComponent(o["children"], name, type);
      } catch (const std::out_of_range&) {
      }
    }
  }
  throw std::out_of_range(name);
}

struct EnvCase {
  const char* file;
  game::EnvType type;
};

// GoogleTest finds this by argument lookup and uses it to show the file name in a failure instead
// of raw bytes.
inline void PrintTo(const EnvCase& c, std::ostream* os) {
  *os << c.file;
}

class ShippedEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(ShippedEnvironment, HasItsKindSkyLightStandAndAGroundWhoseTopIsTheField) {
  const EnvCase& c = GetParam();
  EnvironmentWorld world;
  platform::Object& made = world.engine.GetScene().Instantiate(world.library->Load(c.file)->Prototype());
  auto* environment = made.GetComponent<game::LevelEnvironment>();
  ASSERT_NE(environment, nullptr) << "on the template's root";
  EXPECT_EQ(environment->envType, c.type);
  EXPECT_NE(environment->FinalTribune(), nullptr) << "the stand whose fans celebrate";
  EXPECT_NE(made.GetComponentInChildren<platform::SceneSkybox>(), nullptr);
  EXPECT_NE(made.GetComponentInChildren<platform::Light>(), nullptr);
  EXPECT_GT(made.GetComponentsInChildren<platform::MeshRenderer>().size(), 40u) << "scenery";

  // A static box whose top is the ground plane, wide and long enough for every level.
  bool ground = false;
  for (auto* box : made.GetComponentsInChildren<platform::BoxCollider>()) {
    const platform::Transform& t = box->GetTransform();
    const glm::vec3 size = box->size * t.LossyScale();
    // The top is the scaled centre plus half the scaled height: a box at y = -0.5 with centre 0
    // and height 1 has its top at 0.
    const float top = t.Position().y + box->center.y * t.LossyScale().y + size.y / 2;
    if (std::abs(top) < 1e-4f && size.x >= 100 && size.z >= 250 && !box->isTrigger &&
        !box->AttachedRigidbody()) {
      ground = true;
      // With this check and the next, a box exactly 250 long must have its position z between 25
      // and 95 to cover -30 to 150.
      EXPECT_LE(t.Position().z - size.z / 2, -30.0f);
      EXPECT_GE(t.Position().z + size.z / 2, 150.0f);
    }
  }
  EXPECT_TRUE(ground) << "a static ground box with its top at y = 0";
  if (c.type == game::EnvType::Beach) {
    // Asserted first, because the loop over an empty list would pass without checking anything.
    ASSERT_FALSE(environment->seaSpriteRenderers.empty());
    for (const auto& sea : environment->seaSpriteRenderers) EXPECT_TRUE(sea);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedEnvironment,
                         ::testing::Values(EnvCase{"environments/field.json", game::EnvType::NonUnique},
                                           EnvCase{"environments/beach.json", game::EnvType::Beach},
                                           EnvCase{"environments/snow.json", game::EnvType::Snow},
                                           EnvCase{"environments/park.json", game::EnvType::Park},
                                           EnvCase{"environments/stadium.json", game::EnvType::Stadium}),
                         [](const auto& info) {
                           // Test names may not contain slashes or dots, so
                           // "environments/beach.json" is cut to "beach.json" and then to "beach".
                           std::string name = info.param.file;
                           name = name.substr(name.find('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

TEST(ShippedScene, EnvironmentRotationMatchesTheTemplatesKinds) {
  const Json scene = SceneFile();
  const Json& data = SceneComponent(scene["objects"], "GameData", "GameData");
  ASSERT_TRUE(data.contains("LevelEnvironments"));
  ASSERT_TRUE(data.contains("EnvTypes"));
  // Must stop the test on a mismatch, since one index reads both lists below.
  ASSERT_EQ(data["LevelEnvironments"].size(), data["EnvTypes"].size()) << "the two lists are parallel";
  EnvironmentWorld world;
  for (size_t i = 0; i < data["EnvTypes"].size(); ++i) {
    auto prototype = world.library->Load(data["LevelEnvironments"][i].get<std::string>());
    auto* environment = prototype->Prototype().GetComponent<game::LevelEnvironment>();
    ASSERT_NE(environment, nullptr);
    // Compared as names because the scene stores the types as strings; the index is printed to
    // locate a wrong entry.
    EXPECT_EQ(game::EnvTypeName(environment->envType), data["EnvTypes"][i].get<std::string>()) << i;
  }
  auto stadium = world.library->Load(data["stadiumEnvironment"].get<std::string>());
  EXPECT_EQ(stadium->Prototype().GetComponent<game::LevelEnvironment>()->envType, game::EnvType::Stadium);
}

// The colour manager as the scene sets it: every palette, material and skin the rules read is there.
TEST(ShippedScene, ColourManagerDataIsComplete) {
  const Json scene = SceneFile();
  Json colors = SceneComponent(scene["objects"], "ColorsManager", "ColorsManager");
  // Wraps the component in a scene of one object, so nothing else is built. Json::array is spelled
  // out because a braced list of name and value pairs would otherwise become an object.
  Json only = {{"objects", Json::array({{{"name", "Colors"}, {"components", Json::array({colors})}}})}};
  EnvironmentWorld world;
  auto root = world.library->BuildScene(only, "scene.json");
  const auto& manager = *root->Find("Colors")->GetComponent<game::ColorsManager>();
  // Comparing with an empty list, rather than testing for emptiness, prints the problems when it
  // fails.
  EXPECT_EQ(manager.DataProblems(), std::vector<std::string>{});
  EXPECT_GE(manager.DiscColorContainers().size(), 9u) << "the developers' unlock-all cheat opens nine";
  std::set<std::string> textures;
  for (const auto& skin : manager.DiscColorContainers()) textures.insert(skin.discTexuture);
  EXPECT_GT(textures.size(), 1u);
  // The palettes recolour the materials the templates draw with.
  EXPECT_EQ(manager.groundMaterial, manager.sandEnvironmentContainer.groundMat);
  // These compare pointers: both sides must be the same material object, not two of equal colour.
  EXPECT_EQ(manager.fieldMaterial, manager.snowEnvironmentContainer.fieldMat);
  EXPECT_EQ(manager.snowEnvironmentContainer.zaborNogaMat, manager.parkEnvironmentContainer.zaborNogaMat);
}

TEST(ShippedScene, FirstNeutralPaletteIsGrass) {
  const Json scene = SceneFile();
  Json colors = SceneComponent(scene["objects"], "ColorsManager", "ColorsManager");
  Json only = {{"objects", Json::array({{{"name", "Colors"}, {"components", Json::array({colors})}}})}};
  EnvironmentWorld world;
  auto root = world.library->BuildScene(only, "scene.json");
  const auto& manager = *root->Find("Colors")->GetComponent<game::ColorsManager>();
  // Green must lead red and blue by more than 0.2 in the first entry of both lists, so a grey or
  // yellowish colour fails.
  for (const auto* list : {&manager.groundColors, &manager.fieldColors}) {
    const platform::Color c = list->front();
    EXPECT_GT(c.g, c.r + 0.2f);
    EXPECT_GT(c.g, c.b + 0.2f);
  }
}

}  // namespace
}  // namespace environment_test
