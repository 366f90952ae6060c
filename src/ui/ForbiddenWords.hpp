#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace game {

// The forbidden-word list, parsed once on a background thread. The worker fills the list and only
// then publishes it (a release store of `ready_`); readers look at the list only after seeing it
// published (an acquire load), so the list is never read while it is written. Destroying the object
// waits for the worker, so the thread never outlives the list.
//
// The list's text holds the words separated by "、" (U+3001, the ideographic comma). Each word is
// lower-cased (ASCII letters) and trimmed of spaces and line breaks; empty pieces are dropped.
class ForbiddenWords {
 public:
  static constexpr std::string_view kSeparator = "\u3001";

  ForbiddenWords() = default;
  ~ForbiddenWords();
  ForbiddenWords(const ForbiddenWords&) = delete;
  ForbiddenWords& operator=(const ForbiddenWords&) = delete;

  // Starts parsing `text` on one background thread; later calls do nothing.
  void StartParsing(std::string text);
  bool Started() const { return worker_.joinable() || Ready(); }
  // True once the whole list is there.
  bool Ready() const { return ready_.load(std::memory_order_acquire); }
  // Blocks until the list is there; returns at once when parsing was never started.
  void WaitUntilReady() const;

  // Whether any word of the list occurs in `text` (exact, case-sensitive). False until Ready().
  bool Contains(std::string_view text) const;
  // The parsed words (empty until Ready()).
  const std::vector<std::string>& Words() const;

  static std::vector<std::string> Parse(std::string_view text);

 private:
  std::vector<std::string> words_;  // written by the worker only, before `ready_` is set
  std::atomic<bool> ready_{false};
  std::thread worker_;
};

}  // namespace game
