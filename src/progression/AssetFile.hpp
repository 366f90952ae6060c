#pragma once

#include <string>

#include "platform/data/BindContext.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// A data asset that data gives either inline, as a JSON object of its fields, or by the name of its
// own file under the data folder ("championships/usa.json"). An asset with a `Validate()` member is
// checked once read (it throws platform::FieldError); errors name the asset's file.
template <class T>
void ReadAssetOrInline(T& value, const platform::Json& json, platform::BindContext& ctx) {
  if (!json.is_string()) {
    platform::ReadFields(platform::FieldsOf<T>(), &value, json, ctx, T::kAssetName);
    if constexpr (requires { value.Validate(); }) value.Validate();
    return;
  }
  const std::string file = json.get<std::string>();
  if (!ctx.Library()) throw platform::FieldError("asset files cannot be named here");
  platform::Json content;
  try {
    content = ctx.Library()->ReadJson(file);
  } catch (const platform::DataError& e) {
    throw platform::FieldError(e.what());
  }
  try {
    platform::ReadFields(platform::FieldsOf<T>(), &value, content, ctx, T::kAssetName);
    if constexpr (requires { value.Validate(); }) value.Validate();
  } catch (const platform::FieldError& e) {
    throw platform::FieldError("in " + file + ": " + e.what());
  }
}

}  // namespace game
