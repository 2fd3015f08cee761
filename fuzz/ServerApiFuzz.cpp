// libFuzzer target of the services server's request handlers, called in-process without
// sockets on a fresh in-memory database per input. An input is requests separated by a line
// "%%": the first line "METHOD TARGET", then header lines, a blank line and the body; "$TOKEN"
// anywhere stands for the token of a player made before the first request. Properties:
//   nothing crashes or throws; no input is a server fault (500);
//   every answer's status is one the contract names, every error body is {"error":"one line"},
//   every other body is JSON (or empty for 204), and 429 carries Retry-After;
//   a board read's ranks count up by one within `top` and within `around`.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "server/Api.h"

namespace {

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

qfs::Request ParseRequest(const std::string& text) {
  qfs::Request r;
  r.remoteAddress = "10.0.0.1";
  size_t at = text.find('\n');
  const std::string first = text.substr(0, at);
  const size_t space = first.find(' ');
  r.method = first.substr(0, space);
  std::string target = space == std::string::npos ? "" : first.substr(space + 1);
  const size_t q = target.find('?');
  r.path = target.substr(0, q);
  if (q != std::string::npos) {
    const std::string query = target.substr(q + 1);
    size_t from = 0;
    while (from <= query.size()) {
      size_t amp = query.find('&', from);
      if (amp == std::string::npos) amp = query.size();
      const std::string pair = query.substr(from, amp - from);
      const size_t eq = pair.find('=');
      r.query[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
      from = amp + 1;
    }
  }
  while (at != std::string::npos) {
    const size_t next = text.find('\n', at + 1);
    const std::string line =
        text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    at = next;
    if (line.empty()) break;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    r.headers[line.substr(0, colon)] = value;
  }
  if (at != std::string::npos) r.body = text.substr(at + 1);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "services server";
  static int run = 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  try {
    // Shared-cache memory: the writer and the readers of one input see one database.
    const auto db = qfs::OpenDatabase(
        "sqlite:file:qf-fuzz-" + std::to_string(run++) + "?mode=memory&cache=shared", 2);
    qfs::Store store(*db);
    const std::vector<qfs::BoardConfig> boards{{"quillfen_jumper_highscore", 1000000},
                                               {"quillfen_dropper_highscore", 1000}};
    store.Migrate(boards);
    qfs::ApiConfig config;
    config.boards = boards;
    config.corsOrigins = {"https://play.example"};
    config.limits = {0, 1, 0, 1};
    config.now = [] { return std::int64_t{1799064000}; };
    qfs::Api api(store, config);
    qfs::Request make;
    make.method = "POST";
    make.path = "/v1/players";
    const qfs::Response made = api.Handle(make);
    const std::string token = nlohmann::json::parse(made.body)["token"];

    static const std::set<int> statuses{200, 201, 204, 400, 401, 404, 405, 413, 429};
    size_t from = 0;
    for (int n = 0; from <= input.size() && n < 32; ++n) {
      size_t end = input.find("\n%%\n", from);
      if (end == std::string::npos) end = input.size();
      const qfs::Request request =
          ParseRequest(Replace(input.substr(from, end - from), "$TOKEN", token));
      from = end + 4;
      const qfs::Response r = api.Handle(request);
      if (!statuses.count(r.status))
        fuzzing::Broken(Reader, "a status outside the contract", input,
                        std::to_string(r.status) + " " + r.body);
      if (r.status == 204) {
        if (!r.body.empty()) fuzzing::Broken(Reader, "a 204 with a body", input, r.body);
        continue;
      }
      const nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
      if (body.is_discarded()) fuzzing::Broken(Reader, "an answer that is not JSON", input, r.body);
      if (r.status >= 400) {
        if (!body.is_object() || body.size() != 1 || !body.contains("error") ||
            !body["error"].is_string())
          fuzzing::Broken(Reader, "an error not in the contract's form", input, r.body);
        fuzzing::CheckAnswer(Reader, false, body["error"], input);
        if (r.status == 429 && r.Header("Retry-After").empty())
          fuzzing::Broken(Reader, "a 429 without Retry-After", input);
        continue;
      }
      if (body.contains("top") && body.contains("around")) {
        for (const char* list : {"top", "around"})
          for (size_t i = 1; i < body[list].size(); ++i)
            if (body[list][i]["rank"].get<std::int64_t>() !=
                body[list][i - 1]["rank"].get<std::int64_t>() + 1)
              fuzzing::Broken(Reader, "ranks that do not count up by one", input, r.body);
      }
    }
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped", input, e.what());
  }
  return 0;
}
