#pragma once

#include "platform/data/FieldCodec.hpp"
#include "platform/random/Random.hpp"

namespace platform {

// A value that is either constant or drawn uniformly between two ends (both included), as particle
// settings are. In data: a number (constant) or [min, max].
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;

  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a plain number
  FloatRange(float low, float high) : min(low), max(high) {}

  bool IsConstant() const { return min == max; }
  // A constant draws nothing from `random`.
  float Draw(Random& random) const { return IsConstant() ? min : random.Range(min, max); }
};

template <>
struct FieldCodec<FloatRange> {
  static void Read(FloatRange& v, const Json& j, BindContext&) {
    if (j.is_number()) {
      v = FloatRange(ReadFloat(j));
      return;
    }
    if (!j.is_array() || j.size() != 2)
      throw FieldError("expected a number or [min, max], got " + JsonTypeName(j));
    v = FloatRange(ReadFloat(j[0]), ReadFloat(j[1]));
  }
};

}  // namespace platform
