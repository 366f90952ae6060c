#pragma once

namespace platform {

// The store's rating prompt: asked to show, it decides itself whether it does.
class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  virtual void RequestShow() = 0;
  // Whether the prompt's display conditions were met when it was last asked.
  virtual bool ConditionsMet() const = 0;
};

}  // namespace platform
