#include "core/SavedProgress.hpp"

#include <algorithm>
#include <utility>

#include "platform/log/Logger.hpp"

namespace game {

SaveStore& SavedProgress::GetStore() {
  if (!store_) store_ = std::make_shared<MemorySaveStore>();
  return *store_;
}

void SavedProgress::Load() {
  std::optional<UserData> stored = GetStore().Read();
  if (!stored) {
    Save();
    stored = GetStore().Read();
  }
  if (stored) userData = std::move(*stored);
  // A record from an older or damaged save may hold values no rule can play with.
  if (userData.level < 1) SetLevel(1);
  userData.sectionUnlockProgress = std::clamp(userData.sectionUnlockProgress, 0.0f, 1.0f);
  if (!userData.diskSkinUnlockState.empty()) userData.diskSkinUnlockState[0] = true;
  // Every level set-up reads both teams' clothes: a record without them gets fresh ones.
  if (!userData.clothingState || !userData.opponentClothingState) SaveClothes();
}

void SavedProgress::SaveClothes() {
  if (!userData.clothingState) userData.clothingState = std::make_shared<ClothingState>(false);
  if (!userData.opponentClothingState) userData.opponentClothingState = std::make_shared<ClothingState>(true);
  if (batchDepth_ > 0) {
    clothesPending_ = true;
    return;
  }
  if (!GetStore().WriteClothes(userData) && log_)
    log_->Diagnostic(platform::LogLevel::Error, "the clothing could not be written");
}

SavedProgress::SaveBatch::~SaveBatch() {
  if (--saved_.batchDepth_ > 0) return;
  saved_.Flush();
}

void SavedProgress::Flush() {
  const bool record = std::exchange(batchPending_, false);
  const bool clothes = std::exchange(clothesPending_, false);
  if (record && clothes) {
    if (!GetStore().WriteTogether(userData) && log_)
      log_->Diagnostic(platform::LogLevel::Error, "the save record could not be written");
  } else if (record) {
    Save();
  } else if (clothes) {
    SaveClothes();
  }
}

void SavedProgress::Save() {
  userData.dataVersion = USER_DATA_VERSION;
  if (batchDepth_ > 0) {
    batchPending_ = true;
    return;
  }
  // Counted and traced, not echoed at every change: the program tells the player once.
  if (!GetStore().Write(userData) && log_)
    log_->Diagnostic(platform::LogLevel::Error, "the save record could not be written");
}

void SavedProgress::SetMoney(int v) {
  const int before = userData.money;
  Put(&UserData::money, v);
  if (moneyListener_ && before != v) moneyListener_(before, v);
}

void SavedProgress::SetSectionUnlockProgress(float v) {
  Put(&UserData::sectionUnlockProgress, std::clamp(v, 0.0f, 1.0f));
}

}  // namespace game
