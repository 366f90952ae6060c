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

// The double whose shortest decimal text is the float's: 0.7f is written as 0.7.
double ShortestDouble(float value);

// Where a record writes its members, in order: a record lists them once, in a template over the
// writer, and gets both its JSON document (JsonWriter) and the compact text of its file (TextWriter).
// The two give the same file: TextWriter's text is the document's dump(-1) with invalid UTF-8
// replaced. The text is written directly because a save file's 1000-entry lists made building and
// dumping a document the larger part of a save.
class JsonWriter {
 public:
  void Member(std::string_view name, int value) { json_[std::string(name)] = value; }
  void Member(std::string_view name, bool value) { json_[std::string(name)] = value; }
  void Member(std::string_view name, float value) { json_[std::string(name)] = ShortestDouble(value); }
  void Member(std::string_view name, const std::string& value) { json_[std::string(name)] = value; }
  void Member(std::string_view name, const std::vector<bool>& values);
  nlohmann::ordered_json Take() { return std::move(json_); }

 private:
  nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};

class TextWriter {
 public:
  explicit TextWriter(size_t expectedSize = 0);
  void Member(std::string_view name, int value);
  void Member(std::string_view name, bool value);
  void Member(std::string_view name, float value);
  void Member(std::string_view name, const std::string& value);
  void Member(std::string_view name, const std::vector<bool>& values);
  std::string Take();

 private:
  void Name(std::string_view name);

  std::string text_;
};

// A record's document and its text, from its list of members: `write(out)` writes them to `out`.
template <class Write>
nlohmann::ordered_json Document(Write&& write) {
  JsonWriter out;
  write(out);
  return out.Take();
}
template <class Write>
std::string Text(Write&& write, size_t expectedSize = 0) {
  TextWriter out(expectedSize);
  write(out);
  return out.Take();
}

}  // namespace game::stored
