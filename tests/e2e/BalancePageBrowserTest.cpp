// The balance report's page opened in a real browser (Debian's chromium, headless): it loads,
// every plot's <svg> is in the document the browser built, and its screenshot shows the plots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Balance/BalanceHtml.h"
#include "engine/render/PngFile.h"
#include "support/BalanceSummaryFixture.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

const char* const kPlots[] = {"scores",    "survival", "sectors", "deaths",
                              "perminute", "pickups",  "quests",  "race"};

class BalancePageBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const nlohmann::json earlier = qftest::BalanceSummaryFixture(60, 4);
    const nlohmann::json summary = qftest::BalanceSummaryFixture(60, 4, 1.2);
    std::ofstream(dir / "index.html") << BalanceHtml(summary, &earlier, "before");
  }

  // chromium with a profile of its own in the test's folder; `timeout` is only a safety net
  // against a browser that never exits.
  std::string Chromium(const std::string& args) const {
    return "timeout 300 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
           "--no-first-run "
           "--user-data-dir=" +
           (dir / "profile").string() + " " + args + " file://" + (dir / "index.html").string();
  }

  qftest::TempDir dir;
};

TEST_F(BalancePageBrowserTest, PageLoadsWithEveryPlotAndItsScreenshotShowsThem) {
  ASSERT_EQ(qftest::RunCommand("command -v chromium >/dev/null 2>&1").exitCode, 0)
      << "chromium is missing: run scripts/setup (it installs Debian's chromium for this test)";

  const qftest::RunResult dom = qftest::RunCommand(Chromium("--dump-dom") + " 2>/dev/null");
  ASSERT_EQ(dom.exitCode, 0) << dom.output;
  EXPECT_NE(dom.output.find("</html>"), std::string::npos);
  for (const std::string mode : {"jumper", "dropper"}) {
    for (const std::string plot : kPlots) {
      EXPECT_NE(dom.output.find("<svg id=\"" + mode + "-" + plot + "-svg\""), std::string::npos)
          << mode << "-" << plot;
    }
  }

  // Tall enough for the whole page in two columns.
  const int width = 1300, height = 3800;
  const fs::path shot = dir / "page.png";
  const qftest::RunResult run = qftest::RunCommand(
      Chromium("--screenshot=" + shot.string() + " --window-size=" + std::to_string(width) + "," +
               std::to_string(height)) +
      " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const qf::Bitmap png = qf::ReadPngFile(shot.string());
  ASSERT_FALSE(png.Empty()) << "no readable screenshot at " << shot;
  EXPECT_EQ(png.Width(), width);
  EXPECT_EQ(png.Height(), height);
  // Not blank: the plots' blue (this report's bars and curves) and the earlier report's orange
  // show in both halves of the page, one per mode.
  int blue[2] = {0, 0}, orange[2] = {0, 0}, ink = 0;
  for (int y = 0; y < png.Height(); ++y) {
    for (int x = 0; x < png.Width(); ++x) {
      const qf::Rgba c = png.Get(x, y);
      const int half = y < png.Height() / 2 ? 0 : 1;
      if (c.b > c.r + 60 && c.b > c.g + 20) ++blue[half];
      if (c.r > c.b + 60 && c.g > c.b + 20 && c.r > 180) ++orange[half];
      if (c.r < 100 && c.g < 100 && c.b < 100) ++ink;
    }
  }
  for (int half = 0; half < 2; ++half) {
    EXPECT_GT(blue[half], 20000) << "half " << half;
    EXPECT_GT(orange[half], 5000) << "half " << half;
  }
  EXPECT_GT(ink, 20000) << "the texts and axes";
}

}  // namespace
