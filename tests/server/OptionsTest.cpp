// The server's command line and its HTTP front, on the real executable.
#include <gtest/gtest.h>

#include "ServerSupport.h"
#include "server/Options.h"

namespace {

using nlohmann::json;

TEST(ServerOptions, ABadOptionExitsWithOneLine) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"--listen nowhere", "--listen"},
      {"--listen 127.0.0.1:70000", "--listen"},
      {"--db mysql://x", "--db"},
      {"--threads 0", "--threads"},
      {"--token-rate fast", "--token-rate"},
      {"--tls-cert a.pem", "--tls-key"},
      {"--cors-origin", "needs a value"},
      {"--cors-origin play.example", "--cors-origin"},
      {"--boards /nonexistent/boards.conf", "cannot read the boards file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The usable --db comes first, so each case's own option is the one to be refused; the --db
    // case passes the option a second time. 2>&1 folds the error stream into the output that is
    // counted and searched below.
    const qftest::RunResult r = qftest::RunCommand(
        std::string(QF_SERVER_BINARY) + " --db sqlite:/nonexistent/x.db " + c.args + " 2>&1");
    EXPECT_EQ(r.exitCode, 1);
    // Exactly one newline: a usage text printed after the message, or a second message, would fail
    // here.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  const qftest::RunResult help = qftest::RunCommand(std::string(QF_SERVER_BINARY) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--cors-origin"), std::string::npos);
}

TEST(ServerOptions, BoardsFilesAreCheckedLineByLine) {
  std::string error;
  // Four lines give two boards: the comment and the blank line are skipped, the \r of a CRLF
  // ending is not taken as part of the number, and 0 is a valid highest score.
  const auto ok =
      qfs::ParseBoards("# comment\n\nquillfen_jumper_highscore 1000000\r\nb 0\n", error);
  ASSERT_TRUE(ok) << error;
  ASSERT_EQ(ok->size(), 2u);
  EXPECT_EQ((*ok)[0].id, "quillfen_jumper_highscore");
  EXPECT_EQ((*ok)[0].maxScore, 1000000);
  const struct {
    const char* text;
    const char* says;
  } bad[] = {
      {"a\n", "line 1"},
      {"a 1 2\n", "line 1"},
      {"a -1\n", "whole number"},
      {"a 2147483648\n", "whole number"},
      {"a 1\na 2\n", "line 2: the board a is listed twice"},
      {"a/b 1\n", "may hold only"},
      {"# nothing\n", "lists no board"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(qfs::ParseBoards(b.text, error)) << b.text;
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
  // The default file lists the game's two boards.
  const auto defaults = qfs::LoadBoards(qfs::DefaultBoardsFile(QF_SERVER_BINARY), error);
  ASSERT_TRUE(defaults) << error;
  std::vector<std::string> ids;
  for (const auto& b : *defaults) ids.push_back(b.id);
  // Compared as vectors, so the order in the file counts as well as the ids.
  EXPECT_EQ(ids,
            (std::vector<std::string>{"quillfen_jumper_highscore", "quillfen_dropper_highscore"}));
}

// Over HTTP: the Date of /v1/time, CORS for the configured origin only, the contract's form of
// what cpp-httplib refuses itself, and no token in the access log.
TEST(ServerOptions, TheHttpFrontKeepsTheContract) {
  qftest::TempDir dir;
  qftest::ServerProcess server;
  // No --boards is given, so the score sent further down needs quillfen_dropper_highscore among
  // the server's default boards.
  ASSERT_TRUE(server.Start(dir, {"--db", "sqlite:" + (dir / "s.db").string(), "--cors-origin",
                                 "https://play.example", "--access-log"}));
  httplib::Client c("127.0.0.1", server.port);
  auto r = c.Get("/v1/time", {{"Origin", "https://play.example"}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 204);
  EXPECT_TRUE(r->body.empty());
  // An HTTP date such as "Sun, 06 Nov 1994 08:49:37 GMT" has a fixed width of 29 characters.
  EXPECT_EQ(r->get_header_value("Date").size(), 29u) << r->get_header_value("Date");
  EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  r = c.Get("/v1/time", {{"Origin", "https://other.example"}});
  EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));

  r = c.Post("/v1/players", R"({"name":"Dog"})", "application/json");
  ASSERT_TRUE(r && r->status == 201);
  const std::string token = qftest::Json(r->body)["token"];
  // 200000 spaces are not a JSON document either, so the 413 shows that the size is judged before
  // the content.
  r = c.Put("/v1/saves/s", qftest::Bearer(token), std::string(200000, ' '), "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
  EXPECT_EQ(qftest::Json(r->body)["error"], "the body is too large");
  r = c.Post("/v1/boards/quillfen_dropper_highscore/scores", qftest::Bearer(token),
             R"({"score":12})", "application/json");
  ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
  // Kill also reaps the process, so the log can no longer grow while it is read. SIGKILL leaves no
  // time to flush, so the access line must already have reached the file.
  server.Kill();
  std::ifstream in(server.log);
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("POST /v1/boards/quillfen_dropper_highscore/scores 200"),
            std::string::npos)
      << log.str();
  EXPECT_EQ(log.str().find(token), std::string::npos);
}

}  // namespace
