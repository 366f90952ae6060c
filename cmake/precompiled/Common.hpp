// The heavy headers nearly every source file of the project reads, compiled once per build (see
// throwline_precompile in Throwline.cmake): the standard containers, GLM and nlohmann-json.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
