/*
 * Tallies a level's throws, hammers and near misses from named events as they arrive, and writes
 * them as one line when a state event ends the level. The level event sets the scoring flag that
 * this line reads, so it has to come before the state event.
 */
#include "app/autoplay/LevelReport.hpp"

namespace app {

bool LevelReport::Hear(std::string_view ev, const nlohmann::json& fields) {
  if (ev == "level") {
    scoring_ = fields.value("scoring", false);
  } else if (ev == "throw") {
    ++throws_;
    if (fields.value("fever", false)) ++hammers_;
  } else if (ev == "call" && fields.value("name", "") == "RiskyMoment") {
    ++nearMisses_;
  } else if (ev == "state") {
    Print(fields);
    return true;
  }
  return false;
}

void LevelReport::Print(const nlohmann::json& state) {
  // A missing or different value counts the level as lost.
  bool passed = state.value("after", "") == "LevelPassed";
  ++levelsEnded_;
  if (passed) ++passed_;
  out_ << "level " << state.value("level", 0) << (scoring_ ? " (scoring)" : "") << ": "
       << (passed ? "passed" : "lost") << ", " << throws_ << (throws_ == 1 ? " throw, " : " throws, ")
       << hammers_ << (hammers_ == 1 ? " hammer, " : " hammers, ") << nearMisses_
       << (nearMisses_ == 1 ? " near miss" : " near misses");
  if (scoring_) {
    out_ << ", score " << state.value("playerScore", 0) << "-" << state.value("opponentScore", 0) << " ("
         << state.value("gameState", "") << ")";
  }
  out_ << std::endl;
  throws_ = hammers_ = nearMisses_ = 0;
}

}  // namespace app
