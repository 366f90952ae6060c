/*
 * Turns a material's JSON object into a Material by walking its members and choosing a reader by
 * key. ReadMember handles the top level and hands nested objects to the named-colour and
 * named-texture readers, which end in the Material setters. Each member is read inside Within, so
 * an error gathers the path to the bad member as it travels outwards.
 */
#include "platform/render/MaterialReader.hpp"

#include <functional>
#include <string_view>

#include "platform/data/BindContext.hpp"

namespace platform {

namespace {

// Values are read with the same codecs as designer fields; they resolve nothing, so a bare context
// serves.
template <class T>
T ReadValue(const Json& json) {
  BindContext ctx("", nullptr, nullptr);
  T value{};
  FieldCodec<T>::Read(value, json, ctx);
  return value;
}

// Runs `read` and puts `member` in front of any error it throws.
void Within(std::string_view member, const std::function<void()>& read) {
  try {
    read();
  } catch (const FieldError& e) {
    // The innermost call adds its member first: a bad offset leaves as "offset: ...", becomes
    // "_MainTex: offset: ..." and at last "textures: _MainTex: offset: ...". Exceptions that are
    // not FieldErrors pass through unchanged.
    throw FieldError(std::string(member) + ": " + e.what());
  }
}

void ReadTextureSlot(Material& material, const std::string& property, const Json& json) {
  if (json.is_string()) {
    material.SetTexture(property, json.get<std::string>());
    return;
  }
  if (!json.is_object()) throw FieldError("expected a texture name or an object, got " + JsonTypeName(json));
  // Creates the slot before the members are read, so an empty object still counts as a set
  // texture, and one without "texture" has an empty texture name.
  material.SetTexture(property, "");
  for (auto& [key, value] : json.items()) {
    // `key` and `value` are structured bindings, which a lambda could not capture directly before
    // C++20, so they are captured as named references. Within runs the lambda before it returns,
    // so the references stay valid.
    Within(key, [&, &key = key, &value = value] {
      if (key == "texture") {
        material.SetTexture(property, ReadValue<std::string>(value));
      } else if (key == "offset") {
        material.SetTextureOffset(property, ReadValue<glm::vec2>(value));
      } else if (key == "scale") {
        material.SetTextureScale(property, ReadValue<glm::vec2>(value));
      } else {
        throw FieldError("a texture has no member \"" + key + "\" (texture, offset, scale)");
      }
    });
  }
}

void ReadNamedColors(Material& material, const Json& json) {
  if (!json.is_object()) throw FieldError("expected an object of named colours, got " + JsonTypeName(json));
  for (auto& [key, value] : json.items()) {
    // A "_Color" key here goes through SetColor to the main colour, the same value that the
    // "color" member sets.
    Within(key, [&, &key = key, &value = value] { material.SetColor(key, ReadValue<glm::vec4>(value)); });
  }
}

void ReadNamedTextures(Material& material, const Json& json) {
  if (!json.is_object()) throw FieldError("expected an object of named textures, got " + JsonTypeName(json));
  for (auto& [key, value] : json.items()) {
    Within(key, [&, &key = key, &value = value] { ReadTextureSlot(material, key, value); });
  }
}

void ReadMember(Material& material, const std::string& key, const Json& value) {
  if (key == "name") {
    material.SetName(ReadValue<std::string>(value));
  } else if (key == "color") {
    material.color = ReadValue<glm::vec4>(value);
  } else if (key == "texture") {
    material.SetMainTexture(ReadValue<std::string>(value));
  } else if (key == "textureOffset") {
    material.SetMainTextureOffset(ReadValue<glm::vec2>(value));
  } else if (key == "textureScale") {
    material.SetTextureScale(Material::kMainTexture, ReadValue<glm::vec2>(value));
  } else if (key == "colors") {
    ReadNamedColors(material, value);
  } else if (key == "textures") {
    ReadNamedTextures(material, value);
  } else if (key == "unlit") {
    material.unlit = ReadValue<bool>(value);
  } else if (key == "transparent") {
    material.transparent = ReadValue<bool>(value);
  } else {
    throw FieldError(
        "a material has no member \"" + key +
        "\" (name, color, texture, textureOffset, textureScale, colors, textures, unlit, transparent)");
  }
}

}  // namespace

std::shared_ptr<Material> ReadMaterial(const Json& json, std::string name) {
  if (!json.is_object()) throw FieldError("expected a material object, got " + JsonTypeName(json));
  // The unfinished material is owned only here, so when a member throws it is destroyed and the
  // caller gets nothing.
  auto material = std::make_shared<Material>(std::move(name));
  for (auto& [key, value] : json.items()) {
    Within(key, [&, &key = key, &value = value] { ReadMember(*material, key, value); });
  }
  return material;
}

}  // namespace platform
