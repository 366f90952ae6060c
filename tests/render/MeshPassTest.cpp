// The mesh pass on the real renderer: far round shapes cost fewer triangles than near ones, what is
// out of view costs none, and a shadow still falls into the view from a caster outside it, on top
// of the layered ground.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "RenderFixture.hpp"
#include "platform/render/CameraMath.hpp"

namespace render_test {
namespace {

using platform::MeshKind;

platform::RenderMesh Mesh(MeshKind kind, glm::vec3 at, glm::vec3 scale, platform::Color color) {
  platform::RenderMesh mesh;
  mesh.kind = kind;
  mesh.world = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
  mesh.material.color = color;
  mesh.material.unlit = true;
  return mesh;
}

class MeshPassTest : public RenderFixture {
 protected:
  long TrianglesFor(const platform::RenderMesh& mesh) {
    platform::RenderFrame frame;
    frame.camera.position = {0, 1, 0};
    frame.shadowColor.a = 0.0f;
    frame.meshes.push_back(mesh);
    renderer_->Render(frame);
    return renderer_->Stats().meshTriangles;
  }
};

TEST_F(MeshPassTest, FarBallsAreCoarserAndUnseenOnesAreNotDrawn) {
  const platform::Color white{1.0f};
  const long near = TrianglesFor(Mesh(MeshKind::Sphere, {0, 1, 2}, glm::vec3(0.5f), white));
  const long far = TrianglesFor(Mesh(MeshKind::Sphere, {0, 1, 120}, glm::vec3(0.5f), white));
  EXPECT_GT(far, 0);
  EXPECT_LT(far * 3, near);
  EXPECT_EQ(TrianglesFor(Mesh(MeshKind::Sphere, {0, 1, -5}, glm::vec3(0.5f), white)), 0);
  EXPECT_EQ(TrianglesFor(Mesh(MeshKind::Sphere, {80, 1, 10}, glm::vec3(0.5f), white)), 0);
}

// Looking straight down at a grass plane with a stripe painted over it, under a ground box; a box
// above and behind the camera throws its shadow onto the middle of the stripe.
TEST_F(MeshPassTest, LayeredGroundShowsItsTopLayerAndAShadowFromOutOfView) {
  platform::RenderFrame frame;
  frame.camera.position = {0, 10, 0};
  frame.camera.rotation = glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
  frame.sunDirection = glm::normalize(glm::vec3(-1, -1, 0));
  frame.shadowColor = {0, 0, 0, 0.6f};
  const platform::Color grass{0.1f, 0.8f, 0.1f, 1.0f}, stripe{0.9f, 0.9f, 0.9f, 1.0f};
  platform::RenderMesh ground = Mesh(MeshKind::Box, {0, -0.5f, 0}, {300, 1, 300}, {0.4f, 0.3f, 0.2f, 1});
  ground.castShadow = false;
  platform::RenderMesh field = Mesh(MeshKind::Plane, {0, 0.01f, 0}, {60, 1, 60}, grass);
  field.castShadow = false;
  platform::RenderMesh line = Mesh(MeshKind::Plane, {0, 0.02f, 0}, {4, 1, 60}, stripe);
  line.castShadow = false;
  frame.meshes = {ground, field, line, Mesh(MeshKind::Box, {20, 20, 0}, glm::vec3(1.5f), {1, 0, 0, 1})};
  renderer_->Render(frame);
  const render::Image image = renderer_->ReadPixels();

  const glm::u8vec4 centre = image.At(image.width / 2, image.height / 2);
  const glm::u8vec4 lineOutOfShadow = image.At(image.width / 2, image.height / 8);
  const glm::u8vec4 grassBeside = image.At(image.width / 8, image.height / 8);
  EXPECT_GT(lineOutOfShadow.r, 200) << "the stripe lies over the grass";
  EXPECT_GT(grassBeside.g, grassBeside.r + 100) << "the grass lies over the ground";
  EXPECT_LT(centre.r, 140) << "the shadow of the box out of view falls on the stripe";
  EXPECT_GT(centre.r, 40) << "the shadow darkens, it does not blacken";
  for (int i = 0; i < image.width * image.height; ++i) {
    const glm::u8vec4 p = image.At(i % image.width, i / image.width);
    ASSERT_FALSE(p.r > 200 && p.g < 60) << "the box itself is out of view";
  }
}

}  // namespace
}  // namespace render_test
