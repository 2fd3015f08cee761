#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceReports.h"

namespace {

using namespace qf;

// Records, each frame, whether the report had already run when game code first ran.
class Watcher : public Component {
 public:
  bool* delivered = nullptr;
  std::vector<bool> seenInUpdate;
  void Update() override { seenInUpdate.push_back(*delivered); }
};

TEST(ServiceReportsTest, AReportFromTheWorkerRunsOnTheMainThreadBeforeThatFramesGameCode) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  Scene& scene = engine.Scenes().CreateScene("S");
  bool delivered = false;
  auto* watcher = scene.CreateGameObject("W")->AddComponent<Watcher>();
  watcher->delivered = &delivered;
  engine.RunFrames(2);
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id workedOn, reportedOn;
  const double due = Time::RealtimeSinceStartup() + 2.5 / 60;  // reached by the third frame
  ServiceReports::Shared().Run(due, [&]() -> ServiceReports::Report {
    workedOn = std::this_thread::get_id();
    return [&] {
      reportedOn = std::this_thread::get_id();
      delivered = true;
    };
  });
  watcher->seenInUpdate.clear();
  engine.RunFrames(5);
  EXPECT_NE(workedOn, main);
  EXPECT_EQ(reportedOn, main);
  // Frames whose real time had not reached `due` saw nothing; the first that had saw the report
  // already delivered in its Update.
  ASSERT_EQ(watcher->seenInUpdate.size(), 5u);
  EXPECT_EQ(watcher->seenInUpdate, (std::vector<bool>{false, false, true, true, true}));
}

TEST(ServiceReportsTest, ADueReportWaitsForItsWorkHoweverSlowTheWorkerIs) {
  ServiceReports reports;
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  bool ran = false;
  reports.Run(0.0, [&]() -> ServiceReports::Report {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return release; });
    return [&] { ran = true; };
  });
  std::thread releaser([&] {
    std::lock_guard lock(m);
    release = true;
    cv.notify_all();
  });
  EXPECT_EQ(reports.Dispatch(1.0), 1);  // blocks until the work is done: a handshake
  EXPECT_TRUE(ran);
  releaser.join();
}

TEST(ServiceReportsTest, ReportsRunInDueOrderTiesInPostingOrderAndNotBeforeTheyAreDue) {
  ServiceReports reports;
  std::vector<int> order;
  reports.Run(2.0, [&] { return [&] { order.push_back(3); }; });
  reports.Post(1.0, [&] { order.push_back(1); });
  reports.Run(1.0, [&] { return [&] { order.push_back(2); }; });
  reports.Post(5.0, [&] { order.push_back(9); });
  EXPECT_EQ(reports.Dispatch(0.5), 0);
  EXPECT_EQ(reports.Dispatch(2.0), 3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(reports.Pending(), 1);
  reports.Clear();
  EXPECT_EQ(reports.Dispatch(10.0), 0);
}

TEST(ServiceReportsTest, AReportPostedByAReportRunsInTheSameDispatchWhenDue) {
  ServiceReports reports;
  int ran = 0;
  reports.Post(0.0, [&] {
    ++ran;
    reports.Post(0.0, [&] { ++ran; });
    reports.Post(3.0, [&] { ++ran; });
  });
  EXPECT_EQ(reports.Dispatch(1.0), 2);
  EXPECT_EQ(ran, 2);
}

TEST(ServiceReportsTest, SettlingRunsOneOwnersReportsAtOnceWithThoseTheyStartAndNoOthers) {
  ServiceReports reports;
  int cloud = 0, other = 0;  // two owners
  std::vector<std::string> order;
  reports.Run(
      600.0,
      [&] {
        return [&] {
          order.push_back("open");
          // A report that starts the next request, as an open's answer starts its commit; a
          // nested settle (asked from inside the report) leaves the work to the outer one.
          reports.Run(
              1200.0, [&] { return [&] { order.push_back("commit"); }; }, &cloud);
          reports.Settle(&cloud);
        };
      },
      &cloud);
  reports.Run(
      1.0, [&] { return [&] { order.push_back("other"); }; }, &other);
  reports.Post(2.0, [&] { order.push_back("untagged"); });
  reports.Settle(&cloud);
  EXPECT_EQ(order, (std::vector<std::string>{"open", "commit"}));
  EXPECT_EQ(reports.Pending(), 2);  // the others keep their due time
  EXPECT_EQ(reports.Dispatch(0.5), 0);
  EXPECT_EQ(reports.Dispatch(2.0), 2);
  reports.Settle(&cloud);  // nothing left: returns at once
  EXPECT_EQ(order.size(), 4u);
}

}  // namespace
