/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Start finds the
 * program, spawns it with the pipe's write end and blocks until the number arrives, the server
 * exits or the time runs out. The resulting object owns the process and ends it in its destructor.
 * UseForThisProcess has to run before a window is opened, since the display is looked up at that
 * point.
 */
#include "render/XvfbServer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace render {
namespace {

// Returns the first executable match, or an empty string. An empty entry, as in "/usr/bin::/bin",
// means the current directory, following the shell convention.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

void Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
}

// Reads the display number the server writes once it listens; empty on timeout or exit.
std::string ReadDisplayNumber(int fd, pid_t pid) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    // Waits at most 100 ms at a time, so between waits the loop can notice a server that has
    // exited or a passed deadline.
    if (poll(&p, 1, 100) > 0) {
      char c = 0;
      const ssize_t got = read(fd, &c, 1);
      // End of file before the newline means the server closed its end without finishing the
      // number.
      if (got <= 0) return {};
      if (c == '\n') return number;
      number.push_back(c);
      continue;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return {};
  }
  return {};
}

}  // namespace

bool XvfbServer::Available() {
  return !FindOnPath("Xvfb").empty();
}

std::unique_ptr<XvfbServer> XvfbServer::Start(std::string* error) {
  const std::string program = FindOnPath("Xvfb");
  if (program.empty()) {
    Fail(error, "Xvfb is not installed");
    return nullptr;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    Fail(error, "cannot make a pipe");
    return nullptr;
  }
  // Only the read end is closed on exec; the child must inherit the write end under the same
  // descriptor number that is passed in its arguments.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string writeEnd = std::to_string(fds[1]);
  std::vector<std::string> args = {program, "-displayfd",   writeEnd,    "-screen",
                                   "0",     "1280x1024x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  // These pointers refer into the strings of args, which must stay alive and unchanged until the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent kept its own copy of the write end, the read end would never report end of
  // file.
  close(fds[1]);
  // posix_spawn returns an error number directly, so anything but 0 is a failure.
  if (spawned != 0) {
    close(fds[0]);
    Fail(error, "cannot start Xvfb");
    return nullptr;
  }
  const std::string number = ReadDisplayNumber(fds[0], pid);
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    Fail(error, "Xvfb did not report a display");
    return nullptr;
  }
  // The server writes "12" and a newline, which becomes ":12". The constructor is private, so
  // make_unique cannot be used here.
  return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer() {
  kill(pid_, SIGTERM);
  int status = 0;
  // Allows 50 waits of 20 ms, about a second, for a clean exit before the kill. Waiting for the
  // process also keeps it from staying behind as a zombie.
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) return;
    usleep(20000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
}

void XvfbServer::UseForThisProcess() const {
  // The final 1 replaces a value that is already set. Child processes started later inherit both
  // variables.
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

}  // namespace render
