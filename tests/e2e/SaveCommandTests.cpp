// `quillfen save` run as a real process: output only on success, one line on stderr and exit 1
// on bad input.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 unless the command is known to have exited normally.
struct Result {
  int exitCode = -1;
  std::string out, err;
};

class SaveCommand : public testing::Test {
 protected:
  qftest::TempDir dir;

  // Returns the path for use in a command line. Binary mode keeps the bytes exactly as given,
  // which the cloud test relies on.
  std::string Write(const std::string& name, const std::string& content) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Arguments are quoted for the shell; the tests pass only their own paths and words.
  Result Run(const std::string& args) {
    // The two streams go to separate files so that tests can check them independently. Each call
    // overwrites both files, so the texts are copied into the Result before returning.
    std::string cmd = std::string("'") + QF_BINARY_DIR + "/quillfen' save " + args + " >'" +
                      (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    int status = std::system(cmd.c_str());
    Result r;
    // std::system returns a wait status, not the exit code, and WEXITSTATUS is meaningful only
    // after a normal exit.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(dir / "out");
    r.err = Read(dir / "err");
    return r;
  }
  static void ExpectCleanFailure(const Result& r) {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    // This has to be an ASSERT: for empty text, find gives npos and size() - 1 wraps to the same
    // value, so the next check would pass.
    ASSERT_FALSE(r.err.empty());
    // The first newline must also be the last character: "bad\n" has size 4 and its newline at 3.
    // Text without a newline, or with a second line, fails.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
  }
};

TEST_F(SaveCommand, NewFollowsTheSystemLanguage) {
  Result polish = Run("new --system-language Polish");
  ASSERT_EQ(polish.exitCode, 0) << polish.err;
  EXPECT_TRUE(polish.err.empty());
  // The language is stored as a flag: Polish gives false, while French here and English in the
  // decode test give true.
  EXPECT_NE(polish.out.find("  <language>false</language>\n"), std::string::npos);
  EXPECT_TRUE(polish.out.starts_with("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SaveState "));
  Result other = Run("new --system-language French");
  EXPECT_NE(other.out.find("  <language>true</language>\n"), std::string::npos);
}

TEST_F(SaveCommand, DecodeGivesEveryFieldAsJson) {
  Result created = Run("new --system-language English");
  std::string save = Write("new.xml", created.out);
  Result r = Run("decode '" + save + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  // Counts the keys of the decoded save, so adding or removing a field means changing this number.
  EXPECT_EQ(j.size(), 51u);
  EXPECT_EQ(j["playedSeconds"], 0);
  EXPECT_EQ(j["activeQuestIdsJumper"], nlohmann::json({0, 1, 2}));
  EXPECT_EQ(j["lastKeysChestOpenDay"], -1);
  EXPECT_EQ(j["language"], true);
  EXPECT_EQ(j["currentSeasonalEventId"], "");
  EXPECT_EQ(j["endedSeasonalEvents"], nlohmann::json::array());
}

TEST_F(SaveCommand, MigrateRepairsAnOldRecord) {
  std::string save =
      Write("old.xml",
            "<SaveState><highscore>10</highscore><activeQuestId0>4</activeQuestId0>"
            "<activeQuestId1>5</activeQuestId1><activeQuestId2>6</activeQuestId2></SaveState>");
  // Decoding reports the old record as it stands, with the jumper list null and tutorialDone
  // false. The migrate run below reads the same file and fills these in.
  auto decoded = nlohmann::json::parse(Run("decode '" + save + "'").out);
  EXPECT_TRUE(decoded["activeQuestIdsJumper"].is_null());
  EXPECT_EQ(decoded["tutorialDone"], false);
  Result r = Run("migrate '" + save + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["tutorialDone"], true);
  // The three separate activeQuestId0 to activeQuestId2 elements, 4, 5 and 6, are gathered into
  // one list in index order. The dropper list has no old counterpart and gets 0, 1, 2.
  EXPECT_EQ(j["activeQuestIdsJumper"], nlohmann::json({4, 5, 6}));
  EXPECT_EQ(j["gamesInRowDoneJumper"], nlohmann::json({0, 0, 0}));
  EXPECT_EQ(j["activeQuestIdsDropper"], nlohmann::json({0, 1, 2}));
  EXPECT_EQ(j["levelDropper"], 1);
}

TEST_F(SaveCommand, EncodeAndDecodeRoundTrip) {
  std::string json =
      Write("in.json",
            R"({"coins": 250, "endedSeasonalEvents": ["b", "a"], "activeQuestIdsDropper": []})");
  Result encoded = Run("encode '" + json + "'");
  ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
  EXPECT_NE(encoded.out.find("  <coins>250</coins>\n"), std::string::npos);
  // An empty list and an absent one stay distinct: the empty dropper list is written as a
  // self-closing element, while the jumper list, not in the input, gets no element.
  EXPECT_NE(encoded.out.find("  <activeQuestIdsDropper />\n"), std::string::npos);
  EXPECT_EQ(encoded.out.find("activeQuestIdsJumper"), std::string::npos);
  auto j = nlohmann::json::parse(Run("decode '" + Write("enc.xml", encoded.out) + "'").out);
  EXPECT_EQ(j["coins"], 250);
  // The ids went in as b, a and come back sorted, so input order is not kept.
  EXPECT_EQ(j["endedSeasonalEvents"], nlohmann::json({"a", "b"}));
  EXPECT_EQ(j["level"], 0);  // missing keys keep their blank values
}

TEST_F(SaveCommand, CloudBytesAreAsciiAndReadBack) {
  // The two escaped bytes are one letter in UTF-8, so to-cloud turns them into a single question
  // mark.
  std::string json = Write("in.json", "{\"currentSeasonalEventId\": \"\xC5\xBCniwa\"}");
  std::string save = Write("s.xml", Run("encode '" + json + "'").out);
  Result cloud = Run("to-cloud '" + save + "'");
  ASSERT_EQ(cloud.exitCode, 0) << cloud.err;
  EXPECT_NE(cloud.out.find("<currentSeasonalEventId>?niwa</currentSeasonalEventId>"),
            std::string::npos);
  // The loop variable is unsigned because a plain char may be signed, and a high byte would then
  // be negative and slip under 0x80.
  for (unsigned char c : cloud.out) ASSERT_LT(c, 0x80);
  std::string bytes = Write("cloud.bin", cloud.out + "");
  Result back = Run("from-cloud '" + bytes + "'");
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(back.out, cloud.out);
  std::string high = cloud.out;
  // Puts the two raw bytes in place of the one question mark. Reading back replaces byte by byte,
  // not letter by letter, hence the two question marks expected below.
  high.replace(high.find("?niwa"), 1, "\xC5\xBC");
  Result fromHigh = Run("from-cloud '" + Write("high.bin", high) + "'");
  EXPECT_NE(fromHigh.out.find("<currentSeasonalEventId>??niwa</currentSeasonalEventId>"),
            std::string::npos);
}

TEST_F(SaveCommand, BadInputFailsWithOneLineAndNoOutput) {
  std::string bad = Write("bad.xml", "<SaveState><coins>12a</coins></SaveState>");
  std::string notXml = Write("junk.xml", "not xml at all");
  std::string badJson = Write("bad.json", R"({"coins": "lots"})");
  std::string brokenJson = Write("broken.json", "{\"coins\": ");
  std::string wrongShape = Write("shape.json", "[1, 2, 3]");
  // This file is deliberately never written, so its path stands for an input that does not exist.
  std::string missing = (dir / "missing.xml").string();
  // Covers bad content, unreadable paths and wrong usage. The bare words are wrapped in
  // std::string because a braced list in a range-for needs elements of one type.
  for (const std::string& args :
       {"decode '" + bad + "'", "decode '" + notXml + "'", "migrate '" + bad + "'",
        "decode '" + missing + "'", "decode '" + dir.string() + "'", "encode '" + badJson + "'",
        "encode '" + brokenJson + "'", "encode '" + wrongShape + "'", "encode '" + missing + "'",
        "to-cloud '" + bad + "'", "from-cloud '" + notXml + "'", std::string("frobnicate"),
        std::string(""), std::string("decode"), "decode '" + bad + "' extra",
        std::string("new --system-language"), std::string("new --colour red")}) {
    // Adds the arguments to any failure message, since the checks sit in a shared helper whose
    // lines do not tell the cases apart.
    SCOPED_TRACE(args);
    ExpectCleanFailure(Run(args));
  }
}

TEST_F(SaveCommand, ErrorNamesTheFileAndTheFault) {
  std::string bad = Write("bad.xml", "<SaveState><coins>12a</coins></SaveState>");
  // The one-line error must carry both the file name and the element holding the bad number, here
  // 12a in coins.
  Result r = Run("decode '" + bad + "'");
  EXPECT_NE(r.err.find("bad.xml"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("<coins>"), std::string::npos) << r.err;
}

}  // namespace
