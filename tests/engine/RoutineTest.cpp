/*
 * Steps coroutine routines frame by frame and checks when they resume, when they end and whether
 * their locals are destroyed. StartRoutine runs a body at once up to its first wait; after that it
 * moves on only as the engine steps frames. Runner supplies most of the bodies, which report
 * through its log and resume counter or through pointers to a test's locals. LocalGuard's count is
 * static and not reset here, so tests that compare it with fixed numbers need earlier guards gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/EngineFixture.h"

using namespace qf;

namespace {

// Counts live instances so a test can see a coroutine's locals destroyed.
struct LocalGuard {
  static inline int alive = 0;
  LocalGuard() { ++alive; }
  ~LocalGuard() { --alive; }
};

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int resumes = 0;

  Routine Steps() {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitForSeconds{0.5f};
    log.push_back("seconds");
  }
  Routine Forever() {
    LocalGuard guard;
    for (;;) {
      ++resumes;
      co_await NextFrame{};
    }
  }
  Routine GameWait(float s, bool* done) {
    co_await WaitForSeconds{s};
    *done = true;
  }
  Routine RealWait(float s, bool* done) {
    co_await WaitForSecondsRealtime{s};
    *done = true;
  }
  Routine Inner(std::vector<std::string>* out) {
    LocalGuard g;
    out->push_back("inner-start");
    co_await NextFrame{};
    out->push_back("inner-end");
  }
  Routine Outer(std::vector<std::string>* out) {
    out->push_back("outer-start");
    co_await Inner(out);
    out->push_back("outer-end");
  }
  Routine DestroysOwnObject() {
    co_await NextFrame{};
    Destroy(gameObject());
    ++resumes;
    co_await NextFrame{};
    ++resumes;  // never reached: the owner is gone at the flush
  }
  // The first increment happens inside StartRoutine and the second a frame later, after the stop,
  // because StopAllRoutines does not cut short the body that calls it. Two is therefore the final
  // count.
  Routine StopsItself() {
    ++resumes;
    co_await NextFrame{};
    StopAllRoutines();
    ++resumes;
    co_await NextFrame{};
    ++resumes;
  }
  Routine Throws() {
    // Waiting first makes the exception surface while a frame is being stepped, not inside
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Routine WaitsForOther(RoutineHandle other, bool* done) {
    co_await WaitForRoutine{other};
    *done = true;
  }
  Routine WaitsUntil(int* counter, bool* done) {
    // The awaiter and its predicate live in the coroutine frame across the suspension, but the
    // lambda holds only a pointer, so the counter itself must outlive the wait.
    WaitUntil w{[counter] { return *counter >= 3; }};
    co_await w;
    *done = true;
  }
};

using Routines = EngineTest;

TEST_F(Routines, RunToFirstSuspensionThenOncePerFrame) {
  auto* r = Make("A")->AddComponent<Runner>();
  r->StartRoutine(r->Steps());
  EXPECT_EQ(r->log, (std::vector<std::string>{"start"}));
  engine->Frame();
  EXPECT_EQ(r->log.back(), "frame");
  engine->RunFrames(29);
  EXPECT_EQ(r->log.size(), 2u);  // 29/60 s < 0.5 s
  // The wait began in the single frame above, so 31/60 s, about 0.517 s, has now passed; going one
  // frame beyond the nominal 30 keeps rounding from deciding the result.
  engine->RunFrames(2);
  EXPECT_EQ(r->log.back(), "seconds");
  EXPECT_EQ(r->RoutineCount(), 0u);
}

TEST_F(Routines, NestedRoutineResumesOuterWhenDone) {
  auto* r = Make("A")->AddComponent<Runner>();
  std::vector<std::string> out;
  r->StartRoutine(r->Outer(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"outer-start", "inner-start"}));
  engine->Frame();
  EXPECT_EQ(out,
            (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
  EXPECT_EQ(LocalGuard::alive, 0);
}

TEST_F(Routines, DestroyedWithItsOwnerLocalsGoneNeverResumes) {
  GameObject* go = Make("A");
  auto* r = go->AddComponent<Runner>();
  r->StartRoutine(r->Forever());
  std::vector<std::string> out;
  r->StartRoutine(r->Outer(&out));  // suspended inside a nested routine
  // One guard is Forever's, the other belongs to Inner, held alive by the suspended Outer.
  EXPECT_EQ(LocalGuard::alive, 2);
  engine->RunFrames(3);
  int before = r->resumes;
  EXPECT_GT(before, 1);
  // Removal waits for the next flush, after which r dangles, so the later checks read only the
  // guard count and the scheduler.
  Destroy(go);
  engine->Frame();
  EXPECT_EQ(LocalGuard::alive, 0);
  engine->RunFrames(3);
  EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
  GameObject* go = Make("A");
  auto* r = go->AddComponent<Runner>();
  r->StartRoutine(r->Forever());
  r->SetEnabled(false);
  engine->RunFrames(2);
  int n = r->resumes;
  // The start accounts for one resume, so a count above 1 proves that frames still ran the body
  // while the component was disabled.
  EXPECT_GT(n, 1);
  go->SetActive(false);
  // No frame runs in between: deactivation destroys the suspended coroutine and its locals
  // immediately.
  EXPECT_EQ(LocalGuard::alive, 0);
  engine->RunFrames(2);
  EXPECT_EQ(r->resumes, n);
  go->SetActive(true);
  EXPECT_TRUE(r->StartRoutine(r->Forever()).IsRunning());
  go->SetActive(false);
  LogCapture cap;
  EXPECT_FALSE(r->StartRoutine(r->Forever()).IsRunning());  // inactive: refused, and said so
  EXPECT_TRUE(cap.HasErrors());
  EXPECT_EQ(LocalGuard::alive, 0);
}

TEST_F(Routines, DestroyInsideARoutineAndStopFromInside) {
  auto* r = Make("A")->AddComponent<Runner>();
  Ref<Runner> rr(r);
  r->StartRoutine(r->DestroysOwnObject());
  engine->RunFrames(4);
  EXPECT_FALSE(rr);

  auto* s = Make("B")->AddComponent<Runner>();
  s->StartRoutine(s->StopsItself());
  engine->RunFrames(4);
  EXPECT_EQ(s->resumes, 2);  // ran to its next suspension after stopping, then never again
  EXPECT_EQ(s->RoutineCount(), 0u);
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsRun) {
  auto* r = Make("A")->AddComponent<Runner>();
  bool game = false, real = false;
  r->StartRoutine(r->GameWait(1.f, &game));
  r->StartRoutine(r->RealWait(1.f, &real));
  Time::SetTimeScale(0.f);
  engine->RunFrames(120);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.f);
  // Game time stood still through the 2 s of real time above, so the whole 1 s is still due; 61
  // frames give about 1.017 s.
  engine->RunFrames(61);
  EXPECT_TRUE(game);
}

TEST_F(Routines, AnErrorStopsOnlyThatRoutine) {
  auto* r = Make("A")->AddComponent<Runner>();
  LogCapture cap;
  r->StartRoutine(r->Throws());
  r->StartRoutine(r->Forever());
  engine->RunFrames(3);
  EXPECT_TRUE(cap.Contains("boom"));
  EXPECT_EQ(r->RoutineCount(), 1u);
}

TEST_F(Routines, WaitForAnotherRoutineAndForAPredicate) {
  auto* r = Make("A")->AddComponent<Runner>();
  bool gameDone = false, waited = false, untilDone = false;
  RoutineHandle h = r->StartRoutine(r->GameWait(0.1f, &gameDone));
  r->StartRoutine(r->WaitsForOther(h, &waited));
  int counter = 0;
  r->StartRoutine(r->WaitsUntil(&counter, &untilDone));
  // The 0.1 s wait takes about six frames of 1/60 s, so ten leave room for the waiter to resume
  // after the routine it watches.
  engine->RunFrames(10);
  EXPECT_TRUE(gameDone);
  EXPECT_TRUE(waited);
  EXPECT_FALSE(untilDone);
  counter = 3;
  engine->Frame();
  EXPECT_TRUE(untilDone);
}

TEST_F(Routines, AwaitAnAsyncOperation) {
  struct AwaitsOp : Component {
    bool done = false;
    Routine Run(AsyncOperationPtr op) {
      co_await Await(op);
      done = true;
    }
  };
  auto* c = Make("A")->AddComponent<AwaitsOp>();
  auto op = std::make_shared<AsyncOperation>();
  c->StartRoutine(c->Run(op));
  engine->RunFrames(3);
  EXPECT_FALSE(c->done);
  op->Complete();
  engine->Frame();
  EXPECT_TRUE(c->done);
}

}  // namespace
