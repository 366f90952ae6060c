#include "progression/TeamName.hpp"

namespace game {

namespace {

// UTF-8 byte pairs whose capital is a fixed step down: (lead, first, last of the second byte), and
// the capital's lead and second byte for the first of them.
struct PairRange {
  unsigned char lead, first, last, capitalLead, capitalFirst;
};
constexpr PairRange kPairs[] = {
    {0xC3, 0xA0, 0xBE, 0xC3, 0x80},  // à..þ → À..Þ
    {0xD0, 0xB0, 0xBF, 0xD0, 0x90},  // а..п → А..П
    {0xD1, 0x80, 0x8F, 0xD0, 0xA0},  // р..я → Р..Я
};
constexpr unsigned char kDivisionSign = 0xB7;  // U+00F7 after 0xC3 is no letter

}  // namespace

std::string TeamNameInCapitals(std::string_view name) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); ++i) {
    auto& c = reinterpret_cast<unsigned char&>(out[i]);
    if (c >= 'a' && c <= 'z') {
      c = static_cast<unsigned char>(c - 'a' + 'A');
      continue;
    }
    if (i + 1 >= out.size()) break;
    auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
    for (const PairRange& range : kPairs) {
      if (c != range.lead || next < range.first || next > range.last) continue;
      if (c == 0xC3 && next == kDivisionSign) break;
      next = static_cast<unsigned char>(range.capitalFirst + (next - range.first));
      c = range.capitalLead;
      ++i;
      break;
    }
  }
  return out;
}

}  // namespace game
