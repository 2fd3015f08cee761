#pragma once
// The command line of quillfen-server and the boards file it names.
#include <optional>
#include <string>
#include <vector>

#include "server/Api.h"

namespace qfs {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string db = "sqlite:./quillfen-server.db";
  std::string boardsFile;  // empty: the boards file installed beside the executable
  std::vector<std::string> corsOrigins;
  std::string tlsCert, tlsKey;
  ApiLimits limits;
  int threads = 16;
  bool trustProxy = false;
  bool accessLog = false;
  bool help = false;
};

extern const char* const kServerUsage;

// Reads argv[1…]; on a bad option returns nullopt with one line in `error`.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

// Reads a boards file's text; on a fault returns nullopt with one line in `error` naming the line.
std::optional<std::vector<BoardConfig>> ParseBoards(const std::string& text, std::string& error);
std::optional<std::vector<BoardConfig>> LoadBoards(const std::string& path, std::string& error);

// Where the default boards file lies for the executable at `exe`: beside it in the build tree,
// or in ../share/quillfen-server/ when installed.
std::string DefaultBoardsFile(const std::string& exe);

}  // namespace qfs
