#pragma once

// Lit primitive meshes, drawn instanced: one draw per run of the same shape, detail and texture. Also
// draws their shadows flattened onto the shadow plane along the sunlight (stencilled so overlapping
// shadows do not darken twice). Instances out of view are skipped, and round shapes are drawn as
// coarsely as their size on screen allows.

#include <array>
#include <vector>

#include "platform/render/RenderFrame.hpp"
#include "render/GlObject.hpp"
#include "render/GlProgram.hpp"
#include "render/MeshGeometry.hpp"
#include "render/MeshInstance.hpp"
#include "render/SceneView.hpp"
#include "render/StreamBuffer.hpp"
#include "render/TextureLibrary.hpp"

namespace render {

struct LightSettings {
  glm::vec3 sunDirection{0, -1, 0};
  platform::Color sunColor{1.0f}, ambient{0.5f};
  platform::Color fogColor{1.0f};
  float fogStart = 100.0f, fogEnd = 400.0f;
  float shadowPlane = 0.0f;
  platform::Color shadowColor{0, 0, 0, 0.3f};

  static LightSettings From(const platform::RenderFrame& frame);
};

class MeshPass {
 public:
  static constexpr int kKinds = 7;

  MeshPass();  // needs a current GL context

  // Culls, sorts and uploads this frame's meshes; the draws below use them.
  void Submit(const std::vector<MeshInstance>& instances, const SceneView& view, const LightSettings& light);
  void DrawOpaque(const SceneView& view, const LightSettings& light, const TextureLibrary& textures);
  void DrawShadows(const SceneView& view, const LightSettings& light);
  void DrawTransparent(const SceneView& view, const LightSettings& light, const TextureLibrary& textures);

  int DrawCalls() const { return drawCalls_; }
  long Triangles() const { return triangles_; }  // drawn by the last frame's passes, shadows included

 private:
  struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices, indices;
    GLsizei indexCount = 0;
  };
  struct Run {
    platform::MeshKind kind;
    MeshDetail detail;
    int texture;
    size_t first, count;  // instances in the uploaded buffer
  };
  // An instance that is drawn, and how finely.
  struct Placed {
    const MeshInstance* instance;
    MeshDetail detail;
    float backdrop = 0.0f;  // the bounding radius of a surface that fills much of the view, else 0
  };
  // Instance layout: world matrix, colour, uv transform, (capsule radius, capsule half length, unlit, 0).
  struct InstanceData {
    glm::mat4 world;
    glm::vec4 color;
    glm::vec4 uv;
    glm::vec4 params;
  };
  // This frame's instances that are drawn, by pass.
  struct Placement {
    std::vector<Placed> opaque, transparent, casters;
  };

  static GpuMesh Upload(const struct MeshGeometry& geometry);
  void SetUniforms(GlProgram& program, const SceneView& view, const LightSettings& light);
  // What is in view (or throws a shadow into it), and how finely each is drawn.
  static Placement Place(const std::vector<MeshInstance>& instances, const SceneView& view,
                         const LightSettings& light);
  // Opaque by shape for few draws (backdrops last, smallest first), transparent far to near.
  static void Sort(Placement& placed, const SceneView& view);
  void DrawRun(const Run& run);
  static void AppendRuns(const std::vector<Placed>& sorted, size_t first, bool splitEach,
                         std::vector<Run>& runs);

  std::array<std::array<GpuMesh, kKinds>, kMeshDetails> meshes_;
  GlBuffer instances_;
  size_t instanceCapacity_ = 0;             // bytes of the instance buffer's storage
  std::vector<InstanceData> instanceData_;  // this frame's, kept for the next one's room
  GlProgram lit_, shadow_;
  std::vector<Run> opaque_, transparent_, casters_;
  int drawCalls_ = 0;
  long triangles_ = 0;
};

}  // namespace render
