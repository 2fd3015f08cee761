// `quillfen balance`: plays many runs of the modes with the autopilot, in worker processes, and
// writes the designers' balancing report: DIR/summary.json and the page drawn from it,
// DIR/index.html.
//
// The game's managers are process-wide singletons, so one process plays one run at a time: each
// player (a fresh record playing its runs in a row) is played by a forked child of this process,
// which sends its runs back through a pipe as JSON lines. Every child starts from the same state
// of this process, so a player's runs do not depend on which worker played it or when.
#include <date/date.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Autoplay/DropperSimulation.h"
#include "Autoplay/JumperSimulation.h"
#include "Balance/AssetOverlay.h"
#include "Balance/BalanceHtml.h"
#include "Balance/BalanceSummary.h"
#include "Scenes/ShippedAssets.h"
#include "app/BalanceOptions.h"
#include "app/Commands.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using Settings = qf::app::BalanceOptions;
using nlohmann::json;
using nlohmann::ordered_json;

int Fail(const std::string& message) {
  std::fprintf(stderr, "quillfen balance: %s\n", message.c_str());
  return 1;
}

bool ReadText(const fs::path& path, std::string& out) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return static_cast<bool>(in) || in.eof();
}

// The report's folder, made (with the folders above it that are missing) before anything is
// played, so that a folder that cannot be made or written is a bad argument, not a failure
// after minutes of play. Until Keep(), the folders it made go again (when still empty).
class OutFolder {
 public:
  OutFolder() = default;
  OutFolder(const OutFolder&) = delete;
  OutFolder& operator=(const OutFolder&) = delete;
  ~OutFolder() {
    if (kept) return;
    std::error_code ec;
    for (const fs::path& made : created) fs::remove(made, ec);  // deepest first; only if empty
  }

  bool Make(const fs::path& dir, std::string& why) {
    std::error_code ec;
    const fs::path full = fs::absolute(dir, ec);
    if (ec) {
      why = ec.message();
      return false;
    }
    for (fs::path at = full; !fs::exists(at, ec); at = at.parent_path()) {
      if (at == at.parent_path()) break;
      created.push_back(at);
    }
    if (fs::exists(full, ec) && !fs::is_directory(full, ec)) {
      why = "it is a file, not a folder";
      return false;
    }
    fs::create_directories(full, ec);
    if (ec) {
      why = "cannot make the folder: " + ec.message();
      return false;
    }
    const fs::path probe = full / (".probe" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      why = std::string("cannot write into the folder: ") + std::strerror(errno);
      return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  void Keep() { kept = true; }

 private:
  std::vector<fs::path> created;
  bool kept = false;
};

// A private copy of the assets folder for the --set overlays; removed when it goes (only by the
// process that made it: the workers leave with _exit).
class TempFolder {
 public:
  TempFolder() = default;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  bool Make(std::string& error) {
    std::string pattern = (fs::temp_directory_path() / "quillfen-balance-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a folder for the tuned assets: " + std::string(std::strerror(errno));
      return false;
    }
    path = pattern;
    return true;
  }
  std::string path;
};

// ---- the wire between a worker and this process: one JSON line per finished run ----

ordered_json ToWire(const SimulationRun& r) {
  ordered_json j;
  j["seed"] = r.seed;
  j["score"] = r.score;
  j["coins"] = r.coins;
  j["seconds"] = r.seconds;
  j["frames"] = r.frames;
  j["death"] = r.death;
  j["deathCause"] = r.deathCause;
  j["maxSector"] = r.maxSector;
  j["pickups"] = r.pickups;
  j["beeKills"] = r.beeKills;
  j["beeHits"] = r.beeHits;
  j["questsCompleted"] = r.questsCompleted;
  j["questLevel"] = r.questLevel;
  j["save"] = r.save;
  j["sectorSeconds"] = r.sectorSeconds;
  j["sectorStartScores"] = r.sectorStartScores;
  j["keys"] = r.keys;
  j["tokens"] = r.tokens;
  ordered_json timeline = ordered_json::array();
  for (const SimulationSample& s : r.timeline)
    timeline.push_back({s.t, s.player, s.hazard, s.playerSpeed, s.hazardSpeed});
  j["timeline"] = std::move(timeline);
  return j;
}

SimulationRun FromWire(const json& j) {
  SimulationRun r;
  r.seed = j.at("seed").get<uint64_t>();
  r.score = j.at("score").get<int>();
  r.coins = j.at("coins").get<int>();
  r.seconds = j.at("seconds").get<double>();
  r.frames = j.at("frames").get<int64_t>();
  r.death = j.at("death").get<std::string>();
  r.deathCause = j.at("deathCause").get<std::string>();
  r.maxSector = j.at("maxSector").get<int>();
  r.pickups = j.at("pickups").get<std::map<std::string, int>>();
  r.beeKills = j.at("beeKills").get<int>();
  r.beeHits = j.at("beeHits").get<int>();
  r.questsCompleted = j.at("questsCompleted").get<int>();
  r.questLevel = j.at("questLevel").get<int>();
  r.save = j.at("save").get<std::string>();
  r.sectorSeconds = j.at("sectorSeconds").get<std::vector<double>>();
  r.sectorStartScores = j.at("sectorStartScores").get<std::vector<int>>();
  r.keys = j.at("keys").get<int>();
  r.tokens = j.at("tokens").get<int>();
  for (const json& s : j.at("timeline"))
    r.timeline.push_back({s.at(0).get<double>(), s.at(1).get<double>(), s.at(2).get<double>(),
                          s.at(3).get<double>(), s.at(4).get<double>()});
  return r;
}

// ---- workers ----

volatile sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

// While it lives, SIGINT and SIGTERM only mark the play as interrupted: the play loop then stops
// the workers, and the command leaves its temporary files and an empty report folder behind it
// gone. The workers take the default back.
class InterruptGuard {
 public:
  InterruptGuard() {
    interrupted = 0;
    struct sigaction a {};
    a.sa_handler = OnInterrupt;
    sigemptyset(&a.sa_mask);
    a.sa_flags = 0;  // no SA_RESTART: the wait for the workers wakes up
    ::sigaction(SIGINT, &a, &oldInt);
    ::sigaction(SIGTERM, &a, &oldTerm);
  }
  ~InterruptGuard() {
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGTERM, &oldTerm, nullptr);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  static void DefaultsInWorker() {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
  }

 private:
  struct sigaction oldInt {
  }, oldTerm{};
};

// A player's stretch of runs: `count` runs from `firstSeed` on, the record carried from run to
// run starting from `save` (a fresh record when empty).
struct Job {
  std::string mode;
  int player = 0;
  uint64_t firstSeed = 0;
  int count = 0;
  std::string save;
  bool timeline = false;
};

SimulationRun PlayRun(const std::string& mode, uint64_t seed, const SimulationOptions& o) {
  if (mode == "dropper") return DropperSimulation::PlayOne(seed, o);
  return JumperSimulation::PlayOne(seed, o);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The child's whole life: plays the job, one line per run on `fd`, and leaves without running
// this process's exit handlers (they belong to the parent: its temporary folder, its streams).
[[noreturn]] void WorkerMain(int fd, const Job& job, const Settings& s, pid_t parent) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(3);  // the parent went before the line above took hold
  try {
    std::string save = job.save;
    for (int i = 0; i < job.count; ++i) {
      SimulationOptions o;
      o.maxSeconds = s.maxSeconds;
      o.runIndex = i;
      o.save = save;
      o.timeline = job.timeline;
      o.date = s.date;
      SimulationRun r = PlayRun(job.mode, job.firstSeed + static_cast<uint64_t>(i), o);
      save = r.save;
      if (!WriteAll(fd, ToWire(r).dump() + "\n")) ::_exit(4);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillfen balance: a worker failed: %s\n", e.what());
    std::fflush(stderr);
    ::_exit(2);
  } catch (...) {
    ::_exit(2);
  }
  ::_exit(0);
}

// The terminal's progress bar: runs done of all, runs per second and the time left, drawn over
// itself at most ten times a second; nothing when stderr is not a terminal.
class Progress {
 public:
  explicit Progress(size_t total)
      : total(total), shown(::isatty(STDERR_FILENO) == 1), start(Clock::now()) {}

  void Ran() {
    ++done;
    Draw(done == total);
  }
  void Tick() { Draw(false); }
  void Finish() {
    if (!shown || !drawn) return;
    Draw(true);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Draw(bool now) {
    if (!shown) return;
    const Clock::time_point t = Clock::now();
    if (!now && drawn && t - last < std::chrono::milliseconds(100)) return;
    last = t;
    drawn = true;
    const double elapsed = std::chrono::duration<double>(t - start).count();
    const double rate = elapsed > 0.0 ? static_cast<double>(done) / elapsed : 0.0;
    constexpr int width = 30;
    const int filled = total ? static_cast<int>(width * done / total) : width;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(width - filled), '.');
    char left[32] = "--:--";
    if (rate > 0.0) {
      const long secs = std::lround(static_cast<double>(total - done) / rate);
      std::snprintf(left, sizeof left, "%ld:%02ld", secs / 60, secs % 60);
    }
    std::fprintf(stderr, "\r[%s] %zu/%zu runs  %.1f runs/s  %s left ", bar.c_str(), done, total,
                 rate, left);
    std::fflush(stderr);
  }

  size_t total, done = 0;
  bool shown, drawn = false;
  Clock::time_point start, last;
};

// Plays `jobs` on at most `workers` child processes at a time, handing every run to
// `onRun(job, indexInJob, run)` in the order each job plays them. False with `error` when a
// worker cannot start, stops early or sends something unreadable; the other workers are then
// stopped.
bool RunJobs(const std::vector<Job>& jobs, size_t workers, const Settings& s,
             const std::function<void(size_t, int, SimulationRun&&)>& onRun, Progress* progress,
             std::string& error) {
  struct Worker {
    pid_t pid = -1;
    int fd = -1;
    size_t job = 0;
    int received = 0;
    std::string pending;
  };
  std::vector<Worker> live;
  size_t next = 0;
  const pid_t self = ::getpid();
  auto stopAll = [&]() {
    for (Worker& w : live) {
      ::kill(w.pid, SIGKILL);
      ::close(w.fd);
      int status = 0;
      while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    live.clear();
  };
  auto describe = [&](const Worker& w) {
    return "the worker playing " + jobs[w.job].mode + " player " +
           std::to_string(jobs[w.job].player);
  };
  while (next < jobs.size() || !live.empty()) {
    while (next < jobs.size() && live.size() < workers) {
      int fds[2];
      if (::pipe(fds) != 0) {
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        stopAll();
        return false;
      }
      std::fflush(nullptr);  // nothing buffered here may be written twice
      const pid_t pid = ::fork();
      if (pid < 0) {
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        stopAll();
        return false;
      }
      if (pid == 0) {
        InterruptGuard::DefaultsInWorker();
        ::close(fds[0]);
        for (const Worker& w : live) ::close(w.fd);
        WorkerMain(fds[1], jobs[next], s, self);
      }
      ::close(fds[1]);
      live.push_back({pid, fds[0], next, 0, {}});
      ++next;
    }
    std::vector<pollfd> polls;
    for (const Worker& w : live) polls.push_back({w.fd, POLLIN, 0});
    const int ready = ::poll(polls.data(), polls.size(), 100);
    if (ready < 0 && errno != EINTR) {
      error = std::string("waiting for the workers failed: ") + std::strerror(errno);
      stopAll();
      return false;
    }
    if (interrupted) {
      error = "interrupted; nothing was written";
      stopAll();
      return false;
    }
    if (progress) progress->Tick();
    if (ready <= 0) continue;
    for (size_t k = polls.size(); k-- > 0;) {
      if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = live[k];
      char buffer[65536];
      const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
          const std::string line = w.pending.substr(0, end);
          w.pending.erase(0, end + 1);
          SimulationRun run;
          try {
            run = FromWire(json::parse(line));
          } catch (const std::exception& e) {
            error = describe(w) + " sent an unreadable result (" + e.what() + ")";
            stopAll();
            return false;
          }
          if (w.received >= jobs[w.job].count) {
            error = describe(w) + " sent more runs than it was given";
            stopAll();
            return false;
          }
          onRun(w.job, w.received++, std::move(run));
          if (progress) progress->Ran();
        }
        continue;
      }
      // The end of its output: it has finished or died.
      ::close(w.fd);
      int status = 0;
      while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      const Worker gone = std::move(w);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
      const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!clean || gone.received != jobs[gone.job].count || !gone.pending.empty()) {
        std::string how = WIFSIGNALED(status)
                              ? "was killed by signal " + std::to_string(WTERMSIG(status))
                              : "stopped with exit code " + std::to_string(WEXITSTATUS(status));
        if (clean) how = "stopped early";
        error = describe(gone) + " " + how + " after " + std::to_string(gone.received) + " of " +
                std::to_string(jobs[gone.job].count) + " runs";
        stopAll();
        return false;
      }
    }
  }
  return true;
}

// ---- the report ----

// The tuned assets: the --set files checked and merged onto the shipped ones in order, written
// to a private copy that this process (and so its workers) reads through QF_ASSETS_DIR.
std::optional<std::string> PrepareAssets(const Settings& s, TempFolder& copy) {
  if (s.sets.empty()) {
    std::string error;
    if (!CheckShippedAssets(ShippedAssetPaths::Default(), error)) return "cannot start: " + error;
    return std::nullopt;
  }
  const std::optional<std::string> shipped = qf::AssetPaths::Directory();
  if (!shipped) return qf::AssetPaths::NotFoundMessage(qf::AssetPaths::Candidates());
  AssetOverlay::Files files;
  for (const std::string& set : s.sets) {
    std::string text, error;
    if (!ReadText(set, text)) return "--set " + set + ": the file cannot be read";
    json overlay;
    if (!AssetOverlay::Read(text, overlay, error)) return "--set " + set + ": " + error;
    if (!AssetOverlay::Apply(overlay, *shipped, files, error)) return "--set " + set + ": " + error;
  }
  std::string error;
  if (!copy.Make(error)) return error;
  const std::string dir = (fs::path(copy.path) / "assets").string();
  if (!AssetOverlay::WriteCopy(*shipped, dir, files, error)) return error;
  ::setenv("QF_ASSETS_DIR", dir.c_str(), 1);
  const std::optional<std::string> used = qf::AssetPaths::Directory();
  if (!used || fs::path(*used) != fs::path(dir))
    return "--set cannot apply: this build reads its assets from " + used.value_or("nowhere") +
           ", before QF_ASSETS_DIR (an installed layout); run the build from its own tree";
  if (!CheckShippedAssets(ShippedAssetPaths::Default(), error)) {
    // Name the files as the designer knows them, not by the private copy's place.
    for (size_t at; (at = error.find(dir + "/")) != std::string::npos;)
      error.erase(at, dir.size() + 1);
    std::string names;
    for (const std::string& set : s.sets) names += (names.empty() ? "" : ", ") + set;
    return "--set " + names + ": the tuned assets fail the start-up check: " + error;
  }
  return std::nullopt;
}

std::optional<std::string> ReadEarlier(const std::string& dir, json& earlier) {
  const fs::path file = fs::path(dir) / "summary.json";
  std::string text;
  if (!ReadText(file, text)) return "--compare " + dir + ": " + file.string() + " cannot be read";
  earlier = json::parse(text, nullptr, false);
  if (earlier.is_discarded()) return "--compare " + dir + ": summary.json is not valid JSON";
  if (!earlier.is_object() || earlier.value("tool", json()) != BalanceSummary::Tool ||
      earlier.value("version", json()) != BalanceSummary::Version)
    return "--compare " + dir + ": summary.json is not a version " +
           std::to_string(BalanceSummary::Version) + " report of quillfen balance";
  try {
    (void)BalanceHtml(earlier, nullptr, dir);  // it must draw, or the page would fail at the end
  } catch (const std::exception& e) {
    return "--compare " + dir + ": " + e.what();
  }
  return std::nullopt;
}

int RunBalance(const std::vector<std::string>& args) {
  Settings s;
  if (std::optional<std::string> bad = qf::app::ParseBalanceOptions(args, s)) return Fail(*bad);
  json earlier;
  if (!s.compare.empty())
    if (std::optional<std::string> bad = ReadEarlier(s.compare, earlier)) return Fail(*bad);
  TempFolder tunedAssets;
  if (std::optional<std::string> bad = PrepareAssets(s, tunedAssets)) return Fail(*bad);
  OutFolder out;
  std::string why;
  if (!out.Make(s.out, why)) return Fail("--out " + s.out + ": " + why);

  InterruptGuard interruptible;
  const auto wallStart = std::chrono::steady_clock::now();
  const uint64_t perPlayer = std::min(s.runsPerPlayer, s.runs);
  std::vector<Job> jobs;
  for (const std::string& mode : s.modes)
    for (uint64_t first = 0; first < s.runs; first += perPlayer)
      jobs.push_back({mode, static_cast<int>(first / perPlayer), s.seed + first,
                      static_cast<int>(std::min(perPlayer, s.runs - first)), "", false});
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t workers = std::min<size_t>(s.workers ? s.workers : cores, jobs.size());

  std::map<std::string, std::vector<SimulationRun>> runs;
  for (const std::string& mode : s.modes) runs[mode].resize(s.runs);
  Progress progress(s.runs * s.modes.size());
  std::string error;
  const bool played = RunJobs(
      jobs, workers, s,
      [&](size_t job, int i, SimulationRun&& run) {
        const Job& j = jobs[job];
        runs[j.mode][static_cast<size_t>(j.player) * perPlayer + static_cast<size_t>(i)] =
            std::move(run);
      },
      &progress, error);
  progress.Finish();
  if (!played) return interrupted ? (Fail(error), 130) : Fail(error);

  // The median run again, from the record it started with, with its timeline recorded.
  std::vector<Job> replays;
  std::vector<size_t> medians;
  for (const std::string& mode : s.modes) {
    const std::vector<SimulationRun>& list = runs[mode];
    const size_t m = BalanceSummary::MedianRun(list);
    medians.push_back(m);
    const bool first = m % perPlayer == 0;
    replays.push_back({mode, static_cast<int>(m / perPlayer), list[m].seed, 1,
                       first ? std::string() : list[m - 1].save, true});
  }
  std::vector<SimulationRun> replayed(replays.size());
  if (!RunJobs(
          replays, std::min(workers, replays.size()), s,
          [&](size_t job, int, SimulationRun&& run) { replayed[job] = std::move(run); }, nullptr,
          error))
    return interrupted ? (Fail(error), 130) : Fail(error);

  ordered_json modes = ordered_json::object();
  for (size_t k = 0; k < s.modes.size(); ++k) {
    const std::string& mode = s.modes[k];
    const SimulationRun& original = runs[mode][medians[k]];
    std::vector<SimulationSample> timeline = replayed[k].timeline;
    if (replayed[k].score != original.score || replayed[k].frames != original.frames) {
      std::fprintf(stderr,
                   "quillfen balance: %s: the median run (seed %llu) played differently the "
                   "second time (score %d, not %d); its timeline is left out\n",
                   mode.c_str(), static_cast<unsigned long long>(original.seed), replayed[k].score,
                   original.score);
      timeline.clear();
    }
    modes[mode] = BalanceSummary::Mode(runs[mode], static_cast<int>(perPlayer), timeline);
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  BalanceSummary::Options o;
  o.runs = s.runs;
  o.seed = s.seed;
  o.runsPerPlayer = static_cast<int>(s.runsPerPlayer);
  o.modes = s.modes;
  o.maxSeconds = s.maxSeconds;
  o.date = s.date;
  o.sets = s.sets;
  const ordered_json summary = BalanceSummary::Document(o, wall, static_cast<int>(workers), modes);

  const std::string summaryText = summary.dump(2) + "\n";
  std::string page, pageError;
  try {
    page = BalanceHtml(json::parse(summaryText), s.compare.empty() ? nullptr : &earlier, s.compare);
  } catch (const std::exception& e) {
    pageError = e.what();
  }
  // The runs are kept even when the page cannot be drawn.
  if (!qf::WriteFileAtomically(fs::path(s.out) / "summary.json", summaryText, error))
    return Fail(error);
  out.Keep();
  if (!pageError.empty())
    return Fail("the page cannot be drawn (" + pageError + "); " +
                (fs::path(s.out) / "summary.json").string() + " holds the runs");
  if (!qf::WriteFileAtomically(fs::path(s.out) / "index.html", page, error)) return Fail(error);

  std::printf("quillfen balance: %llu run%s of %s in %.1f s on %zu worker%s: %s\n",
              static_cast<unsigned long long>(s.runs), s.runs == 1 ? "" : "s",
              s.modes.size() == 2 ? "each mode" : s.modes[0].c_str(), wall, workers,
              workers == 1 ? "" : "s", (fs::path(s.out) / "index.html").c_str());
  for (const std::string& mode : s.modes) {
    const ordered_json& m = modes[mode];
    const double n = static_cast<double>(s.runs);
    std::printf(
        "  %-8s median score %g, p90 %g; deaths: gas %.0f%%, bee %.0f%%, timeout %.0f%%; "
        "%.1f coins a minute\n",
        mode.c_str(), m["score"]["median"].get<double>(), m["score"]["p90"].get<double>(),
        100.0 * m["deaths"]["gas"].get<double>() / n, 100.0 * m["deaths"]["bee"].get<double>() / n,
        100.0 * m["deaths"]["timeout"].get<double>() / n, m["perMinute"]["coins"].get<double>());
  }
  return 0;
}

}  // namespace

qf::app::Command qf::app::BalanceCommand() {
  return {"balance",
          std::string("plays many runs of the modes with the autopilot and writes the balancing "
                      "report: ") +
              BalanceUsage,
          RunBalance};
}
