#pragma once
// Shared by the services server's tests: a private PostgreSQL cluster (started once per test
// process, on first use), fresh databases of either engine, the server's executable run in the
// background, and small HTTP helpers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/AppProcess.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace qftest {

enum class Engine { Sqlite, Postgres };

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

inline int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = -1;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// A PostgreSQL cluster of this test process's own: initdb in a temporary folder, the server on
// a free port's Unix socket in that folder only (no TCP), run as `nobody` when the tests run as
// root (PostgreSQL refuses root). Missing binaries or a failed start are test failures. It
// does not sync to disk (the tests kill the services server, never the cluster), and commits
// asynchronously by default, so that a server which does not ask for synchronous commits shows.
class PostgresCluster {
 public:
  static PostgresCluster& Get() {
    static PostgresCluster cluster;
    return cluster;
  }
  // A new, empty database's URL.
  std::string NewDatabase() {
    std::lock_guard lock(mutex);
    const std::string name = "qf_" + std::to_string(++made);
    const RunResult r =
        RunCommand(As() + Bin("psql") + " -q -X -h " + dir + " -p " + std::to_string(port) +
                   " -U postgres -d postgres -c 'CREATE DATABASE " + name + "' 2>&1");
    if (r.exitCode != 0) throw std::runtime_error("CREATE DATABASE failed: " + r.output);
    return "postgresql:///" + name + "?host=" + dir + "&port=" + std::to_string(port) +
           "&user=postgres";
  }
  static void StopIfStarted() {
    if (started) Get().Stop();
  }

 private:
  PostgresCluster() {
    started = true;
    char tmpl[] = "/tmp/qf_pg_XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("cannot make the cluster's folder");
    dir = tmpl;
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (!nobody || ::chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        throw std::runtime_error("cannot hand the cluster's folder to nobody");
    }
    port = FreePort();
    RunResult r = RunCommand(As() + Bin("initdb") + " -D " + dir + "/data -A trust -U postgres " +
                             "-E UTF8 --no-sync --locale=C 2>&1");
    if (r.exitCode != 0) throw std::runtime_error("initdb failed: " + r.output);
    r = RunCommand(As() + Bin("pg_ctl") + " -D " + dir + "/data -w -t 120 -l " + dir +
                   "/log -o \"-p " + std::to_string(port) + " -k " + dir +
                   " -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c "
                   "max_connections=300\" start 2>&1");
    if (r.exitCode != 0) {
      std::ifstream log(dir + "/log");
      std::stringstream text;
      text << log.rdbuf();
      throw std::runtime_error("PostgreSQL did not start: " + r.output + text.str());
    }
    running = true;
    // A watcher outlives this process: when the test program dies before its tear-down (a
    // crash, a kill by the test runner), the end of this pipe stops the cluster all the same.
    const std::string stop = As() + Bin("pg_ctl") + " -D " + dir + "/data -m immediate -w stop " +
                             ">/dev/null 2>&1; rm -rf " + dir;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      const pid_t watcher = ::fork();
      if (watcher == 0) {
        ::close(fds[1]);
        char byte;
        while (::read(fds[0], &byte, 1) > 0) {
        }
        ::execl("/bin/sh", "sh", "-c", stop.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      ::close(fds[0]);
      if (watcher > 0) {
        watchPipe = fds[1];
        watcherPid = watcher;
      } else {
        ::close(fds[1]);
      }
    }
  }
  ~PostgresCluster() { Stop(); }
  void Stop() {
    if (!running) return;
    running = false;
    if (watchPipe >= 0) {
      ::close(watchPipe);  // the watcher stops the cluster now
      ::waitpid(watcherPid, nullptr, 0);
      return;
    }
    RunCommand(As() + Bin("pg_ctl") + " -D " + dir + "/data -m fast -w stop >/dev/null 2>&1");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::string Bin(const char* name) { return std::string(QF_POSTGRES_BIN "/") + name; }
  static std::string As() { return ::geteuid() == 0 ? "runuser -u nobody -- " : ""; }

  static inline bool started = false;
  std::mutex mutex;
  std::string dir;
  int port = 0;
  int made = 0;
  bool running = false;
  int watchPipe = -1;
  pid_t watcherPid = -1;
};

// Stops the cluster when the test program ends.
class PostgresTearDown : public ::testing::Environment {
 public:
  void TearDown() override { PostgresCluster::StopIfStarted(); }
};

// A fresh database of the engine: a file in `dir`, or a new database in the cluster.
inline std::string FreshDatabase(Engine engine, const std::filesystem::path& dir) {
  if (engine == Engine::Sqlite) return "sqlite:" + (dir / "server.db").string();
  return PostgresCluster::Get().NewDatabase();
}

inline std::string BoardsFile(const std::filesystem::path& dir) {
  const auto path = dir / "boards.conf";
  std::ofstream(path) << "jumper 1000000\ndropper 5000\n";
  return path.string();
}

// The real quillfen-server in the background on a port it picks; output in `dir`/server.log.
class ServerProcess {
 public:
  bool Start(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all{QF_SERVER_BINARY, "--listen", "127.0.0.1:0"};
    all.insert(all.end(), args.begin(), args.end());
    log = dir / ("server" + std::to_string(starts++) + ".log");
    if (!process.Start(all, log)) return false;
    // The handshake is the line it prints once it listens (the time limit is a safety net).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < limit) {
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      const size_t at = s.find("listening on 127.0.0.1:");
      if (at != std::string::npos && s.find('\n', at) != std::string::npos) {
        port = std::stoi(s.substr(at + 23));
        return true;
      }
      if (s.find("quillfen-server: ") != std::string::npos &&
          s.find("listening") == std::string::npos && s.find('\n') != std::string::npos) {
        ADD_FAILURE() << "the server did not start: " << s;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void Kill() { process.Kill(); }
  int port = 0;
  std::filesystem::path log;

 private:
  AppProcess process;
  int starts = 0;
};

inline httplib::Headers Bearer(const std::string& token) {
  return {{"Authorization", "Bearer " + token}};
}

inline nlohmann::json Json(const std::string& body) {
  return nlohmann::json::parse(body, nullptr, false);
}

}  // namespace qftest
