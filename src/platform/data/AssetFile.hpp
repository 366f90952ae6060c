#pragma once

#include <string>

#include "platform/data/BindContext.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

// A data asset that data gives either inline, as a JSON object of its fields, or by the name of its
// own file under the data folder ("championships/usa.json"). An asset with a `Validate()` member is
// checked once read (it throws FieldError); errors name the asset's file. An asset with a `file`
// member learns the name of the file it was read from (it stays empty when inline), so that later
// checks can name it too.
template <class T>
void ReadAssetOrInline(T& value, const Json& json, BindContext& ctx) {
  if (!json.is_string()) {
    ReadFields(FieldsOf<T>(), &value, json, ctx, T::kAssetName);
    if constexpr (requires { value.Validate(); }) value.Validate();
    return;
  }
  const std::string file = json.get<std::string>();
  if (!ctx.Library()) throw FieldError("asset files cannot be named here");
  Json content;
  try {
    content = ctx.Library()->ReadJson(file);
  } catch (const DataError& e) {
    throw FieldError(e.what());
  }
  try {
    ReadFields(FieldsOf<T>(), &value, content, ctx, T::kAssetName);
    if constexpr (requires { value.Validate(); }) value.Validate();
  } catch (const FieldError& e) {
    throw FieldError("in " + file + ": " + e.what());
  }
  if constexpr (requires { value.file = file; }) value.file = file;
}

}  // namespace platform
