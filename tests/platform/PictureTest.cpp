/*
 * Exercises reading PNG files from a data folder and showing them through UI images. Each test
 * writes its own files below the temporary root, then goes through ReadPicture for one file,
 * PictureLibrary for kept results, or UiSystem for a whole snapshot. Failures take two forms:
 * ReadPicture throws a DataError, while the library turns a missing picture into a null pointer
 * and a log line. The snapshot test relies on that second form, since one bad name must not stop
 * the other images from being drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StorageTestDir.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {
namespace {

// A 2x1 PNG: an opaque red pixel, then a see-through green one.
const std::vector<unsigned char> kTinyPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x19, 0x00, 0x0f, 0xf9, 0x02, 0xfe, 0x94, 0x3c, 0x3d, 0xb3,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class PictureTest : public StorageTestDir {
 protected:
  // Creates the parent folders first, because an ofstream does not make them. The stream is a
  // temporary that closes at the end of the statement, so the bytes are on disk before the next
  // read.
  void Write(const std::string& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(PictureTest, APngOfTheDataFolderReadsAsRgbaRowsFromTheTop) {
  Write("flags/tiny.png", kTinyPng);
  auto picture = ReadPicture(root, "flags/tiny.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->file, "flags/tiny.png");
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(picture->height, 1);
  // Four bytes per pixel. The second pixel keeps its green 255 although its alpha is 0, so colours
  // are not multiplied by alpha.
  EXPECT_EQ(picture->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 0}));
}

TEST_F(PictureTest, BrokenOrStrayNamesAreDataErrorsNamingTheFile) {
  Write("flags/tiny.png", kTinyPng);
  Write("flags/text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  // Forty bytes keep the eight-byte PNG signature, so this file must fail later as broken, not as
  // "not a PNG".
  Write("flags/cut.png", std::vector<unsigned char>(kTinyPng.begin(), kTinyPng.begin() + 40));
  std::filesystem::create_directories(root / "flags/folder.png");
  struct Case {
    std::string file, said;
  };
  // In "flags/../../outside.png" the first ".." cancels "flags" and the second one leaves the
  // root. The absolute path is refused even though it points at a file that exists inside the
  // folder.
  const std::vector<Case> cases = {{"flags/none.png", "no such picture"},
                                   {"flags/text.png", "not a PNG"},
                                   {"flags/cut.png", "broken"},
                                   {"flags/folder.png", "is not a file"},
                                   {"../outside.png", "inside the data folder"},
                                   {"flags/../../outside.png", "inside the data folder"},
                                   {(root / "flags/tiny.png").string(), "inside the data folder"},
                                   {"", "inside the data folder"}};
  for (const Case& c : cases) {
    try {
      ReadPicture(root, c.file);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << c.file << ": read";
    } catch (const DataError& e) {
      const std::string said = e.what();
      EXPECT_NE(said.find(c.file), std::string::npos) << said;
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
  }
}

TEST_F(PictureTest, OnlyNamesEndingInPngNamePictures) {
  EXPECT_TRUE(IsPictureName("flags/usa.png"));
  EXPECT_FALSE(IsPictureName("flag"));
  // The extension alone is not enough; there must be a name before it.
  EXPECT_FALSE(IsPictureName(".png"));
  EXPECT_FALSE(IsPictureName("flags/usa.png.json"));
}

TEST_F(PictureTest, TheLibraryReadsEachPictureOnceAndSaysOnceWhenOneIsMissing) {
  Write("flags/tiny.png", kTinyPng);
  std::ostringstream said;
  Logger log;
  log.SetEcho(&said);
  PictureLibrary library(root, &log);
  auto first = library.Find("flags/tiny.png");
  // With the file gone, the second Find can return the same pointer only from what the library
  // kept.
  std::filesystem::remove(root / "flags/tiny.png");
  EXPECT_EQ(library.Find("flags/tiny.png"), first) << "read once, kept";
  EXPECT_EQ(library.Find("flags/none.png"), nullptr);
  EXPECT_EQ(library.Find("flags/none.png"), nullptr);
  // Equal first and last positions mean the name was not logged twice. They would also be equal
  // for an empty log, so the next check proves that something was said.
  EXPECT_EQ(said.str().find("flags/none.png"), said.str().rfind("flags/none.png")) << said.str();
  EXPECT_NE(said.str().find("no such picture"), std::string::npos) << said.str();
}

TEST_F(PictureTest, AnImageNamingAPictureShowsItInTheSnapshot) {
  Write("flags/tiny.png", kTinyPng);
  Engine engine;
  engine.Provide(std::make_shared<PictureLibrary>(root, &engine.Log()));
  auto ui = std::make_shared<UiSystem>(engine);
  engine.Provide(ui);
  Scene& scene = engine.GetScene();
  Object& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // Adds one image below the canvas. The snapshot lists them in this order, which the indexes
  // below depend on.
  auto add = [&](const char* name, const char* sprite) {
    Object& object = scene.CreateObject(name, &canvas);
    object.AddComponent<RectTransform>();
    object.AddComponent<Image>().sprite = sprite;
  };
  add("Flag", "flags/tiny.png");
  add("Missing", "flags/none.png");
  add("Built-in", "star");
  RenderFrame frame;
  ui->BuildSnapshot(frame);
  // Three images give three rectangles, so the canvas object adds none of its own. The assert also
  // guards the indexing that follows.
  ASSERT_EQ(frame.uiRects.size(), 3u);
  ASSERT_TRUE(frame.uiRects[0].picture);
  EXPECT_EQ(frame.uiRects[0].picture->width, 2);
  EXPECT_EQ(frame.uiRects[1].picture, nullptr) << "a missing picture draws plain";
  EXPECT_EQ(frame.uiRects[2].picture, nullptr);
  EXPECT_EQ(frame.uiRects[2].sprite, "star");
}

}  // namespace
}  // namespace platform
