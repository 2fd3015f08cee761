// quillfen-server: the game's own services server. See docs/server-api.md and the README.
#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

#include "server/Api.h"
#include "server/HttpFront.h"
#include "server/Options.h"
#include "server/Store.h"

namespace {
// A signal handler receives only the signal number, so Quit finds the server through this pointer;
// it is null except while main is serving.
qfs::HttpFront* running = nullptr;
void Quit(int) {
  // httplib's stop() only flips flags and shuts the listening socket: safe enough here.
  if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = qfs::ParseServerOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "quillfen-server: %s\n", error.c_str());
    return 1;
  }
  // Help is answered before the boards file or the database is touched, so it works without
  // either.
  if (options->help) {
    std::fputs(qfs::kServerUsage, stdout);
    return 0;
  }
  try {
    const std::string boardsFile =
        options->boardsFile.empty() ? qfs::DefaultBoardsFile(argv[0]) : options->boardsFile;
    const auto boards = qfs::LoadBoards(boardsFile, error);
    if (!boards) {
      std::fprintf(stderr, "quillfen-server: %s\n", error.c_str());
      return 1;
    }
    // The database, store, API and front are destroyed in reverse order, so the front goes first
    // and the database last.
    const auto db = qfs::OpenDatabase(options->db, options->threads + 2);
    qfs::Store store(*db);
    store.Migrate(*boards);
    qfs::ApiConfig config;
    config.boards = *boards;
    config.corsOrigins = {options->corsOrigins.begin(), options->corsOrigins.end()};
    config.limits = options->limits;
    qfs::Api api(store, config);
    qfs::HttpFront front(api, *options);
    const int port = front.Bind(error);
    if (port < 0) {
      std::fprintf(stderr, "quillfen-server: %s\n", error.c_str());
      return 1;
    }
    // Set before the handlers are installed, so a signal arriving right after finds a front to
    // stop.
    running = &front;
    std::signal(SIGINT, Quit);
    std::signal(SIGTERM, Quit);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("quillfen-server: listening on %s:%d (%s, schema %d, %zu boards)\n",
                options->host.c_str(), port,
                db->Kind() == qfs::Dialect::Sqlite ? "SQLite" : "PostgreSQL", store.SchemaVersion(),
                boards->size());
    // Redirected stdout is usually block-buffered; without the flush the line could stay unseen
    // while Serve runs.
    std::fflush(stdout);
    const bool served = front.Serve();
    // The handlers stay installed after front is destroyed, so a late signal must find null here.
    running = nullptr;
    return served ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillfen-server: %s\n", e.what());
    return 1;
  }
}
