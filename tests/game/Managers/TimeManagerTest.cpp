// The network clock's passes against sites on loopback, driven by the headless frame loop.

#include "Managers/TimeManager.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "support/FakeHttpTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTimeZone.h"
#include "support/ServedDate.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using qftest::LoopbackHttpServer;
using qftest::ScopedTimeZone;

constexpr const char* GoodDate = "Sun, 06 Nov 1994 08:49:37 GMT";
constexpr const char* GoodLocal = "1994-11-06 08:49:37";  // under TZ=UTC

std::string Show(DateTime t) {
  if (t == DateTimeMinValue) return "unknown";
  return date::format("%F %T", date::floor<seconds>(t));
}

class TimeManagerPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.Server();
    // Every request is counted before it is answered.
    const qftest::BeforeDate hit = [this](const httplib::Request& req, httplib::Response&) {
      Hit(req.path);
      return true;
    };
    // /date/<any>: 200 with a good date (the path only tells sites apart).
    qftest::RouteDate(s, "/good/(\\w+)", GoodDate, hit);
    qftest::RouteDate(s, "/other-date", "Mon, 01 Jan 2024 12:00:00 GMT", hit);
    qftest::RouteDate(s, "/status/(\\d+)", "Wed, 01 Jan 2020 00:00:00 GMT",
                      [this](const httplib::Request& req, httplib::Response& res) {
                        Hit(req.path);
                        res.status = std::stoi(req.matches[1]);
                        return true;
                      });
    s.Get("/no-date", [this](const httplib::Request& req, httplib::Response&) { Hit(req.path); });
    qftest::RouteDate(
        s, "/date-is/(.*)",
        [](const httplib::Request& req) {
          return httplib::detail::decode_url(req.matches[1], false);
        },
        hit);
    s.Get("/shouting", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      res.set_header("DATE", GoodDate);
    });
    qftest::RouteDate(s, "/moved", "Wed, 01 Jan 2020 00:00:00 GMT",
                      [this](const httplib::Request& req, httplib::Response& res) {
                        Hit(req.path);
                        res.set_redirect("/good/final");
                        return true;
                      });
    qftest::RouteDate(s, "/hang", GoodDate,
                      [this](const httplib::Request& req, httplib::Response&) {
                        Hit(req.path);
                        server.Hang();
                        return true;
                      });
    qftest::RouteDate(s, "/flaky", GoodDate,
                      [this](const httplib::Request& req, httplib::Response& res) {
                        Hit(req.path);
                        if (flakyUp) return true;
                        res.status = 503;
                        return false;
                      });
    server.Start();
  }

  // The handlers count into `hits`: stop the server (it joins the request still being answered,
  // as in a test that ends mid-pass) before the members it writes to go.
  void TearDown() override { server.Stop(); }

  void Hit(const std::string& path) {
    std::lock_guard lock(hitsMutex);
    ++hits[path];
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(hitsMutex);
    return hits[path];
  }
  int TotalHits() {
    std::lock_guard lock(hitsMutex);
    int n = 0;
    for (auto& [path, count] : hits) n += count;
    return n;
  }

  std::vector<std::string> Urls(std::initializer_list<const char*> paths) {
    std::vector<std::string> urls;
    for (const char* p : paths) urls.push_back(server.Url(p));
    return urls;
  }

  // A fresh engine with one manager on the given sites; the manager's creation starts a pass.
  // With `silentSites`, GETs go to a fake transport on the simulated clock instead of the
  // loopback server: those sites never answer and every other one answers the good date.
  TimeManager* Boot(std::vector<std::string> urls, uint64_t seed = 1,
                    milliseconds totalTimeout = 10s,
                    std::optional<std::set<std::string>> silentSites = std::nullopt) {
    manager = nullptr;
    net.reset();
    engine.reset();
    engine = std::make_unique<qf::Engine>(
        qf::EngineOptions{.headless = true, .seed = seed, .persistPreferences = false});
    if (silentSites) {
      net = std::make_unique<qftest::FakeHttpTransport>();
      net->silent = *silentSites;
      net->answer = [](const std::string&) { return qftest::FakeHttpTransport::Dated(GoodDate); };
    }
    qf::Scene& scene = engine->Scenes().CreateScene("Boot");
    qf::HttpOptions options;
    options.totalTimeout = totalTimeout;
    manager = scene.CreateGameObject("TimeManager")
                  ->AddComponent<TimeManager>(std::move(urls), options, net.get());
    return manager;
  }

  // Runs frames until the pass that is running ends. The wall-clock nap lets the loopback
  // server answer; the frame limit only keeps a broken build from hanging.
  bool FinishPass() {
    return engine->RunUntil(
        [this] {
          std::this_thread::sleep_for(200us);
          return !manager->isUpdateingTime;
        },
        500000);
  }

  ScopedTimeZone utc{"UTC"};
  LoopbackHttpServer server;
  std::mutex hitsMutex;
  std::map<std::string, int> hits;
  std::atomic<bool> flakyUp{false};
  std::unique_ptr<qf::Engine> engine;
  std::unique_ptr<qftest::FakeHttpTransport> net;  // see Boot; made after `engine`, gone before
  TimeManager* manager = nullptr;
};

TEST_F(TimeManagerPassTest, GoodSiteMakesTheDateKnown) {
  Boot(Urls({"/good/a"}));
  EXPECT_TRUE(manager->isUpdateingTime);
  EXPECT_FALSE(TimeManager::Initialized());
  ASSERT_TRUE(FinishPass());
  EXPECT_TRUE(TimeManager::Initialized());
  EXPECT_EQ(Show(manager->loadedDateTime), GoodLocal);
  EXPECT_EQ(Show(manager->currentDateTime), GoodLocal);
  EXPECT_EQ(manager->GetCurrentYearDay(), 310);
  EXPECT_EQ(manager->realTimeFromStartupToLoad,
            static_cast<float>(qf::Time::RealtimeSinceStartup()));
}

TEST_F(TimeManagerPassTest, ErrorStatusSiteIsDroppedAndItsDateIgnored) {
  // Whatever the order, the date is the 200's; the 404 is asked at most once. Across seeds
  // the 404 must come first at least once, or the case was not exercised.
  bool notFoundFirst = false;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    hits.clear();
    Boot(Urls({"/status/404", "/good/b"}), seed);
    ASSERT_TRUE(FinishPass());
    EXPECT_EQ(Show(manager->loadedDateTime), GoodLocal) << "seed " << seed;
    EXPECT_LE(Hits("/status/404"), 1);
    EXPECT_EQ(Hits("/good/b"), 1);
    notFoundFirst = notFoundFirst || Hits("/status/404") == 1;
  }
  EXPECT_TRUE(notFoundFirst);
}

TEST_F(TimeManagerPassTest, EverySiteFailingLeavesTheDateUnknown) {
  const std::string refused = qftest::RefusedUrl("/good/x");
  auto urls = Urls({"/status/404", "/status/500"});
  urls.push_back(refused);
  Boot(urls);
  ASSERT_TRUE(FinishPass());
  EXPECT_TRUE(TimeManager::Initialized());
  EXPECT_FALSE(manager->isUpdateingTime);
  EXPECT_EQ(manager->loadedDateTime, DateTimeMinValue);
  EXPECT_EQ(manager->currentDateTime, DateTimeMinValue);
  EXPECT_EQ(manager->GetCurrentYearDay(), -1);
  EXPECT_FALSE(manager->CurrentDate().has_value());
  EXPECT_FALSE(manager->GetTimeLeft(manager->CurrentDateOrLocalDate(), true, true).has_value());
  // Each site exactly once in the pass.
  EXPECT_EQ(Hits("/status/404"), 1);
  EXPECT_EQ(Hits("/status/500"), 1);
}

// A silent site, on a transport that ends it as a time-out once the request's total time-out has
// passed on the engine's simulated clock: the pass waits out exactly that time-out, counts it as
// the site's failure and goes on to the next site.
TEST_F(TimeManagerPassTest, SilentSiteTimesOutAndCountsAsFailure) {
  const std::string silent = "https://silent.test/", good = "https://good.test/";
  auto finishPass = [&] {
    return engine->RunUntil([&] { return !manager->isUpdateingTime; }, 100000);
  };

  Boot({silent}, 1, 3s, std::set<std::string>{silent});
  ASSERT_TRUE(finishPass());
  EXPECT_TRUE(TimeManager::Initialized());
  EXPECT_EQ(manager->loadedDateTime, DateTimeMinValue);
  ASSERT_EQ(net->sent.size(), 1u);
  EXPECT_EQ(net->sent[0].options.totalTimeout, 3s);
  EXPECT_GE(manager->realTimeFromStartupToLoad, 3.f);
  EXPECT_LT(manager->realTimeFromStartupToLoad, 3.2f);
  EXPECT_EQ(net->InFlight(), 0);

  // With a good site beside it the pass still ends known, in either order; across seeds the
  // silent site must come first at least once, or the case was not exercised.
  bool silentFirst = false;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Boot({silent, good}, seed, 3s, std::set<std::string>{silent});
    ASSERT_TRUE(finishPass());
    EXPECT_EQ(Show(manager->loadedDateTime), GoodLocal) << "seed " << seed;
    ASSERT_FALSE(net->sent.empty());
    const bool first = net->sent[0].url == silent;
    silentFirst = silentFirst || first;
    // The silent site delays the date by its whole time-out, and only when it was asked first.
    EXPECT_EQ(manager->realTimeFromStartupToLoad >= 3.f, first) << "seed " << seed;
    EXPECT_EQ(net->sent.size(), first ? 2u : 1u) << "seed " << seed;
  }
  EXPECT_TRUE(silentFirst);
}

class BadDateHeaderTest : public TimeManagerPassTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(BadDateHeaderTest, CountsAsThatSitesFailure) {
  const std::string bad = GetParam();
  // Alone: the pass ends unknown and not stuck.
  Boot(Urls({bad.c_str()}));
  ASSERT_TRUE(FinishPass());
  EXPECT_TRUE(TimeManager::Initialized());
  EXPECT_EQ(manager->loadedDateTime, DateTimeMinValue);
  // Beside a good site: the next site is tried and gives the date.
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    Boot(Urls({bad.c_str(), "/good/d"}), seed);
    ASSERT_TRUE(FinishPass());
    EXPECT_EQ(Show(manager->loadedDateTime), GoodLocal) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Headers, BadDateHeaderTest,
                         ::testing::Values("/no-date", "/date-is/yesterday",
                                           "/date-is/Sun,%2006%20Nov%201994%2008:49:37%20UTC",
                                           // wrong weekday
                                           "/date-is/Mon,%2006%20Nov%201994%2008:49:37%20GMT"));

TEST_F(TimeManagerPassTest, RedirectIsFollowedAndFinalDateUsed) {
  Boot(Urls({"/moved"}));
  ASSERT_TRUE(FinishPass());
  EXPECT_EQ(Show(manager->loadedDateTime), GoodLocal);
  EXPECT_EQ(Hits("/good/final"), 1);
}

TEST_F(TimeManagerPassTest, HeaderNameInOtherLetterCase) {
  Boot(Urls({"/shouting"}));
  ASSERT_TRUE(FinishPass());
  EXPECT_EQ(Show(manager->loadedDateTime), GoodLocal);
}

TEST_F(TimeManagerPassTest, TimeAdvancesWithRealTimeClockWithoutSecondRequest) {
  Boot(Urls({"/good/e"}));
  ASSERT_TRUE(FinishPass());
  const DateTime loaded = manager->loadedDateTime;
  const float loadedAt = manager->realTimeFromStartupToLoad;

  engine->RunFrames(3600);  // one simulated minute
  const auto handle = manager->StartRoutine(manager->UpdateCurrentDateTime());
  EXPECT_FALSE(handle.IsRunning());  // a known date needs no wait
  const double expected = static_cast<float>(qf::Time::RealtimeSinceStartup()) - loadedAt;
  EXPECT_NEAR(expected, 60.0, 0.01);
  EXPECT_NEAR(duration<double>(manager->currentDateTime - loaded).count(), expected, 1e-3);
  EXPECT_EQ(manager->loadedDateTime, loaded);
  EXPECT_EQ(TotalHits(), 1);

  // The queries read the last update only.
  engine->RunFrames(600);
  EXPECT_NEAR(duration<double>(manager->currentDateTime - loaded).count(), expected, 1e-3);
}

TEST_F(TimeManagerPassTest, UpdateDuringLoadReturnsAtOnce) {
  Boot(Urls({"/hang"}), 1, 2s);
  engine->RunFrames(3);
  ASSERT_TRUE(manager->isUpdateingTime);
  const auto handle = manager->StartRoutine(manager->UpdateCurrentDateTime());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(manager->isUpdateingTime);
  EXPECT_FALSE(TimeManager::Initialized());
  server.Release();
  ASSERT_TRUE(FinishPass());
  EXPECT_EQ(Hits("/hang"), 1);
}

TEST_F(TimeManagerPassTest, UnknownDateRetriesByItselfAfterItsWait) {
  Boot(Urls({"/flaky"}));
  ASSERT_TRUE(FinishPass());
  EXPECT_EQ(manager->currentDateTime, DateTimeMinValue);
  EXPECT_TRUE(TimeManager::Initialized());
  const double failedAt = qf::Time::RealtimeSinceStartup();

  flakyUp = true;
  // An update within the wait sends nothing.
  manager->StartRoutine(manager->UpdateCurrentDateTime());
  EXPECT_FALSE(manager->isUpdateingTime);
  ASSERT_TRUE(engine->RunUntil([this] { return manager->isUpdateingTime; }, 600));
  EXPECT_GE(qf::Time::RealtimeSinceStartup() - failedAt, TimeManager::FirstRetryDelay - 1e-3);
  ASSERT_TRUE(FinishPass());
  EXPECT_EQ(Show(manager->currentDateTime), GoodLocal);
  EXPECT_EQ(Hits("/flaky"), 2);

  // Known from now on: no further request.
  manager->StartRoutine(manager->UpdateCurrentDateTime());
  engine->RunFrames(5);
  EXPECT_EQ(Hits("/flaky"), 2);
}

TEST_F(TimeManagerPassTest, SecondManagerIsDestroyed) {
  Boot(Urls({"/good/f"}));
  TimeManager* first = manager;
  qf::Ref<qf::GameObject> second = engine->Scenes().Scenes().front()->CreateGameObject("Another");
  second->AddComponent<TimeManager>(Urls({"/good/g"}));
  EXPECT_EQ(TimeManager::instance, first);
  ASSERT_TRUE(FinishPass());
  engine->Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(TimeManager::instance, first);
  EXPECT_EQ(Hits("/good/g"), 0);
}

TEST_F(TimeManagerPassTest, DeactivatedMidLoadDoesNotStayLoading) {
  Boot(Urls({"/hang"}), 1, 5s);
  engine->RunFrames(2);
  ASSERT_TRUE(manager->isUpdateingTime);
  manager->gameObject()->SetActive(false);
  EXPECT_FALSE(manager->isUpdateingTime);

  server.Release();
  manager->gameObject()->SetActive(true);
  manager->StartRoutine(manager->UpdateCurrentDateTime());
  EXPECT_TRUE(manager->isUpdateingTime);
  ASSERT_TRUE(FinishPass());
}

TEST_F(TimeManagerPassTest, ManagerGoneClearsInstance) {
  Boot(Urls({"/good/h"}));
  ASSERT_TRUE(FinishPass());
  engine.reset();
  EXPECT_EQ(TimeManager::instance, nullptr);
  EXPECT_FALSE(TimeManager::Initialized());
}

// The retries while every site fails, on the simulated clock over a transport that answers on the
// next frame: what a player without a network (or behind a fast-failing server) sends.
class TimeManagerRetryTest : public ::testing::Test {
 protected:
  TimeManagerRetryTest() {
    scene = &engine.Scenes().CreateScene("Boot");
    manager =
        scene->CreateGameObject("TimeManager")
            ->AddComponent<TimeManager>(
                std::vector<std::string>{"https://a.test/", "https://b.test/", "https://c.test/"},
                qf::HttpOptions{}, &http);
  }

  // Runs simulated real time forward by `seconds`.
  void RunFor(double seconds) {
    const double until = qf::Time::RealtimeSinceStartup() + seconds;
    while (qf::Time::RealtimeSinceStartup() < until) engine.Frame();
  }
  // The real times at which each pass sent its first request (a pass asks each site once).
  std::vector<double> PassStarts() const {
    std::vector<double> starts;
    for (size_t i = 0; i < http.sent.size(); i += 3) starts.push_back(http.sent[i].at);
    return starts;
  }

  ScopedTimeZone utc{"UTC"};
  qf::Engine engine{qf::EngineOptions{.headless = true, .persistPreferences = false}};
  qftest::FakeHttpTransport http;
  qf::Scene* scene = nullptr;
  TimeManager* manager = nullptr;
};

TEST_F(TimeManagerRetryTest, FailedPassesWaitOneTwoFourSecondsAndSoOnUpToAMinute) {
  RunFor(600);
  // Passes start at about 0, 1, 3, 7, 15, 31, 63, then once a minute up to 543.
  const std::vector<double> starts = PassStarts();
  ASSERT_EQ(http.Count() % 3, 0) << "a pass was cut short";
  ASSERT_EQ(starts.size(), 15u) << testing::PrintToString(starts);
  const double expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60, 60, 60, 60};
  for (size_t i = 1; i < starts.size(); ++i)
    // A pass lasts three frames (one per site); the wait counts from its end.
    EXPECT_NEAR(starts[i] - starts[i - 1], expected[i - 1] + 3.0 / 60, 1.5 / 60) << "gap " << i;
  EXPECT_EQ(http.maxInFlight, 1);
  EXPECT_TRUE(TimeManager::Initialized());
  EXPECT_EQ(manager->GetCurrentYearDay(), -1);
  EXPECT_FLOAT_EQ(manager->retryDelay, TimeManager::MaxRetryDelay);
}

TEST_F(TimeManagerRetryTest, CallersDuringTheWaitSendNothing) {
  RunFor(0.5);
  ASSERT_EQ(http.Count(), 3);
  ASSERT_FALSE(manager->isUpdateingTime);
  // Every frame a screen asks, as the daily row and the shop did while offline.
  for (int frame = 0; frame < 20; ++frame) {
    const auto update = manager->StartRoutine(manager->UpdateCurrentDateTime());
    EXPECT_FALSE(update.IsRunning());
    EXPECT_FALSE(manager->isUpdateingTime);
    engine.Frame();
  }
  EXPECT_EQ(http.Count(), 3);
  RunFor(1);
  EXPECT_EQ(http.Count(), 6);
}

TEST_F(TimeManagerRetryTest, ANetworkChangeOrAResumeRetriesAtOnceAndStartsTheWaitsAgain) {
  RunFor(20);  // passes at 0, 1, 3, 7, 15: the next wait is 16 s
  ASSERT_EQ(http.Count(), 15);
  qf::ReportNetworkChange();
  EXPECT_EQ(http.Count(), 16) << "the change sends at once";
  // Changes while that pass runs start no second one.
  qf::ReportNetworkChange();
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(http.Count(), 16);
  RunFor(0.1);
  ASSERT_EQ(http.Count(), 18);
  ASSERT_FALSE(manager->isUpdateingTime);
  // Failed again: the wait starts from one second.
  RunFor(0.9);
  EXPECT_EQ(http.Count(), 18);
  RunFor(0.2);
  EXPECT_EQ(http.Count(), 21);
  RunFor(5);
  const int before = http.Count();
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(http.Count(), before + 1) << "the resume sends at once";
  EXPECT_EQ(http.maxInFlight, 1);
}

TEST_F(TimeManagerRetryTest, AnAnswerEndsTheRetriesForGood) {
  RunFor(5);
  http.answer = [](const std::string&) { return qftest::FakeHttpTransport::Dated(GoodDate); };
  RunFor(5);
  ASSERT_EQ(Show(manager->loadedDateTime), GoodLocal);
  const int sent = http.Count();
  RunFor(300);
  qf::ReportNetworkChange();
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  engine.Frame();
  EXPECT_EQ(http.Count(), sent);
  EXPECT_FLOAT_EQ(manager->retryDelay, 0.f);
}

}  // namespace
