/*
 * Keeps a material's main colour in a plain member and its other colours and its texture slots in
 * maps by property name. Reads never add entries and fall back to defaults, while the setters
 * create what is missing; the texture methods share Slot for writing and FindSlot for reading.
 * ToRender flattens the part that gets drawn into one RenderMaterial value.
 */
#include "platform/render/Material.hpp"

namespace platform {

Color Material::GetColor(std::string_view property) const {
  // The main colour is never stored in colors_, so the public member and this name cannot
  // disagree.
  if (property == kMainColor) return color;
  auto found = colors_.find(property);
  return found == colors_.end() ? Color(1.0f) : found->second;
}

void Material::SetColor(std::string_view property, Color value) {
  if (property == kMainColor) {
    color = value;
    return;
  }
  auto found = colors_.find(property);
  if (found == colors_.end()) {
    colors_.emplace(std::string(property), value);
  } else {
    found->second = value;
  }
}

bool Material::HasColor(std::string_view property) const {
  return property == kMainColor || colors_.find(property) != colors_.end();
}

Material::TextureSlot& Material::Slot(std::string_view property) {
  auto found = textures_.find(property);
  // A new slot starts with neutral values, so setting one part leaves the others without effect.
  // std::map keeps the returned reference valid when later slots are added.
  if (found == textures_.end()) found = textures_.emplace(std::string(property), TextureSlot{}).first;
  return found->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
  auto found = textures_.find(property);
  return found == textures_.end() ? nullptr : &found->second;
}

std::string Material::GetTexture(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->texture : std::string();
}

void Material::SetTexture(std::string_view property, std::string texture) {
  Slot(property).texture = std::move(texture);
}

bool Material::HasTexture(std::string_view property) const {
  // Setting only an offset or a scale also creates the slot, so this is then true while the
  // texture name is still empty.
  return FindSlot(property) != nullptr;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->offset : glm::vec2(0.0f);
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
  Slot(property).offset = offset;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->scale : glm::vec2(1.0f);
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
  Slot(property).scale = scale;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

RenderMaterial Material::ToRender() const {
  RenderMaterial out;
  out.color = color;
  // Without a main slot the three texture fields keep RenderMaterial's own defaults.
  if (const TextureSlot* main = FindSlot(kMainTexture)) {
    out.texture = main->texture;
    out.textureOffset = main->offset;
    out.textureScale = main->scale;
  }
  out.tint = GetColor(kTintColor);
  out.unlit = unlit;
  out.transparent = transparent;
  return out;
}

}  // namespace platform
