/*
 * Passes calls for a whole row, or for one index in it, on to the dots, skipping empty references.
 */
#include "progression/FlagDots.hpp"

#include "platform/scene/Object.hpp"
#include "progression/FlagDot.hpp"

namespace game {

void FlagDots::Describe(platform::FieldBuilder<FlagDots>& f) {
  f.Field("flagDots", &FlagDots::flagDots)
      .Operation("ResetDots", &FlagDots::ResetDots)
      .Operation("StopDotsBlinking", &FlagDots::StopDotsBlinking);
}

FlagDot* FlagDots::DotAt(int index) const {
  if (index < 0 || index >= DotsCount()) return nullptr;
  return flagDots[static_cast<size_t>(index)].Get();
}

// Hides the filled dots but leaves blinking alone. SetDotsActiveTill only ever fills, so showing a
// lower count needs this call first.
void FlagDots::ResetDots() {
  for (auto& dot : flagDots)
    if (FlagDot* found = dot.Get()) found->SetStateEnabled(false);
}

void FlagDots::SetDotsActiveTill(int index) {
  // An index of 2 fills dots 0 and 1; a count longer than the row is harmless because DotAt
  // returns null past its end.
  for (int i = 0; i < index; ++i)
    if (FlagDot* dot = DotAt(i)) dot->SetStateEnabled(true);
}

void FlagDots::ActiveDotAnimated(int index) {
  if (FlagDot* dot = DotAt(index)) dot->EnableAnimated();
}

void FlagDots::LastDotBlinking(int index) {
  if (FlagDot* dot = DotAt(index)) dot->StartBlinking();
}

void FlagDots::StopDotsBlinking() {
  for (auto& dot : flagDots)
    if (FlagDot* found = dot.Get()) found->StopBlinking();
}

}  // namespace game
