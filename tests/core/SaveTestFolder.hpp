/*
 * Gives each save test a temporary folder of its own and a chain of save objects on top of it:
 * Storage, KeyValueStore, SettingsUtils and SaveFiles, with one Logger. Tests put files in place
 * with WriteRaw or WriteJson, call Load, and inspect the result through Stored, ReadFile and
 * Exists. SetUp builds the chain with Reopen, which a test calls again to drop what the objects
 * hold in memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/save/SaveFiles.hpp"
#include "core/save/SettingsUtils.hpp"
#include "platform/log/Logger.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"

namespace game::testing {

// A fresh data folder with the save files' store on it, removed afterwards.
class SaveTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and root can
    // be set only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "throwline-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    Reopen();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // A new store over the same folder, as after a restart.
  void Reopen() {
    // The old objects go first, users before what they use, because they were built on the storage
    // and log that are replaced next.
    save.reset();
    files.reset();
    prefs.reset();
    log = std::make_unique<platform::Logger>();
    storage = std::make_unique<platform::Storage>(root);
    prefs = std::make_unique<platform::KeyValueStore>(*storage, "prefs.json", log.get());
    files = std::make_unique<SettingsUtils>(*storage, prefs.get(), log.get());
    save = std::make_unique<SaveFiles>(*files);
  }

  std::filesystem::path SaveFolder() const { return root / "data"; }
  std::filesystem::path PathOf(const std::string& key) const { return SaveFolder() / (key + ".json"); }
  bool Exists(const std::string& file) const { return std::filesystem::exists(SaveFolder() / file); }

  // A missing file gives an empty string, not an error; binary mode keeps the bytes exact for
  // comparisons.
  std::string ReadFile(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stored file parsed by a standard reader, member order kept.
  nlohmann::ordered_json Stored(const std::string& key) const {
    return nlohmann::ordered_json::parse(ReadFile(PathOf(key)));
  }
  void WriteRaw(const std::string& key, const std::string& text) const {
    std::filesystem::create_directories(SaveFolder());
    std::ofstream(PathOf(key), std::ios::binary | std::ios::trunc) << text;
  }
  void WriteJson(const std::string& key, const nlohmann::ordered_json& json) const {
    WriteRaw(key, json.dump());
  }

  // Loads into a fresh record, as the game does on start.
  UserData Load(SaveLoadReport* report = nullptr) {
    UserData record;
    SaveLoadReport r = save->LoadUserData(record);
    if (report) *report = r;
    return record;
  }

  // The order of these members matters: destruction runs in reverse, so each object ends before
  // the ones it was built from.
  std::filesystem::path root;
  std::unique_ptr<platform::Logger> log;
  std::unique_ptr<platform::Storage> storage;
  std::unique_ptr<platform::KeyValueStore> prefs;
  std::unique_ptr<SettingsUtils> files;
  std::unique_ptr<SaveFiles> save;
};

}  // namespace game::testing
