/*
 * Checks the textures made in code and the numbers that UI sprite names map to. Each texture test
 * generates the set afresh, and those that look at pixels pick an image by name through Find.
 * Sprite numbers are tested for being distinct and above zero, not for particular values, so
 * renumbering them breaks nothing here.
 */
#include <gtest/gtest.h>

#include <set>

#include "render/GeneratedTextures.hpp"
#include "render/UiPass.hpp"

namespace {

TEST(GeneratedTexturesTest, NamesAreUniqueAndWhiteComesFirst) {
  const auto textures = render::GenerateTextures();
  // This has to stop the test, as front() on an empty vector is undefined.
  ASSERT_FALSE(textures.empty());
  EXPECT_EQ(textures.front().name, "white");
  std::set<std::string> names;
  for (const auto& t : textures) {
    EXPECT_TRUE(names.insert(t.name).second) << t.name;
    EXPECT_GT(t.image.width, 0);
    // Four values per pixel with no row padding: a 2 by 2 image holds exactly 16.
    EXPECT_EQ(t.image.rgba.size(), static_cast<size_t>(t.image.width * t.image.height * 4));
  }
  for (const char* name : {"dashes", "dots", "stripes", "grass", "checker", "disc", "soft", "ring"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

// The reference points into the caller's vector, so keep that vector in a local variable; passing
// a temporary would leave it dangling. An unknown name throws, which fails the test.
const render::Image& Find(const std::vector<render::NamedImage>& textures, const std::string& name) {
  for (const auto& t : textures) {
    if (t.name == name) return t.image;
  }
  throw std::runtime_error("no texture " + name);
}

TEST(GeneratedTexturesTest, DashesAreOpaqueInTheDashAndClearBetween) {
  const auto textures = render::GenerateTextures();
  const render::Image& dashes = Find(textures, "dashes");
  const int mid = dashes.height / 2;
  // Multiplying before dividing matters in integers: 4 / 10 on its own would be 0.
  EXPECT_EQ(dashes.At(dashes.width * 4 / 10, mid).a, 255);
  EXPECT_EQ(dashes.At(dashes.width * 85 / 100, mid).a, 0);
  EXPECT_EQ(dashes.At(dashes.width * 4 / 10, 0).a, 0) << "the dash is narrower than the ribbon";
}

TEST(GeneratedTexturesTest, TiledTexturesMeetSeamlesslyAtTheirEdges) {
  const auto textures = render::GenerateTextures();
  for (const char* name : {"grass", "stripes"}) {  // continuous patterns
    const render::Image& image = Find(textures, name);
    for (int y = 0; y < image.height; ++y) {
      const int left = image.At(0, y).r, right = image.At(image.width - 1, y).r;
      // When the texture repeats sideways these two columns touch, so a red step above 24 would
      // show as a seam.
      EXPECT_LE(std::abs(left - right), 24) << name << " row " << y;
    }
  }
}

TEST(UiSpriteTest, KnownNamesHaveTheirOwnNumbersAndUnknownOnesArePlain) {
  std::set<int> ids;
  for (const char* name :
       {"rounded",     "pill", "circle", "ring",  "star",  "flag",  "key",  "coin",    "heart", "check",
        "cross",       "play", "gear",   "lock",  "arrow", "chest", "soft", "speaker", "mute",  "vibrate",
        "vibrate_off", "hand", "flame",  "smile", "grin",  "wink",  "sad",  "oops"}) {
    const int id = render::UiSpriteId(name);
    EXPECT_GT(id, 0) << name;
    EXPECT_TRUE(ids.insert(id).second) << name;
  }
  EXPECT_EQ(render::UiSpriteId(""), 0);
  EXPECT_EQ(render::UiSpriteId("unicorn"), 0);
}

}  // namespace
