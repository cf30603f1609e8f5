#pragma once
// An X server in memory (Xvfb) on a display nobody uses, for one test: DISPLAY points at it while
// it runs, and it is stopped (DISPLAY as it was) when the test ends. Start says why it cannot be
// had: Xvfb not installed, or not answering.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

extern char** environ;

class Xvfb {
 public:
  Xvfb() = default;
  ~Xvfb() { Stop(); }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // Empty when the server runs; else the reason. The server picks its display number itself and
  // says it once it listens, so tests running at once never share one.
  std::string Start(const std::string& screen = "1280x1024x24") {
    const std::optional<std::string> program = OnPath("Xvfb");
    if (!program) return "Xvfb is not installed (Debian: xvfb)";
    int told[2];
    if (pipe(told) != 0) return "no pipe for Xvfb";
    const std::string fd = std::to_string(told[1]);
    const char* argv[] = {program->c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                          screen.c_str(),   "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, told[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawn(&pid_, program->c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(told[1]);
    if (failed) pid_ = 0;
    std::string number;
    pollfd wait{told[0], POLLIN, 0};
    for (char c; !failed && poll(&wait, 1, 5000) > 0 && read(told[0], &c, 1) == 1 && c != '\n';) number += c;
    close(told[0]);
    if (failed) return "Xvfb did not start";
    if (number.empty()) return Stop(), "Xvfb did not tell its display";
    if (const char* was = getenv("DISPLAY")) oldDisplay_ = was;
    displaySet_ = true;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return "";
  }

  void Stop() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
    if (!std::exchange(displaySet_, false)) return;
    if (oldDisplay_)
      setenv("DISPLAY", oldDisplay_->c_str(), 1);
    else
      unsetenv("DISPLAY");
  }

 private:
  static std::optional<std::string> OnPath(const std::string& name) {
    const char* path = getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
      const std::size_t end = std::min(folders.find(':', start), folders.size());
      const std::string candidate = folders.substr(start, end - start) + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
    return std::nullopt;
  }

  pid_t pid_ = 0;
  bool displaySet_ = false;
  std::optional<std::string> oldDisplay_;
};
