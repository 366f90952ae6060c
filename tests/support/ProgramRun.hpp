#pragma once

// The real program, run headless in a folder of the test's own: its data folder, its trace, its
// script and what it printed all land there, and the folder goes with the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include "support/TestPaths.hpp"

namespace test_support {

class ProgramRun : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  explicit ProgramRun(std::string_view stem) : folder(NewTempFolder(stem)) {}
  ~ProgramRun() override { std::filesystem::remove_all(folder); }

  // Runs the program headless with `args` on the player folder; its standard output and error land in
  // out.txt and err.txt. The exit code as std::system gives it.
  int Run(const std::string& args) {
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 '") + ProgramPath() + "' --headless --data-dir '" +
        (folder / "player").string() + "' --trace '" + (folder / "trace.jsonl").string() + "' " + args +
        " > '" + (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    return std::system(command.c_str());
  }
  // Writes a script file and gives its path.
  std::string Script(const std::string& text) {
    const std::filesystem::path file = folder / "script.txt";
    std::ofstream(file) << text;
    return file.string();
  }
  std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(folder / name);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The trace's events of one kind, in order.
  std::vector<Json> Events(const std::string& kind) {
    std::vector<Json> out;
    for (const std::string& line : Lines("trace.jsonl")) {
      Json e = Json::parse(line);
      if (e["ev"] == kind) out.push_back(e);
    }
    return out;
  }

  std::filesystem::path folder;
};

}  // namespace test_support
