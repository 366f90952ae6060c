/*
 * Turns the storage's first write failure into a one-time notice: seen_ is set when it is
 * reported, and later checks return at once.
 */
#include "app/SaveProblemNotice.hpp"

#include "platform/storage/Storage.hpp"

namespace app {

std::string SaveProblem::Line() const {
  return "your progress cannot be saved in " + folder + " (" + path + ": " + reason +
         "); the game plays on, and what it reaches is lost when it closes";
}

std::optional<SaveProblem> SaveProblemNotice::Check() {
  if (seen_) return std::nullopt;
  const auto* storage = engine_.Service<platform::Storage>();
  // A missing storage service or no failure leaves seen_ unset, so the next call looks again.
  if (!storage || !storage->FirstFailure()) return std::nullopt;
  seen_ = true;
  const auto& failure = *storage->FirstFailure();
  return SaveProblem{storage->DataDir().string(), failure.path.string(), failure.reason};
}

}  // namespace app
