#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The translations of the game's texts: terms (the keys the layout and the code use) and, for each,
// its text in every language. Provided to the engine by whoever assembles the program
// (`engine.Provide<Localization>(...)`); Text components with a `term` show its translation and
// follow language changes.
//
// Files: every `*.json` of the localization folder, read in name order, each an object of terms:
//   { "MY TEAM": { "English": "MY TEAM", "Chinese": "我的队伍" }, "PLAY": { ... } }
// Each term maps language names to texts. A term may appear in one file only. Broken files throw
// DataError naming the file and the term; nothing of a failed load is kept.
class Localization {
 public:
  // A language-change listener; it stops listening when destroyed. Copying gives an empty one (a
  // copied component must subscribe for itself).
  class Subscription {
   public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) {
      Reset();
      return *this;
    }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    void Reset();
    bool Active() const { return !listeners_.expired(); }

   private:
    friend class Localization;
    struct Listeners;
    std::weak_ptr<Listeners> listeners_;
    std::uint64_t id_ = 0;
  };

  explicit Localization(std::string language = "Chinese");
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Loads every *.json of `folder` (a missing folder loads nothing) and tells the listeners.
  void LoadFolder(const std::filesystem::path& folder);
  // Loads one file's worth of terms; `source` names it in errors.
  void LoadTerms(const nlohmann::json& terms, const std::string& source);

  const std::string& Language() const { return language_; }
  // Switches the language and tells the listeners; false (and no change) when no loaded term has a
  // text in `language`.
  bool SetLanguage(std::string_view language);
  // The languages that some loaded term has a text in, sorted.
  std::vector<std::string> Languages() const;

  // The term's text in the current language; empty when the term or its text in this language is
  // missing.
  std::string Translate(std::string_view term) const;
  bool Has(std::string_view term) const;
  size_t TermCount() const { return terms_.size(); }

  // `call` runs after every language change and every load, until the subscription goes.
  [[nodiscard]] Subscription OnChanged(std::function<void()> call);

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;  // language → text
  struct Entry {
    Texts texts;
    std::string source;
  };
  using Table = std::map<std::string, Entry, std::less<>>;

  // Reads `terms` into `table`, refusing a term already in `table` or in the loaded ones.
  void ParseInto(Table& table, const nlohmann::json& terms, const std::string& source) const;
  void Merge(Table&& loaded);
  void NotifyChanged();

  std::string language_;
  Table terms_;
  std::shared_ptr<Subscription::Listeners> listeners_;
};

}  // namespace platform
