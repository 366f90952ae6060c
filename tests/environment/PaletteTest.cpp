// Palettes: which one a counter picks, what applying one recolours, and the colour manager's choice
// by environment type, with the disc skins.

#include <gtest/gtest.h>

#include <ostream>

#include "EnvironmentWorld.hpp"
#include "environment/EnvironmentPalettes.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace environment_test {
namespace {

using platform::Color;

// A counter is reduced to a palette index, and the palette at that index is written into shared
// materials, the sky and, on the beach, the sea. The tests go from the index function to single
// palettes and then to the colour manager, which picks a palette by environment type and adds the
// disc skin. Test colours are arranged so that the parts mostly differ at one index, which exposes
// lists that are mixed up. The manager tests share a fixture that fills the lists and materials
// before each test.
struct IndexCase {
  int counter;
  size_t palettes;
  int expected;
};

inline void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << "counter " << c.counter << " of " << c.palettes;
}

class PaletteIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(PaletteIndexTest, CounterWrapsOverThePalettes) {
  const IndexCase& c = GetParam();
  // The remainder must not be negative: -1 % 3 is -1 in C++, but the index has to be 2. The
  // smallest int leaves -2, which becomes 1; it is written as -2147483647 - 1 because 2147483648
  // does not fit an int. With no palettes the result is -1, since no index exists.
  EXPECT_EQ(game::PaletteIndex(c.counter, c.palettes), c.expected);
}

// A damaged save's negative counter still picks a palette that exists.
INSTANTIATE_TEST_SUITE_P(Cases, PaletteIndexTest,
                         ::testing::Values(IndexCase{7, 3, 1}, IndexCase{0, 3, 0}, IndexCase{2, 3, 2},
                                           IndexCase{3, 3, 0}, IndexCase{-1, 3, 2},
                                           IndexCase{-2147483647 - 1, 3, 1}, IndexCase{5, 1, 0},
                                           IndexCase{4, 0, -1}));

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// Three palettes, with the colours rotated between the lists: index 1 gives green ground, blue
// stripes and a red field. The materials are created on each call, so two beaches do not share
// them.
game::SandEnvironmentContainer Beach() {
  game::SandEnvironmentContainer beach;
  beach.groundColors = {kRed, kGreen, kBlue};
  beach.stripesColors = {kGreen, kBlue, kRed};
  beach.fieldColors = {kBlue, kRed, kGreen};
  beach.startFinishColors = {kGrey, kGrey, kRed};
  beach.seaSprites = {Named("sea0"), Named("sea1"), Named("sea2")};
  beach.skyBoxes = {Named("sky0"), Named("sky1"), Named("sky2")};
  beach.groundMat = Named("ground");
  beach.stripesMat = Named("stripes");
  beach.fieldMat = Named("field");
  beach.startFinishMat = Named("startFinish");
  return beach;
}

// Serves for both snow and park, which have the same structure. With two palettes, index 1 gives
// green ground, red posts and green rails.
game::FencedEnvironmentContainer Fenced() {
  game::FencedEnvironmentContainer snow;
  snow.groundColors = {kRed, kGreen};
  snow.stripesColors = snow.fieldColors = snow.startFinishColors = {kGrey, kBlue};
  snow.zaborNogaColors = {kGreen, kRed};
  snow.zaborPalkaColors = {kBlue, kGreen};
  snow.skyBoxes = {Named("sky0"), Named("sky1")};
  snow.groundMat = Named("ground");
  snow.stripesMat = Named("stripes");
  snow.fieldMat = Named("field");
  snow.startFinishMat = Named("startFinish");
  snow.zaborNogaMat = Named("posts");
  snow.zaborPalkaMat = Named("rails");
  return snow;
}

TEST(BeachPalette, CounterSevenOfThreeRecoloursTheSandSetsTheSkyAndSwapsTheSea) {
  EnvironmentWorld world;
  game::LevelEnvironment& environment = world.Environment(game::EnvType::Beach);
  auto& sea = world.engine.GetScene()
                  .CreateObject("Sea", &environment.GetObject())
                  .AddComponent<platform::MeshRenderer>();
  // The sea is reached through this list, so the renderer must be registered here as well as being
  // a child of the environment.
  environment.seaSpriteRenderers = {sea.SelfRef<platform::MeshRenderer>()};
  const game::SandEnvironmentContainer beach = Beach();
  // 7 modulo 3 is 1, so the second entry of each list is expected. The palette is const, yet its
  // materials change, because it holds only pointers to them.
  beach.UpdateColor(7, &environment);
  EXPECT_EQ(beach.groundMat->color, kGreen);
  EXPECT_EQ(beach.stripesMat->color, kBlue);
  EXPECT_EQ(beach.fieldMat->color, kRed);
  EXPECT_EQ(beach.startFinishMat->color, kGrey);
  // The sky and the sea are replaced by another material, so these compare pointers, where the
  // lines above compare colours.
  EXPECT_EQ(world.Sky(environment).material, beach.skyBoxes[1]);
  EXPECT_EQ(sea.SharedMaterial(), beach.seaSprites[1]);
}

TEST(FencedPalette, RecoloursTheFencePostsAndRailsToo) {
  EnvironmentWorld world;
  game::LevelEnvironment& environment = world.Environment(game::EnvType::Snow);
  const game::FencedEnvironmentContainer snow = Fenced();
  // 3 modulo 2 is 1, the second of the two palettes.
  snow.UpdateColor(3, &environment);
  EXPECT_EQ(snow.groundMat->color, kGreen);
  EXPECT_EQ(snow.zaborNogaMat->color, kRed);
  EXPECT_EQ(snow.zaborPalkaMat->color, kGreen);
  EXPECT_EQ(world.Sky(environment).material, snow.skyBoxes[1]);
}

TEST(PaletteAssets, ValidationNamesWhatIsMissingOrShort) {
  EXPECT_NO_THROW(Beach().Validate());
  EXPECT_NO_THROW(Fenced().Validate());
  // A generic lambda, so that it takes both palette types. It returns the error text, or an empty
  // string when nothing is thrown; the find then fails and so does the test.
  auto message = [](auto palette) {
    try {
      palette.Validate();
    } catch (const platform::FieldError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  auto noPalettes = Beach();
  noPalettes.groundColors.clear();
  EXPECT_NE(message(noPalettes).find("groundColors"), std::string::npos);
  auto shortSea = Beach();
  // Two sea materials remain for three palettes, so index 2 would have none.
  shortSea.seaSprites.pop_back();
  EXPECT_NE(message(shortSea).find("seaSprites"), std::string::npos);
  auto noRails = Fenced();
  noRails.zaborPalkaMat.reset();
  EXPECT_NE(message(noRails).find("zaborPalkaMat"), std::string::npos);
  auto shortPosts = Fenced();
  shortPosts.zaborNogaColors.pop_back();
  EXPECT_NE(message(shortPosts).find("zaborNogaColors"), std::string::npos);
  auto unsetSky = Fenced();
  // The list keeps its full length here; a null entry must be reported just like a missing one.
  unsetSky.skyBoxes[0].reset();
  EXPECT_NE(message(unsetSky).find("skyBoxes"), std::string::npos);
}

// --- The colour manager --------------------------------------------------------------------------

class ColorsManagerTest : public ::testing::Test {
 protected:
  ColorsManagerTest() : colors(world.data->Single<game::ColorsManager>()) {
    colors.stickmanColors = {kRed, kGreen, kBlue};
    // Each pair joins a colour list to the material it recolours. The lists all get grey, blue,
    // green, so index 1 means blue, and each material is a separate object although the names are
    // equal.
    for (auto [list, material] : {std::pair{&colors.fieldColors, &colors.fieldMaterial},
                                  {&colors.groundColors, &colors.groundMaterial},
                                  {&colors.platformsColors, &colors.platformMaterial},
                                  {&colors.sit1Colors, &colors.sit1Material},
                                  {&colors.sit2Colors, &colors.sit2Material},
                                  {&colors.stageColors, &colors.stageMaterial},
                                  {&colors.stairsColors, &colors.stairsMaterial},
                                  {&colors.startFinishColors, &colors.startFinishMaterial},
                                  {&colors.stripesColors, &colors.stripesMaterial},
                                  {&colors.zaborColors, &colors.zaborMaterial}}) {
      *list = {kGrey, kBlue, kGreen};
      *material = Named("neutral");
    }
    // Must follow the loop, which also fills this list. Index 1 is now green for the ground and
    // blue for the other parts.
    colors.groundColors = {kRed, kGreen, kBlue};
    colors.skyBoxes = {Named("field0"), Named("field1"), Named("field2")};
    colors.sandEnvironmentContainer = Beach();
    colors.snowEnvironmentContainer = Fenced();
    colors.parkEnvironmentContainer = Fenced();
    colors.disk1Material = Named("disc1");
    colors.disk2Material = Named("disc2");
    colors.trailMaterial = Named("trail");
    game::DiscColorContainer first, second;
    first.discColor1 = kRed;
    first.discColor2 = kGreen;
    first.discTexuture = "dots";
    second.discColor1 = kBlue;
    second.discColor2 = kGrey;
    second.discTexuture = "stripes";
    colors.discColorContainers = {first, second};
    // A saved environment index is a position in this list: 1 is the beach and 4 the stadium.
    world.data->tuning.EnvTypes = {game::EnvType::NonUnique, game::EnvType::Beach, game::EnvType::Snow,
                                   game::EnvType::Park, game::EnvType::Stadium};
  }

  // Checks the four places a skin reaches: its first colour on the trail's tint and the first disc
  // material, its second colour and texture on the second disc material.
  void ExpectDiscSkin(const game::DiscColorContainer& skin) {
    EXPECT_EQ(colors.trailMaterial->GetColor(platform::Material::kTintColor), skin.discColor1);
    EXPECT_EQ(colors.disk1Material->color, skin.discColor1);
    EXPECT_EQ(colors.disk2Material->color, skin.discColor2);
    EXPECT_EQ(colors.disk2Material->MainTexture(), skin.discTexuture);
  }

  // Must stay declared before `colors`: members are initialised in order of declaration, and the
  // reference is obtained from this world.
  EnvironmentWorld world;
  game::ColorsManager& colors;
};

TEST_F(ColorsManagerTest, NeutralFieldTakesTheColourIndexModuloThePaletteCount) {
  game::LevelEnvironment& environment = world.Environment(game::EnvType::NonUnique);
  // 4 modulo 3 is 1, which gives green ground, a blue field and the sky "field1".
  world.data->saved.SetColorIndex(4);
  EXPECT_EQ(colors.CurrentColorIndex(), 1);
  colors.UpdateColors();
  EXPECT_EQ(colors.groundMaterial->color, kGreen);
  EXPECT_EQ(colors.fieldMaterial->color, kBlue);
  EXPECT_EQ(colors.zaborMaterial->color, kBlue);
  EXPECT_EQ(world.Sky(environment).material, colors.skyBoxes[1]);
  ExpectDiscSkin(colors.discColorContainers[0]);
}

TEST_F(ColorsManagerTest, NeutralFieldWithItsOwnSkyKeepsItWhateverThePalette) {
  game::LevelEnvironment& environment = world.Environment(game::EnvType::NonUnique);
  environment.skybox = Named("own");
  // Palettes 0 and 2 have skies of their own, "field0" and "field2", so a sky that followed the
  // palette would be noticed.
  for (int index : {0, 2}) {
    world.data->saved.SetColorIndex(index);
    colors.UpdateColors();
    EXPECT_EQ(world.Sky(environment).material, environment.skybox);
  }
}

TEST_F(ColorsManagerTest, EachEnvironmentTypeAppliesItsOwnPaletteCounter) {
  // The counters lead to palette 1 of 3 for the beach (7 % 3), palette 1 of 2 for snow and palette
  // 0 of 2 for the park.
  world.data->saved.SetBeachColorIndex(7);
  world.data->saved.SetSnowColorIndex(1);
  world.data->saved.SetParkColorIndex(2);

  // The saved index and the current environment are changed together in each step, so that they
  // name the same type when the colours are updated.
  world.data->saved.SetEnvironmentIndex(1);
  game::LevelEnvironment& beach = world.Environment(game::EnvType::Beach);
  colors.UpdateColors();
  EXPECT_EQ(colors.sandEnvironmentContainer.groundMat->color, kGreen);
  EXPECT_EQ(world.Sky(beach).material, colors.sandEnvironmentContainer.skyBoxes[1]);

  world.data->saved.SetEnvironmentIndex(2);
  game::LevelEnvironment& snow = world.Environment(game::EnvType::Snow);
  colors.UpdateColors();
  EXPECT_EQ(colors.snowEnvironmentContainer.zaborNogaMat->color, kRed);
  EXPECT_EQ(world.Sky(snow).material, colors.snowEnvironmentContainer.skyBoxes[1]);

  world.data->saved.SetEnvironmentIndex(3);
  game::LevelEnvironment& park = world.Environment(game::EnvType::Park);
  colors.UpdateColors();
  EXPECT_EQ(colors.parkEnvironmentContainer.groundMat->color, kRed) << "2 of 2 palettes is palette 0";
  EXPECT_EQ(world.Sky(park).material, colors.parkEnvironmentContainer.skyBoxes[0]);
}

TEST_F(ColorsManagerTest, StadiumAppliesOnlyTheDiscSkin) {
  world.data->saved.SetEnvironmentIndex(4);
  game::LevelEnvironment& stadium = world.Environment(game::EnvType::Stadium);
  world.data->saved.SetCurrentDiskSkin(1);
  // None of these three ground lists contains grey, so a material that is still grey afterwards
  // was not recoloured.
  for (auto* material : {&colors.groundMaterial, &colors.sandEnvironmentContainer.groundMat,
                         &colors.snowEnvironmentContainer.groundMat}) {
    (*material)->color = kGrey;
  }
  colors.UpdateColors();
  EXPECT_EQ(colors.groundMaterial->color, kGrey);
  EXPECT_EQ(colors.sandEnvironmentContainer.groundMat->color, kGrey);
  EXPECT_EQ(colors.snowEnvironmentContainer.groundMat->color, kGrey);
  EXPECT_FALSE(world.Sky(stadium).material) << "the stadium keeps its own sky";
  ExpectDiscSkin(colors.discColorContainers[1]);
}

TEST_F(ColorsManagerTest, DiscSkinByIndexRecoloursTheSharedDiscMaterials) {
  // Applies a skin directly, without storing it as the saved one.
  colors.UpdateDiscColorByIndex(1);
  ExpectDiscSkin(colors.discColorContainers[1]);
  // An index past the list changes nothing.
  colors.UpdateDiscColorByIndex(5);
  // Index 5 lies outside the two skins; the materials must still show skin 1 rather than a
  // fallback.
  ExpectDiscSkin(colors.discColorContainers[1]);
  // A saved skin the list no longer has falls back to the first.
  world.data->saved.SetCurrentDiskSkin(9);
  ASSERT_NE(colors.CurrentDiscContainer(), nullptr);
  // Compares addresses, so the result must be the list's own first entry and not a copy.
  EXPECT_EQ(colors.CurrentDiscContainer(), &colors.discColorContainers[0]);
}

TEST(ColorsManagerWithoutData, UpdatesSafelyAndSaysWhatIsMissing) {
  // The fixture is not used, because it fills in the very data that has to be absent here.
  EnvironmentWorld world;
  auto& colors = world.data->Single<game::ColorsManager>();
  world.Environment(game::EnvType::NonUnique);
  EXPECT_NO_THROW(colors.UpdateColors());
  // With no palettes the manager reports 0, whereas PaletteIndex itself gives -1 for a count of
  // zero.
  EXPECT_EQ(colors.CurrentColorIndex(), 0);
  EXPECT_EQ(colors.CurrentDiscContainer(), nullptr);
  const std::vector<std::string> problems = colors.DataProblems();
  EXPECT_FALSE(problems.empty());
  // Repeats the update with the saved index on the beach, whose palette is just as empty. EnvTypes
  // is set by hand, as no fixture has filled it.
  world.data->saved.SetEnvironmentIndex(1);
  world.data->tuning.EnvTypes = {game::EnvType::NonUnique, game::EnvType::Beach};
  EXPECT_NO_THROW(colors.UpdateColors());
}

}  // namespace
}  // namespace environment_test
