#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random/Random.hpp"

namespace app {

// Which of the shown buttons a player presses on the way from one level to the next: the way on
// first (in the chest room: its door, then the chests); an offered video sometimes (as the seed
// decides), its "no thanks" otherwise; never the settings or the sound switches, and the shops only to
// leave them (ShopVisit goes shopping). Whether to watch an offer is decided once, when it is first
// seen, and kept while it stays on screen, unless the video is refused: then the offer is declined, as
// a player would; a declined offer whose "no thanks" is not shown yet is waited for. An empty result:
// nothing worth pressing is shown (yet).
class ButtonChoice {
 public:
  explicit ButtonChoice(float watchChance = 0.5f) : watchChance_(watchChance) {}
  std::string Choose(const std::vector<std::string>& shownHandlers, platform::Random& random);
  // Whether `handler` is one that Choose may ever answer: with none of them shown, nothing is worth a
  // look at the screen.
  static bool Presses(std::string_view handler);
  // The video of an offer was not given (no video, or it was closed before its end): the offers on
  // screen are declined from now on.
  void VideoRefused();

 private:
  float watchChance_;
  std::map<std::string, bool, std::less<>> willWatch_;  // by the offer's watch handler
};

}  // namespace app
