// `quillfen time` run as a process against sites on loopback.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/LoopbackHttpServer.h"
#include "support/ScopedTimeZone.h"
#include "support/ServedDate.h"
#include "support/TempDir.h"

namespace {

// Runs the time command as a child process and checks its exit code, standard output and standard
// error separately. RunQuillfen collects all three, reading output through a pipe and errors
// through a temporary file. The fixture's loopback server offers a good date, a 404 and a route
// that hangs, while the bad-argument cases use no server.
struct ProcessResult {
  // Stays -1 if the pipe cannot be opened, and is -1 again if the child did not exit normally; a
  // real exit status is 0 to 255.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the executable with the given arguments (test-made, no quoting needed).
ProcessResult RunQuillfen(const std::string& args) {
  const qftest::TempDir dir;
  const std::string errFile = (dir / "err.txt").string();
  const std::string command =
      std::string(QF_BINARY_DIR) + "/quillfen time " + args + " 2>" + errFile;
  ProcessResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // pclose waits for the child to end, so the error file is complete when it is read below.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  std::stringstream ss;
  ss << err.rdbuf();
  run.err = ss.str();
  return run;
}

class CmdTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qftest::RouteDate(server.Server(), "/good", "Sun, 06 Nov 1994 08:49:37 GMT");
    server.Server().Get("/missing",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Server().Get("/hang",
                        [this](const httplib::Request&, httplib::Response&) { server.Hang(); });
    server.Start();
  }
  qftest::ScopedTimeZone zone{"UTC"};  // inherited by the child process
  qftest::LoopbackHttpServer server;
};

// The 404 comes first, so the date has to come from the second address. From 08:49:37 to midnight
// is 15h 10m 23s, which the short form rounds up to 16h. Day 310 is the 304 days through October
// plus 6, and weekday 0 is Sunday.
TEST_F(CmdTimeTest, KnownDatePrintsEveryField) {
  ProcessResult run =
      RunQuillfen("--url " + server.Url("/missing") + " --url " + server.Url("/good"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The parsed object sorts its keys, so the check on field order uses the raw text.
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["known"], true);
  EXPECT_EQ(json["dateTime"], "1994-11-06T08:49:37");
  EXPECT_EQ(json["yearDay"], 310);
  EXPECT_EQ(json["weekDay"], 0);
  EXPECT_EQ(json["year"], 1994);
  EXPECT_EQ(json["month"], 11);
  EXPECT_EQ(json["day"], 6);
  EXPECT_EQ(json["timeLeftShort"], "16h");
  EXPECT_EQ(json["timeLeftLong"], "15h 10m 23s");
  // The fields come in the documented order.
  EXPECT_EQ(run.out.rfind("{\"known\":", 0), 0u) << run.out;
}

// Covers three ways to fail: a hang cut off by the timeout, a 404 and a refused connection.
TEST_F(CmdTimeTest, UnknownDateStillExitsZero) {
  ProcessResult run = RunQuillfen("--timeout-ms 300 --url " + server.Url("/hang") + " --url " +
                                  server.Url("/missing") + " --url=" + qftest::RefusedUrl("/good"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["known"], false);
  EXPECT_TRUE(json["dateTime"].is_null());
  for (const char* key : {"yearDay", "weekDay", "year", "month", "day"})
    EXPECT_EQ(json[key], -1) << key;
  // Counted from the device clock.
  EXPECT_FALSE(json["timeLeftShort"].get<std::string>().empty());
  EXPECT_FALSE(json["timeLeftLong"].get<std::string>().empty());
}

class CmdTimeBadArgs : public ::testing::TestWithParam<const char*> {};

TEST_P(CmdTimeBadArgs, ExitOneWithOneErrorLine) {
  ProcessResult run = RunQuillfen(GetParam());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.empty()) << run.out;
  ASSERT_FALSE(run.err.empty());
  // The first newline must be the last character, so there is exactly one line. The emptiness
  // check above matters: for an empty string both sides would equal npos and this would pass.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Args, CmdTimeBadArgs,
                         ::testing::Values("--bogus", "--url", "--url ftp://127.0.0.1/",
                                           "--url 127.0.0.1", "--timeout-ms", "--timeout-ms 0",
                                           "--timeout-ms -5", "--timeout-ms abc",
                                           "--timeout-ms 10x", "--timeout-ms=", "extra"));

}  // namespace
