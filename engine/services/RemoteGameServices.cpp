/*
 * Talks to a services server over HTTP for sign-in, score boards and saved games, and keeps unsent
 * work across restarts. Commits and scores are first put into a channel per name and saved to the
 * state file, then sent one request at a time; failures that may pass are retried with growing
 * delays. Sending needs a sign-in, and a completed sign-in sends everything that waits. Before an
 * upload, the server's copy is fetched and weighed against the revision this device holds.
 * Responses are handled through callbacks that do nothing once the service is gone.
 */
#include "engine/services/RemoteGameServices.h"

#include <date/date.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LimitedRead.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/ServiceReports.h"

namespace qf {

namespace {

using Json = nlohmann::json;

double Now() { return Time::RealtimeSinceStartup(); }

// Static inside the function, so it is constructed on first use. It starts empty, which Resolve
// takes to mean that the game does not run in a page.
std::string& OriginStore() {
  static std::string origin;
  return origin;
}

// Accepts exactly `length` digits in either case; it guards the player id (32) and the token (64)
// from both the server and the account file.
bool IsHex(const std::string& s, size_t length) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

// The server's names for saved games and boards: [A-Za-z0-9._-]{1,64}, so a name is one path
// segment and needs no escaping.
bool IsSafeSegment(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_';
  });
}

// Decides whether plain http may be used. Besides two fixed names it takes only a full four-part
// address whose first part is 127, so shortened forms such as "127.1" are refused.
bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 written as four decimal parts.
  int parts = 0, first = -1;
  size_t at = 0;
  // The bound includes host.size() so that a trailing dot yields one more, empty part: "127.0.0."
  // fails on it and does not pass as three parts.
  while (at <= host.size()) {
    const size_t dot = host.find('.', at);
    const std::string part =
        host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    int v = -1;
    // from_chars stops at the first character that is not a digit, so the end pointer is compared
    // as well; "12a" would otherwise read as 12.
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || ec != std::errc() || p != part.data() + part.size() || v < 0 || v > 255)
      return false;
    if (parts == 0) first = v;
    ++parts;
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  return parts == 4 && first == 127;
}

constexpr const char* Base64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes four digits of 6 bits each, with '=' for missing
// bytes. The single byte 77 gives 77 >> 2 = 19 ('T'), then (77 & 3) << 4 = 16 ('Q'), so "TQ==".
std::string ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) |
                       (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                       (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
    out += Base64Digits[(n >> 18) & 63];
    out += Base64Digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? Base64Digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? Base64Digits[n & 63] : '=';
  }
  return out;
}

// The reverse of ToBase64, strict about its input: the length must be a multiple of four, and line
// breaks or other characters fail. An empty string is valid and gives no bytes. After a false
// return `out` may be partly filled.
bool FromBase64(const std::string& s, std::vector<uint8_t>& out) {
  out.clear();
  if (s.size() % 4) return false;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  out.reserve(s.size() / 4 * 3);
  for (size_t i = 0; i < s.size(); i += 4) {
    const bool last = i + 4 == s.size();
    // Padding counts only in the last group, as one or two signs at its end. An '=' anywhere else
    // reaches value(), gives -1 and fails the whole text.
    const int pad = last ? (s[i + 3] == '=') + (s[i + 2] == '=' && s[i + 3] == '=') : 0;
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      // Padded places count as zero bits, and the bytes they would form are left out below: "TQ=="
      // gives 19, 16, 0, 0, of which only the first byte, 77, is kept.
      const int v = k >= 4 - pad ? 0 : value(s[i + k]);
      if (v < 0) return false;
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return true;
}

// Whole seconds since 1970, UTC; the server's dates carry seconds.
int64_t UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string IsoDate(int64_t unixSeconds) {
  return date::format("%FT%TZ", date::sys_seconds{std::chrono::seconds{unixSeconds}});
}

// "2027-01-04T12:00:00Z" (a fraction of a second after the seconds allowed) → whole seconds
// since 1970; -1 when unreadable.
int64_t ParseIsoDate(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
  // %n stores how many characters were read, and 19 is the length of the full form with leading
  // zeros, so "2027-1-4T..." is refused. What follows the seconds is not looked at. A 60th second
  // is let through for leap seconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used) !=
          6 ||
      used != 19 || h > 23 || mi > 59 || sec > 60)
    return -1;
  const date::year_month_day day{date::year{y}, date::month{static_cast<unsigned>(mo)},
                                 date::day{static_cast<unsigned>(d)}};
  // Catches days the calendar does not have, such as 30 February, which the field widths alone let
  // pass.
  if (!day.ok()) return -1;
  // Days since 1970 times 86400 plus the time of day: 1970-01-02T00:00:05Z gives 1 * 86400 + 5 =
  // 86405.
  return date::sys_days{day}.time_since_epoch().count() * 86400 + h * 3600 + mi * 60 + sec;
}

// The server's one-line reason, printable and short, or the HTTP status.
std::string ReasonOf(const HttpResponse& r) {
  // Without a complete answer there is no status to show, so the transport's own error is used.
  if (!r.completed) return r.error.empty() ? "no answer" : r.error;
  const Json j = Json::parse(r.body, nullptr, false);
  std::string line = "HTTP " + std::to_string(r.status);
  if (j.is_object() && j.contains("error") && j["error"].is_string()) {
    // The text comes from the network and goes into the log, so it is made printable and then cut
    // to 200 bytes.
    std::string why = Printable(j["error"].get<std::string>());
    if (why.size() > 200) why.resize(200);
    line += ": " + why;
  }
  return line;
}

// JSON text; a string that is not UTF-8 (a description in a device's own encoding) has its bad
// bytes replaced instead of throwing.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The first `count` characters of UTF-8 `text` (never half of one).
std::string FirstCharacters(const std::string& text, size_t count) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. For "éa" and a count of
    // 1, the cut falls at the 'a', after both bytes of the 'é'.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars++ == count) return text.substr(0, i);
  }
  return text;
}

// What an answer means to a caller that may try again.
enum class Outcome { Ok, Refused, Transient, Rejected };

// Sorts answers by what helps next: Refused (401) needs another sign-in, Transient may pass by
// itself and is sent again, and Rejected would meet the same answer again. An unfollowed redirect
// falls under Rejected, as do the remaining 4xx codes.
Outcome OutcomeOf(const HttpResponse& r) {
  if (!r.completed || r.status == 0) return Outcome::Transient;
  if (r.status >= 200 && r.status < 300) return Outcome::Ok;
  if (r.status == 401) return Outcome::Refused;
  if (r.status == 408 || r.status == 429 || r.status >= 500) return Outcome::Transient;
  return Outcome::Rejected;
}

// Seconds a 429 or 503 asks to wait (Retry-After in seconds); 0 when it names none.
double RetryAfter(const HttpResponse& r) {
  const auto v = r.Header("Retry-After");
  if (!v) return 0.0;
  long s = 0;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
  // Retry-After may also be a date; that form does not parse as a whole number and counts as no
  // wish. A value that is taken is limited to an hour here, and Backoff limits it further.
  if (ec != std::errc() || p != v->data() + v->size() || s < 0) return 0.0;
  return static_cast<double>(std::min<long>(s, 3600));
}

// The delay before attempt `failures` + 1: 2, 4, 8 … seconds, at most a minute, or what the
// server asked for when it asked for longer (at most ten minutes).
double Backoff(int failures, double asked) {
  // The exponent stops at 5 so the shift cannot overflow after many failures: 2 * 32 = 64 is
  // already above the limit of 60.
  const double grown = std::min(60.0, 2.0 * static_cast<double>(1 << std::min(failures, 5)));
  // The longer of the two delays wins: after a first failure (2 s) a wish for 120 s gives 120, a
  // wish for 1 s gives 2, and a wish for 3600 s gives 600.
  return std::max(grown, std::min(asked, 600.0));
}

// One cloud copy waiting for the server.
struct Upload {
  std::vector<uint8_t> bytes;
  std::string description;
  double played = 0.0;
  int64_t time = 0;  // unix seconds the commit was asked
  ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseLongestPlaytime;
};

// The upload state of one saved game. Only the newest commit is kept, since it replaces the one
// before, and at most one exchange runs at a time. The generation tells an answer whether a newer
// commit came in while it was under way.
struct SaveChannel {
  std::optional<Upload> waiting;
  uint64_t generation = 0;  // raised by every commit
  bool inFlight = false;
  // Set while a retry timer runs, so that repeated failures do not stack up timers.
  bool retryDue = false;
  bool toldWaiting = false;  // the wait was logged once
  int failures = 0;
  std::vector<GameServices::OpenCallback> callbacks;  // of the commits the next answer answers
};

// The upload state of one board. A single number is enough: a lower score that waits is covered by
// sending the highest.
struct ScoreChannel {
  int64_t best = -1;  // waiting; -1: nothing waits
  bool inFlight = false;
  bool retryDue = false;
  int failures = 0;
  // Each report's score and callback, answered once a score at least as high was answered.
  std::vector<std::pair<int64_t, std::function<void(bool)>>> callbacks;
};

// An empty token means that this device has no account on the server yet, and the next sign-in
// creates one.
struct Account {
  std::string playerId, token, name = "Player";
};

}  // namespace

namespace RemoteServer {

// Checks and normalises the server address. `out` is written only on success, as scheme, authority
// and path without trailing slashes, so paths starting with '/' can be appended directly. Each
// failure leaves one line in `error`.
bool CheckAddress(const std::string& url, std::string& out, std::string& error) {
  auto bad = [&](const std::string& why) {
    error = "the server address \"" + Printable(url) + "\" " + why;
    return false;
  };
  std::string rest;
  bool https = false;
  if (url.rfind("https://", 0) == 0) {
    https = true;
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return bad("needs http:// or https://");
  }
  if (url.size() > 200) return bad("is longer than 200 characters");
  const size_t slash = rest.find('/');
  // With no slash, find gives npos and substr takes all that is left.
  const std::string authority = rest.substr(0, slash);
  std::string path = slash == std::string::npos ? "" : rest.substr(slash);
  if (authority.empty()) return bad("names no host");
  std::string host = authority;
  // An IPv6 host contains colons itself, so it ends at the closing bracket and not at the first
  // colon.
  if (authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return bad("has an unclosed [");
    host = authority.substr(0, close + 1);
    const std::string after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') return bad("has text after the host");
    if (!std::all_of(host.begin() + 1, host.end() - 1,
                     [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
      return bad("has a malformed IPv6 host");
  } else {
    host = authority.substr(0, authority.find(':'));
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](unsigned char c) {
          return std::isalnum(c) || c == '.' || c == '-';
        }))
      return bad("needs a host of letters, digits, '.' and '-'");
  }
  // Whatever is longer than the host is a colon and a port. For "localhost:8080" the host has 9
  // characters and the port starts at index 10; a bare "localhost:" gives an empty port and is
  // refused.
  if (authority.size() > host.size()) {
    const std::string port = authority.substr(host.size() + 1);
    int p = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || p < 1 || p > 65535)
      return bad("needs a port from 1 to 65535");
  }
  if (!std::all_of(path.begin(), path.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
      }))
    return bad("may have no query, fragment or escapes in its path");
  if (!https && !IsLoopbackHost(host))
    return bad(
        "needs https://: every request carries the player's token (http:// only to "
        "this machine)");
  while (!path.empty() && path.back() == '/') path.pop_back();
  out = (https ? "https://" : "http://") + authority + path;
  return true;
}

// Has to be set before Resolve when the configuration asks for the page's origin, since Resolve
// reads it at that moment.
void SetOrigin(std::string origin) { OriginStore() = std::move(origin); }
const std::string& Origin() { return OriginStore(); }

// Returns the address to use, or an empty string with the reason in `error`. The page's origin
// goes through the same checks as a configured address, including the demand for https outside
// this machine.
std::string Resolve(const ServicesConfig& config, std::string& error) {
  std::string address = config.remote;
  if (address == OriginValue) {
    address = Origin();
    if (address.empty()) {
      error = "remote=origin: the game does not run in a page, so it has no origin";
      return "";
    }
  }
  std::string out;
  if (!CheckAddress(address, out, error)) return "";
  return out;
}

}  // namespace RemoteServer

namespace {

// Works with main-thread state throughout; only the writing of the state file goes to the worker.
// It must be owned by a shared_ptr, because callbacks hold weak pointers to it. The public methods
// answer refused calls through Later, so those callbacks run after the method has returned.
class RemoteGameServices : public GameServices,
                           public std::enable_shared_from_this<RemoteGameServices> {
 public:
  RemoteGameServices(const ServicesConfig& config, std::string server, HttpTransport& transport)
      : server(std::move(server)), dataDir(config.dataDir), transport(transport) {
    // Loading only fills the channels. Nothing can be sent from here, as there is no sign-in yet
    // and weak_from_this is still empty in a constructor; SignInDone sends what was loaded.
    LoadAccount();
    LoadState();
  }

  void Activate() override {}

  void Authenticate(std::function<void(SignInStatus)> onSignedIn) override {
    SignIn(false, std::move(onSignedIn));
  }
  void ManuallyAuthenticate(std::function<void(SignInStatus)> onSignedIn) override {
    SignIn(true, std::move(onSignedIn));
  }
  bool IsAuthenticated() const override { return signedIn; }

  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool)> onReported) override {
    // Negative scores are refused because -1 marks a channel in which nothing waits.
    if (!signedIn || !IsSafeSegment(board) || score < 0) {
      Later([onReported] {
        if (onReported) onReported(false);
      });
      return;
    }
    ScoreChannel& c = scores[board];
    // Keeps the higher of the waiting and the new score: with 120 waiting, a report of 100 leaves
    // 120, and its callback is answered together with that one.
    c.best = std::max(c.best, score);
    if (onReported) c.callbacks.emplace_back(score, std::move(onReported));
    // Saved before sending, so the score can still be sent after a restart if the game ends before
    // the answer.
    SaveState();
    SendScore(board);
  }

  void ShowLeaderboardUI(const std::string& board) override {
    if (!IsSafeSegment(board)) {
      Present(board, {}, {}, {});
      return;
    }
    std::string path = "/v1/boards/" + board + "?limit=" + std::to_string(RemoteServer::BoardRows);
    // The rows around the player need an account, so they are asked for only when signed in.
    if (signedIn) path += "&around=me";
    auto weak = weak_from_this();
    Call("GET", path, std::nullopt, signedIn, [weak, board](const HttpResponse& r) {
      auto self = weak.lock();
      if (!self) return;
      std::vector<LeaderboardEntry> top, around;
      LeaderboardEntry own;
      if (OutcomeOf(r) == Outcome::Ok && ParseBoard(r.body, top, own, around)) {
        self->boards[board] = {top, own, around};
      } else {
        Log::Error("The leaderboard could not be loaded from the services server (" +
                   (OutcomeOf(r) == Outcome::Ok ? std::string("a malformed answer") : ReasonOf(r)) +
                   ")");
        if (OutcomeOf(r) == Outcome::Refused) self->SignedOut();
        // After a failure the last board loaded for this id is shown in its place, if this session
        // has one.
        const auto it = self->boards.find(board);
        if (it != self->boards.end()) {
          top = it->second.top;
          own = it->second.own;
          around = it->second.around;
        }
      }
      Present(board, top, own, around);
    });
  }

  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                           ConflictResolutionStrategy strategy,
                                           OpenCallback onOpened) override {
    SavedGameMetadata meta;
    meta.filename = name;
    if (!signedIn || !IsSafeSegment(name)) {
      const auto status = signedIn ? SavedGameRequestStatus::BadInputError
                                   : SavedGameRequestStatus::AuthenticationError;
      Later([onOpened, meta, status] { onOpened(status, meta); });
      return;
    }
    // The open fetches the whole saved game, bytes included, and FetchSave keeps it in `fetched`,
    // which lets the following read go without a second request.
    FetchSave(name, [onOpened, meta, strategy](SavedGameRequestStatus status, const Stored& s) {
      SavedGameMetadata m = meta;
      if (status == SavedGameRequestStatus::Success) m = s.Metadata(meta.filename, strategy);
      onOpened(status, m);
    });
  }

  void ReadBinaryData(
      const SavedGameMetadata& game,
      std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> onRead) override {
    if (!signedIn || !game.isOpen || !IsSafeSegment(game.filename)) {
      Later([onRead] { onRead(SavedGameRequestStatus::BadInputError, {}); });
      return;
    }
    const std::string name = game.filename;
    auto weak = weak_from_this();
    auto deliver = [weak, name, onRead](SavedGameRequestStatus status, const Stored& s) {
      auto self = weak.lock();
      // Only a version whose bytes reach the game counts as held. An open alone does not, so its
      // commit is still weighed against the stored copy.
      if (status == SavedGameRequestStatus::Success && self && s.exists) {
        self->held[name] = s.revision;
        self->SaveState();
      }
      if (status != SavedGameRequestStatus::Success) {
        onRead(status, {});
        return;
      }
      onRead(status, s.bytes);
    };
    // The open just fetched the version it answered; it is read from there.
    const auto it = fetched.find(name);
    // The revision must match the opened metadata. A name the server does not know was cached with
    // revision 0 and reads successfully as no bytes.
    if (it != fetched.end() && it->second.revision == game.revision) {
      const Stored s = it->second;
      Later([deliver, s] { deliver(SavedGameRequestStatus::Success, s); });
      return;
    }
    FetchSave(name, deliver);
  }

  // Puts the commit into the channel of its name, saves it and tries to send it. A commit made
  // while an earlier one waits replaces its bytes; both callbacks stay in the list and get the
  // next answer.
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& change,
                    std::vector<uint8_t> bytes, OpenCallback onCommitted) override {
    if (!signedIn || !game.isOpen || !IsSafeSegment(game.filename) || bytes.size() > MaxSaveBytes) {
      if (bytes.size() > MaxSaveBytes)
        Log::Error("The cloud copy is larger than the services server takes (" +
                   std::to_string(bytes.size()) + " bytes); it is not sent");
      const SavedGameMetadata meta = game;
      Later([onCommitted, meta] { onCommitted(SavedGameRequestStatus::BadInputError, meta); });
      return;
    }
    SaveChannel& c = saves[game.filename];
    Upload u;
    u.bytes = std::move(bytes);
    u.description = change.description.value_or(game.description);
    // Limited to 256 characters, not bytes, so the description is not cut inside a character.
    u.description = FirstCharacters(u.description, 256);
    u.played = std::max(0.0, change.totalTimePlayedSeconds.value_or(game.totalTimePlayedSeconds));
    u.time = UnixSeconds();
    u.strategy = game.strategy;
    c.waiting = std::move(u);
    // Lets the answer to an upload already under way see that its copy is no longer the newest, so
    // it leaves this one waiting.
    ++c.generation;
    // A new commit starts the delays from the beginning and does not inherit the long wait of the
    // one before.
    c.failures = 0;
    if (onCommitted) c.callbacks.push_back(std::move(onCommitted));
    SaveState();
    SendSave(game.filename);
  }

  // Blocks until the requests under way are answered and the state file is written. While
  // `finishing` is set, deferred functions go into a list that this loop runs itself, since no
  // further frame may come.
  void FinishSavedGameRequests() override {
    finishing = true;
    // What waits its retry gets one more attempt now: the app may not run again for a while.
    // The scores under way are waited for as well: a best made just before quitting would else
    // wait for the next launch.
    for (auto& [name, c] : saves)
      if (c.waiting && !c.inFlight && signedIn) SendSave(name);
    for (auto& [board, c] : scores)
      if (c.best >= 0 && !c.inFlight && signedIn) SendScore(board);
    // Callbacks may start further requests, for instance the upload after its fetch, so the loop
    // looks afresh each time until none are left. A failed attempt sets a timer through After and
    // is not repeated here.
    for (;;) {
      RunLater();
      auto it = calls.begin();
      if (it == calls.end()) break;
      // A copy of the pointer, because the completion handler erases the entry from `calls` while
      // the request is still being waited on.
      std::shared_ptr<HttpRequest> request = it->second.request;
      transport.Wait(*request);
      if (!request->IsDone()) break;  // a transport that cannot wait: it answers later
    }
    RunLater();
    // State writes are queued with `this` as their tag. They are settled last because the answers
    // above queue further ones.
    ServiceReports::Shared().Settle(this);
    finishing = false;
  }

 private:
  // 65536 bytes become 21846 groups of four in base64, that is 87384 characters, about a sixth of
  // the answer limit below.
  static constexpr size_t MaxSaveBytes = 65536;
  // A board of 100 rows or a saved game of 64 KiB in base64 fits many times over.
  static constexpr size_t MaxAnswerBytes = size_t{512} << 10;

  // A saved game as the server described it. `exists` stays false for a name the server does not
  // know, which is a valid answer and not an error.
  struct Stored {
    bool exists = false;
    uint64_t revision = 0;
    std::string description;
    double played = 0.0;
    int64_t time = 0;
    std::vector<uint8_t> bytes;
    SavedGameMetadata Metadata(const std::string& name, ConflictResolutionStrategy strategy) const {
      SavedGameMetadata m;
      m.filename = name;
      m.description = description;
      m.totalTimePlayedSeconds = played;
      // The server counts in whole seconds, the game's metadata in milliseconds.
      m.lastModifiedUnixMs = time * 1000;
      m.isOpen = true;
      m.revision = revision;
      m.strategy = strategy;
      return m;
    }
  };

  struct Pending {
    std::shared_ptr<HttpRequest> request;
    std::function<void(const HttpResponse&)> done;
  };

  // --- requests ---

  void Call(const std::string& method, const std::string& path, std::optional<Json> body, bool auth,
            std::function<void(const HttpResponse&)> done) {
    HttpMessage m;
    m.method = method;
    m.url = server + path;
    m.headers.emplace_back("Accept", "application/json");
    if (body) {
      m.headers.emplace_back("Content-Type", "application/json");
      m.body = Dump(*body);
    }
    if (auth) m.headers.emplace_back("Authorization", "Bearer " + account.token);
    HttpOptions o;
    // Going to the background or quitting waits for the answer: shorter limits there.
    o.connectTimeout = std::chrono::milliseconds(finishing ? 2000 : 5000);
    o.totalTimeout = std::chrono::milliseconds(finishing ? 4000 : 10000);
    // Redirects are not followed, so the Authorization header is not carried on to another
    // address.
    o.maxRedirects = 0;
    o.maxBodyBytes = MaxAnswerBytes;
    // The handler finds its request by this number; ids grow, so the first entry of `calls` is the
    // oldest.
    const uint64_t id = ++nextCall;
    std::shared_ptr<HttpRequest> request = transport.Send(std::move(m), o);
    calls[id] = {request, std::move(done)};
    auto weak = weak_from_this();
    auto finish = [weak, id] {
      auto self = weak.lock();
      if (!self) return;
      auto it = self->calls.find(id);
      if (it == self->calls.end()) return;
      // Taken out of the map before `done` runs, because `done` may call Call again or finish the
      // saved-game requests, and neither should meet this entry.
      Pending p = std::move(it->second);
      self->calls.erase(it);
      p.done(p.request->Response());
    };
    // A request that is already done goes through Later, so `done` does not run inside Call,
    // before the caller has finished its own steps.
    if (request->IsDone())
      Later(finish);
    else
      request->completed.Add(finish);
  }

  // Runs `fn` at the start of the next frame (at once while finishing the saved-game requests).
  void Later(std::function<void()> fn) {
    if (finishing) {
      later.push_back(std::move(fn));
      return;
    }
    After(0.0, std::move(fn));
  }
  void RunLater() {
    while (!later.empty()) {
      // The list is moved out first, since the functions may add to it; what they add runs in the
      // next round.
      auto fns = std::move(later);
      later.clear();
      for (auto& fn : fns) fn();
    }
  }

  // Runs `fn` on the main thread once `seconds` have passed on the engine's real-time clock.
  void After(double seconds, std::function<void()> fn) {
    if (Engine* e = Engine::Get()) ServiceReports::Shared().Attach(*e);
    ServiceReports::Shared().Post(Now() + seconds, std::move(fn));
  }

  // --- sign-in ---

  void SignIn(bool manual, std::function<void(SignInStatus)> onSignedIn) {
    signInCallbacks.push_back(std::move(onSignedIn));
    // Only one sign-in runs at a time, and later askers share its result. A manual request joining
    // an automatic one raises it to manual, which allows a refused account to be replaced.
    if (signingIn) {
      manualAsked = manualAsked || manual;
      return;
    }
    signingIn = true;
    manualAsked = manual;
    // Without a stored account there is nothing to confirm, so one is created at once, for an
    // automatic sign-in too.
    if (account.token.empty()) {
      CreateAccount();
      return;
    }
    auto weak = weak_from_this();
    // Sending the player's name doubles as the check of the token: the sign-in holds only if the
    // server answers with the same player id.
    Call("PUT", "/v1/players/me", Json{{"name", account.name}}, true,
         [weak](const HttpResponse& r) {
           auto self = weak.lock();
           if (!self) return;
           const Json j = Json::parse(r.body, nullptr, false);
           const Outcome o = OutcomeOf(r);
           if (o == Outcome::Ok && j.is_object() && j.contains("playerId") &&
               j["playerId"] == self->account.playerId) {
             self->SignInDone(true);
           } else if (o == Outcome::Refused && self->manualAsked) {
             Log::Info("The services server refused this device's account (" +
                       self->account.playerId + "); a new account is created");
             self->CreateAccount();
           } else {
             Log::Info(
                 o == Outcome::Refused
                     ? "The services server refused this device's account (" +
                           self->account.playerId + "); signing in again creates a new one"
                     : "Signing in to the services server failed (" +
                           (o == Outcome::Ok ? std::string("a malformed answer") : ReasonOf(r)) +
                           ")");
             self->SignInDone(false);
           }
         });
  }

  // Asks for a new player id and token. Both are checked for their exact form before anything is
  // changed, so a malformed answer leaves the previous account in place.
  void CreateAccount() {
    auto weak = weak_from_this();
    Call("POST", "/v1/players", Json::object(), false, [weak](const HttpResponse& r) {
      auto self = weak.lock();
      if (!self) return;
      const Json j = Json::parse(r.body, nullptr, false);
      if (OutcomeOf(r) != Outcome::Ok || !j.is_object() || !j.contains("playerId") ||
          !j["playerId"].is_string() || !j.contains("token") || !j["token"].is_string() ||
          !IsHex(j["playerId"].get<std::string>(), 32) ||
          !IsHex(j["token"].get<std::string>(), 64)) {
        Log::Info("No account could be created on the services server (" +
                  (OutcomeOf(r) == Outcome::Ok ? std::string("a malformed answer") : ReasonOf(r)) +
                  ")");
        self->SignInDone(false);
        return;
      }
      // Remembered before it is overwritten, so SaveAccount can list the old id beside the new
      // account. Waiting saves and scores are kept and go to the new account.
      const std::string replaced = self->account.playerId;
      self->account.playerId = j["playerId"].get<std::string>();
      self->account.token = j["token"].get<std::string>();
      self->account.name = "Player";
      self->held.clear();  // the new account holds no saved game yet
      self->SaveAccount(replaced);
      self->SaveState();
      Log::Info("A new account was created on the services server (" + self->account.playerId +
                ")");
      self->SignInDone(true);
    });
  }

  // Ends the sign-in for everyone who asked and then sends what waited. The flags are set before
  // the callbacks run, so these see the new state and may start another sign-in.
  void SignInDone(bool success) {
    signingIn = false;
    manualAsked = false;
    signedIn = success;
    // Moved out first, so a sign-in started from one of the callbacks collects its own list.
    auto callbacks = std::move(signInCallbacks);
    signInCallbacks.clear();
    for (auto& cb : callbacks)
      if (cb) cb(success ? SignInStatus::Success : SignInStatus::InternalError);
    if (!success) return;
    // SendSave and SendScore look up names that are already in the maps, so nothing is inserted
    // during the loops, and they skip channels a callback has already set going.
    for (auto& [name, c] : saves)
      if (c.waiting) SendSave(name);
    for (auto& [board, c] : scores)
      if (c.best >= 0) SendScore(board);
  }

  // The server refused the token: every request now waits for a sign-in.
  void SignedOut() {
    if (signedIn) Log::Info("The services server refused this device's account; signed out");
    // The token is kept: the next sign-in tries it again, and only a manual one then replaces the
    // account.
    signedIn = false;
  }

  // --- scores ---

  void SendScore(const std::string& board) {
    // Sends the waiting best if nothing is under way for the board. It may be called at any time,
    // because it returns at once when busy, empty or signed out.
    ScoreChannel& c = scores[board];
    if (c.inFlight || c.best < 0 || !signedIn) return;
    c.inFlight = true;
    // The value is fixed here, as `best` may rise before the answer comes.
    const int64_t sent = c.best;
    auto weak = weak_from_this();
    Call("POST", "/v1/boards/" + board + "/scores", Json{{"score", sent}}, true,
         [weak, board, sent](const HttpResponse& r) {
           auto self = weak.lock();
           if (!self) return;
           ScoreChannel& c = self->scores[board];
           c.inFlight = false;
           const Outcome o = OutcomeOf(r);
           if (o == Outcome::Transient) {
             // Backoff gets the count before the increase: the first failure waits 2 s, the second
             // 4 s. The callbacks stay unanswered until a final answer arrives.
             const double delay = Backoff(c.failures++, RetryAfter(r));
             Log::Info("The score " + std::to_string(sent) + " waits for the services server (" +
                       ReasonOf(r) + "); it is sent again in " +
                       std::to_string(static_cast<int>(delay)) + " s");
             self->RetryScore(board, delay);
             return;
           }
           c.failures = 0;
           if (o == Outcome::Refused) {
             self->SignedOut();
           } else {
             if (o == Outcome::Rejected)
               Log::Info("The services server did not take the score " + std::to_string(sent) +
                         " (" + ReasonOf(r) + ")");
             // A higher score reported in the meantime keeps waiting: with 100 sent and 120 now
             // best, 120 stays and is sent below. A rejected score is cleared as well, since
             // sending it again would not help.
             if (c.best <= sent) c.best = -1;
             self->SaveState();
           }
           std::vector<std::function<void(bool)>> answered;
           // Answers each report the sent score covers: after 100 was sent, those for 80 and 100
           // are answered and one for 120 waits. A refused token answers all of them with false,
           // although the best score itself stays waiting.
           std::erase_if(c.callbacks, [&](auto& cb) {
             if (o != Outcome::Refused && cb.first > sent) return false;
             answered.push_back(std::move(cb.second));
             return true;
           });
           if (c.best >= 0) self->SendScore(board);
           // Called last and from a separate list, because a callback may report another score and
           // so change the channel.
           for (auto& cb : answered) cb(o == Outcome::Ok);
         });
  }

  void RetryScore(const std::string& board, double delay) {
    ScoreChannel& c = scores[board];
    // One timer for each board is enough: when it fires, it sends whatever is best by then.
    if (c.retryDue) return;
    c.retryDue = true;
    auto weak = weak_from_this();
    After(delay, [weak, board] {
      if (auto self = weak.lock()) {
        self->scores[board].retryDue = false;
        self->SendScore(board);
      }
    });
  }

  // --- saved games ---

  using FetchCallback = std::function<void(SavedGameRequestStatus, const Stored&)>;

  // Fetches one saved game and passes it to `done`. Answers the server gave in readable form,
  // including "not there", are also kept in `fetched`; failures leave the earlier entry unchanged.
  void FetchSave(const std::string& name, FetchCallback done) {
    auto weak = weak_from_this();
    Call("GET", "/v1/saves/" + name, std::nullopt, true, [weak, name, done](const HttpResponse& r) {
      auto self = weak.lock();
      if (!self) return;
      Stored s;
      const Outcome o = OutcomeOf(r);
      // 404 is tested before the outcome, which would call it Rejected. For a saved game it means
      // that none exists yet, a success with an empty Stored.
      if (r.completed && r.status == 404) {
        self->fetched[name] = s;
        done(SavedGameRequestStatus::Success, s);
        return;
      }
      if (o == Outcome::Ok) {
        if (!ParseSave(r.body, s)) {
          Log::Error("The services server's copy of \"" + name + "\" cannot be read");
          done(SavedGameRequestStatus::InternalError, s);
          return;
        }
        self->fetched[name] = s;
        done(SavedGameRequestStatus::Success, s);
        return;
      }
      Log::Info("The saved game could not be fetched from the services server (" + ReasonOf(r) +
                ")");
      // Signed out before `done` runs, so that SaveAnswered sees the new state and sets no retry
      // for a request that cannot be sent.
      if (o == Outcome::Refused) self->SignedOut();
      done(o == Outcome::Refused     ? SavedGameRequestStatus::AuthenticationError
           : o == Outcome::Transient ? SavedGameRequestStatus::TimeoutError
                                     : SavedGameRequestStatus::InternalError,
           s);
    });
  }

  // Requires the data and the revision and refuses saves above the size limit. An unreadable time
  // becomes 0 instead of -1, and a negative playtime becomes 0.
  static bool ParseSave(const std::string& body, Stored& s) {
    const Json j = Json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("data") || !j["data"].is_string() ||
        !j.contains("revision") || !j["revision"].is_number_unsigned() ||
        !FromBase64(j["data"].get<std::string>(), s.bytes) || s.bytes.size() > MaxSaveBytes)
      return false;
    s.exists = true;
    s.revision = j["revision"].get<uint64_t>();
    if (j.contains("description") && j["description"].is_string())
      s.description = j["description"].get<std::string>();
    if (j.contains("playedSeconds") && j["playedSeconds"].is_number())
      s.played = std::max(0.0, j["playedSeconds"].get<double>());
    if (j.contains("time") && j["time"].is_string())
      s.time = std::max<int64_t>(0, ParseIsoDate(j["time"].get<std::string>()));
    return true;
  }

  // Starts the two steps of an upload, a fetch and then a PUT. `inFlight` stays set across both
  // and is cleared in SaveAnswered, so each path from here has to end there.
  void SendSave(const std::string& name) {
    SaveChannel& c = saves[name];
    if (c.inFlight || !c.waiting || !signedIn) return;
    c.inFlight = true;
    const uint64_t generation = c.generation;
    // A copy, because a commit made during the fetch replaces `waiting`; the generation goes along
    // to notice that.
    const Upload upload = *c.waiting;
    auto weak = weak_from_this();
    // The stored version first: whose it is and how long it was played decide the commit.
    FetchSave(name, [weak, name, generation, upload](SavedGameRequestStatus status,
                                                     const Stored& current) {
      auto self = weak.lock();
      if (!self) return;
      if (status != SavedGameRequestStatus::Success) {
        SavedGameMetadata meta;
        meta.filename = name;
        // Without the server's copy the commit cannot be weighed, so every failed fetch leaves the
        // upload waiting.
        self->SaveAnswered(name, generation, status, meta, true, 0.0);
        return;
      }
      const auto heldIt = self->held.find(name);
      // The copy counts as another device's when its revision is not the one held: with 3 held and
      // 5 on the server, someone else has written since. With nothing held, any existing copy
      // counts so.
      const bool another =
          current.exists && (heldIt == self->held.end() || heldIt->second != current.revision);
      // A stored 7200 s wins over 3600 s, while equal playtimes go to this upload. The held
      // revision stays as it was, so the next commit is weighed against that copy again.
      if (another && upload.strategy == ConflictResolutionStrategy::UseLongestPlaytime &&
          current.played > upload.played) {
        Log::Info("The cloud copy of another device was played longer (" +
                  std::to_string(static_cast<int64_t>(current.played)) + " s against " +
                  std::to_string(static_cast<int64_t>(upload.played)) + " s); it stays");
        self->SaveAnswered(name, generation, SavedGameRequestStatus::Success,
                           current.Metadata(name, upload.strategy), false, 0.0);
        return;
      }
      self->PutSave(name, generation, upload);
    });
  }

  // Replaces the server's copy and learns its new revision from the answer, which becomes the held
  // one; the next commit from here is then not taken for a conflict.
  void PutSave(const std::string& name, uint64_t generation, const Upload& upload) {
    Json body = {{"data", ToBase64(upload.bytes)},
                 {"description", upload.description},
                 {"time", IsoDate(upload.time)},
                 {"playedSeconds", upload.played}};
    auto weak = weak_from_this();
    Call("PUT", "/v1/saves/" + name, body, true,
         [weak, name, generation, upload](const HttpResponse& r) {
           auto self = weak.lock();
           if (!self) return;
           const Outcome o = OutcomeOf(r);
           const Json j = Json::parse(r.body, nullptr, false);
           if (o == Outcome::Ok && j.is_object() && j.contains("revision") &&
               j["revision"].is_number_unsigned()) {
             // The metadata is built from what was sent, as only the revision is taken from the
             // answer.
             Stored s;
             s.exists = true;
             s.revision = j["revision"].get<uint64_t>();
             s.description = upload.description;
             s.played = upload.played;
             s.time = upload.time;
             self->held[name] = s.revision;
             self->SaveAnswered(name, generation, SavedGameRequestStatus::Success,
                                s.Metadata(name, upload.strategy), false, 0.0);
             return;
           }
           if (o == Outcome::Refused) self->SignedOut();
           if (o == Outcome::Ok || o == Outcome::Rejected)
             Log::Error("The services server did not take the cloud copy (" +
                        (o == Outcome::Ok ? std::string("a malformed answer") : ReasonOf(r)) + ")");
           SavedGameMetadata meta;
           meta.filename = name;
           // Transient and refused answers leave the copy waiting, for the retry timer or for the
           // next sign-in. A rejected copy is settled, because the same bytes would be rejected
           // again.
           self->SaveAnswered(name, generation,
                              o == Outcome::Refused    ? SavedGameRequestStatus::AuthenticationError
                              : o == Outcome::Rejected ? SavedGameRequestStatus::BadInputError
                                                       : SavedGameRequestStatus::TimeoutError,
                              meta, o == Outcome::Transient || o == Outcome::Refused,
                              RetryAfter(r));
         });
  }

  // The answer to the upload of `generation`: `keep` leaves the copy waiting (sent again later),
  // else it is settled (taken, kept out by a longer-played version, or refused for good).
  void SaveAnswered(const std::string& name, uint64_t generation, SavedGameRequestStatus status,
                    const SavedGameMetadata& meta, bool keep, double asked) {
    SaveChannel& c = saves[name];
    c.inFlight = false;
    // A newer commit arrived while this one was under way. Its bytes are in `waiting` now, so they
    // must not be cleared by the answer to the older one.
    const bool newer = c.generation != generation;
    if (!keep) {
      if (!newer) c.waiting.reset();
      if (c.toldWaiting && status == SavedGameRequestStatus::Success)
        Log::Info("The waiting cloud copy reached the services server");
      c.toldWaiting = false;
      c.failures = 0;
    } else if (!c.toldWaiting) {
      c.toldWaiting = true;
      Log::Info(
          "The cloud copy waits for the services server; it is sent when the server "
          "answers");
    }
    // Saved before the callbacks run, so the state file reflects this answer whatever they do
    // next.
    SaveState();
    // The list is emptied first because a callback may commit again, which adds a new callback for
    // the next answer.
    auto callbacks = std::move(c.callbacks);
    c.callbacks.clear();
    for (auto& cb : callbacks) cb(status, meta);
    SaveChannel& again = saves[name];
    if (!again.waiting) return;
    // A newer commit goes out at once when the older one is settled: generation 3 answered while 4
    // waits sends 4. After a kept failure the timer is used, and it sends the newest copy too.
    // When signed out, SignInDone sends it.
    if (newer && !keep) {
      SendSave(name);
    } else if (keep && signedIn) {
      RetrySave(name, Backoff(again.failures++, asked));
    }
  }

  // Runs SendSave once after the delay. If a new commit was sent in the meantime, the late call
  // finds the channel busy or empty and does nothing.
  void RetrySave(const std::string& name, double delay) {
    SaveChannel& c = saves[name];
    if (c.retryDue) return;
    c.retryDue = true;
    auto weak = weak_from_this();
    After(delay, [weak, name] {
      if (auto self = weak.lock()) {
        self->saves[name].retryDue = false;
        self->SendSave(name);
      }
    });
  }

  // --- leaderboard screen ---

  static bool ParseRow(const Json& row, LeaderboardEntry& e) {
    if (!row.is_object() || !row.contains("rank") || !row["rank"].is_number_integer() ||
        !row.contains("score") || !row["score"].is_number_integer())
      return false;
    // Limited before the narrowing to int, so a huge rank cannot wrap round; zero and negative
    // ranks end as 0 and make the row invalid.
    e.rank = static_cast<int>(std::clamp<int64_t>(row["rank"].get<int64_t>(), 0, 1 << 30));
    e.score = row["score"].get<int64_t>();
    // The first ten characters of the date are the day, as in 2027-01-04.
    e.date = row.contains("date") && row["date"].is_string()
                 ? Printable(row["date"].get<std::string>().substr(0, 10))
                 : "";
    e.name = row.contains("name") && row["name"].is_string()
                 ? Printable(row["name"].get<std::string>().substr(0, 24))
                 : "";
    return e.rank > 0;
  }

  // The rows around the player come ascending by rank and only below the top rows (empty when
  // the top already reaches the player).
  static bool ParseBoard(const std::string& body, std::vector<LeaderboardEntry>& top,
                         LeaderboardEntry& own, std::vector<LeaderboardEntry>& around) {
    const Json j = Json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("top") || !j["top"].is_array()) return false;
    for (const Json& row : j["top"]) {
      LeaderboardEntry e;
      if (!ParseRow(row, e)) return false;
      if (top.size() < static_cast<size_t>(RemoteServer::BoardRows)) top.push_back(e);
    }
    // ParseRow may have filled some fields before failing, so the entry is reset as a whole.
    if (j.contains("me") && j["me"].is_object() && !ParseRow(j["me"], own)) own = {};
    const int lastTop = top.empty() ? 0 : top.back().rank;
    if (j.contains("around") && j["around"].is_array()) {
      for (const Json& row : j["around"]) {
        LeaderboardEntry e;
        // Drops rows the top already shows: with a top ending at rank 20, rows of rank 20 or
        // better are left out.
        if (ParseRow(row, e) && e.rank > lastTop &&
            around.size() < static_cast<size_t>(RemoteServer::BoardRows))
          around.push_back(e);
      }
      std::sort(
          around.begin(), around.end(),
          [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.rank < b.rank; });
    }
    return true;
  }

  static void Present(const std::string& board, const std::vector<LeaderboardEntry>& top,
                      const LeaderboardEntry& own, const std::vector<LeaderboardEntry>& around) {
    if (auto& present = LocalPresenters::Leaderboard())
      present(board, top, own, around);
    else
      Log::Info("No leaderboard screen to show the board on");
  }

  // --- files ---

  std::filesystem::path PathOf(const char* file) const {
    return std::filesystem::path(dataDir) / file;
  }
  Json ReadJson(const char* file) const { return ReadJsonIn(dataDir, file); }
  bool WriteJson(const char* file, const Json& j, unsigned mode) {
    return WriteJsonIn(dataDir, file, j, mode);
  }

  // Any thread.
  static Json ReadJsonIn(const std::string& dir, const char* file) {
    // Without a data folder nothing is kept: reads give an empty object, and writes count as done.
    if (dir.empty()) return Json::object();
    const std::filesystem::path path = std::filesystem::path(dir) / file;
    std::string text, error;
    switch (ReadFileWithLimit(path, ReadLimit::ServiceFile, text, error)) {
      case ReadOutcome::Missing:
        return Json::object();
      case ReadOutcome::Read:
        break;
      // Other outcomes are logged but still read as empty, so callers go on as if nothing were
      // stored.
      default:
        Log::Error(error);
        return Json::object();
    }
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
      Log::Error(path.string() + " is damaged; it is written afresh");
      return Json::object();
    }
    return j;
  }

  // Any thread.
  static bool WriteJsonIn(const std::string& dir, const char* file, const Json& j, unsigned mode) {
    if (dir.empty()) return true;
    std::error_code ec;
    // An error here is not looked at, because the write below then fails and reports the reason.
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (WriteFileAtomically(std::filesystem::path(dir) / file, Dump(j), error, mode)) return true;
    Log::Error(error);
    return false;
  }

  void LoadAccount() {
    if (dataDir.empty()) return;
    // Written 0600; one another tool widened is narrowed again before its token is read.
    std::error_code ec;
    const auto path = PathOf(RemoteServer::AccountFile);
    const auto perms = std::filesystem::status(path, ec).permissions();
    if (!ec && (perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all)) !=
                   std::filesystem::perms::none)
      std::filesystem::permissions(
          path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    const Json all = ReadJson(RemoteServer::AccountFile);
    // Accounts are filed by server address, so a device can hold one for each server it was set up
    // with.
    if (!all.contains(server) || !all[server].is_object()) return;
    const Json& a = all[server];
    if (!a.contains("playerId") || !a["playerId"].is_string() || !a.contains("token") ||
        !a["token"].is_string() || !IsHex(a["playerId"].get<std::string>(), 32) ||
        !IsHex(a["token"].get<std::string>(), 64)) {
      Log::Error(path.string() + " holds no readable account for " + server +
                 "; the next sign-in creates one");
      return;
    }
    account.playerId = a["playerId"].get<std::string>();
    account.token = a["token"].get<std::string>();
    if (a.contains("name") && a["name"].is_string()) account.name = a["name"].get<std::string>();
  }

  // The account replaced by a new one keeps its id beside it (not its refused token).
  void SaveAccount(const std::string& replaced) {
    // The file is read again and only this server's entry replaced, so accounts for other servers
    // remain.
    Json all = ReadJson(RemoteServer::AccountFile);
    Json entry = {{"playerId", account.playerId}, {"token", account.token}, {"name", account.name}};
    Json earlier = Json::array();
    if (all.contains(server) && all[server].is_object() && all[server].contains("replaced") &&
        all[server]["replaced"].is_array())
      earlier = all[server]["replaced"];
    // On the first account there is no earlier id, and the list is left out of the entry.
    if (!replaced.empty()) earlier.push_back(replaced);
    if (!earlier.empty()) entry["replaced"] = earlier;
    all[server] = entry;
    if (!WriteJson(RemoteServer::AccountFile, all, 0600))
      Log::Error("The new account is kept for this session only");
  }

  // Restores held revisions, waiting uploads and waiting scores for this server. Each entry is
  // checked by itself, so one malformed entry is skipped and the others still load.
  void LoadState() {
    const Json all = ReadJson(RemoteServer::StateFile);
    if (!all.contains(server) || !all[server].is_object()) return;
    const Json& s = all[server];
    if (s.contains("held") && s["held"].is_object())
      for (const auto& [name, rev] : s["held"].items())
        if (IsSafeSegment(name) && rev.is_number_unsigned()) held[name] = rev.get<uint64_t>();
    if (s.contains("saves") && s["saves"].is_object())
      for (const auto& [name, u] : s["saves"].items()) {
        Upload up;
        // The name is checked again because it becomes part of a request path.
        if (!IsSafeSegment(name) || !u.is_object() || !u.contains("data") ||
            !u["data"].is_string() || !FromBase64(u["data"].get<std::string>(), up.bytes) ||
            up.bytes.size() > MaxSaveBytes)
          continue;
        if (u.contains("description") && u["description"].is_string())
          up.description = u["description"].get<std::string>();
        if (u.contains("playedSeconds") && u["playedSeconds"].is_number())
          up.played = std::max(0.0, u["playedSeconds"].get<double>());
        if (u.contains("time") && u["time"].is_number_integer()) up.time = u["time"].get<int64_t>();
        // Only "recent" selects the other strategy; a missing or unknown value keeps the default,
        // longest playtime.
        if (u.contains("strategy") && u["strategy"] == "recent")
          up.strategy = ConflictResolutionStrategy::UseMostRecentlySaved;
        saves[name].waiting = std::move(up);
        // The copy already waited in an earlier session, so the wait is not logged again, but its
        // arrival at the server is.
        saves[name].toldWaiting = true;
      }
    if (s.contains("scores") && s["scores"].is_object())
      for (const auto& [board, best] : s["scores"].items())
        if (IsSafeSegment(board) && best.is_number_integer() && best.get<int64_t>() >= 0)
          scores[board].best = best.get<int64_t>();
  }

  // Takes a snapshot on the main thread and leaves the file to the worker. Callbacks are not part
  // of it: work resumed after a restart is sent without anyone to tell.
  void SaveState() {
    Json s = Json::object();
    Json h = Json::object();
    for (const auto& [name, rev] : held) h[name] = rev;
    s["held"] = h;
    Json w = Json::object();
    for (const auto& [name, c] : saves)
      if (c.waiting)
        w[name] = {
            {"data", ToBase64(c.waiting->bytes)},
            {"description", c.waiting->description},
            {"playedSeconds", c.waiting->played},
            {"time", c.waiting->time},
            {"strategy", c.waiting->strategy == ConflictResolutionStrategy::UseMostRecentlySaved
                             ? "recent"
                             : "longest"}};
    s["saves"] = w;
    Json b = Json::object();
    for (const auto& [board, c] : scores)
      if (c.best >= 0) b[board] = c.best;
    s["scores"] = b;
    // On the services' worker, in the order asked: a write (and its sync) never holds a frame.
    // FinishSavedGameRequests waits for what is still to be written.
    if (dataDir.empty()) return;
    ServiceReports::Shared().Run(
        Now(),
        [dir = dataDir, server = server, s = std::move(s)]() -> ServiceReports::Report {
          // Read again at the time of writing, so entries for other servers are carried over. The
          // work holds copies and not the service, which may be gone when it runs.
          Json all = ReadJsonIn(dir, RemoteServer::StateFile);
          all[server] = s;
          WriteJsonIn(dir, RemoteServer::StateFile, all, 0644);
          return nullptr;
        },
        this);
  }

  std::string server;
  std::string dataDir;
  // Only referenced, so the transport has to outlive the service.
  HttpTransport& transport;
  Account account;
  bool signedIn = false;
  bool signingIn = false;
  bool manualAsked = false;
  bool finishing = false;
  std::vector<std::function<void(SignInStatus)>> signInCallbacks;
  uint64_t nextCall = 0;
  // Requests not yet answered, by id. FinishSavedGameRequests waits until this is empty.
  std::map<uint64_t, Pending> calls;
  std::vector<std::function<void()>> later;
  std::map<std::string, uint64_t> held;   // revision this device last read or wrote
  std::map<std::string, Stored> fetched;  // what the last fetch of each saved game saw
  std::map<std::string, SaveChannel> saves;
  std::map<std::string, ScoreChannel> scores;
  // The last board each id showed: top rows, the player's own, the rows around it.
  struct ShownBoard {
    std::vector<LeaderboardEntry> top;
    LeaderboardEntry own;
    std::vector<LeaderboardEntry> around;
  };
  std::map<std::string, ShownBoard> boards;
};

}  // namespace

// Returns null when the configuration gives no usable server address, so the caller has to check
// the result before using it.
std::shared_ptr<GameServices> MakeRemoteGameServices(const ServicesConfig& config,
                                                     HttpTransport& transport) {
  std::string error;
  const std::string server = RemoteServer::Resolve(config, error);
  if (server.empty()) return nullptr;
  return std::make_shared<RemoteGameServices>(config, server, transport);
}

}  // namespace qf
