#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Every "template" file that the objects of `json` name, in the order they appear, each once (added
// to `out` after what it holds already).
void CollectTemplateNames(const nlohmann::json& json, std::vector<std::string>& out);

// Reads and parses files of the data folder on worker threads before they are used: each file
// started, then every template file that its objects name, and theirs. Take hands a file's JSON to
// its one user; a file no worker has begun yet is parsed there and then, on the caller's thread. The
// JSON and the errors are those of ReadDataFile, whichever thread read the file.
class JsonPrefetch {
 public:
  JsonPrefetch(std::filesystem::path assetsDir, int workers);
  ~JsonPrefetch();
  JsonPrefetch(const JsonPrefetch&) = delete;
  JsonPrefetch& operator=(const JsonPrefetch&) = delete;

  void Start(const std::string& file);
  // The JSON of `file`, once: nothing when it was taken already or has not been named yet (the caller
  // then reads it itself, and no worker does later). A file is named once the file naming it is
  // parsed, which its user has waited for. Throws the DataError that reading it threw.
  std::optional<nlohmann::json> Take(const std::string& file);

 private:
  enum class State { Queued, Parsing, Done, Taken };
  struct Entry {
    State state = State::Queued;
    nlohmann::json json;
    std::exception_ptr error;
  };

  void Queue(const std::string& file);
  // Parses the queued `file` with the lock released meanwhile, then queues what it names.
  void Parse(const std::string& file, std::unique_lock<std::mutex>& lock);
  void Work(std::stop_token stop);

  std::filesystem::path assetsDir_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::map<std::string, Entry> entries_;
  std::deque<std::string> queue_;
  std::vector<std::jthread> workers_;  // last: stopped and joined before the rest goes
};

}  // namespace platform
