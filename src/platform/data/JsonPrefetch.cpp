/*
 * Every file has one entry in a map, and a queue holds those waiting to be read; one mutex guards
 * both. Queue registers a name, a worker or the thread calling Take parses it, and Take moves the
 * result out. Entries are never erased, so a name is parsed here at most once. The names found in
 * a file are queued under the same hold of the lock that marks it Done, so whoever waited for that
 * file finds its templates registered.
 */
#include "platform/data/JsonPrefetch.hpp"

#include <algorithm>

#include "platform/data/DataFile.hpp"

namespace platform {

void CollectTemplateNames(const nlohmann::json& json, std::vector<std::string>& out) {
  if (json.is_object()) {
    auto found = json.find("template");
    if (found != json.end() && found->is_string()) {
      const std::string& file = found->get_ref<const std::string&>();
      // The linear search keeps the order of first appearance: a, b, a gives a, b.
      if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
    }
    for (auto& [key, value] : json.items()) CollectTemplateNames(value, out);
  } else if (json.is_array()) {
    for (auto& value : json) CollectTemplateNames(value, out);
  }
}

JsonPrefetch::JsonPrefetch(std::filesystem::path assetsDir, int workers) : assetsDir_(std::move(assetsDir)) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

JsonPrefetch::~JsonPrefetch() {
  for (auto& worker : workers_) worker.request_stop();
  changed_.notify_all();
}

void JsonPrefetch::Start(const std::string& file) {
  std::lock_guard lock(mutex_);
  Queue(file);
}

void JsonPrefetch::Queue(const std::string& file) {
  // A name that leaves the data folder is not read here: its user refuses it.
  if (file.find("..") != std::string::npos || std::filesystem::path(file).is_absolute()) return;
  // An entry in any state, even Taken, stops the name from being queued again.
  if (!entries_.try_emplace(file).second) return;
  queue_.push_back(file);
  changed_.notify_one();
}

// The caller holds `lock` on entry and holds it again on return.
void JsonPrefetch::Parse(const std::string& file, std::unique_lock<std::mutex>& lock) {
  entries_[file].state = State::Parsing;
  lock.unlock();
  nlohmann::json json;
  std::exception_ptr error;
  std::vector<std::string> named;
  try {
    const std::filesystem::path path = assetsDir_ / file;
    json = ReadDataFile(path, file, "cannot read " + path.string());
    CollectTemplateNames(json, named);
  } catch (...) {
    // Any exception is kept for Take, so the entry still reaches Done; otherwise a thread waiting
    // for it would never wake.
    error = std::current_exception();
  }
  lock.lock();
  Entry& entry = entries_[file];
  entry.json = std::move(json);
  entry.error = error;
  entry.state = State::Done;
  for (const std::string& name : named) Queue(name);
  // Takers waiting for Done and workers waiting for the queue share this condition variable, so
  // all are woken and each tests its own condition.
  changed_.notify_all();
}

void JsonPrefetch::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (changed_.wait(lock, stop, [this] { return !queue_.empty(); })) {
    std::string file = std::move(queue_.front());
    queue_.pop_front();
    Parse(file, lock);
  }
}

std::optional<nlohmann::json> JsonPrefetch::Take(const std::string& file) {
  std::unique_lock lock(mutex_);
  const auto [found, added] = entries_.try_emplace(file);
  Entry& entry = found->second;  // a map's entries stay where they are while others are added
  if (added || entry.state == State::Taken) {
    entry.state = State::Taken;  // read by its user: no worker reads it again
    return std::nullopt;
  }
  if (entry.state == State::Queued) {
    // An entry seen as Queued is still in the queue, since a worker pops it and marks it Parsing
    // without letting go of the lock. Removing it here keeps workers from parsing it too.
    queue_.erase(std::find(queue_.begin(), queue_.end(), file));
    Parse(file, lock);
  }
  // Returns at once if this thread has just parsed the file; otherwise a worker is still busy with
  // it.
  changed_.wait(lock, [&] { return entry.state == State::Done; });
  entry.state = State::Taken;
  if (entry.error) std::rethrow_exception(std::exchange(entry.error, nullptr));
  return std::move(entry.json);
}

}  // namespace platform
