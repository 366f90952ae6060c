/*
 * Owns the parsed word list and answers queries from it; before Start and after OnDestroy there is
 * no list, and queries return false.
 */
#include "ui/SensitiveWord.hpp"

namespace game {

void SensitiveWord::Describe(platform::FieldBuilder<SensitiveWord>& f) {
  f.Field("textAsset", &SensitiveWord::textAsset);
}

void SensitiveWord::Start() {
  if (!*words_) *words_ = std::make_shared<ForbiddenWords>();
  (*words_)->StartParsing(textAsset.text);
}

void SensitiveWord::OnDestroy() {
  words_->reset();  // waits for the worker
}

bool SensitiveWord::IsReady() const {
  return *words_ && (*words_)->Ready();
}

bool SensitiveWord::HasSensiveWord(std::string_view text) const {
  return *words_ && (*words_)->Contains(text);
}

std::string SensitiveWord::LimitCn(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Compares single bytes, so the bytes of multi-byte UTF-8 characters, all above 127, pass
    // through unsplit; "Ab12" becomes "12".
    if (kAbortChars.find(c) == std::string_view::npos) out.push_back(c);
  }
  return out;
}

void SensitiveWord::WaitForList() const {
  if (*words_) (*words_)->WaitUntilReady();
}

}  // namespace game
