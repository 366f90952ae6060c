/*
 * Checks how materials are stored, shared between renderers and read from JSON. The first tests
 * use a bare Material, setting named properties and reading back the flat RenderMaterial that
 * ToRender builds for drawing. The next group hands one shared_ptr to several renderers and shows
 * when a write reaches all of them and when OwnMaterial splits one off. The last group writes JSON
 * files under a test folder, loads templates through a TemplateLibrary, and compares material
 * pointers to tell one shared instance from separate ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "StorageTestDir.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

// The names _Color and _MainTex lead to the built-in values: setting _Color must change the color
// field, and a scale set on _MainTex must come out of ToRender as textureScale. _TintColor is an
// optional entry, so GetColor falls back to white while HasColor still reports it as absent.
TEST(MaterialTest, NamedPropertiesAndWhatIsDrawn) {
  Material material("line");
  EXPECT_EQ(material.GetColor("_TintColor"), Color(1.0f));  // unset reads white
  EXPECT_FALSE(material.HasColor("_TintColor"));
  EXPECT_EQ(material.MainTexture(), "");
  EXPECT_EQ(material.GetTextureScale("_MainTex"), glm::vec2(1.0f));

  material.SetColor("_Color", {0.2f, 0.3f, 0.4f, 1.0f});
  EXPECT_EQ(material.color, Color(0.2f, 0.3f, 0.4f, 1.0f));
  material.SetColor("_TintColor", {1.0f, 0.0f, 0.0f, 0.5f});
  material.SetMainTexture("dashes");
  material.SetMainTextureOffset({0.6f, 0.0f});
  material.SetTextureScale("_MainTex", {2.0f, 1.0f});
  // A texture under another name must not displace the main one: drawn.texture stays "dashes"
  // although "dots" is set last.
  material.SetTexture("_Detail", "dots");
  material.transparent = true;

  const RenderMaterial drawn = material.ToRender();
  EXPECT_EQ(drawn.color, Color(0.2f, 0.3f, 0.4f, 1.0f));
  EXPECT_EQ(drawn.tint, Color(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(drawn.texture, "dashes");
  EXPECT_EQ(drawn.textureOffset, glm::vec2(0.6f, 0.0f));
  EXPECT_EQ(drawn.textureScale, glm::vec2(2.0f, 1.0f));
  EXPECT_TRUE(drawn.transparent);
  EXPECT_FALSE(drawn.unlit);
  EXPECT_EQ(material.GetTexture("_Detail"), "dots");
}

// The copy takes over the tint of 0.5 and is then changed in two places, a named colour and the
// main texture offset. Both are checked on the original, so a clone that shared either kind of
// storage would fail here.
TEST(MaterialTest, CloneIsIndependent) {
  Material original("grass");
  original.SetColor("_TintColor", Color(0.5f));
  auto copy = original.Clone();
  EXPECT_EQ(copy->Name(), "grass (Instance)");
  EXPECT_EQ(copy->GetColor("_TintColor"), Color(0.5f));
  copy->SetColor("_TintColor", Color(0.1f));
  copy->SetMainTextureOffset({1, 1});
  EXPECT_EQ(original.GetColor("_TintColor"), Color(0.5f));
  EXPECT_EQ(original.MainTextureOffset(), glm::vec2(0.0f));
}

// Gives its tests one engine and one material that several renderers can point at. A test that
// writes through `shared` therefore affects each renderer from MakeRenderer that has not asked for
// its own copy.
class SharedMaterialTest : public ::testing::Test {
 protected:
  // The renderer is handed the shared_ptr itself, not a clone, so pointer comparisons with
  // `shared` are meaningful. The returned reference belongs to an object in the engine's scene and
  // is good only while that object lives.
  MeshRenderer& MakeRenderer(const char* name) {
    auto& renderer = engine.GetScene().CreateObject(name).AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    return renderer;
  }

  Engine engine;
  std::shared_ptr<Material> shared = std::make_shared<Material>("team");
};

// Writes through one renderer and reads through the other. The Snapshot is taken after the write,
// so it must fetch the material's colour at that moment rather than one remembered at assignment.
TEST_F(SharedMaterialTest, ChangingTheSharedMaterialChangesEveryUser) {
  MeshRenderer& a = MakeRenderer("a");
  MeshRenderer& b = MakeRenderer("b");
  a.SharedMaterial()->color = {1, 0, 0, 1};
  EXPECT_EQ(b.Snapshot().material.color, Color(1, 0, 0, 1));
  EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
}

TEST_F(SharedMaterialTest, OwnMaterialIsCopiedOnceAndChangesOnlyThatRenderer) {
  MeshRenderer& a = MakeRenderer("a");
  MeshRenderer& b = MakeRenderer("b");
  // The tint is set before OwnMaterial is called, because the copy is taken at that call and has
  // to carry the green along.
  shared->SetColor("_TintColor", {0, 1, 0, 1});

  Material& own = a.OwnMaterial();
  EXPECT_TRUE(a.HasOwnMaterial());
  EXPECT_NE(&own, shared.get());
  EXPECT_EQ(own.GetColor("_TintColor"), Color(0, 1, 0, 1));  // starts as a copy of the shared one
  EXPECT_EQ(&a.OwnMaterial(), &own);                         // and stays the same copy
  EXPECT_EQ(a.SharedMaterial().get(), &own);                 // which is what it now draws with

  own.color = {0, 0, 1, 1};
  EXPECT_EQ(a.Snapshot().material.color, Color(0, 0, 1, 1));
  // Only the tint of the shared material was changed so far, so b and `shared` still have the
  // default white as their plain colour.
  EXPECT_EQ(b.Snapshot().material.color, Color(1.0f));
  EXPECT_EQ(shared->color, Color(1.0f));
  // Later changes to the shared material reach b, not a's copy.
  shared->color = {1, 1, 0, 1};
  EXPECT_EQ(a.Snapshot().material.color, Color(0, 0, 1, 1));
  EXPECT_EQ(b.Snapshot().material.color, Color(1, 1, 0, 1));
}

// Assigning a shared material ends the ownership even when it is the very one the copy was made
// from. The black written to `first` must not come back: the next OwnMaterial call clones `shared`
// again and so starts out white.
TEST_F(SharedMaterialTest, AssigningASharedMaterialDropsTheOwnCopy) {
  MeshRenderer& a = MakeRenderer("a");
  Material& first = a.OwnMaterial();
  first.color = {0, 0, 0, 1};
  a.SetSharedMaterial(shared);
  EXPECT_FALSE(a.HasOwnMaterial());
  EXPECT_EQ(a.SharedMaterial(), shared);
  Material& second = a.OwnMaterial();
  EXPECT_NE(&second, shared.get());
  EXPECT_EQ(second.color, Color(1.0f));  // copied afresh from the shared one
}

// With no material assigned there is nothing to copy, so DrawMaterial has to supply white by
// itself and OwnMaterial has to create a material. The offset read back at the end proves that the
// created one is kept and drawn with, not thrown away after the call.
TEST_F(SharedMaterialTest, RendererWithoutMaterialDrawsWhiteAndGetsAFreshOwnOne) {
  auto& renderer = engine.GetScene().CreateObject("plain").AddComponent<LineRenderer>();
  EXPECT_EQ(renderer.DrawMaterial().color, Color(1.0f));
  renderer.OwnMaterial().SetMainTextureOffset({0.2f, 0});
  EXPECT_EQ(renderer.DrawMaterial().textureOffset, glm::vec2(0.2f, 0));
}

// Cloning an object copies the pointer to the material but not the ownership. The clone therefore
// treats the original's own copy as a shared one, and its first OwnMaterial call makes a further
// material.
TEST_F(SharedMaterialTest, ClonesStartOnTheMaterialTheyWereCopiedWith) {
  MeshRenderer& original = MakeRenderer("original");
  Material& own = original.OwnMaterial();
  own.color = {0.5f, 0.5f, 0.5f, 1};
  Object& clone = engine.GetScene().Instantiate(original.GetObject());
  auto* copy = clone.GetComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->HasOwnMaterial());
  EXPECT_EQ(copy->SharedMaterial().get(), &own);
  // Asking the clone for its own material copies again instead of writing into the original's.
  copy->OwnMaterial().color = {0, 1, 0, 1};
  EXPECT_EQ(own.color, Color(0.5f, 0.5f, 0.5f, 1));
}

// Materials in data: named files under materials/ and inline objects in templates.
class MaterialDataTest : public StorageTestDir {
 protected:
  void SetUp() override {
    StorageTestDir::SetUp();
    std::filesystem::create_directories(root / "materials");
    // Templates name their components by type, such as "MeshRenderer", so the registry has to know
    // these types before any test loads a file.
    RegisterRenderComponents(registry);
  }
  // Creates the parent folders first, since opening an ofstream does not. The stream is a
  // temporary that closes at the end of the statement, so the text is on disk before a library
  // reads it.
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
  // Returns the error text, or an empty string if loading succeeded. A case that wrongly loads
  // thus fails its text checks, since no expected phrase is found in an empty string. Exceptions
  // other than DataError pass through and fail the test.
  std::string LoadError(const std::string& file) {
    try {
      TemplateLibrary library(root, registry);
      library.Load(file);
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }

  Engine engine;
  ComponentRegistry registry;
};

// Three components in two templates name "aimLine", and pointer equality shows that they all got
// one instance. Comparing colours alone would not tell a shared material from equal copies.
TEST_F(MaterialDataTest, NamedMaterialIsReadOnceAndShared) {
  Write("materials/aimLine.json", R"({ "color": "#ff0000", "texture": "dashes", "textureScale": [2, 1],
      "colors": { "_TintColor": [1, 1, 1, 0.5] }, "unlit": true, "transparent": true })");
  Write("line.json",
        R"({ "name": "Line", "components": [ { "type": "LineRenderer", "material": "aimLine" } ] })");
  Write("disc.json", R"({ "name": "Disc", "components": [
      { "type": "MeshRenderer", "mesh": "Disc", "material": "aimLine" },
      { "type": "TrailRenderer", "material": "aimLine" } ] })");
  TemplateLibrary library(root, registry);
  auto line = library.Load("line.json");
  auto disc = library.Load("disc.json");
  auto& lineMaterial = line->Prototype().GetComponent<LineRenderer>()->SharedMaterial();
  ASSERT_NE(lineMaterial, nullptr);
  EXPECT_EQ(lineMaterial->Name(), "aimLine");
  EXPECT_EQ(lineMaterial->color, Color(1, 0, 0, 1));
  EXPECT_EQ(lineMaterial->MainTexture(), "dashes");
  EXPECT_EQ(lineMaterial->GetTextureScale("_MainTex"), glm::vec2(2, 1));
  EXPECT_EQ(lineMaterial->GetColor("_TintColor"), Color(1, 1, 1, 0.5f));
  EXPECT_TRUE(lineMaterial->unlit);
  EXPECT_TRUE(lineMaterial->transparent);
  EXPECT_EQ(disc->Prototype().GetComponent<MeshRenderer>()->SharedMaterial(), lineMaterial);
  EXPECT_EQ(disc->Prototype().GetComponent<MeshRenderer>()->mesh, MeshKind::Disc);
  EXPECT_EQ(disc->Prototype().GetComponent<TrailRenderer>()->SharedMaterial(), lineMaterial);
  // Code reaches the same instance by name.
  EXPECT_EQ(MaterialLibrary::Of(engine, root).Get("aimLine"), lineMaterial);

  // Every instance shares it, so tinting it tints them all.
  Object& a = engine.GetScene().Instantiate(TemplateRef(line));
  Object& b = engine.GetScene().Instantiate(TemplateRef(line));
  // The tint changes after both objects were instantiated, so the green can reach them only if
  // they still point at the template's material.
  lineMaterial->SetColor("_TintColor", {0, 1, 0, 1});
  EXPECT_EQ(a.GetComponent<LineRenderer>()->DrawMaterial().tint, Color(0, 1, 0, 1));
  EXPECT_EQ(b.GetComponent<LineRenderer>()->DrawMaterial().tint, Color(0, 1, 0, 1));
}

// An inline material has no file name to be looked up by, so it is shared through the template:
// two balls get the same pointer, while the cone's template has a different one. The three-number
// colour also shows that a left-out alpha becomes 1.
TEST_F(MaterialDataTest, InlineMaterialBelongsToItsTemplate) {
  Write("ball.json", R"({ "name": "Ball", "components": [ { "type": "MeshRenderer", "mesh": "Sphere",
      "material": { "name": "ballSkin", "color": [0.1, 0.2, 0.3],
                    "textures": { "_MainTex": { "texture": "checker", "offset": [0.5, 0], "scale": [4, 4] } } } } ] })");
  Write(
      "cone.json",
      R"({ "name": "Cone", "components": [ { "type": "MeshRenderer", "material": { "color": "#00ff00" } } ] })");
  TemplateLibrary library(root, registry);
  auto ball = library.Load("ball.json");
  auto cone = library.Load("cone.json");
  const auto& material = ball->Prototype().GetComponent<MeshRenderer>()->SharedMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->Name(), "ballSkin");
  EXPECT_EQ(material->color, Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(material->MainTexture(), "checker");
  EXPECT_EQ(material->MainTextureOffset(), glm::vec2(0.5f, 0));
  EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(4, 4));
  EXPECT_NE(cone->Prototype().GetComponent<MeshRenderer>()->SharedMaterial(), material);

  Object& first = engine.GetScene().Instantiate(TemplateRef(ball));
  Object& second = engine.GetScene().Instantiate(TemplateRef(ball));
  EXPECT_EQ(first.GetComponent<MeshRenderer>()->SharedMaterial(),
            second.GetComponent<MeshRenderer>()->SharedMaterial());
}

// One broken input and the phrases its error must contain. The inlineField text is pasted into the
// template as raw JSON, so a material name carries its own quotes while 42 stands as a number.
struct BadMaterialCase {
  const char* material;     // the content of materials/bad.json, or null for a missing file
  const char* inlineField;  // or an inline material field
  std::vector<std::string> mentions;
};

TEST_F(MaterialDataTest, BrokenMaterialsNameTheFileAndTheField) {
  const std::vector<BadMaterialCase> cases = {
      {nullptr, R"("nothere")", {"thing.json", "material", "materials/nothere.json", "missing"}},
      {R"({ "colors": { "_TintColor": "red" } })",
       R"("bad")",
       {"thing.json", "materials/bad.json", "colors: _TintColor", "#rrggbb"}},
      {R"({ "colour": [1, 1, 1] })", R"("bad")", {"materials/bad.json", "colour"}},
      {R"({ "textures": { "_MainTex": { "offset": [1] } } })",
       R"("bad")",
       {"materials/bad.json", "textures: _MainTex: offset"}},
      {R"([1, 2])", R"("bad")", {"materials/bad.json", "material object"}},
      {R"({ "color": )", R"("bad")", {"materials/bad.json", "JSON"}},
      {nullptr, R"({ "unlit": "yes" })", {"thing.json", "material: unlit", "true or false"}},
      {nullptr, R"(42)", {"thing.json", "material name or a material object"}},
      {nullptr, R"("../secrets")", {"inside the materials folder"}},
  };
  for (const BadMaterialCase& c : cases) {
    SCOPED_TRACE(c.inlineField);
    // With a null `material` no file is written, and the fault lies in the template itself or in
    // the name it refers to.
    if (c.material) Write("materials/bad.json", c.material);
    Write("thing.json",
          std::string(R"({ "name": "Thing", "components": [ { "type": "MeshRenderer", "material": )") +
              c.inlineField + " } ] }");
    const std::string error = LoadError("thing.json");
    // The whole error is printed on a mismatch, because the phrase alone would not show what was
    // reported instead.
    for (const auto& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
    // Removing a file that does not exist is no error for std::filesystem::remove, so cases
    // without bad.json pass here too.
    std::filesystem::remove(root / "materials/bad.json");
  }
}

// Both folders hold a "grass" file, green in one and blue in the other, so a cache keyed by name
// alone would return the wrong colour. Asking Of for the second folder returns the same library
// and leaves its default alone: Get("grass") without a folder still reads the first.
TEST_F(MaterialDataTest, LibrariesOfDifferentFoldersKeepTheirOwnMaterials) {
  Write("materials/grass.json", R"({ "color": "#00ff00" })");
  const std::filesystem::path otherRoot = root / "other";
  std::filesystem::create_directories(otherRoot / "materials");
  std::ofstream(otherRoot / "materials/grass.json") << R"({ "color": "#0000ff" })";
  MaterialLibrary& library = MaterialLibrary::Of(engine, root);
  EXPECT_EQ(&MaterialLibrary::Of(engine, otherRoot), &library);  // one library per engine
  EXPECT_EQ(library.Get("grass")->color, Color(0, 1, 0, 1));
  EXPECT_EQ(library.Get(otherRoot, "grass")->color, Color(0, 0, 1, 1));
  // There is no materials/made.json, so Get can find this one only through the entry that Add
  // made.
  auto made = std::make_shared<Material>("made");
  library.Add("made", made);
  EXPECT_EQ(library.Get("made"), made);
}

}  // namespace
}  // namespace platform
