#pragma once

#include <string>

#include "platform/data/BindContext.hpp"
#include "platform/data/FieldCodec.hpp"

namespace platform {

// A designer field that remembers where data set it ("ui/shop.json: Shop: UI_ShopScreen.prices"), for
// the checks that can only be made once the scene is complete: a DataError then still names the file,
// the object and the field. Empty `where` for a value that data never set.
//   Located<std::vector<int>> prices;  ...  if (too short) throw DataError(prices.where + ": ...");
template <class T>
struct Located {
  T value{};
  std::string where;
};

template <class T>
struct FieldCodec<Located<T>> {
  static void Read(Located<T>& v, const Json& j, BindContext& ctx) {
    FieldCodec<T>::Read(v.value, j, ctx);
    v.where = ctx.Where();
  }
  static void Remap(Located<T>& v, const RemapTable& table) {
    if constexpr (requires(T & x) { FieldCodec<T>::Remap(x, table); }) FieldCodec<T>::Remap(v.value, table);
  }
};

}  // namespace platform
