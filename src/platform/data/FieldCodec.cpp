/*
 * Checks and converts the JSON values whose reading needs no template: numbers, colours, rotations
 * and template names. A value of the wrong shape throws FieldError with only the reason, as the
 * place is not known here.
 */
#include "platform/data/FieldCodec.hpp"

#include <cmath>

#include "platform/data/Template.hpp"
#include "platform/math/EngineMath.hpp"

namespace platform {

std::string JsonTypeName(const Json& json) {
  if (json.is_null()) return "null";
  if (json.is_boolean()) return "a boolean";
  if (json.is_number()) return "a number";
  if (json.is_string()) return "a string";
  if (json.is_array()) return "an array";
  return "an object";
}

double ReadNumber(const Json& json) {
  if (!json.is_number()) throw FieldError("expected a number, got " + JsonTypeName(json));
  double value = json.get<double>();
  if (!std::isfinite(value)) throw FieldError("expected a finite number");
  return value;
}

float ReadFloat(const Json& json) {
  return static_cast<float>(ReadNumber(json));
}

// `json` must already be a string.
Json ExpandColor(const Json& json) {
  std::string text = json.get<std::string>();
  // With only hex digits after the '#', std::stoi below cannot fail on a pair.
  bool hex = text.size() > 1 && text[0] == '#' &&
             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!hex || (text.size() != 7 && text.size() != 9))
    throw FieldError("expected a colour as \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
  Json rgba = Json::array();
  // Each pair of digits is one channel: "#ff8000" gives 1.0, about 0.502 and 0.0, and the missing
  // alpha becomes 1.0.
  for (size_t i = 1; i + 1 < text.size(); i += 2)
    rgba.push_back(std::stoi(text.substr(i, 2), nullptr, 16) / 255.0);
  if (rgba.size() == 3) rgba.push_back(1.0);
  return rgba;
}

void FieldCodec<glm::quat>::Read(glm::quat& v, const Json& j, BindContext&) {
  glm::vec3 degrees;
  // Read into a local first, so a bad angle leaves `v` as it was.
  ReadFloats<3>(&degrees.x, j, "Euler angles in degrees");
  v = math::Euler(degrees);
}

void FieldCodec<TemplateRef>::Read(TemplateRef& v, const Json& j, BindContext& ctx) {
  if (j.is_null()) {
    v = TemplateRef();
    return;
  }
  if (!j.is_string()) throw FieldError("expected a template file name, got " + JsonTypeName(j));
  v = ctx.NameTemplate(j.get<std::string>());
}

}  // namespace platform
