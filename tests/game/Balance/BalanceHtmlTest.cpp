// The balance report's page drawn from a small made-up summary.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "Balance/BalanceHtml.h"
#include "Balance/ReportText.h"
#include "support/BalanceSummaryFixture.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

using nlohmann::json;
using qftest::BalanceSummaryFixture;
using qftest::Occurrences;

// The second half of each plot's id; the tests join it to a mode, as in "jumper-scores".
const char* const kPlots[] = {"scores",    "survival", "sectors", "deaths",
                              "perminute", "pickups",  "quests",  "race"};
// Expected texts are compared byte for byte, so the separators are spelled out in UTF-8: a narrow
// no-break space (U+202F) between groups of thousands, and a no-break space (U+00A0) before the
// percent sign. An ordinary space in an expected string would not match.
const std::string kNnbsp = "\xE2\x80\xAF";
const std::string kPct = "\xC2\xA0%";

// The <svg> of one plot, or "" when the page lacks it.
std::string PlotSvg(const std::string& html, const std::string& id) {
  // The closing quote after "-svg" makes the id match to its end. The result stops just before the
  // first closing tag, so an svg nested inside a plot would cut it short.
  const auto at = html.find("<svg id=\"" + id + "-svg\"");
  if (at == std::string::npos) return "";
  return html.substr(at, html.find("</svg>", at) - at);
}

// The reading under one plot.
std::string Reading(const std::string& html, const std::string& id) {
  // The caption is looked for from the figure's opening tag onwards, so each figure needs its own.
  // The returned text starts with the caption's opening tag, which counts towards its length.
  const auto fig = html.find("<figure id=\"" + id + "\"");
  if (fig == std::string::npos) return "";
  const auto at = html.find("<figcaption class=\"reading\">", fig);
  const auto end = html.find("</figcaption>", at);
  return html.substr(at, end - at);
}

// Only runtime_error is turned into text. The JSON library's own exceptions derive from
// std::exception directly, so one that leaks out of the page code fails the test rather than
// passing as a proper refusal. The fixed text returned when nothing is thrown matches none of the
// expected messages.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(BalanceHtmlTest, EveryPlotOfBothModesHasAxesTitleAndReading) {
  json summary = BalanceSummaryFixture();
  summary["options"]["runs"] = 12000;
  // The largest 64-bit unsigned value. A seed passed through a double would lose its last digits,
  // and one formatted like a count would gain separators; the header check below catches both.
  summary["options"]["seed"] = 18446744073709551615ull;
  const std::string html = BalanceHtml(summary, nullptr, "");
  for (const std::string mode : {"jumper", "dropper"}) {
    for (const std::string plot : kPlots) {
      const std::string id = mode + "-" + plot;
      SCOPED_TRACE(id);
      const std::string svg = PlotSvg(html, id);
      ASSERT_FALSE(svg.empty());
      EXPECT_NE(svg.find("<title>"), std::string::npos);
      EXPECT_NE(svg.find("class=\"axis x\""), std::string::npos);
      EXPECT_NE(svg.find("class=\"axis y\""), std::string::npos);
      EXPECT_NE(svg.find("class=\"axis-title\""), std::string::npos);
      EXPECT_EQ(svg.find("class=\"empty\""), std::string::npos)
          << "the fixture has data for every plot";
      // The caption's opening tag takes 28 of these characters, so a reading needs at least 13 of
      // its own to pass.
      EXPECT_GT(Reading(html, id).size(), 40u);
    }
  }
  // The readings are computed from the numbers.
  const json fixture = BalanceSummaryFixture();
  // The median comes from a second fixture built with the same defaults, so the expected number
  // follows the fixture if its data changes.
  const double median = fixture["modes"]["jumper"]["score"]["median"];
  EXPECT_NE(Reading(html, "jumper-scores").find(balance::FormatNumber(median)), std::string::npos);
  EXPECT_NE(Reading(html, "dropper-race").find("fall rate"), std::string::npos);
  EXPECT_NE(Reading(html, "jumper-race").find("climb rate"), std::string::npos);
  // The header: options and cost; counts grouped, seeds exact.
  EXPECT_NE(html.find("12" + kNnbsp + "000 per mode"), std::string::npos);
  EXPECT_NE(html.find("<dd>18446744073709551615</dd>"), std::string::npos);
  EXPECT_NE(html.find("2027-01-05"), std::string::npos);
  EXPECT_NE(html.find("1.5 s on 3 workers"), std::string::npos);
}

TEST(BalanceHtmlTest, PageFetchesNothingAndRunsNoScript) {
  json summary = BalanceSummaryFixture();
  // The summary is compared with itself so that the markup drawn only for an earlier report is
  // searched as well.
  const std::string html = BalanceHtml(summary, &summary, "before");
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);
  EXPECT_EQ(html.find("href="), std::string::npos);
  EXPECT_EQ(html.find("url("), std::string::npos);
  EXPECT_EQ(html.find("@import"), std::string::npos);
  // The only address is the SVG namespace, which is never fetched.
  EXPECT_EQ(Occurrences(html, "http"), Occurrences(html, "http://www.w3.org/2000/svg"));
}

TEST(BalanceHtmlTest, TextsFromTheSummaryAreEscaped) {
  json summary = BalanceSummaryFixture();
  // Holds each character that needs escaping: both angle brackets, the ampersand and both kinds of
  // quote. Outside text reaches the page by three routes, each tried here: a set's name in the
  // options, a pickup's name used as a key in the earlier report, and the label given for that
  // report.
  const std::string hostile = "<script>alert('x')</script>&\"q\".json";
  summary["options"]["sets"] = {hostile, "plain.json"};
  json earlier = BalanceSummaryFixture();
  earlier["modes"]["jumper"]["pickupsPerRun"]["<img onerror=x>"] = 1.0;
  const std::string html = BalanceHtml(summary, &earlier, "<b>old</b> & \"gone\"");
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_EQ(html.find("<b>old"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;q&quot;.json"),
            std::string::npos);
  EXPECT_NE(html.find("earlier: &lt;b&gt;old&lt;/b&gt; &amp; &quot;gone&quot;"), std::string::npos);
  EXPECT_NE(html.find("plain.json"), std::string::npos);
}

TEST(BalanceHtmlTest, CompareDrawsBothReportsWithALegendAndTheChange) {
  const json earlier = BalanceSummaryFixture(40, 7);
  // Both calls share their first two arguments and differ only in the score factor, which is why
  // the median's change can be expected as exactly +25 %.
  const json summary = BalanceSummaryFixture(40, 7, 1.25);  // every score a quarter higher
  const std::string html = BalanceHtml(summary, &earlier, "tuning_a");
  for (const std::string mode : {"jumper", "dropper"}) {
    for (const std::string plot : kPlots) {
      const std::string id = mode + "-" + plot;
      SCOPED_TRACE(id);
      const std::string svg = PlotSvg(html, id);
      EXPECT_NE(svg.find(">this report</text>"), std::string::npos);
      EXPECT_NE(svg.find(">earlier: tuning_a</text>"), std::string::npos);
      EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos)
          << "the earlier report is drawn dashed";
    }
  }
  EXPECT_NE(Reading(html, "jumper-scores").find("median +25" + kPct), std::string::npos)
      << Reading(html, "jumper-scores");
  // Shares change by points.
  json fewerGas = summary;
  // Both tables add up to 40 runs, so shares can be worked out by hand: gas goes from 34/40 = 85 %
  // to 30/40 = 75 %, bee from 15 % to 22.5 %, and timeout from 0 to 2.5 %. The reading gives these
  // as differences in points, not as relative changes.
  fewerGas["modes"]["jumper"]["deaths"] = {{"gas", 30}, {"bee", 9}, {"timeout", 1}};
  json moreGas = earlier;
  moreGas["modes"]["jumper"]["deaths"] = {{"gas", 34}, {"bee", 6}, {"timeout", 0}};
  const std::string deaths = Reading(BalanceHtml(fewerGas, &moreGas, "a"), "jumper-deaths");
  EXPECT_NE(deaths.find("Against earlier: gas \xE2\x88\x92"
                        "10 points, bee +7.5 points and time limit +2.5 points."),
            std::string::npos)
      << deaths;
  EXPECT_NE(html.find("id=\"earlier-options\""), std::string::npos);
}

TEST(BalanceHtmlTest, CompareWithAReportThatLacksAModeSaysSo) {
  json earlier = BalanceSummaryFixture();
  // The mode is dropped from the earlier report only. Its plots must still be drawn from the
  // current one, with the gap noted in the legend, while the other mode's legend stays plain.
  earlier["modes"].erase("dropper");
  const std::string html = BalanceHtml(BalanceSummaryFixture(), &earlier, "old");
  EXPECT_NE(PlotSvg(html, "dropper-scores").find("earlier: old (no dropper runs)"),
            std::string::npos);
  EXPECT_NE(PlotSvg(html, "jumper-scores").find(">earlier: old</text>"), std::string::npos);
}

// Data that leaves plots empty draws a message in place of the plot, never a broken one.
TEST(BalanceHtmlTest, EmptyDataDrawsAMessage) {
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    std::vector<std::pair<std::string, std::string>> expected;  // plot id, message part
  };
  // The first case replaces the whole summary with one of zero runs, which touches every kind of
  // plot. The others empty a single list or object in one mode, so that a plot can lack data while
  // its neighbours have some. Each message is only the part that has to appear.
  const Case cases[] = {
      {"no runs",
       [](json& s) { s = BalanceSummaryFixture(0); },
       {{"jumper-scores", "No runs reached"},
        {"jumper-survival", "No runs reached"},
        {"dropper-sectors", "No runs reached"},
        {"dropper-deaths", "No runs ended"},
        {"jumper-perminute", "No runs reached"},
        {"jumper-pickups", "No runs took"},
        {"dropper-quests", "No runs completed"},
        {"dropper-race", "No runs reached"}}},
      {"empty timeline",
       [](json& s) { s["modes"]["jumper"]["medianRun"]["timeline"] = json::array(); },
       {{"jumper-race", "No timeline was recorded"}}},
      {"no pickups",
       [](json& s) { s["modes"]["dropper"]["pickupsPerRun"] = json::object(); },
       {{"dropper-pickups", "No runs took any pickup"}}},
      {"no quest levels",
       [](json& s) { s["modes"]["dropper"]["quests"]["levelAfterRuns"] = json::array(); },
       {{"dropper-quests", "No player finished a run"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json summary = BalanceSummaryFixture();
    c.change(summary);
    const std::string html = BalanceHtml(summary, nullptr, "");
    for (const auto& [id, message] : c.expected) {
      const std::string svg = PlotSvg(html, id);
      ASSERT_FALSE(svg.empty()) << id;
      EXPECT_NE(svg.find("class=\"empty\""), std::string::npos) << id;
      EXPECT_NE(svg.find(message), std::string::npos) << id;
    }
    // A division by a zero count or range would show up as one of these texts. The check for "nan"
    // covers the whole page, so no wording on it may contain those letters; "inf" is matched with
    // a closing quote, as at the end of an attribute value.
    EXPECT_EQ(html.find("nan"), std::string::npos);
    EXPECT_EQ(html.find("inf\""), std::string::npos);
  }
}

TEST(BalanceHtmlTest, TokensAllZeroAndAModeMissingAreDrawn) {
  json summary = BalanceSummaryFixture();
  summary["modes"].erase("jumper");
  // The mode is taken out of the options as well as the data, so that the summary agrees with
  // itself about which modes were run.
  summary["options"]["modes"] = {"dropper"};
  const std::string html = BalanceHtml(summary, nullptr, "");
  EXPECT_TRUE(PlotSvg(html, "jumper-scores").empty());
  const std::string svg = PlotSvg(html, "dropper-perminute");
  ASSERT_FALSE(svg.empty());
  EXPECT_NE(svg.find("tokens per minute"), std::string::npos);
  EXPECT_NE(Reading(html, "dropper-perminute").find(" 0 tokens"), std::string::npos);
  EXPECT_EQ(html.find("nan"), std::string::npos);
}

TEST(BalanceHtmlTest, ASectorFarBeyondEveryRunIsNamedButDoesNotSquashTheCurve) {
  json summary = BalanceSummaryFixture();
  // Sectors take their names by position, so these starts belong to Start, Easy and Normal. Normal
  // begins at ten million, far above the fixture's scores: its label must vanish from the plot,
  // but the reading still names it with a share of 0 %.
  summary["modes"]["jumper"]["sectorStartScores"] = {0, 600, 10000000};
  const std::string html = BalanceHtml(summary, nullptr, "");
  const std::string svg = PlotSvg(html, "jumper-survival");
  EXPECT_NE(svg.find(">Easy</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">Normal</text>"), std::string::npos);
  // An axis label in the millions would end in two groups of zeros, whatever its leading digits.
  EXPECT_EQ(svg.find(kNnbsp + "000" + kNnbsp + "000</text>"), std::string::npos)
      << "the score axis ends near the best run, not at millions";
  EXPECT_NE(Reading(html, "jumper-survival")
                .find("0" + kPct + " Normal (10" + kNnbsp + "000" + kNnbsp + "000)"),
            std::string::npos)
      << Reading(html, "jumper-survival");
}

TEST(BalanceHtmlTest, ReadingsAreComputedFromTheRunsAndTotals) {
  json summary = BalanceSummaryFixture(5);
  json& m = summary["modes"]["jumper"];
  // Shares are counted from these five scores against the sector starts set below: four reach 600
  // (80 %), two reach 3500 (40 %) and one reaches 8000 (20 %). The two runs at 700 count
  // separately.
  const double scores[] = {100, 700, 700, 4000, 9000};
  for (int i = 0; i < 5; ++i) m["runs"][i]["score"] = scores[i];
  // The median and the 90th percentile are stored fields, set here to agree with the scores above.
  // Changing the scores without them would leave the summary contradicting itself.
  m["score"]["median"] = 700;
  m["score"]["p90"] = 9000;
  m["sectorStartScores"] = {0, 600, 3500, 8000};
  // The values are picked to show rounding by size: 4.04 becomes 4 and 31.26 becomes 31.3, with
  // one decimal at most and no trailing zero, while 120.4 loses its decimal altogether.
  m["sectorSecondsMean"] = {4.04, 20, 31.26, 120.4};
  m["deaths"] = {{"gas", 3}, {"bee", 1}, {"timeout", 1}};
  // 1234.5 lies exactly halfway and is expected as 1234, the even neighbour. A formatter that
  // rounds halves up would give 1235 and fail.
  m["perMinute"] = {{"coins", 1234.5}, {"keys", 0.42}, {"tokens", 0}};
  const std::string html = BalanceHtml(summary, nullptr, "");
  EXPECT_NE(Reading(html, "jumper-scores")
                .find("Half the runs end before 700 points; 1 in 10 passes 9" + kNnbsp + "000."),
            std::string::npos)
      << Reading(html, "jumper-scores");
  EXPECT_NE(Reading(html, "jumper-survival")
                .find("80" + kPct + " of runs reach Easy (600 points), 40" + kPct + " Normal (3" +
                      kNnbsp + "500) and 20" + kPct + " Hard (8" + kNnbsp + "000)."),
            std::string::npos)
      << Reading(html, "jumper-survival");
  EXPECT_NE(Reading(html, "jumper-sectors")
                .find("4 s in Start, 20 s in Easy, 31.3 s in Normal and 120 s in Hard"),
            std::string::npos)
      << Reading(html, "jumper-sectors");
  EXPECT_NE(Reading(html, "jumper-deaths")
                .find("60" + kPct + " of runs end in the gas, 20" + kPct + " on a bee and 20" +
                      kPct + " at the time limit"),
            std::string::npos)
      << Reading(html, "jumper-deaths");
  EXPECT_NE(
      Reading(html, "jumper-perminute").find("1" + kNnbsp + "234 coins, 0.42 keys and 0 tokens"),
      std::string::npos)
      << Reading(html, "jumper-perminute");
}

TEST(BalanceHtmlTest, TheRaceReadingComesFromTheMedianRunsTimeline) {
  json summary = BalanceSummaryFixture();
  // 20 s climbing at 2 m/s with the hazard at 1 m/s: the lead grows by 1 m a second, except for a
  // close call at 10 s; the first and last seconds (start gap, the catch) are no close calls.
  json timeline = json::array();
  for (int i = 0; i <= 40; ++i) {
    const double t = i * 0.5;
    // At sample 20 (t = 10) the player is at 20 m and the hazard at 19.5 m, which is the 0.5 m
    // call. The last two samples put the hazard 0.1 m ahead, as the catch. At t = 0 the gap is 0
    // and at t = 0.5 it is 0.5 m, so without leaving out both ends the closest call would be
    // reported there instead.
    const double hazard = i == 20 ? 2 * t - 0.5 : i >= 39 ? 2 * t + 0.1 : t;
    timeline.push_back({{"t", t},
                        {"player", 2 * t},
                        {"hazard", hazard},
                        {"playerSpeed", 2.0},
                        {"hazardSpeed", 1.0}});
  }
  json& jumper = summary["modes"]["jumper"];
  jumper["medianRun"]["timeline"] = timeline;
  jumper["medianRun"]["seed"] = 3;
  // The cause of death is set on an entry of the runs list, not on the median run, so the seed
  // above and this index belong together and have to be changed together.
  jumper["runs"][2]["death"] = "bee";
  const std::string reading = Reading(BalanceHtml(summary, nullptr, ""), "jumper-race");
  EXPECT_NE(reading.find("seed 3, "), std::string::npos) << reading;
  EXPECT_NE(reading.find("20 s, lost to the bee"), std::string::npos) << reading;
  // The hazard's pace has to come from the hazardSpeed samples. Taken from its first and last
  // positions, 40.1 m in 20 s, it would be about 2 m/s because of the catch.
  EXPECT_NE(reading.find("the hazard moves at 1 m/s on average against a climb rate of 2 m/s"),
            std::string::npos)
      << reading;
  EXPECT_NE(reading.find("closest call of 0.5 m at 10 s"), std::string::npos) << reading;
}

TEST(BalanceHtmlTest, ASummaryOfAnotherToolOrVersionIsRefusedByName) {
  struct Case {
    const char* name;
    // Takes the whole document by reference, so a case can replace it outright as well as edit one
    // field.
    std::function<void(json&)> change;
    const char* message;
  };
  // The cases go from the outside in: text that did not parse, a document that is no object, the
  // wrong tool or version, then single fields named by their full path with list indexes. Parsing
  // with exceptions turned off yields a discarded value, which must be told apart from the valid
  // array [1, 2]. The version is compared with its type, so the text "1" is refused too.
  const Case cases[] = {
      {"other tool", [](json& s) { s["tool"] = "quillfen sim"; },
       "its \"tool\" is \"quillfen sim\""},
      {"no tool", [](json& s) { s.erase("tool"); }, "its \"tool\" is missing"},
      {"newer version", [](json& s) { s["version"] = 2; },
       "\"version\" 2; this page reads version 1"},
      {"version as text", [](json& s) { s["version"] = "1"; }, "\"version\" \"1\""},
      {"not an object",
       [](json& s) {
         s = json::array({1, 2});
       },
       "is not a JSON object"},
      {"not JSON", [](json& s) { s = json::parse("{oops", nullptr, false); }, "is not JSON"},
      {"missing field", [](json& s) { s["modes"]["dropper"]["score"].erase("p90"); },
       "\"modes.dropper.score.p90\" is missing"},
      {"wrong type", [](json& s) { s["modes"]["jumper"]["runs"][3]["score"] = "high"; },
       "\"modes.jumper.runs[3].score\" should be a number, not string"},
      {"set not a string", [](json& s) { s["options"]["sets"] = {1}; },
       "\"options.sets[0]\" should be a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json summary = BalanceSummaryFixture();
    c.change(summary);
    const std::string error = ErrorOf([&] { BalanceHtml(summary, nullptr, ""); });
    EXPECT_NE(error.find("balance summary"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The same fault in the earlier report is named as the earlier one's.
    const json good = BalanceSummaryFixture();
    // The broken summary now goes in as the earlier report beside a good current one, so the label
    // is what tells the reader which of the two to replace.
    const std::string earlierError = ErrorOf([&] { BalanceHtml(good, &summary, "dir_a"); });
    EXPECT_NE(earlierError.find("earlier balance summary (dir_a)"), std::string::npos)
        << earlierError;
  }
}

TEST(BalanceHtmlTest, ReadingAFileThatIsNotJsonNamesIt) {
  const qftest::TempDir dir;
  const auto bad = dir / "summary.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is read.
  std::ofstream(bad) << "<html>not a summary</html>";
  std::string error = ErrorOf([&] { ReadBalanceSummary(bad); });
  EXPECT_NE(error.find(bad.string() + " is not JSON"), std::string::npos) << error;
  error = ErrorOf([&] { ReadBalanceSummary(dir / "absent.json"); });
  EXPECT_NE(error.find("cannot read " + (dir / "absent.json").string()), std::string::npos)
      << error;
  // Opening the file again truncates it, so the valid summary replaces the bad text and the same
  // path can now be read.
  std::ofstream(bad) << BalanceSummaryFixture(3).dump();
  EXPECT_EQ(ReadBalanceSummary(bad)["tool"], "quillfen balance");
}

TEST(ReportTextTest, NumbersReadForPeople) {
  struct Case {
    double value;
    int decimals;
    std::string expected;
  };
  // Covers grouping, dropped trailing zeros (2.0 at two decimals is "2"), a tiny negative that
  // rounds to "0" without a minus sign, and NaN as "n/a". The minus sign's bytes stand in a
  // literal of their own because a hex escape takes in every hex digit that follows, so "30"
  // written directly after it would become part of the escape.
  const Case numbers[] = {
      {12342, 0, "12" + kNnbsp + "342"},
      {999, 0, "999"},
      {1000, 0, "1" + kNnbsp + "000"},
      {1234567.891, 2, "1" + kNnbsp + "234" + kNnbsp + "567.89"},
      {-30330, 0,
       "\xE2\x88\x92"
       "30" +
           kNnbsp + "330"},
      {0.5, 2, "0.5"},
      {2.0, 2, "2"},
      {-0.001, 1, "0"},
      {NAN, 0, "n/a"},
  };
  for (const Case& c : numbers)
    EXPECT_EQ(balance::FormatNumber(c.value, c.decimals), c.expected) << c.value;
  // The number of decimals follows the size of the value: none for 14915.9, one for 31.24, and for
  // 0.0042 enough to keep its digits.
  EXPECT_EQ(balance::FormatAuto(14915.9), "14" + kNnbsp + "916");
  EXPECT_EQ(balance::FormatAuto(31.24), "31.2");
  EXPECT_EQ(balance::FormatAuto(0.4), "0.4");
  EXPECT_EQ(balance::FormatAuto(0.0042), "0.0042");
  // Small shares keep a decimal, and one below a tenth of a percent is shown as less than 0.1 %,
  // so that something rare does not read as zero.
  EXPECT_EQ(balance::FormatShare(0.823), "82" + kPct);
  EXPECT_EQ(balance::FormatShare(0.004), "0.4" + kPct);
  EXPECT_EQ(balance::FormatShare(0.0004),
            "<\xC2\xA0"
            "0.1" +
                kPct);
  // The new value comes first and the old one second. A change that rounds to nothing, such as
  // 0.04 %, is shown as plus-minus 0. With an old value of 0 there is no ratio to give, so the
  // result is "new", or plus-minus 0 when both are 0.
  EXPECT_EQ(balance::FormatChange(108, 100), "+8" + kPct);
  EXPECT_EQ(balance::FormatChange(97, 100),
            "\xE2\x88\x92"
            "3" +
                kPct);
  EXPECT_EQ(balance::FormatChange(100.04, 100),
            "\xC2\xB1"
            "0" +
                kPct);
  EXPECT_EQ(balance::FormatChange(5, 0), "new");
  EXPECT_EQ(balance::FormatChange(0, 0),
            "\xC2\xB1"
            "0" +
                kPct);
  EXPECT_EQ(balance::EscapeHtml("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#39;");
}

TEST(ReportTextTest, TicksAreRoundAndCoverTheRange) {
  // Includes ranges of no width (0 to 0 and 3 to 3), which must be widened, since an axis whose
  // ends coincide cannot be scaled, and one that crosses zero.
  const std::pair<double, double> ranges[] = {{0, 60210}, {0, 1}, {0, 0}, {-5.3, 17.9},
                                              {0, 0.37},  {3, 3}, {1, 50}};
  for (const auto& [lo, hi] : ranges) {
    SCOPED_TRACE(std::to_string(lo) + ".." + std::to_string(hi));
    const balance::Ticks t = balance::NiceTicks(lo, hi, 5);
    EXPECT_LE(t.lo, lo);
    EXPECT_GE(t.hi, hi);
    EXPECT_GT(t.hi, t.lo);
    ASSERT_GE(t.values.size(), 2u);
    EXPECT_LE(t.values.size(), 12u);
    // Dividing by the power of ten below the step leaves a leading factor from 1 up to 10: a step
    // of 20000 gives 2. Only 1, 2, 2.5 and 5 count as round, compared with a tolerance because the
    // division is not exact.
    const double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step)));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 2.5) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
        << t.step;
    // Labels at the ticks' decimals stay distinct.
    for (size_t i = 1; i < t.values.size(); ++i) {
      // With too few decimals neighbouring labels would coincide: steps of 0.1 printed without
      // decimals would repeat 0.
      EXPECT_NE(balance::FormatNumber(t.values[i], t.decimals),
                balance::FormatNumber(t.values[i - 1], t.decimals));
    }
  }
  // The ends move outwards to whole powers of ten: 1 would not cover 0.8, so the ticks start at
  // 0.1, and 100 would not cover 171.3, so they end at 1000.
  const balance::Ticks log = balance::LogTicks(0.8, 171.3);
  EXPECT_EQ(log.values, (std::vector<double>{0.1, 1, 10, 100, 1000}));
}

}  // namespace
