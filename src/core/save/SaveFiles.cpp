#include "core/save/SaveFiles.hpp"

#include <optional>

#include "platform/log/Logger.hpp"

namespace game {

namespace {

std::string Summary(const std::vector<std::string>& problems, size_t from) {
  std::string text;
  constexpr size_t kShown = 6;
  for (size_t i = from; i < problems.size() && i < from + kShown; ++i)
    text += (i > from ? "; " : "") + problems[i];
  if (problems.size() - from > kShown)
    text += "; and " + std::to_string(problems.size() - from - kShown) + " more";
  return text;
}

// Every save key of the record and the clothing: what a journal of a joint write may name.
std::set<std::string> SaveKeys(const ClothingKeys& keys) {
  std::set<std::string> all = {UserData::USER_DATA_KEY, keys.userClothes, keys.opponentClothes};
  all.insert(keys.user.begin(), keys.user.end());
  all.insert(keys.opponent.begin(), keys.opponent.end());
  return all;
}

}  // namespace

SaveFiles::SaveFiles(SettingsUtils& files, ClothingKeys keys, UserDataLimits limits)
    : files_(files), keys_(std::move(keys)), reader_(limits), commit_(files, SaveKeys(keys_)) {}

std::string SaveFiles::RecordText(const UserData& record) const {
  const UserDataLimits& limits = reader_.Limits();
  if (record.dataVersion == USER_DATA_VERSION && limits.Within(record)) return record.ToText();
  // A record still at the version it was read with is written at the current one, and a value the
  // reader would refuse at its nearest bound, so that every record written is read back whole.
  UserData current = record;
  current.dataVersion = USER_DATA_VERSION;
  limits.Bound(current);
  return current.ToText();
}

bool SaveFiles::SaveUserData(const UserData& record) {
  return commit_.Write({{UserData::USER_DATA_KEY, RecordText(record)}}, SaveCommit::Joint::EachAlone);
}

void SaveFiles::ApplyStoredRecord(UserData& record, SaveLoadReport& report) {
  StoredFile stored = files_.Load(UserData::USER_DATA_KEY);
  report.storedVersion = USER_DATA_VERSION;
  if (stored.state == StoredFile::State::Read) {
    report.storedVersion = reader_.Apply(stored.json, record, report.problems);
    if (!report.problems.empty())
      files_.KeepAside(UserData::USER_DATA_KEY, "has values that cannot be trusted, replaced by defaults: " +
                                                    Summary(report.problems, 0));
    return;
  }
  if (stored.state == StoredFile::State::Missing) {
    report.firstStart = true;
  } else {
    report.problems.push_back("USER_DATA " + stored.problem);
    files_.KeepAside(UserData::USER_DATA_KEY, stored.problem + "; starting from the defaults");
  }
  // The first disc skin is always available.
  record.diskSkinUnlockState.resize(UserData::kDiskSkinCount, false);
  record.diskSkinUnlockState[0] = true;
}

SaveLoadReport SaveFiles::LoadUserData(UserData& record) {
  SaveLoadReport report;
  files_.RemoveStaleTemporaries();
  const bool finished = commit_.Recover();
  ApplyStoredRecord(record, report);
  const size_t recordProblems = report.problems.size();
  // A finished joint write put the clothing files back by name, not in their field order: rewrite them.
  if (!LoadUserClothes(record, report.problems) && finished) WriteClothes(record);
  if (report.problems.size() > recordProblems && files_.Log())
    files_.Log()->Error("clothing files: " + Summary(report.problems, recordProblems));
  record.dataVersion = USER_DATA_VERSION;
  report.written = SaveUserData(record);
  return report;
}

bool SaveFiles::ReadItem(const std::string& key, ClothingItem& item, bool missingIsDamage,
                         std::vector<std::string>& problems) {
  StoredFile stored = files_.Load(key);
  if (stored.state == StoredFile::State::Missing) {
    if (missingIsDamage) problems.push_back(key + " is missing");
    return false;
  }
  if (stored.state == StoredFile::State::Unreadable) {
    problems.push_back(key + " " + stored.problem);
    files_.KeepAside(key, stored.problem + "; the slot starts fresh");
    return false;
  }
  std::vector<std::string> itemProblems;
  item.ReadJson(stored.json, itemProblems);
  if (itemProblems.empty()) return true;
  for (auto& p : itemProblems) problems.push_back(key + ": " + p);
  files_.KeepAside(key, "has values that cannot be trusted: " + Summary(itemProblems, 0));
  return false;
}

ClothingState SaveFiles::ReadState(bool opponent, bool missingIsDamage, std::vector<std::string>& problems,
                                   bool& rewrite) {
  ClothingState state(opponent);
  for (ClothingSlot slot : kClothingSlots) {
    const std::string& key = opponent ? keys_.Opponent(slot) : keys_.User(slot);
    if (!ReadItem(key, state.Item(slot), missingIsDamage, problems)) rewrite = true;
  }
  return state;
}

bool SaveFiles::AnyItemStored() const {
  for (ClothingSlot slot : kClothingSlots) {
    if (files_.Exists(keys_.User(slot)) || files_.Exists(keys_.Opponent(slot))) return true;
  }
  return false;
}

bool SaveFiles::LoadUserClothes(UserData& record, std::vector<std::string>& problems) {
  // The player's body item is written last: without it the set was never saved whole, on a first
  // start or when the first save of the clothes was cut short, and a missing item is no damage then.
  // Every item that is there is read either way; only what is missing or damaged starts fresh.
  const bool savedWhole = files_.Exists(keys_.User(ClothingSlot::Body));
  if (!savedWhole && !AnyItemStored()) {
    SaveUserClothes(record);
    return true;
  }
  bool rewrite = false;
  record.clothingState = std::make_shared<ClothingState>(ReadState(false, savedWhole, problems, rewrite));
  record.opponentClothingState =
      std::make_shared<ClothingState>(ReadState(true, savedWhole, problems, rewrite));
  if (rewrite) SaveUserClothes(record);
  return rewrite;
}

bool SaveFiles::SaveUserClothes(UserData& record) {
  // Also covers a record whose states were never made (a call before any load).
  if (!record.clothingState) record.clothingState = std::make_shared<ClothingState>(false);
  if (!record.opponentClothingState) record.opponentClothingState = std::make_shared<ClothingState>(true);
  return WriteClothes(record);
}

std::vector<SaveCommit::File> SaveFiles::ClothingFiles(const UserData& record) const {
  std::optional<ClothingState> freshUser, freshOpponent;
  const ClothingState& user = record.clothingState ? *record.clothingState : freshUser.emplace(false);
  const ClothingState& opponent =
      record.opponentClothingState ? *record.opponentClothingState : freshOpponent.emplace(true);
  std::vector<SaveCommit::File> set;
  set.reserve(2 + 2 * kClothingSlots.size());
  set.push_back({keys_.userClothes, user.ToText()});
  for (ClothingSlot slot : kClothingSlots) {
    if (slot != ClothingSlot::Body) set.push_back({keys_.User(slot), user.Item(slot).ToText()});
  }
  set.push_back({keys_.opponentClothes, opponent.ToText()});
  for (ClothingSlot slot : kClothingSlots)
    set.push_back({keys_.Opponent(slot), opponent.Item(slot).ToText()});
  // The player's body item marks a saved set, so it is written last: a set cut short by a crash is
  // then made afresh at the next start instead of being read with files missing.
  set.push_back({keys_.User(ClothingSlot::Body), user.Body.ToText()});
  return set;
}

bool SaveFiles::WriteClothes(const UserData& record) {
  return commit_.Write(ClothingFiles(record), SaveCommit::Joint::EachAlone);
}

bool SaveFiles::WriteTogether(const UserData& record) {
  std::vector<SaveCommit::File> set = ClothingFiles(record);
  set.insert(set.begin(), {UserData::USER_DATA_KEY, RecordText(record)});
  return commit_.Write(set);
}

}  // namespace game
