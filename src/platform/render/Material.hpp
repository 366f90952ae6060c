#pragma once

// A material: how a renderer colours what it draws. Materials are shared objects: every renderer
// that names the same material draws with the same instance, so recolouring it (a team's shirt, the
// aim line's tint, a palette's grass) recolours all of them at once. A renderer that wants a change of
// its own asks for its own copy (Renderer::OwnMaterial).
//
// Where materials come from
// - By name: "material": "aimLine" is the file data/materials/aimLine.json, loaded once per data
//   folder by the MaterialLibrary; every field that names it gets the same shared instance.
// - Inline: "material": { ...the same members as a file... } is a material of that template alone;
//   every instance of the template shares it (like a named one, but private to the template).
// A material file or inline object holds, all optional:
//   { "name": "grass",                       (inline only; a file is named after itself)
//     "color": "#4caf50" | [r, g, b(, a)],   the main colour ("_Color")
//     "texture": "stripes",                  the main texture ("_MainTex"), one of the renderer's
//     "textureOffset": [u, v], "textureScale": [u, v],         built-in names
//     "colors": { "_TintColor": [1, 1, 1, 1], ... },           named colours
//     "textures": { "_MainTex": { "texture": "dashes", "offset": [0, 0], "scale": [1, 1] }, ... },
//     "unlit": false, "transparent": false }
// The renderer draws the main colour, the "_MainTex" texture with its offset and scale, and
// "_TintColor" (white when unset) multiplied over both. Other named colours and textures are kept for
// whoever reads them (a skybox material's "_SkyTop", "_SkyHorizon" and "_SkyBottom", for one).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/data/FieldCodec.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/RenderFrame.hpp"

namespace platform {

class Material {
 public:
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";
  static constexpr std::string_view kTintColor = "_TintColor";

  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Color color{1.0f};  // the main colour, also reached as "_Color"
  bool unlit = false;
  bool transparent = false;

  // Named colours. "_Color" is the main colour. An unset colour reads as opaque white.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  bool HasColor(std::string_view property) const;

  // Named textures with their offset and scale. An unset texture reads as "" (plain), offset (0, 0),
  // scale (1, 1).
  std::string GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::string texture);
  bool HasTexture(std::string_view property) const;
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, glm::vec2 offset);
  glm::vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, glm::vec2 scale);

  // The main texture ("_MainTex") shorthands.
  std::string MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::string texture) { SetTexture(kMainTexture, std::move(texture)); }
  glm::vec2 MainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  void SetMainTextureOffset(glm::vec2 offset) { SetTextureOffset(kMainTexture, offset); }

  // A copy with every property, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;
  // What the renderer draws with.
  RenderMaterial ToRender() const;

 private:
  struct TextureSlot {
    std::string texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };
  TextureSlot& Slot(std::string_view property);
  const TextureSlot* FindSlot(std::string_view property) const;

  std::string name_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

// A designer field holding a material: a name from data/materials/, an inline object, or null.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(std::shared_ptr<Material>& v, const Json& j, BindContext& ctx);
};

}  // namespace platform
