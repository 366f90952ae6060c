#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

// The match's own events of a trace's text (`call`, `throw`, `level`, `state`), whole (frame and time
// included), in order: what a replay must meet again.
inline std::vector<nlohmann::json> MatchEvents(const std::string& trace) {
  std::vector<nlohmann::json> events;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json e = nlohmann::json::parse(line);
    const std::string ev = e["ev"];
    if (ev == "call" || ev == "throw" || ev == "level" || ev == "state") events.push_back(std::move(e));
  }
  return events;
}

}  // namespace test_support
