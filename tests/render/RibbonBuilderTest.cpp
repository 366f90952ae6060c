/*
 * Builds small lines, trails and billboards by hand, has them appended to an empty WorldGeometry
 * and checks the vertices that come out. Lines and trails give two vertices for each point kept,
 * one per edge of the strip, so an even index and the odd one after it belong to the same point.
 * The eye position is an input because the strip turns its flat side towards it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "render/RibbonBuilder.hpp"

namespace {

using render::WorldGeometry;

// Five points one unit apart along z, at x 0 and height 2: a strip of five vertex pairs and four
// segments.
platform::RenderLine StraightLine(float width) {
  platform::RenderLine line;
  line.width = width;
  for (int i = 0; i <= 4; ++i) line.points.push_back({0, 2, static_cast<float>(i)});
  return line;
}

TEST(RibbonBuilderTest, ALineIsAStripOfItsWidthFacingTheEye) {
  WorldGeometry g;
  const glm::vec3 eye(0, 10, -5);
  render::AppendLine(StraightLine(0.4f), eye, g);
  // 5 points times 2 edges is 10 vertices; 4 segments times 2 triangles of 3 indices is 24
  // indices.
  ASSERT_EQ(g.vertices.size(), 10u);
  EXPECT_EQ(g.indices.size(), 4u * 6u);
  for (size_t i = 0; i < g.vertices.size(); i += 2) {
    const glm::vec3 across = g.vertices[i].position - g.vertices[i + 1].position;
    EXPECT_NEAR(glm::length(across), 0.4f, 1e-4f);
    const glm::vec3 centre = (g.vertices[i].position + g.vertices[i + 1].position) * 0.5f;
    EXPECT_NEAR(glm::dot(across, eye - centre), 0.0f, 1e-4f) << "the strip's flat side faces the eye";
    EXPECT_NEAR(glm::dot(across, glm::vec3(0, 0, 1)), 0.0f, 1e-4f) << "across, not along";
  }
}

TEST(RibbonBuilderTest, TextureRepeatsOncePerWidthAndScrollsWithTheOffset) {
  platform::RenderLine line = StraightLine(0.5f);
  line.material.textureOffset = {0.25f, 0.0f};
  line.material.textureScale = {2.0f, 1.0f};
  WorldGeometry g;
  render::AppendLine(line, {0, 10, -5}, g);
  EXPECT_NEAR(g.vertices[0].uv.x, 0.25f, 1e-5f);
  // One metre further: 2 widths, times the scale of 2, plus the offset.
  EXPECT_NEAR(g.vertices[2].uv.x, 0.25f + 4.0f, 1e-4f);
  // Across the strip v goes from 0 on one edge to 1 on the other, whatever the width.
  EXPECT_NEAR(g.vertices[0].uv.y, 0.0f, 1e-6f);
  EXPECT_NEAR(g.vertices[1].uv.y, 1.0f, 1e-6f);
}

TEST(RibbonBuilderTest, ColourIsTheMaterialColourTimesItsTint) {
  platform::RenderLine line = StraightLine(0.2f);
  line.material.color = {1.0f, 0.5f, 1.0f, 1.0f};
  line.material.tint = {0.5f, 1.0f, 1.0f, 0.5f};
  WorldGeometry g;
  render::AppendLine(line, {0, 10, -5}, g);
  // Alpha is multiplied as well: 1 times 0.5. These factors are exact in binary, so the colours
  // can be compared without a tolerance.
  EXPECT_EQ(g.vertices[3].color, glm::vec4(0.5f, 0.5f, 1.0f, 0.5f));
}

TEST(RibbonBuilderTest, DegenerateLinesAddNothing) {
  WorldGeometry g;
  platform::RenderLine empty;
  render::AppendLine(empty, {0, 0, 0}, g);
  platform::RenderLine samePoint;
  // Points that coincide give no direction to lay a strip along.
  samePoint.points = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  render::AppendLine(samePoint, {0, 0, 0}, g);
  platform::RenderLine zeroWidth = StraightLine(0.0f);
  render::AppendLine(zeroWidth, {0, 10, -5}, g);
  EXPECT_TRUE(g.vertices.empty());
  EXPECT_TRUE(g.indices.empty());
}

TEST(RibbonBuilderTest, RepeatedPointsAreSkippedWithoutBreakingTheStrip) {
  platform::RenderLine line;
  line.width = 0.3f;
  // The repeats sit at both ends. Three distinct points remain, so 6 vertices; a segment of no
  // length has no direction, and normalising it would put NaN into the positions.
  line.points = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 2}};
  WorldGeometry g;
  render::AppendLine(line, {0, 5, -5}, g);
  EXPECT_EQ(g.vertices.size(), 6u);
  for (const render::WorldVertex& v : g.vertices) EXPECT_TRUE(std::isfinite(v.position.x));
}

TEST(RibbonBuilderTest, TrailsFadeAndNarrowWithAgeAndDropWhatIsTooOld) {
  platform::RenderTrail trail;
  trail.points = {{0, 1, 0}, {0, 1, 1}, {0, 1, 2}, {0, 1, 3}};
  // Over a lifetime of 0.5 the ages are 0, 0.5, 1 and 1.8 of a life. A point exactly at the end of
  // its life is kept, the last one is not.
  trail.ages = {0.0f, 0.25f, 0.5f, 0.9f};
  trail.lifetime = 0.5f;
  trail.width = 0.4f;
  trail.endWidth = 0.0f;
  trail.color = {1, 1, 1, 1};
  WorldGeometry g;
  render::AppendTrail(trail, {0, 6, -6}, g);
  ASSERT_EQ(g.vertices.size(), 6u) << "the point older than the lifetime is left out";
  EXPECT_NEAR(g.vertices[0].color.a, 1.0f, 1e-5f);
  // Halfway through its life a point has alpha 0.5 squared, while the width checked below shrinks
  // linearly, from 0.4 to 0.2.
  EXPECT_NEAR(g.vertices[2].color.a, 0.25f, 1e-5f);
  EXPECT_NEAR(g.vertices[4].color.a, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(g.vertices[2].position, g.vertices[3].position), 0.2f, 1e-4f);
  EXPECT_NEAR(glm::distance(g.vertices[4].position, g.vertices[5].position), 0.0f, 1e-4f);
}

TEST(RibbonBuilderTest, BillboardsAreSquaresInTheCameraPlane) {
  WorldGeometry g;
  const glm::vec3 right(1, 0, 0), up(0, 1, 0);
  render::AppendBillboard({2, 3, 4}, 0.5f, 90.0f, {1, 0, 0, 1}, right, up, g);
  ASSERT_EQ(g.vertices.size(), 4u);
  for (const render::WorldVertex& v : g.vertices) {
    EXPECT_NEAR(v.position.z, 4.0f, 1e-5f);
    // The size is the full side, so a corner lies half a diagonal from the centre: 0.5 times the
    // root of 0.5, about 0.354. A quarter turn leaves these distances as they are.
    EXPECT_NEAR(glm::distance(v.position, glm::vec3(2, 3, 4)), 0.5f * std::sqrt(0.5f), 1e-4f);
  }
  // Vertices 0 and 1 share a side; across the diagonal it would be about 0.707.
  EXPECT_NEAR(glm::distance(g.vertices[0].position, g.vertices[1].position), 0.5f, 1e-4f);
}

}  // namespace
