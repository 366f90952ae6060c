/*
 * Chooses at compile time, by a field's type, how it is read from JSON. Each FieldCodec has a
 * Read, and those that can hold object references also have a Remap for cloning. The containers
 * hand each element to the codec of its own type, so nested types need no code of their own. A bad
 * value throws FieldError, and vectors and arrays put the index in front as it passes outwards:
 * "[2]: [0]: expected a number, got null".
 */
#pragma once

#include <array>
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/BindContext.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

using Json = nlohmann::json;

// How a designer field of type T is read from JSON and, for references, carried through a clone.
// Specialised below for the value types the game uses; structs that declare
// `static void Describe(FieldBuilder<S>&)` are read member by member.
template <class T, class Enable = void>
struct FieldCodec;

// FieldCodec's general form is declared but has no body, so a type without a specialisation makes
// this false instead of breaking the build.
template <class T>
concept HasFieldCodec = requires(T& value, const Json& json, BindContext& ctx) {
  FieldCodec<T>::Read(value, json, ctx);
};

// Enums may name their values: `std::span<const std::string_view> EnumNames(E)` found by lookup.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

std::string JsonTypeName(const Json& json);
double ReadNumber(const Json& json);  // a finite number
float ReadFloat(const Json& json);
Json ExpandColor(const Json& json);  // "#rrggbb[aa]" → [r, g, b, a]

template <>
struct FieldCodec<bool> {
  static void Read(bool& v, const Json& j, BindContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + JsonTypeName(j));
    v = j.get<bool>();
  }
};

// bool counts as integral in C++ too, and is kept out here because it has its own codec above.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& v, const Json& j, BindContext&) {
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + JsonTypeName(j));
    auto n = j.get<long long>();
    // For an 8-bit unsigned field 255 passes, while 256 and -1 are refused. The upper bound is
    // compared as unsigned because the largest 64-bit unsigned value does not fit in long long,
    // and the n > 0 test keeps a negative number from turning into a huge one there.
    if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
      throw FieldError("number " + std::to_string(n) + " is out of range");
    v = static_cast<T>(n);
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(T& v, const Json& j, BindContext&) { v = static_cast<T>(ReadNumber(j)); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& v, const Json& j, BindContext&) {
    if (!j.is_string()) throw FieldError("expected a string, got " + JsonTypeName(j));
    v = j.get<std::string>();
  }
};

// A name is turned into its position in EnumNames, so the names must stand in the order of
// enumerators that count up from 0: for HapticKind, "Heavy" is at index 2. Anything but a string
// is read as the underlying number. A string given for an enum without names also goes that way
// and is refused there.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& v, const Json& j, BindContext& ctx) {
    using U = std::underlying_type_t<E>;
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        // The value passed in only selects the overload.
        auto names = EnumNames(E{});
        for (size_t i = 0; i < names.size(); ++i) {
          if (names[i] == j.get<std::string>()) {
            v = static_cast<E>(i);
            return;
          }
        }
        throw FieldError("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    U raw{};
    FieldCodec<U>::Read(raw, j, ctx);
    v = static_cast<E>(raw);
  }
};

// `out` must point to N floats in a row; the vector codecs pass the address of x and rely on the
// other members following it. When a later number is bad, the earlier ones have already been
// written.
template <int N>
void ReadFloats(float* out, const Json& j, std::string_view what) {
  if (!j.is_array() || j.size() != N)
    throw FieldError("expected " + std::string(what) + " as an array of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) out[i] = ReadFloat(j[i]);
}

template <>
struct FieldCodec<glm::vec2> {
  static void Read(glm::vec2& v, const Json& j, BindContext&) { ReadFloats<2>(&v.x, j, "a 2D vector"); }
};
template <>
struct FieldCodec<glm::vec3> {
  static void Read(glm::vec3& v, const Json& j, BindContext&) { ReadFloats<3>(&v.x, j, "a 3D vector"); }
};
// Four numbers, or a colour written "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<glm::vec4> {
  static void Read(glm::vec4& v, const Json& j, BindContext&) {
    // Three numbers are a colour without alpha, taken as opaque: [1, 0.5, 0] becomes (1, 0.5, 0,
    // 1). This has to come before the call below, which accepts exactly four.
    if (j.is_array() && j.size() == 3) {
      ReadFloats<3>(&v.x, j, "a colour");
      v.w = 1.0f;
      return;
    }
    ReadFloats<4>(&v.x, j.is_string() ? ExpandColor(j) : j, "a colour or 4D vector");
  }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
  static void Read(glm::quat& v, const Json& j, BindContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& v, const Json& j, BindContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array, got " + JsonTypeName(j));
    // Clearing before the resize makes each element a fresh T, so nothing from a default list or
    // an earlier read remains in it.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static void Remap(std::vector<T>& v, const RemapTable& table) {
    // Elements whose codec has no Remap hold nothing to redirect, and for them this compiles to
    // nothing.
    if constexpr (requires(T& x) { FieldCodec<T>::Remap(x, table); })
      for (auto& x : v) FieldCodec<T>::Remap(x, table);
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Read(std::array<T, N>& v, const Json& j, BindContext& ctx) {
    // The length is part of the type, so a shorter or longer list is an error. Unlike in a vector,
    // the elements are read over their present values.
    if (!j.is_array() || j.size() != N) throw FieldError("expected an array of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i) {
      try {
        FieldCodec<T>::Read(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static void Remap(std::array<T, N>& v, const RemapTable& table) {
    if constexpr (requires(T& x) { FieldCodec<T>::Remap(x, table); })
      for (auto& x : v) FieldCodec<T>::Remap(x, table);
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(std::optional<T>& v, const Json& j, BindContext& ctx) {
    // Null is taken here and never reaches T's codec, so an optional TemplateRef given null is
    // left without a value instead of holding an empty reference.
    if (j.is_null()) {
      v.reset();
      return;
    }
    // The old value is replaced by a fresh T before reading; if the read then throws, the optional
    // stays filled.
    v.emplace();
    FieldCodec<T>::Read(*v, j, ctx);
  }
  static void Remap(std::optional<T>& v, const RemapTable& table) {
    if constexpr (requires(T& x) { FieldCodec<T>::Remap(x, table); })
      if (v) FieldCodec<T>::Remap(*v, table);
  }
};

template <>
struct FieldCodec<TemplateRef> {
  // Null clears the reference, and a string goes to BindContext::NameTemplate, which needs a
  // library in the context.
  static void Read(TemplateRef& v, const Json& j, BindContext& ctx);
};

// An object reference: a path from the template's root ("." is the root itself), or null.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, BindContext& ctx);
  static void Remap(Ref<T>& v, const RemapTable& table);
};

}  // namespace platform
