/*
 * Checks Storage against a real folder on disk, looking at what a call returns and also at what is
 * left behind in the folder. Most tests use a Storage rooted at "data" inside a temporary folder,
 * so a path that climbs out of "data" still lands where the test can see it. Exact folder listings
 * stand in for a search for leftover temporary files. The last two tests run competing threads and
 * a killed child process to show that a reader gets one whole version of a file.
 */
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "StorageTestDir.hpp"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Sorted because directory_iterator gives entries in no particular order, while the tests compare
// the whole list. Folders are listed by name too, but not entered.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets (or with nullopt, clears) an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied into a string before anything is set, since the pointer from getenv
  // may no longer be valid after setenv or unsetenv.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Puts back the saved state, including "not set at all", so a later test sees the environment it
  // would have seen without this object.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Kept as a pointer, not a copy, so the name must outlive the object; the callers here pass
  // string literals.
  const char* name_;
  // Empty when the variable did not exist, which is different from a variable set to "".
  std::optional<std::string> old_;
};

TEST(StorageDataDir, FollowsXdgThenHomeThenTheWorkingFolder) {
  struct Case {
    std::optional<std::string> xdg, home;
    fs::path expected;
  };
  // Each row gives XDG_DATA_HOME, HOME and the folder expected. An empty value counts like a
  // missing one: with XDG "" the answer comes from HOME, and with HOME "" as well as no XDG it is
  // the working folder.
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/throwline"},
      {std::nullopt, "/home/p", "/home/p/.local/share/throwline"},
      {"", "/home/p", "/home/p/.local/share/throwline"},
      {"relative/dir", "/home/p", "/home/p/.local/share/throwline"},  // relative XDG paths are invalid
      {std::nullopt, std::nullopt, "./throwline-data"},
      {std::nullopt, "", "./throwline-data"},
  };
  for (const auto& c : cases) {
    // Both objects live for one turn of the loop, so every case starts from the environment the
    // test was started with.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Storage::DefaultDataDir("throwline"), c.expected) << c.expected;
  }
}

class StorageTest : public StorageTestDir {
 protected:
  void SetUp() override {
    // The base must run first: it makes the folder that root names, and the next line builds on
    // root.
    StorageTestDir::SetUp();
    storage.emplace(root / "data");
  }
  // Optional because its folder is known only once SetUp has run, after the fixture has been
  // constructed.
  std::optional<Storage> storage;
};

TEST_F(StorageTest, DataDirIsAbsoluteAndNormalised) {
  EXPECT_EQ(storage->DataDir(), root / "data");
  // The "x" and ".." cancel out and the "." and the trailing slash drop away, leaving the same
  // path as the plain form.
  EXPECT_EQ(Storage(root / "data" / "." / "x" / ".." / "").DataDir(), root / "data");
  EXPECT_TRUE(Storage("relative").DataDir().is_absolute());
}

TEST_F(StorageTest, WritesAndReadsWholeFilesMakingFolders) {
  // The length 10 is needed for the third text: 3 characters, the nul and 6 more. Built from the
  // literal alone, the string would end at "nul". The fourth text is 300003 bytes long, and the
  // last is not ASCII.
  const std::string texts[] = {"", "hello", std::string("nul\0inside", 10), std::string(300000, 'x') + "end",
                               "金钱不足,无法购买!"};
  for (const auto& text : texts) {
    ASSERT_TRUE(storage->WriteTextAtomic("deep/er/file.txt", text));
    EXPECT_EQ(storage->ReadText("deep/er/file.txt"), text);
  }
  ASSERT_TRUE(storage->WriteTextAtomic(root / "data" / "abs.txt", "absolute inside"));
  EXPECT_EQ(storage->ReadText("abs.txt"), "absolute inside");
  EXPECT_EQ(storage->ReadText("a/../abs.txt"), "absolute inside") << "'..' that stays inside is fine";
  EXPECT_EQ(FolderEntries(root / "data"), (std::vector<std::string>{"abs.txt", "deep"}));
  EXPECT_EQ(FolderEntries(root / "data" / "deep" / "er"), std::vector<std::string>{"file.txt"})
      << "no temp files";
}

TEST_F(StorageTest, TheSameTextIsNotWrittenAgain) {
  // The file's inode tells whether it was replaced: every rewrite renames a new file over it.
  auto inode = [&] {
    // Asks the file system directly, so the answer does not rest on the class under test.
    struct stat info {};
    EXPECT_EQ(::stat((root / "data" / "save.json").c_str(), &info), 0);
    return info.st_ino;
  };
  ASSERT_TRUE(storage->WriteTextAtomic("save.json", "{\"money\":10}"));
  const auto first = inode();
  EXPECT_TRUE(storage->WriteTextAtomic("save.json", "{\"money\":10}"));
  EXPECT_EQ(inode(), first) << "unchanged text: left in place";
  // Both texts are 12 characters long, so comparing sizes alone would wrongly take this one for
  // unchanged.
  EXPECT_TRUE(storage->WriteTextAtomic("save.json", "{\"money\":20}"));
  EXPECT_NE(inode(), first) << "same length, other text: replaced";
  EXPECT_EQ(storage->ReadText("save.json"), "{\"money\":20}");
  EXPECT_TRUE(storage->WriteTextAtomic("save.json", "{\"money\":200}"));
  EXPECT_EQ(storage->ReadText("save.json"), "{\"money\":200}");
  EXPECT_EQ(FolderEntries(root / "data"), std::vector<std::string>{"save.json"}) << "no temp files";
  // Four calls succeeded, but the second found its own text already there: only 10, 20 and 200
  // count.
  EXPECT_EQ(storage->Writes("save.json"), 3) << "the text left in place is no write";
  EXPECT_EQ(storage->Writes("other.json"), 0);
}

TEST_F(StorageTest, RemovesAFileForGoodAndCountsAMissingOneAsGone) {
  ASSERT_TRUE(storage->WriteTextAtomic("journal.json", "{}"));
  EXPECT_TRUE(storage->Remove("journal.json"));
  EXPECT_EQ(storage->ReadText("journal.json"), std::nullopt);
  // Success here means that the file is absent afterwards, so removing it twice, or from a folder
  // that never existed, is no error.
  EXPECT_TRUE(storage->Remove("journal.json"));
  EXPECT_TRUE(storage->Remove("never/was.json"));
}

TEST_F(StorageTest, AReplacementAlwaysWritesAndEveryVersionHasItsOwnStamp) {
  EXPECT_EQ(storage->Stamp("missing.json"), std::nullopt);
  ASSERT_TRUE(storage->ReplaceTextAtomic("made/on/the/way.json", "A"));
  EXPECT_EQ(storage->ReadText("made/on/the/way.json"), "A");
  const auto first = storage->Stamp("made/on/the/way.json");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size, 1u);
  EXPECT_EQ(storage->Stamp("made/on/the/way.json"), first) << "untouched: the same stamp";
  // Unlike WriteTextAtomic, this call does not skip a text the file already has, so the stamp must
  // change.
  ASSERT_TRUE(storage->ReplaceTextAtomic("made/on/the/way.json", "A"));
  EXPECT_NE(storage->Stamp("made/on/the/way.json"), first) << "the same text, written again: a new file";
  ASSERT_TRUE(storage->ReplaceTextAtomic("made/on/the/way.json", "longer"));
  EXPECT_EQ(storage->ReadText("made/on/the/way.json"), "longer");
  EXPECT_EQ(FolderEntries(root / "data" / "made" / "on" / "the"), std::vector<std::string>{"way.json"})
      << "no temp files";
  EXPECT_EQ(storage->Stamp("made"), std::nullopt) << "a folder has no stamp";
  EXPECT_FALSE(storage->ReplaceTextAtomic("../outside.json", "x"));
  EXPECT_FALSE(fs::exists(root / "outside.json"));
  EXPECT_FALSE(storage->Holds("made/on/the/way.json", "A"));
  EXPECT_TRUE(storage->Holds("made/on/the/way.json", "longer"));
  // A missing file is not the same as an empty one: it does not even hold "".
  EXPECT_FALSE(storage->Holds("missing.json", ""));
}

TEST_F(StorageTest, ReadingWhatIsNotAFileGivesNothing) {
  EXPECT_EQ(storage->ReadText("missing.txt"), std::nullopt);
  fs::create_directories(root / "data" / "folder");
  EXPECT_EQ(storage->ReadText("folder"), std::nullopt);
}

TEST_F(StorageTest, RefusesPathsOutsideTheDataFolder) {
  std::ofstream(root / "outside.txt") << "secret";
  // The list mixes ways out: climbing with "..", doing so behind a folder, a doubled slash or a
  // ".", and an absolute path. "" and "." name the data folder itself, which is no file to write.
  // "data-sibling" begins with the same letters as "data", so a check by plain text prefix would
  // let it through.
  const fs::path paths[] = {"../outside.txt",
                            "a/../../outside.txt",
                            "a//../../outside.txt",
                            "./../outside.txt",
                            root / "outside.txt",
                            "",
                            ".",
                            "..",
                            root / "data-sibling" / "x.txt"};
  for (const auto& path : paths) {
    EXPECT_EQ(storage->ReadText(path), std::nullopt) << path;
    EXPECT_FALSE(storage->WriteTextAtomic(path, "overwritten")) << path;
    EXPECT_FALSE(storage->Remove(path)) << path;
    EXPECT_EQ(storage->Resolve(path), std::nullopt) << path;
  }
  // Read with a plain stream, because storage refuses this path and could not show whether the
  // file changed.
  std::ifstream in(root / "outside.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret");
  EXPECT_FALSE(fs::exists(root / "data-sibling"));
}

TEST_F(StorageTest, FailedRenameLeavesTheTargetAndNoTempFile) {
  // A file cannot be renamed over a folder, so the write gets as far as its last step and must
  // then clean up after itself.
  fs::create_directories(root / "data" / "taken" / "inner");
  EXPECT_FALSE(storage->WriteTextAtomic("taken", "text"));
  EXPECT_TRUE(fs::is_directory(root / "data" / "taken" / "inner"));
  EXPECT_EQ(FolderEntries(root / "data"), std::vector<std::string>{"taken"});
}

TEST_F(StorageTest, FailedTempFileLeavesTheOldFile) {
  // A 250-character name is valid, but its temporary sibling's name is too long to create.
  const std::string name(250, 'n');
  fs::create_directories(root / "data");
  // Written without storage, which cannot make a temporary file for a name this long.
  std::ofstream(root / "data" / name) << "old";
  EXPECT_FALSE(storage->WriteTextAtomic(name, "new"));
  EXPECT_EQ(storage->ReadText(name), "old");
  EXPECT_EQ(FolderEntries(root / "data"), std::vector<std::string>{name});
}

TEST_F(StorageTest, ParentThatIsAFileFails) {
  ASSERT_TRUE(storage->WriteTextAtomic("plain", "file"));
  // "plain" would have to be a folder to hold the child, and the attempt must not replace the file
  // that is there.
  EXPECT_FALSE(storage->WriteTextAtomic("plain/child.txt", "x"));
  EXPECT_EQ(storage->ReadText("plain"), "file");
}

// The program reads the first failed write to tell the player, once, that nothing is being saved.
TEST_F(StorageTest, TheFirstFailedWriteIsKeptWithWhereAndWhy) {
  ASSERT_TRUE(storage->WriteTextAtomic("plain", "file"));
  ASSERT_TRUE(storage->WriteTextNew("kept.bad", "first"));
  EXPECT_FALSE(storage->WriteTextNew("kept.bad", "second")) << "a taken name is refused, not a failure";
  EXPECT_FALSE(storage->FirstFailure());
  EXPECT_FALSE(storage->WriteTextAtomic("plain/child.txt", "x"));
  ASSERT_TRUE(storage->FirstFailure());
  // The path kept is the one that could not be made a folder, not the file that was asked for.
  EXPECT_EQ(storage->FirstFailure()->path, root / "data" / "plain");
  EXPECT_EQ(storage->FirstFailure()->reason, "Not a directory");
  // Later failures and successes leave the first one as it was.
  EXPECT_FALSE(storage->Rename("missing.txt", "c.txt"));
  ASSERT_TRUE(storage->WriteTextAtomic("other.txt", "fine"));
  EXPECT_EQ(storage->FirstFailure()->path, root / "data" / "plain");
}

TEST_F(StorageTest, RenameMovesInsideTheFolderOnly) {
  ASSERT_TRUE(storage->WriteTextAtomic("a.txt", "A"));
  EXPECT_TRUE(storage->Rename("a.txt", "b.txt"));
  EXPECT_EQ(storage->ReadText("b.txt"), "A");
  EXPECT_EQ(storage->ReadText("a.txt"), std::nullopt);
  // The target is checked as well as the source, and the refused move leaves b.txt where it was.
  EXPECT_FALSE(storage->Rename("b.txt", "../b.txt"));
  EXPECT_FALSE(storage->Rename("missing.txt", "c.txt"));
  EXPECT_EQ(storage->ReadText("b.txt"), "A");
}

TEST_F(StorageTest, ConcurrentWritersEachReplaceTheWholeFile) {
  std::vector<std::string> texts;
  // Each text has its own letter and length, from 20000 times 'a' to 27000 times 'h', so a blend
  // of two writers matches none of them.
  for (int i = 0; i < 8; ++i) texts.push_back(std::string(20000 + i * 1000, static_cast<char>('a' + i)));
  std::vector<std::thread> writers;
  // One int for each thread: separate elements may be written at the same time without a lock, and
  // they are read only after the joins.
  std::vector<int> failures(texts.size(), 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    writers.emplace_back([&, i] {
      for (int round = 0; round < 10; ++round)
        failures[i] += storage->WriteTextAtomic("shared.txt", texts[i]) ? 0 : 1;
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failures, std::vector<int>(texts.size(), 0));
  const auto result = storage->ReadText("shared.txt");
  ASSERT_TRUE(result);
  // Which writer comes last is left to chance, so any one of the texts is right as long as it is
  // whole.
  EXPECT_NE(std::find(texts.begin(), texts.end(), *result), texts.end());
  EXPECT_EQ(FolderEntries(root / "data"), std::vector<std::string>{"shared.txt"});
}

// A child process rewrites a big file over and over, alternating two contents, and is killed at a
// random moment. Whatever it was doing, the file must hold one content or the other, whole.
TEST_F(StorageTest, WriterKilledAtAnyMomentLeavesOldOrNewNeverAMix) {
  // The sizes differ too: 1048576 bytes against 1572868, so a cut or partly overwritten file
  // equals neither.
  const std::string first(1 << 20, 'A');
  const std::string second = std::string(3 << 19, 'B') + "tail";
  ASSERT_TRUE(storage->WriteTextAtomic("big.bin", first));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(storage->WriteTextAtomic("big.bin", second));
  const auto oneWrite =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

  std::mt19937 pick(1234);
  // Waits run from zero to three times the measured write, and at least up to 600 microseconds, so
  // that kills can fall within a write or between two. The fixed seed repeats the waits, though
  // not the scheduling.
  std::uniform_int_distribution<long> delay(0, 3 * std::max<long>(oneWrite.count(), 200));
  int completed = 0, sawFirst = 0, sawSecond = 0;
  for (int round = 0; round < 30; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never goes on into TearDown, which would delete the
    // folder the parent is still using.
    if (child == 0) {
      ::close(pipeFds[0]);
      (void)!::write(pipeFds[1], "s", 1);
      // The contents alternate because a text equal to the file's own would be left in place and
      // exercise nothing.
      for (int i = 0; i < 10000; ++i) {
        if (storage->WriteTextAtomic("big.bin", i % 2 ? first : second)) (void)!::write(pipeFds[1], "w", 1);
      }
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Blocks until the child's first byte, so the wait is counted from when the child is running
    // and not from the fork.
    char signal = 0;
    ASSERT_EQ(::read(pipeFds[0], &signal, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(pick)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Bytes already in the pipe outlive the child. The loop ends at end of file, which comes only
    // because the parent closed its own write end and the child is dead.
    for (char c; ::read(pipeFds[0], &c, 1) == 1;) completed += c == 'w';
    ::close(pipeFds[0]);

    const auto now = storage->ReadText("big.bin");
    ASSERT_TRUE(now) << "round " << round;
    ASSERT_TRUE(*now == first || *now == second)
        << "round " << round << ": a mix of " << now->size() << " bytes";
    (*now == first ? sawFirst : sawSecond) += 1;
  }
  EXPECT_GT(completed, 0) << "the writer never finished a write before being killed: the test proved nothing";
  // Recorded for the test report but not checked, since how the kills fall depends on the
  // machine's timing.
  RecordProperty("completed_writes", completed);
  RecordProperty("saw_first", sawFirst);
  RecordProperty("saw_second", sawSecond);
}

}  // namespace
}  // namespace platform
