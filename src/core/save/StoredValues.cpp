/*
 * Converts between record fields and JSON, checking on the way in and spelling on the way out.
 * Each Reader getter looks its member up, tests its type and assigns the caller's variable only
 * when the test passes, so a refused member leaves the default in place and adds a line to the
 * problems. TextWriter builds the object directly as text: the constructor opens it, the Member
 * calls append in call order, and Take closes it.
 */
#include "core/save/StoredValues.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace game::stored {

const nlohmann::json* Reader::Member(std::string_view name) {
  const auto found = object_.find(name);
  if (found == object_.end()) {
    Problem(name, "is missing");
    return nullptr;
  }
  return &*found;
}

void Reader::Problem(std::string_view name, std::string_view what) {
  problems_.push_back(std::string(name) + " " + std::string(what));
}

bool Reader::Int(std::string_view name, int& value, int min, int max) {
  const nlohmann::json* member = Member(name);
  if (!member) return false;
  // Goes by how the number is spelt: 3 is accepted, 3.0 is a floating-point value and refused.
  if (!member->is_number_integer()) {
    Problem(name, "is not a whole number");
    return false;
  }
  // Unsigned values are fetched as such: 18446744073709551615 taken as a signed 64-bit number
  // would become -1 and could slip into the range.
  const long double wide = member->is_number_unsigned()
                               ? static_cast<long double>(member->get<std::uint64_t>())
                               : static_cast<long double>(member->get<std::int64_t>());
  if (wide < min || wide > max) {
    Problem(name, "is out of range (" + member->dump() + ", expected " + std::to_string(min) + " to " +
                      std::to_string(max) + ")");
    return false;
  }
  value = static_cast<int>(wide);
  return true;
}

bool Reader::Bool(std::string_view name, bool& value) {
  const nlohmann::json* member = Member(name);
  if (!member) return false;
  if (!member->is_boolean()) {
    Problem(name, "is not true or false");
    return false;
  }
  value = member->get<bool>();
  return true;
}

bool Reader::Float(std::string_view name, float& value, float min, float max) {
  const nlohmann::json* member = Member(name);
  if (!member) return false;
  // NAN stands in for a member that is no number, so the one finite test below covers both cases.
  const double number = member->is_number() ? member->get<double>() : NAN;
  if (!std::isfinite(number)) {
    Problem(name, "is not a finite number");
    return false;
  }
  // Unlike Int, a value outside the range is pulled to the nearest bound and not reported: with 0
  // to 1, 1.5 becomes 1.
  value = static_cast<float>(std::fmin(std::fmax(number, min), max));
  return true;
}

bool Reader::String(std::string_view name, std::string& value) {
  const nlohmann::json* member = Member(name);
  if (!member) return false;
  if (!member->is_string()) {
    Problem(name, "is not a string");
    return false;
  }
  value = member->get<std::string>();
  return true;
}

bool Reader::Bools(std::string_view name, std::vector<bool>& value, size_t size) {
  const nlohmann::json* member = Member(name);
  if (!member) return false;
  if (!member->is_array()) {
    Problem(name, "is not an array");
    return false;
  }
  // Filled apart from `value`, so a bad entry halfway leaves the caller's list whole. With size 4,
  // [true] gives true and three false; a longer array is cut to 4, though its extra entries are
  // still type-checked.
  std::vector<bool> read(size, false);
  for (size_t i = 0; i < member->size(); ++i) {
    const nlohmann::json& entry = (*member)[i];
    if (!entry.is_boolean()) {
      Problem(name, "has an entry that is not true or false at " + std::to_string(i));
      return false;
    }
    if (i < size) read[i] = entry.get<bool>();
  }
  value = std::move(read);
  return true;
}

double ShortestDouble(float value) {
  char text[32];
  // The shortest digits that identify the float are read back as a double: 0.1f becomes 0.1, where
  // plain widening would give 0.10000000149011612.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double wide = value;
  std::from_chars(text, end, wide);
  return wide;
}

void JsonWriter::Member(std::string_view name, const std::vector<bool>& values) {
  // Made as an array explicitly, so an empty list is written as [] and not as null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (bool v : values) list.push_back(v);
  json_[std::string(name)] = std::move(list);
}

TextWriter::TextWriter(size_t expectedSize) {
  text_.reserve(expectedSize);
  text_.push_back('{');
}

// Member names are the record's own identifiers: they need no escaping.
void TextWriter::Name(std::string_view name) {
  // A length of 1 means only the opening brace is there, so the first member gets no comma.
  if (text_.size() > 1) text_.push_back(',');
  text_.push_back('"');
  text_.append(name);
  text_.append("\":");
}

void TextWriter::Member(std::string_view name, int value) {
  Name(name);
  char digits[16];
  text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void TextWriter::Member(std::string_view name, bool value) {
  Name(name);
  text_.append(value ? "true" : "false");
}

// Numbers and strings are spelt by the JSON library, so that the text is the document's to the byte.
void TextWriter::Member(std::string_view name, float value) {
  Name(name);
  text_.append(nlohmann::ordered_json(ShortestDouble(value)).dump());
}

void TextWriter::Member(std::string_view name, const std::string& value) {
  Name(name);
  text_.append(
      nlohmann::ordered_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void TextWriter::Member(std::string_view name, const std::vector<bool>& values) {
  Name(name);
  // Spelt into room made for the longest list ("false," each), then cut to what was written.
  const size_t start = text_.size();
  // Two brackets plus six characters an entry: for true, false that is 14, of which [true,false]
  // uses 12.
  text_.resize(start + 2 + values.size() * 6);
  // Taken after the resize, which may move the buffer.
  char* out = text_.data() + start;
  *out++ = '[';
  for (bool v : values) {
    std::memcpy(out, v ? "true," : "false,", v ? 5 : 6);
    out += v ? 5 : 6;
  }
  // With no entries there is no comma, and stepping back would overwrite the opening bracket.
  if (!values.empty()) --out;  // the last comma
  *out++ = ']';
  text_.resize(static_cast<size_t>(out - text_.data()));
}

std::string TextWriter::Take() {
  // Call once, after the last member: the text is moved out and the writer is spent.
  text_.push_back('}');
  return std::move(text_);
}

}  // namespace game::stored
