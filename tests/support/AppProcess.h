#pragma once
// The app under test started in the background, for tests that must act while it runs (signals,
// kills at a chosen moment). The script's own files are the handshakes: a test waits until the
// app has written a marker, never for a stretch of wall-clock time; the time limits are only
// safety nets.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qftest {

class AppProcess {
 public:
  AppProcess() = default;
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;
  ~AppProcess() { Kill(); }

  // Starts args[0] with the rest of args, its output and errors going to `output`, with these
  // environment variables set; SIGINT and SIGTERM keep their default action even when the test
  // itself was started ignoring them. False when no process could be made.
  bool Start(const std::vector<std::string>& args, const std::filesystem::path& output,
             const std::vector<std::pair<std::string, std::string>>& env = {}) {
    Kill();
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const std::string out = output.string();
    // The environment is put together before the fork: the child of a process with threads may
    // only make async-signal-safe calls, and setenv allocates.
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      const std::string_view entry(*e);
      const bool replaced = std::any_of(env.begin(), env.end(), [&](const auto& kv) {
        return entry.size() > kv.first.size() && entry.starts_with(kv.first) &&
               entry[kv.first.size()] == '=';
      });
      if (!replaced) envText.emplace_back(entry);
    }
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<const char*> envp;
    for (const std::string& e : envText) envp.push_back(e.c_str());
    envp.push_back(nullptr);
    pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGTERM, SIG_DFL);
      const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      ::execve(argv[0], const_cast<char* const*>(argv.data()),
               const_cast<char* const*>(envp.data()));
      _exit(127);
    }
    return true;
  }

  // Waits until `marker` exists; false when the app ended first or the safety limit passed.
  bool WaitForMarker(const std::filesystem::path& marker,
                     std::chrono::seconds limit = std::chrono::seconds{300}) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (std::filesystem::exists(marker)) return true;
      int status = 0;
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    return false;
  }

  // Waits for the app to end (safety limit only); its wait status, or -1.
  int WaitForEnd(std::chrono::seconds limit = std::chrono::seconds{300}) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (pid > 0 && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    return -1;
  }

  // Sends `signal`; false when the app is not running.
  bool Signal(int signal) const { return pid > 0 && ::kill(pid, signal) == 0; }

  // SIGKILL and reap, when still running.
  void Kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }

  bool Running() const { return pid > 0; }

 private:
  pid_t pid = -1;
};

}  // namespace qftest
