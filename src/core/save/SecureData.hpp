#pragma once

namespace game {

// Base of every saved record: the version of the layout it was written with.
struct SecureData {
  int dataVersion = 0;

  bool operator==(const SecureData&) const = default;
};

}  // namespace game
