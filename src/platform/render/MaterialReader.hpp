#pragma once

#include <memory>
#include <string>

#include "platform/render/Material.hpp"

namespace platform {

// Builds a material from its JSON object (the format is in Material.hpp). Unknown members and values
// of the wrong kind throw FieldError naming the member, e.g. "colors: _TintColor: expected ...".
std::shared_ptr<Material> ReadMaterial(const Json& json, std::string name);

}  // namespace platform
