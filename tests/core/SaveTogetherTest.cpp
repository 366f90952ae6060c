// A purchase writes the money (USER_DATA) and the item (a clothing file) as one change: whole or not
// at all, even when the game is killed between the files.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SaveTestFolder.hpp"
#include "core/SavedProgress.hpp"
#include "core/save/SaveCommit.hpp"

namespace game {
namespace {

using nlohmann::ordered_json;
using testing::SaveTestFolder;

using SaveTogether = SaveTestFolder;

constexpr int kStartMoney = 10000;
constexpr int kPrice = 10;

// The next purchase on a loaded record: one more shorts item, its price off the money.
void Buy(UserData& record) {
  ClothingItem& shorts = record.clothingState->Shorts;
  int owned = 0;
  while (shorts.IsUnlocked(owned + 1)) ++owned;
  shorts.Unlock(owned + 1);
  shorts.ItemIndex = owned + 1;
  record.money -= kPrice;
}

int OwnedShorts(const UserData& record) {
  int owned = 0;
  for (int i = 1; i < 1000; ++i) owned += record.clothingState->Shorts.IsUnlocked(i);
  return owned;
}

TEST_F(SaveTogether, WritesTheRecordAndTheClothesAndLeavesNoJournal) {
  UserData record = Load();
  record.money = 250;
  record.clothingState->Cap.Unlock(4);
  ASSERT_TRUE(save->WriteTogether(record));
  EXPECT_FALSE(Exists(std::string(SaveCommit::kJournalKey) + ".json"));
  Reopen();
  const UserData loaded = Load();
  EXPECT_EQ(loaded.money, 250);
  EXPECT_TRUE(loaded.clothingState->Cap.IsUnlocked(4));
}

// A purchase changes the money and one item: the journal carries those two files, the twelve others are
// left alone, and a joint write of what the files hold already writes nothing at all.
TEST_F(SaveTogether, WritesOnlyTheFilesWhoseTextChanged) {
  UserData record = Load();
  record.money = 500;
  ASSERT_TRUE(save->WriteTogether(record));
  const ClothingKeys keys;
  auto writes = [&](const std::string& key) { return storage->Writes(SettingsUtils::FileOf(key)); };
  const std::string journal = SaveCommit::kJournalKey;
  const int before = writes("USER_DATA"), shorts = writes(keys.User(ClothingSlot::Shorts)),
            cap = writes(keys.User(ClothingSlot::Cap)), state = writes(keys.userClothes);
  Buy(record);
  ASSERT_TRUE(save->WriteTogether(record));
  EXPECT_EQ(writes("USER_DATA"), before + 1);
  EXPECT_EQ(writes(keys.User(ClothingSlot::Shorts)), shorts + 1);
  EXPECT_EQ(writes(keys.User(ClothingSlot::Cap)), cap);
  EXPECT_EQ(writes(keys.userClothes), state);
  EXPECT_EQ(writes(journal), 1);
  EXPECT_FALSE(Exists(journal + ".json"));

  ASSERT_TRUE(save->WriteTogether(record));
  record.clothingState->Cap.ItemIndex = 3;
  ASSERT_TRUE(save->WriteTogether(record));
  EXPECT_EQ(writes("USER_DATA"), before + 1) << "unchanged: not written again";
  EXPECT_EQ(writes(keys.User(ClothingSlot::Cap)), cap + 1) << "one file changed: written by itself";
  EXPECT_EQ(writes(journal), 1) << "a single file needs no journal";

  Reopen();  // a new store knows nothing of what it wrote: it reads the files to tell
  UserData loaded = Load();
  EXPECT_EQ(loaded.clothingState->Cap.ItemIndex, 3);
  ASSERT_TRUE(save->WriteTogether(loaded));
  for (const std::string& key : {std::string("USER_DATA"), keys.userClothes, keys.User(ClothingSlot::Body)})
    EXPECT_EQ(writes(key), 0) << key;
  EXPECT_EQ(writes(journal), 0);
}

// What a game stopped after the journal and before the files leaves: the old files and the journal.
TEST_F(SaveTogether, AJournalLeftByAStopIsFinishedAtTheNextStart) {
  UserData record = Load();
  record.money = 500;
  ASSERT_TRUE(save->WriteTogether(record));
  UserData bought = record;
  bought.clothingState = std::make_shared<ClothingState>(*record.clothingState);
  bought.money = 400;
  bought.clothingState->Shorts.Unlock(3);
  ordered_json journal;
  ordered_json user = bought.ToJson();
  user["dataVersion"] = SaveFiles::USER_DATA_VERSION;
  journal["files"] = {{{"key", "USER_DATA"}, {"data", user}},
                      {{"key", "uShorts"}, {"data", bought.clothingState->Shorts.ToJson()}}};
  WriteJson(SaveCommit::kJournalKey, journal);

  Reopen();
  const UserData loaded = Load();
  EXPECT_EQ(loaded.money, 400);
  EXPECT_TRUE(loaded.clothingState->Shorts.IsUnlocked(3));
  EXPECT_FALSE(Exists(std::string(SaveCommit::kJournalKey) + ".json"));
  // The files it put back are in their field order again.
  EXPECT_EQ(Stored("uShorts").begin().key(), "dataVersion");
  EXPECT_EQ(Stored("USER_DATA").begin().key(), "dataVersion");
}

TEST_F(SaveTogether, AJournalThatNamesOtherFilesIsKeptAsideAndNotReplayed) {
  UserData record = Load();
  record.money = 500;
  ASSERT_TRUE(save->WriteTogether(record));
  for (const char* key : {"../prefs", "notes", "USER_DATA\"x"}) {
    ordered_json journal;
    journal["files"] = {{{"key", "USER_DATA"}, {"data", {{"money", 1}}}},
                        {{"key", key}, {"data", {{"a", 1}}}}};
    WriteJson(SaveCommit::kJournalKey, journal);
    Reopen();
    EXPECT_EQ(Load().money, 500) << key;
    EXPECT_FALSE(Exists(std::string(SaveCommit::kJournalKey) + ".json")) << key;
  }
  EXPECT_TRUE(Exists(std::string(SaveCommit::kJournalKey) + ".json.bad"));
  WriteRaw(SaveCommit::kJournalKey, "{\"files\": [");
  Reopen();
  EXPECT_EQ(Load().money, 500) << "a damaged journal changes nothing";
}

// A joint write whose files could not all be written (here a folder stands where the shorts' file
// goes) leaves its journal for the next start. What is saved after it must not be taken back by that
// journal, whether the trouble is over by the next save or lasts until the game stops.
TEST_F(SaveTogether, SavesAfterAJointWriteThatFailedAreNotTakenBackByItsJournal) {
  for (const bool lasting : {false, true}) {
    SCOPED_TRACE(lasting ? "the trouble lasts" : "the trouble is over");
    UserData record = Load();
    record.money = 500;
    ASSERT_TRUE(save->WriteTogether(record));
    const std::string journal = std::string(SaveCommit::kJournalKey) + ".json";
    std::filesystem::remove(PathOf("uShorts"));
    std::filesystem::create_directory(PathOf("uShorts"));
    Buy(record);
    EXPECT_FALSE(save->WriteTogether(record));
    EXPECT_TRUE(Exists(journal));
    if (!lasting) std::filesystem::remove(PathOf("uShorts"));
    record.money = 1000;  // a match won later
    EXPECT_EQ(save->SaveUserData(record), !lasting);
    EXPECT_EQ(Exists(journal), lasting);

    if (lasting) std::filesystem::remove(PathOf("uShorts"));
    Reopen();
    const UserData loaded = Load();
    EXPECT_EQ(loaded.money, 1000);
    EXPECT_EQ(OwnedShorts(loaded), OwnedShorts(record));
    EXPECT_FALSE(Exists(journal));
    Reopen();
  }
}

// A game killed at any moment of a run of purchases never has the money of one without its item, nor
// the item without the money.
TEST_F(SaveTogether, KillingPurchasesAtRandomMomentsKeepsMoneyAndItemsTogether) {
  UserData first = Load();
  first.money = kStartMoney;
  ASSERT_TRUE(save->WriteTogether(first));
  std::mt19937 random(11);
  int checked = 0;
  for (int round = 0; round < 25; ++round) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      for (int i = 0; i < 200; ++i) {
        Reopen();
        UserData record = Load();
        Buy(record);
        save->WriteTogether(record);
        // The first purchase written says so: a slow build is not killed before it has bought
        // anything, and the kill falls at a random moment of the later ones.
        const char one = 1;
        if (i == 0 && ::write(done[1], &one, 1) != 1) ::_exit(1);
      }
      ::_exit(0);
    }
    ::close(done[1]);
    char one = 0;
    ASSERT_EQ(::read(done[0], &one, 1), 1) << "the first purchase of round " << round;
    ::close(done[0]);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Reopen();
    const UserData record = Load();
    const int owned = OwnedShorts(record);
    ASSERT_EQ(record.money, kStartMoney - kPrice * owned) << "round " << round << ", " << owned << " owned";
    checked += owned > 0;
  }
  EXPECT_GT(checked, 0) << "the purchases ran";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Counts how the record reaches its store.
class CountingStore : public MemorySaveStore {
 public:
  bool WriteClothes(const UserData&) override {
    ++clothes;
    return true;
  }
  bool WriteTogether(const UserData& data) override {
    ++together;
    return MemorySaveStore::Write(data);
  }
  int clothes = 0, together = 0;
};

TEST(SavedProgressBatch, WritesTheRecordAndTheClothesOfOneRuleAsOneChange) {
  auto store = std::make_shared<CountingStore>();
  SavedProgress saved;
  saved.SetStore(store);
  saved.Load();
  const int records = store->Writes(), clothes = store->clothes;
  {
    auto batch = saved.Batch();
    saved.UserClothingState()->Boots.Unlock(2);
    saved.SaveClothes();
    saved.SetMoney(saved.Money() - 100);
  }
  EXPECT_EQ(store->together, 1);
  EXPECT_EQ(store->Writes(), records + 1) << "through WriteTogether only";
  EXPECT_EQ(store->clothes, clothes);
  {
    auto batch = saved.Batch();
    saved.SaveClothes();
    saved.SaveClothes();
  }
  EXPECT_EQ(store->clothes, clothes + 1) << "clothes alone: one write of the clothes";
  EXPECT_EQ(store->together, 1);
}

}  // namespace
}  // namespace game
