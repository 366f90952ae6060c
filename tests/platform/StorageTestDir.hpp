/*
 * Makes a uniquely named folder in SetUp, so a derived fixture must run that SetUp before it uses
 * root.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh empty folder for one test, removed afterwards.
class StorageTestDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "throwline-storage-XXXXXX").string();
    // mkdtemp fills in the X's within pattern itself, which then holds the real name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path root;
};
