/*
 * Drives the tween manager directly with fixed steps of 1/60 s, so that timing can be checked
 * without an engine. FloatTo ties a tween to a local float, Run advances the clocks, and the tests
 * then look at the float, at callback flags or at the log that Note writes. Single tweens come
 * first, then sequences, which own their children and place them on a timeline. The manager is
 * shared by all tests, so whatever is left in it is killed after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace {

using namespace qf;

constexpr float kFrame = 1.f / 60.f;

class TweenTest : public ::testing::Test {
 protected:
  // The tweens hold references to locals of the test body, which are gone by now; one left in the
  // manager would write through them when the next test steps it.
  void TearDown() override { TweenManager::Main().KillAll(); }
  // Steps the manager like the frame loop would, both clocks equal.
  void Run(float seconds, float gameScale = 1.f) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: Run(0.25f) is 15 frames.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the update, so a callback that calls Note logs the time at the end
      // of the step it ran in.
      now += kFrame * gameScale;
      TweenManager::Main().Update(kFrame * gameScale, kFrame);
    }
  }
  // Both lambdas capture v by reference, so v has to outlive every step of the tween.
  std::shared_ptr<ValueTween<float>> FloatTo(float& v, float end, float duration) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
  }
  float now = 0.f;
  std::vector<std::string> log;
  void Note(const std::string& what) {
    // Times are logged in rounded hundredths of game time: the first frame ends at 0.0167 s, which
    // gives 1.67 + 0.5, cut to 2, hence "@2".
    log.push_back(what + "@" + std::to_string(static_cast<int>(now * 100 + 0.5f)));
  }
};

TEST_F(TweenTest, ReachesEndExactlyAndCompletesOnce) {
  float v = 2.f;
  int completions = 0;
  FloatTo(v, 10.f, 0.5f)->SetEase(Ease::InQuad).OnComplete([&] { ++completions; });
  Run(0.25f);
  // InQuad at half time has covered 0.5 * 0.5 = 0.25 of the way from 2 to 10, which is 4.
  EXPECT_NEAR(v, 2.f + 8.f * 0.25f, 0.05f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 10.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::Main().Count(), 0u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsNotAtCreation) {
  float v = 0.f;
  FloatTo(v, 1.f, 0.5f)->SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  v = 0.5f;  // changed by something else while the tween waits
  // The clock reaches 0.75 s, which is 0.25 s into the tween after its 0.5 s delay. Half the way
  // from 0.5 to 1 is 0.75; a start value read at creation would give 0.5.
  Run(0.5f);
  EXPECT_NEAR(v, 0.75f, 0.02f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(v, 1.f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnFirstStep) {
  float v = 0.f;
  bool done = false;
  FloatTo(v, 4.f, 0.f)->OnComplete([&] { done = true; });
  // Creating the tween leaves the value alone, even with no duration; the jump needs an update.
  EXPECT_FLOAT_EQ(v, 0.f);
  Run(kFrame);
  EXPECT_FLOAT_EQ(v, 4.f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndKillCompleteJumpsToEnd) {
  float a = 0.f, b = 0.f;
  int completeA = 0, completeB = 0, killedA = 0;
  auto ta = FloatTo(a, 1.f, 1.f);
  ta->OnComplete([&] { ++completeA; }).OnKill([&] { ++killedA; });
  auto tb = FloatTo(b, 1.f, 1.f);
  tb->OnComplete([&] { ++completeB; });
  Run(0.5f);
  const float frozen = a;
  ta->Kill();
  // Kill(true) writes the end value and runs OnComplete within the call, so b is checked before
  // the manager is stepped again.
  tb->Kill(true);
  EXPECT_FLOAT_EQ(b, 1.f);
  Run(1.f);
  EXPECT_FLOAT_EQ(a, frozen);
  EXPECT_EQ(completeA, 0);
  EXPECT_EQ(killedA, 1);
  EXPECT_EQ(completeB, 1);
  EXPECT_FALSE(ta->IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  int targetA = 0, targetB = 0;
  float a = 0.f, b = 0.f;
  // With nullptr in place of the alive check, the link serves as a key for Kill and IsTweening;
  // such a tween still runs to its end, as b shows.
  FloatTo(a, 1.f, 1.f)->SetLink(&targetA, nullptr);
  FloatTo(a, 1.f, 1.f)->SetLink(&targetA, nullptr);
  FloatTo(b, 1.f, 1.f)->SetLink(&targetB, nullptr);
  Run(0.1f);
  EXPECT_TRUE(TweenManager::Main().IsTweening(&targetA));
  EXPECT_EQ(TweenManager::Main().Kill(&targetA), 2);
  EXPECT_FALSE(TweenManager::Main().IsTweening(&targetA));
  EXPECT_EQ(TweenManager::Main().Count(), 1u);
  Run(1.f);
  EXPECT_FLOAT_EQ(b, 1.f);
}

TEST_F(TweenTest, DiesSilentlyWhenItsLinkReportsDeath) {
  bool alive = true;
  float v = 0.f;
  bool completed = false, killed = false;
  FloatTo(v, 1.f, 1.f)
      ->SetLink(&alive, [&] { return alive; })
      .OnComplete([&] { completed = true; })
      .OnKill([&] { killed = true; });
  Run(0.5f);
  alive = false;
  const float frozen = v;
  Run(1.f);
  EXPECT_FLOAT_EQ(v, frozen);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
  EXPECT_EQ(TweenManager::Main().Count(), 0u);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileGameTimeIsFrozen) {
  float game = 0.f, real = 0.f;
  FloatTo(game, 1.f, 0.5f);
  FloatTo(real, 1.f, 0.5f)->SetRealTime();
  // A game scale of 0 gives the manager game steps of zero length, while the real steps stay at
  // 1/60 s.
  Run(1.f, 0.f);
  EXPECT_FLOAT_EQ(game, 0.f);
  EXPECT_FLOAT_EQ(real, 1.f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndRestartLoopsRepeat) {
  float yoyo = 0.f, restart = 0.f;
  FloatTo(yoyo, 1.f, 0.5f)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  FloatTo(restart, 1.f, 0.5f)->SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  // At 0.5 s the yoyo is at its top, at 0.75 s halfway back, and at 1 s home again and finished.
  // The restarting tween is halfway through its second pass at 0.75 s and needs 3 * 0.5 = 1.5 s in
  // all.
  Run(0.5f);
  EXPECT_NEAR(yoyo, 1.f, 0.02f);
  Run(0.25f);
  EXPECT_NEAR(yoyo, 0.5f, 0.02f);
  EXPECT_NEAR(restart, 0.5f, 0.02f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(yoyo, 0.f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(restart, 1.f);
  EXPECT_EQ(TweenManager::Main().Count(), 0u);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
  float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
  auto seq = Tweens::MakeSequence();
  auto ta = FloatTo(a, 1.f, 0.5f);
  ta->OnStart([&] { Note("a.start"); }).OnComplete([&] { Note("a.end"); });
  auto tb = FloatTo(b, 1.f, 0.3f);
  tb->OnStart([&] { Note("b.start"); }).OnComplete([&] { Note("b.end"); });
  auto tc = FloatTo(c, 1.f, 0.2f);
  tc->OnStart([&] { Note("c.start"); }).OnComplete([&] { Note("c.end"); });
  auto td = FloatTo(d, 1.f, 0.1f);
  td->OnStart([&] { Note("d.start"); });
  // Append adds at the current end, Join starts together with the item before it, and Insert takes
  // a time of its own. The inserts here lie inside the timeline and leave its length at 0.5 + 0.5
  // + 0.2 = 1.2 s.
  seq->Append(ta)                            // 0.0 .. 0.5
      .Join(tb)                              // 0.0 .. 0.3
      .AppendCallback([&] { Note("cb1"); })  // 0.5
      .AppendInterval(0.5f)                  // 0.5 .. 1.0
      .Append(tc)                            // 1.0 .. 1.2
      .Insert(0.2f, td)                      // 0.2 .. 0.3
      .InsertCallback(1.0f, [&] { Note("cb2"); });
  seq->OnComplete([&] { Note("seq.end"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 1.2f);
  EXPECT_EQ(TweenManager::Main().Count(), 1u);  // the children belong to the sequence
  Run(1.5f);
  // Items that fall in the same frame keep a fixed order: a ends before cb1 runs at 0.5 s, and at
  // 1.0 s c, which was added first, starts before cb2.
  const std::vector<std::string> expected = {"a.start@2", "b.start@2",  "d.start@20",  "b.end@30",
                                             "a.end@50",  "cb1@50",     "c.start@100", "cb2@100",
                                             "c.end@120", "seq.end@120"};
  EXPECT_EQ(log, expected);
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_FLOAT_EQ(c, 1.f);
  EXPECT_FLOAT_EQ(d, 1.f);
}

TEST_F(TweenTest, OneLongStepRunsEveryItemInTimelineOrder) {
  auto seq = Tweens::MakeSequence();
  seq->AppendCallback([&] { log.push_back("first"); })
      .AppendInterval(0.4f)
      .AppendCallback([&] { log.push_back("second"); })
      .InsertCallback(0.2f, [&] { log.push_back("middle"); });
  // One step of 5 s passes the whole 0.4 s timeline, so the order has to come from the items'
  // times (0, 0.2, 0.4) and not from the order in which they were added.
  TweenManager::Main().Update(5.f, 5.f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "middle", "second"}));
  TweenManager::Main().Update(5.f, 5.f);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, CounterFlightSequenceEndsAfterItsParts) {
  // Fade in 0.5 s while a 0.8 s move runs, wait 0.5 s, fade out 0.5 s: 1.8 s in all.
  float alpha = 0.f, x = 0.f;
  bool landed = false, ended = false;
  auto seq = Tweens::MakeSequence();
  auto move = FloatTo(x, 100.f, 0.8f);
  move->OnComplete([&] { landed = true; });
  // The fade is 0.5 s long but the joined move lasts 0.8 s, so the interval starts at 0.8 s, after
  // the longer of the two.
  seq->Insert(0.f, FloatTo(alpha, 1.f, 0.5f))
      .Join(move)
      .AppendInterval(0.5f)
      .Append(FloatTo(alpha, 0.f, 0.5f));
  seq->OnComplete([&] { ended = true; });
  // The runs stop at 0.75, 0.85, 1.75 and 1.85 s, on either side of the landing at 0.8 s and the
  // end at 1.8 s.
  Run(0.75f);
  EXPECT_FALSE(landed);
  EXPECT_FLOAT_EQ(alpha, 1.f);
  Run(0.1f);
  EXPECT_TRUE(landed);
  Run(0.9f);
  EXPECT_FALSE(ended);
  Run(0.1f);
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(alpha, 0.f);
}

TEST_F(TweenTest, KillingASequenceStopsItsChildren) {
  float v = 0.f;
  bool cb = false;
  auto seq = Tweens::MakeSequence();
  seq->Append(FloatTo(v, 1.f, 1.f)).AppendCallback([&] { cb = true; });
  Run(0.5f);
  const float frozen = v;
  seq->Kill();
  Run(1.f);
  EXPECT_FLOAT_EQ(v, frozen);
  EXPECT_FALSE(cb);
}

TEST_F(TweenTest, SequenceSkipsAChildWhoseTargetDied) {
  bool alive = true;
  float a = 0.f, b = 0.f;
  bool after = false;
  auto seq = Tweens::MakeSequence();
  auto dying = FloatTo(a, 1.f, 1.f);
  dying->SetLink(&alive, [&] { return alive; });
  // The callback sits at 1 s, behind both tweens, so it shows that a dead child does not hold up
  // the rest of the timeline.
  seq->Append(dying).Join(FloatTo(b, 1.f, 1.f)).AppendCallback([&] { after = true; });
  Run(0.5f);
  alive = false;
  const float frozen = a;
  Run(1.f);
  EXPECT_FLOAT_EQ(a, frozen);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_TRUE(after);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  float a = 0.f, b = 0.f;
  auto ta = FloatTo(a, 1.f, 1.f);
  // This runs at 0.2 s from inside the manager's update, so the manager has to cope with one tween
  // being killed and another added while it steps them. The new tween ends at about 0.4 s, well
  // within the run.
  FloatTo(b, 1.f, 0.2f)->OnComplete([&] {
    ta->Kill();
    FloatTo(b, 0.f, 0.2f);
  });
  Run(0.6f);
  EXPECT_LT(a, 0.6f);
  EXPECT_FLOAT_EQ(b, 0.f);
  EXPECT_EQ(TweenManager::Main().Count(), 0u);
}

TEST_F(TweenTest, SequenceLoopsReplayCallbacks) {
  int calls = 0;
  auto seq = Tweens::MakeSequence();
  seq->AppendInterval(0.2f).AppendCallback([&] { ++calls; });
  seq->SetLoops(3);
  // Three passes of 0.2 s end at 0.6 s; the rest of the second shows that no fourth follows.
  Run(1.f);
  EXPECT_EQ(calls, 3);
}

}  // namespace
