#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::stored {

// Reads the members of one stored JSON object into a record, member by member. A member that is
// missing, of the wrong type or out of range leaves the record's value as it was and adds a line to
// `problems`, so that whatever can be trusted is taken and the rest keeps its default.
class Reader {
 public:
  Reader(const nlohmann::json& object, std::vector<std::string>& problems)
      : object_(object), problems_(problems) {}

  bool Int(std::string_view name, int& value, int min, int max);
  bool Bool(std::string_view name, bool& value);
  // Any finite number, clamped to [min, max] (clamping is not a problem).
  bool Float(std::string_view name, float& value, float min, float max);
  bool String(std::string_view name, std::string& value);
  // An array of booleans; a shorter one is padded with false, a longer one is cut to `size`.
  bool Bools(std::string_view name, std::vector<bool>& value, size_t size);

 private:
  const nlohmann::json* Member(std::string_view name);
  void Problem(std::string_view name, std::string_view what);

  const nlohmann::json& object_;
  std::vector<std::string>& problems_;
};

nlohmann::ordered_json BoolArray(const std::vector<bool>& values);
// The double whose shortest decimal text is the float's: 0.7f is written as 0.7.
double ShortestDouble(float value);

}  // namespace game::stored
