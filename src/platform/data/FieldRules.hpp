#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "platform/data/DataError.hpp"

// Rules a designer field's value must keep, for FieldBuilder::Field(name, member, rule):
//
//   f.Field("frisbeeSpeed", &Tuning::frisbeeSpeed, platform::rules::Above(0.0))
//    .Field("levelPrefabs", &Tuning::levelPrefabs, platform::rules::NotEmpty());
//
// A broken rule throws FieldError saying what the value must be and what it was.
namespace platform::rules {

namespace detail {

template <class V>
std::string Show(V value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace detail

// A number greater than `limit` (NaN never is).
inline auto Above(double limit) {
  return [limit](const auto& value) {
    if (!(static_cast<double>(value) > limit))
      throw FieldError("must be greater than " + detail::Show(limit) + ", got " + detail::Show(value));
  };
}

// A number not below `limit`.
inline auto AtLeast(double limit) {
  return [limit](const auto& value) {
    if (!(static_cast<double>(value) >= limit))
      throw FieldError("must be at least " + detail::Show(limit) + ", got " + detail::Show(value));
  };
}

// A list with at least one entry.
inline auto NotEmpty() {
  return [](const auto& list) {
    if (list.empty()) throw FieldError("must not be empty");
  };
}

// A list whose every entry keeps `rule`; the error names the entry.
template <class Rule>
auto Each(Rule rule) {
  return [rule](const auto& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      try {
        rule(list[i]);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "] " + e.what());
      }
    }
  };
}

}  // namespace platform::rules
