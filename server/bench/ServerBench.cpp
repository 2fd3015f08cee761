// quillfen-server-bench: drives the services server in this process over real HTTP on loopback.
//   mixed mode (default): C clients, each a player, for S seconds: 40 % score submits, 40 % board
//     reads with around=me, 20 % save writes of 1–4 KiB; prints throughput and p50/p99 latency.
//   --million N: fills a board with N scores (N players), then C clients ask around=me for
//     random players for S seconds; prints p50/p99. With --in-process the clients call the
//     request handler directly (no HTTP): the cost of the query itself.
// Run it pinned, e.g. `taskset -c 0,1 quillfen-server-bench --clients 32 --seconds 10`: the
// clients share the cores with the server, so the figures are conservative.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/Api.h"
#include "server/Crypto.h"
#include "server/HttpFront.h"
#include "server/Store.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kBoard = "quillfen_jumper_highscore";

// An empty `db` means a temporary SQLite file. `million` holds the number of scores itself, not a
// count of millions, and 0 selects mixed mode.
struct Args {
  int clients = 16;
  double seconds = 10;
  std::string db;
  long long million = 0;
  bool inProcess = false;
};

const char* const kUsage =
    "usage: quillfen-server-bench [--clients C] [--seconds S] [--db sqlite:PATH|postgresql://...]\n"
    "                             [--million N [--in-process]]\n";

// The result is 0 to 999999, below the board's limit: i = 1 gives 435761 and i = 2 gives 871522.
// Indexes that are 1000000 apart tie.
std::int64_t ScoreOf(std::int64_t i) {
  // Spread wide with ties: a casual game's scores.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(i) * 2654435761u) % 1000000);
}
// Being computable from i alone, a token need not be stored: the fill saves its hash, and a client
// later rebuilds the token for whichever player it picks.
std::string TokenOf(std::int64_t i) { return qfs::Sha256Hex("bench token " + std::to_string(i)); }

// Sorts the caller's vector in place and takes the sample at the truncated index: for p = 0.5 and
// five samples, index 2, the third smallest. The clamp covers p = 1, and no samples give 0.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// `ms` is a copy, so the sorting does not disturb the caller. The rate divides by the requested
// duration, not a measured one.
void Report(const char* what, std::vector<double> ms, double seconds) {
  const double n = static_cast<double>(ms.size());
  const double p50 = Percentile(ms, 0.50), p99 = Percentile(ms, 0.99);
  std::printf("%-14s %9.0f requests  %8.0f/s  p50 %6.2f ms  p99 %6.2f ms\n", what, n, n / seconds,
              p50, p99);
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    // An option that needs a value but comes last fails its test and ends up as an unknown option.
    // Text that is not a number parses as 0, so `--clients x` runs one client.
    const bool more = i + 1 < argc;
    if (k == "--clients" && more)
      a.clients = std::max(1, std::atoi(argv[++i]));
    else if (k == "--seconds" && more)
      a.seconds = std::max(0.1, std::atof(argv[++i]));
    else if (k == "--db" && more)
      a.db = argv[++i];
    else if (k == "--in-process")
      a.inProcess = true;
    else if (k == "--million" && more)
      a.million = std::atoll(argv[++i]);
    else if (k == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "quillfen-server-bench: unknown option %s\n", k.c_str());
      return 1;
    }
  }
  // Stays empty when --db is given, so the clean-up at the end removes only a directory made here.
  // The process id keeps parallel runs apart.
  std::filesystem::path scratch;
  if (a.db.empty()) {
    scratch = std::filesystem::temp_directory_path() /
              ("quillfen-server-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    a.db = "sqlite:" + (scratch / "bench.db").string();
  }
  try {
    const auto db = qfs::OpenDatabase(a.db, a.clients + 2);
    qfs::Store store(*db);
    // The limit matches the load: filled scores stay below it and submitted ones are capped at it.
    const std::vector<qfs::BoardConfig> boards{{kBoard, 1000000}};
    store.Migrate(boards);
    // A board filled by an earlier run on the same --db is used as it stands.
    if (a.million > 0 && store.View(kBoard, 1, std::nullopt).total < a.million) {
      const auto start = Clock::now();
      store.BulkFill(kBoard, a.million, ScoreOf, TokenOf, "2027-01-04T12:00:00Z");
      std::printf("filled %lld scores in %.1f s\n", a.million,
                  std::chrono::duration<double>(Clock::now() - start).count());
    }
    qfs::ApiConfig config;
    config.boards = boards;
    config.limits = {0, 1, 0, 1};
    qfs::Api api(store, config);
    qfs::ServerOptions options;
    // Port 0 lets the system choose a free port. Bind returns the chosen one, which the clients
    // need, so it comes before the serving thread starts.
    options.port = 0;
    options.threads = a.clients;
    qfs::HttpFront front(api, options);
    std::string error;
    const int port = front.Bind(error);
    if (port < 0) throw std::runtime_error(error);
    std::thread serving([&] { front.Serve(); });

    // Mixed mode: one player per client, made before the clock starts.
    std::vector<std::string> tokens;
    // With --million the clients act as the filled players, so none are made here.
    if (a.million <= 0) {
      httplib::Client c("127.0.0.1", port);
      for (int i = 0; i < a.clients; ++i) {
        auto r = c.Post("/v1/players", "{}", "application/json");
        if (!r || r->status != 201) throw std::runtime_error("cannot make the bench's players");
        tokens.push_back(nlohmann::json::parse(r->body)["token"]);
      }
    }
    // Each client appends to its own vector, so the samples need no lock. The failure count is
    // shared and therefore atomic.
    std::vector<std::vector<double>> submit(a.clients), read(a.clients), save(a.clients);
    std::atomic<int> failures{0};
    // One deadline for all clients, tested before each request, so a request already under way may
    // finish after it and still counts.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(a.seconds));
    std::vector<std::thread> clients;
    for (int t = 0; t < a.clients; ++t)
      clients.emplace_back([&, t] {
        // Fixed seeds, so client t draws the same sequence of numbers in each run.
        std::mt19937_64 rng(static_cast<unsigned>(t) + 1);
        httplib::Client c("127.0.0.1", port);
        // One connection is reused, so latencies do not include a connect each time, and
        // TCP_NODELAY keeps small requests from waiting to be merged.
        c.set_keep_alive(true);
        c.set_tcp_nodelay(true);
        // Grows by 1 to 100 per submit, so submits keep taking the improving path, with its writes
        // to the counts, until the score reaches the cap of 1000000.
        std::int64_t score = 0;
        while (Clock::now() < end) {
          // 0 to 3 submits, 4 to 7 reads the board, 8 and 9 write a save. Only mixed mode uses it.
          const unsigned pick = rng() % 10;
          const auto t0 = Clock::now();
          // Reads are the default; `send` points this at another vector when it picks a submit or
          // a save, so the sample is filed only after `send` has run.
          std::vector<double>* into = &read[static_cast<size_t>(t)];
          // Builds the same request by hand and skips the sockets. The timing still includes
          // hashing the token and building the request.
          if (a.million > 0 && a.inProcess) {
            qfs::Request q;
            q.method = "GET";
            q.path = std::string("/v1/boards/") + kBoard;
            q.query["around"] = "me";
            q.headers["Authorization"] =
                "Bearer " +
                TokenOf(static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(a.million)));
            if (api.Handle(q).status != 200) {
              ++failures;
              continue;
            }
            into->push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            continue;
          }
          auto send = [&]() -> httplib::Result {
            if (a.million > 0) {
              // Stays within 0 to N − 1, the indexes the fill made players for.
              const auto who =
                  static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(a.million));
              return c.Get(std::string("/v1/boards/") + kBoard + "?around=me",
                           {{"Authorization", "Bearer " + TokenOf(who)}});
            } else {
              const httplib::Headers auth{
                  {"Authorization", "Bearer " + tokens[static_cast<size_t>(t)]}};
              if (pick < 4) {
                score += 1 + static_cast<std::int64_t>(rng() % 100);
                into = &submit[static_cast<size_t>(t)];
                return c.Post(
                    std::string("/v1/boards/") + kBoard + "/scores", auth,
                    "{\"score\":" + std::to_string(std::min<std::int64_t>(score, 1000000)) + "}",
                    "application/json");
              } else if (pick < 8) {
                return c.Get(std::string("/v1/boards/") + kBoard + "?around=me", auth);
              } else {
                // The length is 4 · 256 to 4 · 1023, so 1024 to 4092 characters. A multiple of
                // four makes it valid base64 without padding.
                const std::string data(4 * (256 + rng() % 768), 'Q');
                into = &save[static_cast<size_t>(t)];
                return c.Put("/v1/saves/com.korvane.quillfen.save", auth,
                             "{\"data\":\"" + data + "\",\"time\":\"2027-01-04T12:00:00Z\"}",
                             "application/json");
              }
            }
            return c.Get("/v1/time");  // not reached
          };
          const httplib::Result r = send();
          // An empty result means that the transport failed and no status exists. Failures leave
          // no latency sample, and the shared counter limits the messages to five across all
          // clients.
          if (!r || r->status != 200) {
            if (++failures <= 5)
              std::fprintf(stderr, "failed after %.0f ms: %s\n",
                           std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
                           r ? (std::to_string(r->status) + " " + r->body).c_str()
                             : httplib::to_string(r.error()).c_str());
            continue;
          }
          into->push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
      });
    // The clients finish first, so stopping the server cuts off no request; only then can the
    // serving thread be joined.
    for (std::thread& c : clients) c.join();
    front.Stop();
    serving.join();

    auto joined = [](const std::vector<std::vector<double>>& parts) {
      std::vector<double> all;
      for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
      return all;
    };
    std::printf("%s, %d clients, %.0f s%s\n",
                db->Kind() == qfs::Dialect::Sqlite ? "SQLite" : "PostgreSQL", a.clients, a.seconds,
                a.million > 0 ? (a.inProcess ? ", around=me on the filled board, in-process"
                                             : ", around=me on the filled board")
                              : ", mixed");
    // `all` holds just the submits until the separate lines are printed; reads and saves are
    // appended afterwards for the combined line. With --million it ends up holding only the reads.
    std::vector<double> all = joined(submit), reads = joined(read), saves = joined(save);
    if (a.million <= 0) {
      Report("submit", all, a.seconds);
      Report("board read", reads, a.seconds);
      Report("save write", saves, a.seconds);
    }
    all.insert(all.end(), reads.begin(), reads.end());
    all.insert(all.end(), saves.begin(), saves.end());
    Report(a.million > 0 ? "around=me" : "all", all, a.seconds);
    if (failures) std::printf("failed requests: %d\n", failures.load());
  } catch (const std::exception& e) {
    // The database handle belongs to the try block and is gone by now, so the scratch directory is
    // removed after it, here as on the normal way out.
    std::fprintf(stderr, "quillfen-server-bench: %s\n", e.what());
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    return 1;
  }
  if (!scratch.empty()) std::filesystem::remove_all(scratch);
  return 0;
}
