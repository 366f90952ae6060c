/*
 * Keeps a table of terms with their texts per language, and a list of callbacks to run when that
 * table or the current language changes. Loading parses into a separate table first and merges it
 * into the live one only once all of it has been accepted, so an exception on the way leaves the
 * loaded terms alone. Merging and switching language both end in NotifyChanged. The listener list
 * is shared with the subscriptions through weak pointers, so a subscription may outlive the
 * Localization that issued it.
 */
#include "platform/ui/Localization.hpp"

#include <algorithm>
#include <set>

#include "platform/data/DataError.hpp"
#include "platform/data/DataFile.hpp"

namespace platform {

// Ids start at 1 while a default subscription holds 0, so an unregistered handle cannot match an
// entry. Ids are not reused, which keeps an old id from removing a newer listener.
struct Localization::Subscription::Listeners {
  std::map<std::uint64_t, std::function<void()>> calls;
  std::uint64_t next = 1;
};

Localization::Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(other.id_) {
  other.listeners_.reset();
}

Localization::Subscription& Localization::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The old registration has to go first: once id_ is overwritten, nothing could erase that
    // callback and it would keep running.
    Reset();
    listeners_ = std::move(other.listeners_);
    id_ = other.id_;
    other.listeners_.reset();
  }
  return *this;
}

void Localization::Subscription::Reset() {
  if (auto listeners = listeners_.lock()) listeners->calls.erase(id_);
  listeners_.reset();
}

Localization::Localization(std::string language)
    : language_(std::move(language)), listeners_(std::make_shared<Subscription::Listeners>()) {}

Localization::~Localization() = default;

namespace {

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& source) {
  return ReadDataFile(path, source, "cannot read " + path.string());
}

}  // namespace

void Localization::LoadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no specified order. Sorting makes loading repeatable, including which
  // file is blamed for a duplicate: with a term in both a.json and b.json, the error arises in
  // b.json and names a.json as the other source.
  std::sort(files.begin(), files.end());
  Table loaded;
  for (auto& file : files) {
    std::string source = folder.filename().string() + "/" + file.filename().string();
    ParseInto(loaded, ReadJsonFile(file, source), source);
  }
  Merge(std::move(loaded));
}

void Localization::LoadTerms(const nlohmann::json& terms, const std::string& source) {
  Table loaded;
  ParseInto(loaded, terms, source);
  Merge(std::move(loaded));
}

void Localization::ParseInto(Table& table, const nlohmann::json& terms, const std::string& source) const {
  if (!terms.is_object()) throw DataError(source + ": expected an object of terms");
  for (auto& [term, texts] : terms.items()) {
    std::string where = source + ": term \"" + term + "\"";
    if (term.empty()) throw DataError(source + ": a term may not be empty");
    // Duplicates are looked for in the live terms and then in the batch being built, because the
    // batch is not in terms_ yet.
    if (auto found = terms_.find(term); found != terms_.end())
      throw DataError(where + " is also in " + found->second.source);
    if (auto found = table.find(term); found != table.end())
      throw DataError(where + " is also in " + found->second.source);
    if (!texts.is_object()) throw DataError(where + ": expected an object of language → text");
    Entry entry{{}, source};
    for (auto& [language, text] : texts.items()) {
      if (!text.is_string()) throw DataError(where + ": language \"" + language + "\": expected a string");
      entry.texts[language] = text.get<std::string>();
    }
    table[term] = std::move(entry);
  }
}

void Localization::Merge(Table&& loaded) {
  // std::map::merge leaves behind keys that the target already has. ParseInto has refused those,
  // so every entry moves across.
  terms_.merge(loaded);
  NotifyChanged();
}

bool Localization::SetLanguage(std::string_view language) {
  auto known = Languages();
  // The binary search relies on Languages() returning sorted names. Before anything is loaded the
  // list is empty, so even the current language is refused.
  if (!std::binary_search(known.begin(), known.end(), language)) return false;
  if (language_ == language) return true;
  language_ = std::string(language);
  NotifyChanged();
  return true;
}

std::vector<std::string> Localization::Languages() const {
  std::set<std::string> found;
  for (auto& [term, entry] : terms_) {
    for (auto& [language, text] : entry.texts) found.insert(language);
  }
  return {found.begin(), found.end()};
}

std::string Localization::Translate(std::string_view term) const {
  auto entry = terms_.find(term);
  if (entry == terms_.end()) return {};
  auto text = entry->second.texts.find(language_);
  return text == entry->second.texts.end() ? std::string() : text->second;
}

bool Localization::Has(std::string_view term) const {
  return terms_.find(term) != terms_.end();
}

Localization::Subscription Localization::OnChanged(std::function<void()> call) {
  Subscription subscription;
  subscription.id_ = listeners_->next++;
  listeners_->calls[subscription.id_] = std::move(call);
  subscription.listeners_ = listeners_;
  return subscription;
}

void Localization::NotifyChanged() {
  // Callbacks may add or remove listeners, which would upset a direct walk of the map. With the
  // ids taken beforehand, a listener removed during the round is skipped and one added during it
  // waits for the next change.
  std::vector<std::uint64_t> ids;
  for (auto& [id, call] : listeners_->calls) ids.push_back(id);
  for (auto id : ids) {
    auto found = listeners_->calls.find(id);
    if (found == listeners_->calls.end()) continue;
    auto call = found->second;  // the listener may unsubscribe (or others) while it runs
    if (call) call();
  }
}

}  // namespace platform
