/*
 * Turns the command line and the text of a boards file into checked values, and finds the boards
 * file to use by default. Each parser fills a local result and returns it only when the whole
 * input is good; the first fault puts one line in `error` and ends the call with nullopt.
 * LoadBoards leaves a file's contents to ParseBoards and adds the path to what that reports.
 * Options are read left to right: a later one replaces an earlier one, but origins add up.
 */
#include "server/Options.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace qfs {

const char* const kServerUsage = R"(usage: quillfen-server [options]
The game's services server: players, cloud saves and leaderboards over HTTP (JSON).

  --listen HOST:PORT      address to listen on (default 127.0.0.1:8787; port 0 picks one)
  --db sqlite:PATH        the embedded database file (default sqlite:./quillfen-server.db)
  --db postgresql://...   a PostgreSQL database (libpq connection URI)
  --boards FILE           board ids and their highest plausible scores, one "id max" a line
                          (default: the boards.conf installed with the server)
  --cors-origin ORIGIN    answer browsers from this origin (repeatable; none by default)
  --tls-cert FILE         serve HTTPS with this certificate chain (PEM) ...
  --tls-key FILE          ... and this private key (PEM); both or neither
  --threads N             request threads (default 16)
  --address-rate R        requests per second per client address (default 20; 0: no limit)
  --address-burst B       requests at once per client address (default 60)
  --token-rate R          requests per second per player token (default 10; 0: no limit)
  --token-burst B         requests at once per player token (default 30)
  --trust-proxy           take the client address from X-Forwarded-For (behind a reverse proxy)
  --access-log            log one line per request (never a token)
  --help                  this text
)";

namespace {

// Accepts digits only: no sign, no space, no empty text. Eighteen digits stay below the long long
// limit of about 9.2e18, so stoll cannot overflow. `out` is written before the range check, so it
// counts only when the result is true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoll(s);
  return out >= lo && out <= hi;
}

bool ParseRate(const std::string& s, double& out) {
  std::istringstream in(s);
  double v;
  // The eof test refuses leftovers: "1.5" is read to its end, "1.5x" stops at the x. `out` keeps
  // its old value on a refusal.
  if (!(in >> v) || !in.eof() || !std::isfinite(v) || v < 0 || v > 1e9) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  ServerOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value, whatever it looks like, and moves `i` past it so that
    // the loop does not read it as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad option after --help still fails.
      o.help = true;
    } else if (a == "--listen") {
      if (!value(v)) return std::nullopt;
      // The last colon splits host from port, so an IPv6 host keeps its own colons: "[::1]:8787"
      // gives the port 8787 and the host "[::1]", stripped to "::1" below. A colon in first place
      // means there is no host and is refused.
      const size_t colon = v.rfind(':');
      long long port = 0;
      if (colon == std::string::npos || colon == 0 ||
          !ParseInt(v.substr(colon + 1), 0, 65535, port)) {
        error = "--listen wants HOST:PORT, not " + v;
        return std::nullopt;
      }
      o.host = v.substr(0, colon);
      if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']')
        o.host = o.host.substr(1, o.host.size() - 2);
      o.port = static_cast<int>(port);
    } else if (a == "--db") {
      if (!value(v)) return std::nullopt;
      if (!(v.rfind("sqlite:", 0) == 0 && v.size() > 7) && v.rfind("postgresql://", 0) != 0 &&
          v.rfind("postgres://", 0) != 0) {
        error = "--db wants sqlite:PATH or postgresql://...";
        return std::nullopt;
      }
      o.db = v;
    } else if (a == "--boards") {
      if (!value(o.boardsFile)) return std::nullopt;
    } else if (a == "--cors-origin") {
      if (!value(v)) return std::nullopt;
      if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
        error = "--cors-origin wants an origin such as https://play.example, not " + v;
        return std::nullopt;
      }
      while (!v.empty() && v.back() == '/') v.pop_back();
      o.corsOrigins.push_back(v);
    } else if (a == "--tls-cert") {
      if (!value(o.tlsCert)) return std::nullopt;
    } else if (a == "--tls-key") {
      if (!value(o.tlsKey)) return std::nullopt;
    } else if (a == "--threads") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, 1, 1024, n)) {
        // A missing value has already set `error`; this text is for one that was given but did not
        // parse. The test relies on the caller passing in an empty `error`.
        if (error.empty()) error = "--threads wants a number from 1 to 1024";
        return std::nullopt;
      }
      o.threads = static_cast<int>(n);
    } else if (a == "--address-rate" || a == "--address-burst" || a == "--token-rate" ||
               a == "--token-burst") {
      double r = 0;
      if (!value(v) || !ParseRate(v, r)) {
        if (error.empty()) error = a + " wants a number of at least 0";
        return std::nullopt;
      }
      (a == "--address-rate"    ? o.limits.addressPerSecond
       : a == "--address-burst" ? o.limits.addressBurst
       : a == "--token-rate"    ? o.limits.tokenPerSecond
                                : o.limits.tokenBurst) = r;
    } else if (a == "--trust-proxy") {
      o.trustProxy = true;
    } else if (a == "--access-log") {
      o.accessLog = true;
    } else {
      error = "unknown option " + a + " (see --help)";
      return std::nullopt;
    }
  }
  // True when just one of the two is set. HttpFront chooses HTTPS by the certificate alone, so a
  // certificate without a key must not get past here.
  if (o.tlsCert.empty() != o.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return std::nullopt;
  }
  return o;
}

std::optional<std::vector<BoardConfig>> ParseBoards(const std::string& text, std::string& error) {
  std::vector<BoardConfig> boards;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  // `n` counts blank and comment lines too, so a reported number matches the line in the file.
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    // `#` starts a comment only as the first visible character; after a score it counts as a third
    // field and fails the line.
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string id, max, extra;
    fields >> id >> max;
    long long value = 0;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    };
    if (max.empty() || (fields >> extra)) return fail("wants a board id and its highest score");
    if (id.size() > 64) return fail("the board id is over 64 characters");
    for (char c : id)
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-'))
        return fail("the board id may hold only A-Z a-z 0-9 . _ -");
    if (!ParseInt(max, 0, Store::kMaxScore, value))
      return fail("the highest score must be a whole number from 0 to 2147483647");
    if (!seen.insert(id).second) return fail("the board " + id + " is listed twice");
    boards.push_back({id, value});
  }
  if (boards.empty()) {
    error = "lists no board";
    return std::nullopt;
  }
  return boards;
}

std::optional<std::vector<BoardConfig>> LoadBoards(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the boards file " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto boards = ParseBoards(text.str(), error);
  if (!boards) error = "the boards file " + path + ", " + error;
  return boards;
}

std::string DefaultBoardsFile(const std::string& exe) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The kernel's link gives the real path of the running program, with symlinks resolved; `exe` is
  // used only when that cannot be read.
  fs::path self = fs::canonical("/proc/self/exe", ec);
  if (ec) self = fs::absolute(exe, ec);
  const fs::path dir = self.parent_path();
  // For a program in /opt/q/bin this tries /opt/q/bin/quillfen-server-boards.conf, then
  // /opt/q/share/quillfen-server/boards.conf.
  for (const fs::path& p : {dir / "quillfen-server-boards.conf",
                            dir.parent_path() / "share" / "quillfen-server" / "boards.conf"})
    if (fs::exists(p, ec)) return p.string();
  // With neither file there, the first path is still returned, so a later attempt to open it has a
  // path to name.
  return (dir / "quillfen-server-boards.conf").string();
}

}  // namespace qfs
