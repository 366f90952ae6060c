/*
 * Checks how RenderExtractor turns a live scene into a RenderFrame of plain data. One fixture
 * builds objects in code, the other loads them from a JSON template. Extraction reads the scene as
 * it stands at the call, so a test can change an object and extract again without running a frame.
 * Engine frames are run only where something must advance first, such as trails, particles,
 * animation or destruction. World content in the frame is replaced on each call, and meshes
 * attached to a figure move out of the world list into that figure's pose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "StorageTestDir.hpp"
#include "platform/HeadlessFrame.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FigureRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/render/RenderExtractor.hpp"
#include "platform/render/SceneSkybox.hpp"
#include "platform/render/Text3D.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

// The fourth column of a glm matrix holds its translation.
glm::vec3 Origin(const glm::mat4& m) {
  return glm::vec3(m[3]);
}

class ExtractorTest : public ::testing::Test {
 protected:
  // The position is in world space even under a parent, so objects in one chain are given absolute
  // coordinates and the extractor has to work out the relative ones.
  Object& Make(const char* name, glm::vec3 position, Object* parent = nullptr) {
    Object& object = engine.GetScene().CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
  }
  // Starts from a fresh frame each time, so nothing from an earlier extraction can hide a missing
  // entry.
  RenderFrame Extract() {
    RenderFrame frame;
    RenderExtractor::Extract(engine.GetScene(), frame);
    return frame;
  }

  Engine engine;
};

TEST_F(ExtractorTest, EmptySceneGivesADefaultFrame) {
  const RenderFrame frame = Extract();
  // The expected values come from a default frame, so the test still holds if those defaults
  // change.
  const RenderFrame fresh;
  EXPECT_EQ(frame.screen, glm::ivec2(540, 960));
  EXPECT_EQ(frame.camera.position, fresh.camera.position);
  EXPECT_EQ(frame.sky.top, fresh.sky.top);
  EXPECT_EQ(frame.sunDirection, fresh.sunDirection);
  EXPECT_TRUE(frame.meshes.empty());
  EXPECT_TRUE(frame.figures.empty());
}

TEST_F(ExtractorTest, FillsTheWorldFromTheSceneAndLeavesTheUiAlone) {
  Object& cameraObject = Make("camera", {0, 11, -10.5f});
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetEulerAngles({35, 0, 0});
  cameraObject.AddComponent<Camera>().verticalFov = 80;

  auto& sun = Make("sun", {}).AddComponent<Light>();
  // Length 2 on purpose: the frame must carry a direction of length 1, so y is expected as -1.
  sun.direction = {0, -2, 0};
  sun.ambient = {0.1f, 0.2f, 0.3f, 1};
  auto& sky = Make("sky", {}).AddComponent<SceneSkybox>();
  sky.top = {0, 0, 1, 1};

  Object& ball = Make("ball", {1, 0.5f, 4});
  ball.GetTransform().SetLocalScale({2, 2, 2});
  auto& mesh = ball.AddComponent<MeshRenderer>();
  mesh.mesh = MeshKind::Sphere;
  mesh.OwnMaterial().color = {1, 0, 0, 1};

  auto& line = Make("line", {}).AddComponent<LineRenderer>();
  line.SetPositions(std::vector<glm::vec3>{{0, 2, 0}, {0, 2, 5}, {0, 2, 10}});
  line.width = 0.4f;

  auto& text = Make("word", {0, 5, 3}).AddComponent<Text3D>();
  text.text = "PERFECT";

  Object& disc = Make("disc", {0, 1, 0});
  auto& trail = disc.AddComponent<TrailRenderer>();
  auto& sparks = disc.AddComponent<ParticleSystem>();
  // With no steady emission, the Emit call below is the only source of particles. The long
  // lifetime keeps them alive until extraction.
  sparks.rateOverTime = 0;
  sparks.lifetime = 10.0f;
  // Each step moves the disc one unit and then runs a frame, so the trail can record the new
  // place. The disc ends at (0, 1, 3).
  for (int i = 0; i < 3; ++i) {
    disc.GetTransform().Translate({0, 0, 1});
    engine.RunFrame(kFrame);
  }
  sparks.Emit(4);
  ASSERT_GT(trail.PointCount(), 1);

  RenderFrame frame;
  // The UI lists are filled beforehand and must come through untouched, unlike the world lists.
  frame.uiRects.push_back(UiRect{});
  frame.uiTexts.push_back(UiText{});
  frame.uiTexts.back().text = "score";
  frame.meshes.push_back(RenderMesh{});  // stale world content from the last frame
  RenderExtractor::Extract(engine.GetScene(), frame);

  EXPECT_EQ(frame.uiRects.size(), 1u);
  ASSERT_EQ(frame.uiTexts.size(), 1u);
  EXPECT_EQ(frame.uiTexts[0].text, "score");

  EXPECT_EQ(frame.camera.position, glm::vec3(0, 11, -10.5f));
  EXPECT_FLOAT_EQ(frame.camera.verticalFov, 80);
  EXPECT_NEAR(frame.sunDirection.y, -1.0f, 1e-6f);
  EXPECT_EQ(frame.ambient, Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(frame.sky.top, Color(0, 0, 1, 1));

  // One mesh, the ball: the stale entry is gone, not added to.
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].kind, MeshKind::Sphere);
  EXPECT_EQ(Origin(frame.meshes[0].world), glm::vec3(1, 0.5f, 4));
  // Without rotation, the first diagonal element is the x scale.
  EXPECT_FLOAT_EQ(frame.meshes[0].world[0][0], 2.0f);
  EXPECT_EQ(frame.meshes[0].material.color, Color(1, 0, 0, 1));
  ASSERT_EQ(frame.lines.size(), 1u);
  EXPECT_EQ(frame.lines[0].points.size(), 3u);
  EXPECT_FLOAT_EQ(frame.lines[0].width, 0.4f);
  ASSERT_EQ(frame.texts3d.size(), 1u);
  EXPECT_EQ(frame.texts3d[0].text, "PERFECT");
  EXPECT_EQ(Origin(frame.texts3d[0].world), glm::vec3(0, 5, 3));
  ASSERT_EQ(frame.trails.size(), 1u);
  // The newest trail point comes last, at the spot the disc reached after three moves.
  EXPECT_EQ(frame.trails[0].points.back(), glm::vec3(0, 1, 3));
  EXPECT_EQ(frame.particles.size(), 4u);
}

TEST_F(ExtractorTest, SkipsWhatIsSwitchedOff) {
  // The one mesh that should be extracted. Without it, an extractor that returned nothing would
  // pass the test.
  Object& shown = Make("shown", {});
  shown.AddComponent<MeshRenderer>();
  Object& hiddenParent = Make("hidden", {});
  // The child itself stays active; only its parent is switched off.
  Make("child", {}, &hiddenParent).AddComponent<MeshRenderer>();
  hiddenParent.SetActive(false);
  Make("disabled", {}).AddComponent<MeshRenderer>().SetEnabled(false);
  // One point makes no segment, so the line is left out. The text below is left out because it
  // holds no characters.
  Make("short line", {}).AddComponent<LineRenderer>().SetPositions(std::vector<glm::vec3>{{0, 0, 0}});
  Make("blank", {}).AddComponent<Text3D>();
  Object& doomed = Make("doomed", {});
  doomed.AddComponent<MeshRenderer>();
  Make("doomed figure", {}, &doomed).AddComponent<FigureRenderer>();
  // No frame runs after this, so the objects may still be in the scene. They and their children
  // must drop out of the picture at once.
  engine.GetScene().Destroy(doomed);
  Make("resting figure", {}).AddComponent<FigureRenderer>().SetEnabled(false);

  // Its position and the red light further down differ from the defaults, so either one would show
  // if it were used.
  Object& offCamera = Make("off camera", {5, 5, 5});
  offCamera.SetTag("MainCamera");
  offCamera.AddComponent<Camera>().SetEnabled(false);
  auto& offLight = Make("off light", {}).AddComponent<Light>();
  offLight.color = {1, 0, 0, 1};
  offLight.SetEnabled(false);

  const RenderFrame frame = Extract();
  EXPECT_EQ(frame.meshes.size(), 1u);
  EXPECT_TRUE(frame.lines.empty());
  EXPECT_TRUE(frame.texts3d.empty());
  EXPECT_TRUE(frame.figures.empty());
  // With no usable camera or light, the frame keeps its default values.
  EXPECT_EQ(frame.camera.position, glm::vec3(0.0f));
  EXPECT_EQ(frame.sunColor, RenderFrame{}.sunColor);
}

TEST_F(ExtractorTest, FiguresHoldTheMeshUnderTheirHand) {
  Object& figure = Make("figure", {2, 0, 6});
  Object& hand = Make("hand", {2.3f, 1.2f, 6.2f}, &figure);
  Object& disc = Make("disc", {2.3f, 1.2f, 6.2f}, &hand);
  // Placed 0.05 above the hand, two levels below it, so the test covers the whole chain of parents
  // and not just direct children.
  Object& body = Make("body", {2.3f, 1.25f, 6.2f}, &disc);
  body.AddComponent<MeshRenderer>().mesh = MeshKind::Disc;
  Object& second = Make("second", {2.3f, 1.2f, 6.2f}, &hand);
  second.AddComponent<MeshRenderer>().mesh = MeshKind::Box;
  auto& renderer = figure.AddComponent<FigureRenderer>();
  // The figure finds its hand through this reference, not by the object's name.
  renderer.hand = hand.SelfRef();
  Make("ground", {}).AddComponent<MeshRenderer>().mesh = MeshKind::Plane;

  RenderFrame frame = Extract();
  ASSERT_EQ(frame.figures.size(), 1u);
  const FigurePose& pose = frame.figures[0];
  EXPECT_EQ(Origin(pose.world), glm::vec3(2, 0, 6));
  // A figure without an animator reports this state.
  EXPECT_EQ(pose.state, "idle");
  // Everything under the hand is held, in the hand's frame; what is not under it stays in the world.
  ASSERT_EQ(pose.held.size(), 2u);
  EXPECT_EQ(pose.held[0].kind, MeshKind::Disc);
  EXPECT_EQ(pose.held[1].kind, MeshKind::Box);
  const glm::vec3 inHand = Origin(pose.held[0].world);  // relative to the hand
  EXPECT_NEAR(inHand.x, 0.0f, 1e-5f);
  // World height 1.25 less the hand's 1.2.
  EXPECT_NEAR(inHand.y, 0.05f, 1e-5f);
  EXPECT_NEAR(inHand.z, 0.0f, 1e-5f);
  // Held meshes must not be drawn twice, so only the ground is left in the world list.
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].kind, MeshKind::Plane);

  // Thrown: the disc leaves the hand and is drawn in the world; what is left in the hand is held.
  disc.SetParent(nullptr, true);
  frame = Extract();
  ASSERT_EQ(frame.figures[0].held.size(), 1u);
  EXPECT_EQ(frame.figures[0].held[0].kind, MeshKind::Box);
  ASSERT_EQ(frame.meshes.size(), 2u);
  // The disc now follows the ground although its mesh was made first.
  EXPECT_EQ(frame.meshes[1].kind, MeshKind::Disc);
  // Leaving the parent kept the world position, so this is where the disc was while held.
  EXPECT_EQ(Origin(frame.meshes[1].world), glm::vec3(2.3f, 1.25f, 6.2f));
  // An inactive mesh under the hand is neither held nor drawn.
  second.SetActive(false);
  EXPECT_TRUE(Extract().figures[0].held.empty());
}

TEST_F(ExtractorTest, FiguresWearEveryMeshUnderTheirHeadAnchor) {
  Object& figure = Make("figure", {2, 0, 6});
  Object& head = Make("head", {2, 1.7f, 6}, &figure);
  Object& hair = Make("hair", {2, 1.82f, 6}, &head);
  hair.AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;
  Make("band", {2, 1.75f, 6}, &head).AddComponent<MeshRenderer>().mesh = MeshKind::Cylinder;
  auto& renderer = figure.AddComponent<FigureRenderer>();
  // Works like the hand: meshes below this object are worn and leave the world list.
  renderer.head = head.SelfRef();
  // The flag is set on the figure and on a separate ball, to see that each reaches its own entry
  // in the frame.
  renderer.overlay = true;
  auto& ball = Make("ball", {0, 1, 0}).AddComponent<MeshRenderer>();
  ball.overlay = true;

  RenderFrame frame = Extract();
  ASSERT_EQ(frame.figures.size(), 1u);
  const FigurePose& pose = frame.figures[0];
  ASSERT_EQ(pose.worn.size(), 2u);
  EXPECT_EQ(pose.worn[0].kind, MeshKind::Sphere);
  // World height 1.82 less the anchor's 1.7.
  EXPECT_NEAR(Origin(pose.worn[0].world).y, 0.12f, 1e-5f) << "relative to the anchor";
  EXPECT_EQ(pose.worn[1].kind, MeshKind::Cylinder);
  EXPECT_TRUE(pose.overlay);
  ASSERT_EQ(frame.meshes.size(), 1u) << "only the ball is drawn in the world";
  EXPECT_TRUE(frame.meshes[0].overlay);

  head.SetActive(false);
  EXPECT_TRUE(Extract().figures[0].worn.empty()) << "a hidden anchor shows no head";
}

TEST_F(ExtractorTest, FigureClothesFollowTheirMaterialsAndPieces) {
  Object& figure = Make("figure", {});
  Object& cap = Make("cap", {}, &figure);
  // The shirt takes its colour from a shared material, while the body and the cap have colours of
  // their own.
  auto shirtMaterial = std::make_shared<Material>("playerShirt");
  shirtMaterial->color = {0, 0, 1, 1};
  auto& renderer = figure.AddComponent<FigureRenderer>();
  renderer.body.color = Color(0.8f, 0.6f, 0.5f, 1.0f);
  renderer.shirt.material = shirtMaterial;
  renderer.cap.color = Color(1, 0, 0, 1);
  // Ties the cap to an object: it counts as worn only while that object is there and active.
  renderer.cap.piece = cap.SelfRef();

  // The outfit is copied out because the frame is a temporary that ends with this statement. If
  // there is no figure, at(0) throws instead of reading past the end.
  FigureOutfit outfit = Extract().figures.at(0).outfit;
  EXPECT_EQ(outfit.body, Color(0.8f, 0.6f, 0.5f, 1.0f));
  ASSERT_TRUE(outfit.shirt.has_value());
  EXPECT_EQ(*outfit.shirt, Color(0, 0, 1, 1));
  EXPECT_TRUE(outfit.cap.has_value());
  EXPECT_FALSE(outfit.shorts.has_value());  // no colour: not worn

  shirtMaterial->color = {0, 1, 0, 1};  // the team is recoloured
  cap.SetActive(false);                 // and the cap taken off
  outfit = Extract().figures.at(0).outfit;
  // The new colour arrives without touching the renderer, so the material is read at each
  // extraction.
  EXPECT_EQ(*outfit.shirt, Color(0, 1, 0, 1));
  EXPECT_FALSE(outfit.cap.has_value());

  engine.GetScene().Destroy(cap);  // a piece that is gone is not worn either
  // Switched on again so that only the destruction, not the earlier SetActive(false), can explain
  // the missing cap. The frame then lets the destruction finish.
  cap.SetActive(true);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(Extract().figures.at(0).outfit.cap.has_value());
}

TEST_F(ExtractorTest, FigurePoseComesFromItsAnimator) {
  auto library = std::make_shared<AnimationLibrary>();
  // Registers the controller in memory under the name the animator uses. The state "throw_right"
  // plays a clip named "throw", so the two names can be told apart in the result.
  library->Add("animation/figure.json", nlohmann::json::parse(R"({
      "entry": "idle",
      "states": [ { "name": "idle", "length": 1, "loop": true },
                  { "name": "throw_right", "clip": "throw", "length": 0.8, "next": "idle" } ],
      "transitions": [ { "trigger": "throw", "to": "throw_right", "crossfade": 0.2 } ] })"));
  // The library has to be there before the figure is switched on and its animator looks for the
  // controller.
  engine.Provide(library);
  Object& figure = Make("figure", {});
  figure.SetActive(false);  // the controller must be named before the animator wakes
  auto& animator = figure.AddComponent<Animator>();
  animator.controller = "animation/figure.json";
  figure.AddComponent<FigureRenderer>();
  figure.SetActive(true);

  // Lets idle run for a while, so that its time can be recognised as the previous state.
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  animator.SetTrigger("throw");
  // Two frames are enough to enter the throw and still well short of the 0.2 second crossfade.
  // That keeps the blend strictly between 0 and 1.
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);

  const FigurePose pose = Extract().figures.at(0);
  EXPECT_EQ(pose.state, "throw");  // the clip, which is what the renderer poses
  EXPECT_NEAR(pose.stateTime, animator.StateTime(), 1e-6);
  EXPECT_GT(pose.stateTime, 0.0f);
  EXPECT_EQ(pose.previousState, "idle");
  EXPECT_GT(pose.blend, 0.0f);
  EXPECT_LT(pose.blend, 1.0f);
  EXPECT_NEAR(pose.blend, animator.BlendWeight(), 1e-6);
  EXPECT_GT(pose.previousStateTime, 0.4f);  // idle had run about half a second
}

TEST_F(ExtractorTest, SkyboxMaterialColoursWin) {
  auto& sky = Make("sky", {}).AddComponent<SceneSkybox>();
  sky.horizon = {0.5f, 0.5f, 0.5f, 1};
  auto beach = std::make_shared<Material>("skyBeach");
  // Only the top colour is set in the material. Each colour is looked up separately, so the
  // horizon still comes from the component.
  beach->SetColor(SceneSkybox::kTopColor, {1, 0.5f, 0, 1});
  sky.material = beach;
  const RenderFrame frame = Extract();
  EXPECT_EQ(frame.sky.top, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(frame.sky.horizon, Color(0.5f, 0.5f, 0.5f, 1));  // unset in the material: the component's
  EXPECT_EQ(SceneSkybox::Current(), &sky);
}

// A scene written as data, the way the game's templates are.
class ExtractorDataTest : public StorageTestDir {
 protected:
  // The base class goes first because the files below are written under its root. The component
  // types must be registered before a template that names them is loaded.
  void SetUp() override {
    StorageTestDir::SetUp();
    RegisterRenderComponents(registry);
    // The template refers to this material as "aimLine", the file's name without folder or
    // extension.
    std::filesystem::create_directories(root / "materials");
    std::ofstream(root / "materials/aimLine.json")
        << R"({ "texture": "dashes", "colors": { "_TintColor": "#ffcc00" } })";
    // References such as "Player/Hand" are paths starting below the template's root object.
    std::ofstream(root / "field.json") << R"({ "name": "Field", "children": [
      { "name": "Camera", "tag": "MainCamera", "position": [0, 11, -10.5], "rotation": [35, 0, 0],
        "components": [ { "type": "Camera", "verticalFov": 70, "near": 0.5, "far": 500 } ] },
      { "name": "Sun", "rotation": [0, 90, 0], "components": [ { "type": "Light", "direction": [0, -1, 1] } ] },
      { "name": "Sky", "components": [ { "type": "Skybox", "top": "#102030" } ] },
      { "name": "Grass", "scale": [20, 1, 60], "components": [ { "type": "MeshRenderer", "mesh": "Plane",
          "castShadow": false, "material": { "color": "#33aa33", "texture": "grass" } } ] },
      { "name": "Aim", "components": [ { "type": "LineRenderer", "width": 0.3, "material": "aimLine",
          "positions": [[0, 2, 0], [0, 2, 9]] } ] },
      { "name": "Word", "position": [0, 4, 5], "components": [ { "type": "Text3D", "text": "NICE", "size": 2,
          "billboard": true, "color": "#ffffff" } ] },
      { "name": "Sparks", "components": [ { "type": "ParticleSystem", "rateOverTime": 0, "looping": false,
          "bursts": [ { "time": 0, "count": 12 } ], "lifetime": [1, 2], "speed": [2, 4], "shape": "Sphere",
          "endColor": "#ff000000", "seed": 5 } ] },
      { "name": "Player", "position": [0, 0, 3], "components": [ { "type": "FigureRenderer", "hand": "Player/Hand",
          "shirt": { "color": "#0000ff", "piece": "Player/Shirt" } } ],
        "children": [ { "name": "Hand", "position": [0.3, 1.2, 0.2] }, { "name": "Shirt" } ] }
    ] })";
  }

  Engine engine;
  ComponentRegistry registry;
};

TEST_F(ExtractorDataTest, ExtractsASceneBuiltFromATemplate) {
  TemplateLibrary library(root, registry);
  Object& field = engine.GetScene().Instantiate(TemplateRef(library.Load("field.json")));
  // The burst is due at time 0 but needs a running frame to go off. Its particles live for at
  // least one second, so all 12 are still there at extraction.
  engine.RunFrame(kFrame);
  RenderFrame frame;
  RenderExtractor::Extract(engine.GetScene(), frame);

  EXPECT_FLOAT_EQ(frame.camera.verticalFov, 70);
  EXPECT_FLOAT_EQ(frame.camera.nearPlane, 0.5f);
  EXPECT_NEAR(frame.camera.position.y, 11.0f, 1e-5f);
  // The direction (0, -1, 1) has length sqrt(2), so it becomes about (0, -0.707, 0.707). The 90
  // degree yaw then turns +z into +x, giving (0.707, -0.707, 0).
  EXPECT_NEAR(frame.sunDirection.x, std::sqrt(0.5f), 1e-4f);  // turned by the sun object's yaw
  EXPECT_NEAR(frame.sunDirection.y, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(frame.sky.top.b, 0x30 / 255.0f, 1e-4f);

  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].kind, MeshKind::Plane);
  EXPECT_FALSE(frame.meshes[0].castShadow);
  EXPECT_EQ(frame.meshes[0].material.texture, "grass");
  // The third diagonal element is the z scale, as the grass is not rotated.
  EXPECT_FLOAT_EQ(frame.meshes[0].world[2][2], 60.0f);
  ASSERT_EQ(frame.lines.size(), 1u);
  EXPECT_EQ(frame.lines[0].material.texture, "dashes");
  // Green is cc in "#ffcc00", which is 204 / 255 = 0.8.
  EXPECT_NEAR(frame.lines[0].material.tint.g, 0.8f, 1e-4f);
  ASSERT_EQ(frame.texts3d.size(), 1u);
  EXPECT_TRUE(frame.texts3d[0].billboard);
  EXPECT_EQ(frame.particles.size(), 12u);
  ASSERT_EQ(frame.figures.size(), 1u);
  EXPECT_TRUE(frame.figures[0].outfit.shirt.has_value());

  // References follow the clone: hiding this instance's shirt undresses this figure.
  field.Find("Player/Shirt")->SetActive(false);
  // The same frame is used again without running the engine. The figure list is rebuilt from the
  // scene as it is now.
  RenderExtractor::Extract(engine.GetScene(), frame);
  EXPECT_FALSE(frame.figures[0].outfit.shirt.has_value());
}

// An error in a template has to lead its writer to the right place, so each message must hold both
// the file name and the faulty field or value.
TEST_F(ExtractorDataTest, BadRenderFieldsNameTheField) {
  struct Case {
    const char* component;
    // Part of the expected message, not the whole text.
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {R"({ "type": "MeshRenderer", "mesh": "Cube" })", "mesh: unknown value \"Cube\""},
      {R"({ "type": "ParticleSystem", "lifetime": [1, 2, 3] })", "lifetime: expected a number or [min, max]"},
      {R"({ "type": "ParticleSystem", "shape": "Donut" })", "shape"},
      {R"({ "type": "ParticleSystem", "bursts": [ { "time": 0, "amount": 3 } ] })", "bursts: [0]"},
      {R"({ "type": "Camera", "fov": 60 })", "Camera has no field \"fov\""},
      {R"({ "type": "FigureRenderer", "shirt": { "piece": "Nowhere" } })", "Nowhere"},
  };
  for (const Case& c : cases) {
    // Opening the file again empties it, so each case replaces the one before. The temporary
    // stream closes here, before the library reads the file.
    std::ofstream(root / "bad.json") << R"({ "name": "Bad", "components": [ )" << c.component << " ] }";
    std::string error;
    try {
      // A new library for each case, so that nothing kept from the previous "bad.json" can be
      // returned. If loading succeeds, the error text stays empty and both checks below fail.
      TemplateLibrary library(root, registry);
      library.Load("bad.json");
    } catch (const DataError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace platform
