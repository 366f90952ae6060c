#pragma once

#include <string>

#include "platform/data/FieldCodec.hpp"

namespace platform {

// A sound by name; the device behind AudioDevice knows (or makes) what it sounds like. An empty
// name is no clip. In data a clip is written as its name: "clip": "catch".
struct AudioClip {
  std::string name;

  bool Empty() const { return name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldCodec<AudioClip> {
  static void Read(AudioClip& v, const Json& j, BindContext&) {
    if (j.is_null()) {
      v = AudioClip{};
      return;
    }
    if (!j.is_string()) throw FieldError("expected a clip name, got " + JsonTypeName(j));
    v = AudioClip{j.get<std::string>()};
  }
};

}  // namespace platform
