/*
 * Turns an HTTP request into a status, headers and usually a JSON body, leaving persistence to the
 * Store. Api::Handle wraps Route, which matches the path, checks the method, the address's rate,
 * the body size and the token in that order, and then runs the case for the matched target. A
 * check that fails inside a helper throws an ApiError, which Handle turns into an error answer, so
 * the helpers return plain values. Handle adds the caching and cross-origin headers last, to
 * refusals as well. The Api object holds the state shared between requests: two rate limiters and
 * the table of known boards.
 */
#include "server/Api.h"

#include <strings.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

#include "server/Crypto.h"

namespace qfs {
namespace {

using nlohmann::json;

// Not derived from std::exception, so Handle needs a separate catch for it. A retryAfter of 0
// means that no Retry-After header is sent.
struct ApiError {
  int status;
  std::string message;
  int retryAfter = 0;
};

Response Answer(int status, const json& body) {
  Response r;
  r.status = status;
  // A stored text is valid UTF-8 (the parser let nothing else in); replacing is only a net.
  r.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  r.headers.emplace_back("Content-Type", "application/json");
  return r;
}

// Empty segments are kept: "/v1/saves/" gives "v1", "saves" and "", and Match refuses the empty
// last one. A path without a leading slash gives an empty list, which matches nothing.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> out;
  if (path.empty() || path[0] != '/') return out;
  size_t at = 1;
  for (;;) {
    const size_t slash = path.find('/', at);
    out.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return out;
}

// The number of characters (code points) of valid UTF-8, and whether all are printable (no
// C0 or C1 control character, no DEL).
size_t CodePoints(const std::string& s, bool* printable = nullptr) {
  size_t n = 0;
  bool ok = true;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters: C5
    // BB is two bytes but one character.
    if ((c & 0xC0) != 0x80) ++n;
    if (c < 0x20 || c == 0x7F) ok = false;
    // U+0080 to U+009F are encoded as C2 80 to C2 9F, so a C2 needs a look at the byte after it.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) ok = false;
  }
  if (printable) *printable = ok;
  return n;
}

std::string CheckedName(const json& body) {
  const auto it = body.find("name");
  if (it == body.end()) throw ApiError{400, "name is missing"};
  if (!it->is_string()) throw ApiError{400, "name must be a string"};
  const std::string name = it->get<std::string>();
  bool printable = true;
  const size_t n = CodePoints(name, &printable);
  // The limit counts characters, not bytes: 24 two-byte letters make 48 bytes and pass.
  if (n < 1 || n > 24) throw ApiError{400, "name must be 1 to 24 characters"};
  if (!printable) throw ApiError{400, "name must hold printable characters only"};
  return name;
}

// With emptyIsObject a request without a body counts as {}; otherwise an empty body is malformed
// JSON. Callers can look up keys at once, because anything but an object is refused here.
json ParseObject(const std::string& body, bool emptyIsObject = false) {
  if (emptyIsObject && body.empty()) return json::object();
  json parsed;
  try {
    parsed = json::parse(body);
  } catch (const json::parse_error& e) {
    throw ApiError{400, "malformed JSON at byte " + std::to_string(e.byte)};
  } catch (const json::exception&) {
    // A number beyond a double's range (1e400) is refused by the parser, not as a syntax error.
    throw ApiError{400, "malformed JSON: a number is out of range"};
  }
  if (!parsed.is_object()) throw ApiError{400, "the body must be a JSON object"};
  return parsed;
}

bool IsSlot(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_' || c == '-'))
      return false;
  return true;
}

// Checks the fixed 19-character part against a shape, then the fraction, then the ranges. A length
// of 20 means no fraction, and the maximum of 30 leaves room for nine fraction digits between the
// dot and the Z. A dot without digits makes 21 characters and is refused.
bool IsIsoTime(const std::string& s) {
  // YYYY-MM-DDTHH:MM:SS, optional fraction, Z
  if (s.size() < 20 || s.size() > 30 || s.back() != 'Z') return false;
  const char* shape = "dddd-dd-ddTdd:dd:dd";
  for (size_t i = 0; i < 19; ++i) {
    if (shape[i] == 'd' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != shape[i]) return false;
  }
  if (s.size() > 20) {
    if (s[19] != '.' || s.size() == 21) return false;
    for (size_t i = 20; i + 1 < s.size(); ++i)
      if (!(s[i] >= '0' && s[i] <= '9')) return false;
  }
  // The shape check has already proved these positions to be digits, so stoi cannot throw.
  const int month = std::stoi(s.substr(5, 2)), day = std::stoi(s.substr(8, 2));
  const int hour = std::stoi(s.substr(11, 2)), minute = std::stoi(s.substr(14, 2)),
            second = std::stoi(s.substr(17, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
         second <= 60;
}

json RowJson(const BoardRow& r) {
  return json{{"rank", r.rank},
              {"playerId", r.playerId},
              {"name", r.name},
              {"score", r.score},
              {"date", r.date}};
}

// A request's method as it may go into a line: an HTTP token of letters, else "a method".
std::string Printable(const std::string& method) {
  if (method.empty() || method.size() > 16) return "a method";
  for (char c : method)
    if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) return "a method";
  return method;
}

// arg holds the slot or board id and stays empty for the other kinds. allow serves twice: Allows
// tests the method against it, and Route sends it as the Allow header.
struct Target {
  enum Kind { None, Players, Me, Time, Save, Board, Scores } kind = None;
  std::string arg;
  const char* allow = "";
};

// The conditions exclude one another by segment count and second word, so their order does not
// matter. A path that fits none keeps kind None, which Route answers with 404.
Target Match(const std::string& path) {
  const std::vector<std::string> s = Segments(path);
  Target r;
  if (s.size() < 2 || s[0] != "v1") return r;
  if (s.size() == 2 && s[1] == "players") r = {Target::Players, "", "POST"};
  if (s.size() == 3 && s[1] == "players" && s[2] == "me") r = {Target::Me, "", "PUT"};
  if (s.size() == 2 && s[1] == "time") r = {Target::Time, "", "GET, HEAD"};
  if (s.size() == 3 && s[1] == "saves" && !s[2].empty()) r = {Target::Save, s[2], "GET, HEAD, PUT"};
  if (s.size() == 3 && s[1] == "boards" && !s[2].empty()) r = {Target::Board, s[2], "GET, HEAD"};
  if (s.size() == 4 && s[1] == "boards" && !s[2].empty() && s[3] == "scores")
    r = {Target::Scores, s[2], "POST"};
  return r;
}

// The separators on both sides make the search match whole entries: "GET, HEAD" becomes ", GET,
// HEAD,", where ", HEAD," is found but ", HEA," is not.
bool Allows(const Target& r, const std::string& method) {
  const std::string allow = std::string(", ") + r.allow + ",";
  return allow.find(", " + method + ",") != std::string::npos;
}

}  // namespace

// As the ordering of the header map, this makes "authorization" and "Authorization" the same key.
bool NoCase::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// Returns the first match. An absent header and an empty one both give "".
std::string Response::Header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
  return "";
}

std::string IsoDate(std::int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The day and month names come from tables because strftime would take them from the C locale,
// while HTTP dates are in English.
std::string HttpDate(std::int64_t t) {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday],
                tm.tm_mday, months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

void LogLine(const std::string& line) {
  const std::string stamp = IsoDate(static_cast<std::int64_t>(std::time(nullptr)));
  std::fprintf(stderr, "%s quillfen-server: %s\n", stamp.c_str(), line.c_str());
}

// cfg is moved into config, so the limiters must read their numbers from config. That relies on
// config being declared before them in the class, since members are initialised in declaration
// order.
Api::Api(Store& store, ApiConfig cfg)
    : store(store),
      config(std::move(cfg)),
      byAddress(config.limits.addressPerSecond, config.limits.addressBurst),
      byToken(config.limits.tokenPerSecond, config.limits.tokenBurst) {
  for (const BoardConfig& b : config.boards) boardMax[b.id] = b.maxScore;
  if (!config.now) config.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

// Every outcome of Route ends up in r, so the headers added after the catches reach successes,
// refusals and faults alike.
Response Api::Handle(const Request& request) {
  Response r;
  try {
    r = Route(request);
  } catch (const ApiError& e) {
    r = Answer(e.status, json{{"error", e.message}});
    if (e.retryAfter) r.headers.emplace_back("Retry-After", std::to_string(e.retryAfter));
    if (e.status == 401) r.headers.emplace_back("WWW-Authenticate", "Bearer");
  } catch (const std::exception& e) {
    // The exception's text goes to the log only; the client gets a fixed message.
    LogLine(Printable(request.method) + " request failed: " + e.what());
    r = Answer(500, json{{"error", "server fault"}});
  } catch (...) {
    LogLine(Printable(request.method) + " request failed with an unknown fault");
    r = Answer(500, json{{"error", "server fault"}});
  }
  r.headers.emplace_back("Cache-Control", "no-store");
  if (const auto o = request.headers.find("Origin");
      o != request.headers.end() && config.corsOrigins.count(o->second)) {
    r.headers.emplace_back("Access-Control-Allow-Origin", o->second);
    r.headers.emplace_back("Access-Control-Expose-Headers", "Date, Retry-After");
    // Both tests are needed: a time request also answers 204, and an OPTIONS request for an
    // unknown path is a 404. The Allow header read below was set by Route.
    if (request.method == "OPTIONS" && r.status == 204) {
      r.headers.emplace_back("Access-Control-Allow-Methods", r.Header("Allow"));
      r.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
      r.headers.emplace_back("Access-Control-Max-Age", "600");
    }
  }
  // Once any origin is configured, answers differ by Origin, so this is sent even when the request
  // had none or an unlisted one.
  if (!config.corsOrigins.empty()) r.headers.emplace_back("Vary", "Origin");
  return r;
}

Response Api::Route(const Request& request) {
  const Target route = Match(request.path);
  if (route.kind == Target::None) throw ApiError{404, "no such path"};
  // Unknown boards stop here, which is why the Scores case can call boardMax.at without a check.
  if ((route.kind == Target::Board || route.kind == Target::Scores) && !boardMax.count(route.arg))
    throw ApiError{404, "no such board"};
  // Answered before the rate limit and the token check, because a browser's preflight carries no
  // Authorization header.
  if (request.method == "OPTIONS") {
    Response r;
    r.status = 204;
    r.headers.emplace_back("Allow", std::string(route.allow) + ", OPTIONS");
    return r;
  }
  if (!Allows(route, request.method)) {
    // Returned rather than thrown, since an ApiError cannot carry the Allow header.
    Response r = Answer(405, json{{"error", Printable(request.method) + " is not allowed here"}});
    r.headers.emplace_back("Allow", route.allow);
    return r;
  }
  // One steady reading serves both limiters, so changes to the wall clock do not disturb them.
  const auto clock = std::chrono::steady_clock::now();
  // Take gives 0 when the request may pass; any other value becomes the Retry-After header.
  if (const int wait = byAddress.Take("a " + request.remoteAddress, clock))
    throw ApiError{429, "too many requests from this address", wait};

  // 65536 bytes of save data take 87384 base64 characters, which leaves 10920 of the 98304 bytes
  // for the rest of the JSON.
  const size_t bodyLimit = route.kind == Target::Save ? kMaxSaveBody : kMaxSmallBody;
  if (request.body.size() > bodyLimit) throw ApiError{413, "the body is too large"};

  // Bearer token: required for all but players, time and a board read without around=me.
  const auto aroundIt = request.query.find("around");
  // The cases for Me, Save and Scores dereference player without a test, so they must stay in this
  // condition.
  const bool needsAuth = route.kind == Target::Me || route.kind == Target::Save ||
                         route.kind == Target::Scores ||
                         (route.kind == Target::Board && aroundIt != request.query.end());
  std::optional<PlayerRecord> player;
  if (needsAuth) {
    const auto h = request.headers.find("Authorization");
    if (h == request.headers.end()) throw ApiError{401, "the Authorization header is missing"};
    const std::string& v = h->second;
    // "Bearer " is 7 characters, in any letter case, and the token is 64 hex digits.
    if (v.size() != 7 + 64 || strncasecmp(v.c_str(), "Bearer ", 7) != 0 ||
        !IsHex(std::string_view(v).substr(7), 64))
      throw ApiError{401, "the token is malformed"};
    std::string token = v.substr(7);
    // The digest depends on the exact characters, so a token sent in upper case must be lowered to
    // find the same player.
    for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string digest = Sha256Hex(token);
    player = store.FindPlayer(digest);
    if (!player) throw ApiError{401, "the token is unknown"};
    // Taken only after the lookup, so unknown tokens are counted by address alone and get no entry
    // of their own here.
    if (const int wait = byToken.Take("t " + digest, clock))
      throw ApiError{429, "too many requests for this player", wait};
  }

  const std::string now = IsoDate(config.now());
  switch (route.kind) {
    case Target::Players: {
      const json body = ParseObject(request.body, true);
      // Only an absent name falls back to "Player"; a name of the wrong type or length is still a
      // 400.
      const std::string name = body.contains("name") ? CheckedName(body) : "Player";
      const std::string token = RandomHex(32);
      // The store is given the token's digest, and the token itself appears only in the answer
      // below, so the client has to keep it.
      PlayerRecord p{RandomHex(16), name, Sha256Hex(token)};
      store.CreatePlayer(p, now);
      return Answer(201, json{{"playerId", p.id}, {"token", token}});
    }
    case Target::Me: {
      const std::string name = CheckedName(ParseObject(request.body));
      store.RenamePlayer(player->id, name);
      return Answer(200, json{{"playerId", player->id}, {"name", name}});
    }
    case Target::Time: {
      Response r;
      r.status = 204;
      return r;
    }
    case Target::Save: {
      if (!IsSlot(route.arg)) throw ApiError{400, "slot must be 1 to 64 of A-Z a-z 0-9 . _ -"};
      // Allows has let only GET, HEAD and PUT through for a save, so anything but PUT is a read.
      if (request.method != "PUT") {
        const std::optional<SaveRecord> s = store.GetSave(player->id, route.arg);
        if (!s) throw ApiError{404, "no saved game"};
        return Answer(200, json{{"data", s->data},
                                {"description", s->description},
                                {"time", s->time},
                                {"playedSeconds", s->playedSeconds},
                                {"revision", s->revision}});
      }
      const json body = ParseObject(request.body);
      SaveRecord save;
      const auto data = body.find("data");
      if (data == body.end() || !data->is_string())
        throw ApiError{400, "data must be a base64 string"};
      save.data = data->get<std::string>();
      // Only the decoded size is worked out here; the data is stored as the base64 text that
      // arrived.
      const std::optional<size_t> bytes = Base64DecodedSize(save.data);
      if (!bytes) throw ApiError{400, "data must be a base64 string"};
      if (*bytes > kMaxSaveBytes) throw ApiError{413, "data is over 65536 bytes"};
      const auto desc = body.find("description");
      if (desc != body.end()) {
        if (!desc->is_string()) throw ApiError{400, "description must be a string"};
        save.description = desc->get<std::string>();
        // Only the length is checked, so unlike a name a description may hold line breaks.
        if (CodePoints(save.description) > 256)
          throw ApiError{400, "description must be at most 256 characters"};
      }
      const auto time = body.find("time");
      if (time == body.end() || !time->is_string() || !IsIsoTime(time->get<std::string>()))
        throw ApiError{400, "time must be a UTC time like 2027-01-04T12:00:00Z"};
      save.time = time->get<std::string>();
      const auto played = body.find("playedSeconds");
      if (played != body.end()) {
        // The type test comes first because get<double>() throws on a value that is not a number.
        if (!played->is_number() || !std::isfinite(played->get<double>()) ||
            played->get<double>() < 0)
          throw ApiError{400, "playedSeconds must be a number of at least 0"};
        save.playedSeconds = played->get<double>();
      }
      return Answer(200, json{{"revision", store.PutSave(player->id, route.arg, save, now)}});
    }
    case Target::Scores: {
      const json body = ParseObject(request.body);
      const auto score = body.find("score");
      if (score == body.end()) throw ApiError{400, "score is missing"};
      // The test goes by how the number is written: 5 passes, while 5.0 is parsed as a
      // floating-point number and refused.
      if (!score->is_number_integer()) throw ApiError{400, "score must be an integer"};
      // Must come before the conversion to a signed value: 9223372036854775808 would turn negative
      // there and get the wrong message.
      if (score->is_number_unsigned() && score->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        throw ApiError{400, "score is above the board's plausible maximum"};
      const std::int64_t value = score->get<std::int64_t>();
      if (value < 0) throw ApiError{400, "score must not be negative"};
      // A score equal to the maximum is accepted.
      if (value > boardMax.at(route.arg))
        throw ApiError{400, "score is above the board's plausible maximum"};
      const SubmitResult s = store.Submit(route.arg, player->id, value, now);
      return Answer(200, json{{"best", s.best}, {"rank", s.rank}, {"improved", s.improved}});
    }
    case Target::Board: {
      int limit = 10;
      if (const auto l = request.query.find("limit"); l != request.query.end()) {
        const std::string& v = l->second;
        // At most three digits reach stoi, so it cannot overflow. An empty text, "+5" or "1000"
        // becomes 0 and fails the range test below.
        bool digits = !v.empty() && v.size() <= 3;
        for (char c : v) digits = digits && c >= '0' && c <= '9';
        limit = digits ? std::stoi(v) : 0;
        if (limit < 1 || limit > 100) throw ApiError{400, "limit must be an integer from 1 to 100"};
      }
      if (aroundIt != request.query.end() && aroundIt->second != "me")
        throw ApiError{400, "around must be me"};
      // player is set here only when around was given, since that is what made the token
      // necessary; a plain board read passes no id.
      const BoardView v = store.View(
          route.arg, limit, player ? std::optional<std::string>(player->id) : std::nullopt);
      json top = json::array(), around = json::array();
      for (const BoardRow& r : v.top) top.push_back(RowJson(r));
      for (const BoardRow& r : v.around) around.push_back(RowJson(r));
      return Answer(200, json{{"board", route.arg},
                              {"total", v.total},
                              {"top", top},
                              {"around", around},
                              {"me", v.me ? RowJson(*v.me) : json(nullptr)}});
    }
    // None was refused at the top, so this case only completes the switch.
    case Target::None:
      break;
  }
  throw ApiError{404, "no such path"};
}

}  // namespace qfs
