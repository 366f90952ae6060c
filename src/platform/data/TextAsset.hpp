#pragma once

#include <string>

#include "platform/data/BindContext.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/TemplateLibrary.hpp"

namespace platform {

// A designer field naming a text file of the data folder ("words/forbidden.txt"). Data gives the
// file name; the file's whole text is read as the field is read, so a missing file is a data error
// naming the file, the object and the field.
struct TextAsset {
  std::string file;
  std::string text;
};

template <>
struct FieldCodec<TextAsset> {
  static void Read(TextAsset& v, const Json& j, BindContext& ctx) {
    if (!j.is_string()) throw FieldError("expected a file name, got " + JsonTypeName(j));
    if (!ctx.Library()) throw FieldError("text files cannot be named here");
    const std::string file = j.get<std::string>();
    try {
      v.text = ctx.Library()->ReadText(file);
    } catch (const DataError& e) {
      throw FieldError(e.what());
    }
    v.file = file;
  }
};

}  // namespace platform
