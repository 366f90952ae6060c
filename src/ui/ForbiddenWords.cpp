/*
 * Splits a text into words on a worker thread and searches other texts for them. Until the worker
 * sets ready_, Contains() answers false and Words() is empty, so a caller must check Ready()
 * before relying on a negative answer.
 */
#include "ui/ForbiddenWords.hpp"

#include <algorithm>

namespace game {

namespace {

// Words() returns a reference, so its empty answer must outlive the call.
const std::vector<std::string> kNoWords;

std::string_view Trim(std::string_view piece) {
  constexpr std::string_view kBlank = " \t\r\n";
  const size_t first = piece.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return piece.substr(first, piece.find_last_not_of(kBlank) - first + 1);
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

ForbiddenWords::~ForbiddenWords() {
  if (worker_.joinable()) worker_.join();
}

std::vector<std::string> ForbiddenWords::Parse(std::string_view text) {
  std::vector<std::string> words;
  while (true) {
    // For the last piece end is npos, and substr then takes all that is left. " Ab、、c" gives "ab"
    // and "c"; the blank piece between is dropped.
    const size_t end = text.find(kSeparator);
    const std::string_view piece = Trim(text.substr(0, end));
    if (!piece.empty()) words.push_back(LowerAscii(piece));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + kSeparator.size());
  }
  return words;
}

void ForbiddenWords::StartParsing(std::string text) {
  if (Started()) return;
  worker_ = std::thread([this, text = std::move(text)] {
    words_ = Parse(text);
    ready_.store(true, std::memory_order_release);
    ready_.notify_all();
  });
}

void ForbiddenWords::WaitUntilReady() const {
  // With no worker nothing would ever set ready_, and the wait would not end.
  if (!worker_.joinable()) return;
  ready_.wait(false, std::memory_order_acquire);
}

bool ForbiddenWords::Contains(std::string_view text) const {
  if (!Ready()) return false;
  return std::any_of(words_.begin(), words_.end(),
                     [text](const std::string& word) { return text.find(word) != std::string_view::npos; });
}

const std::vector<std::string>& ForbiddenWords::Words() const {
  return Ready() ? words_ : kNoWords;
}

}  // namespace game
