/*
 * Holds scripted tilts or keys in the jumper scene and checks how the comfort settings change the
 * character's horizontal speed and the camera. The relation the steering tests pin down is speed =
 * (tilt - tiltLevel) * sensitivity * moveSpeed, where the level is taken when the run starts, and
 * only with calibration on and the tilt not coming from keys. Settings live as strings in the main
 * PreferenceStore, so a test can go through ComfortSettings or write the raw text. The last test
 * needs no scene and swaps in a store of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "Camera/CameraMovement.h"
#include "JumperFixture.h"
#include "Managers/ComfortSettings.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using namespace qf;

// The horizontal speed of a steering character for a held tilt, after the run started.
class ComfortSteeringTest : public JumperSceneTest {
 protected:
  // Leaves the scripted tilt set on return, so frames run afterwards keep steering with it. The
  // three frames carry the new tilt through to the body's velocity before it is read.
  float SpeedFor(float tilt) {
    Input::SetScriptedTilt(tilt);
    Frames(3);
    return Body()->Velocity().x;
  }
  // Goes around the ComfortSettings setters, which clamp, so a test can store text they would not
  // write, such as 201 or fast.
  void Store(const char* key, const std::string& value) {
    PreferenceStore::Main().SetString(key, value);
  }
};

TEST_F(ComfortSteeringTest, SensitivityScalesTheSpeedForTheSameTilt) {
  gm->StartGame();
  Frames(2);
  const float designed = SpeedFor(0.3f);
  EXPECT_NEAR(designed, 0.3f * player->moveSpeed, 1e-4f);
  struct Case {
    const char* stored;
    float factor;
  };
  // Unreadable or out-of-range values read as the default.
  const Case cases[] = {{"200", 2.f}, {"50", 0.5f}, {"150", 1.5f}, {"100", 1.f},
                        {"201", 1.f}, {"49", 1.f},  {"fast", 1.f}, {"", 1.f}};
  for (const Case& c : cases) {
    Store(ComfortSettings::TiltSensitivityKey, c.stored);
    EXPECT_NEAR(SpeedFor(0.3f), designed * c.factor, 1e-4f) << c.stored;
  }
}

TEST_F(ComfortSteeringTest, CalibrationTakesTheTiltAtTheRunsStartAsLevel) {
  ComfortSettings::SetCalibration(true);
  // The tilt is set and one frame run before StartGame, so that it is already the current input
  // when the run takes its level.
  Input::SetScriptedTilt(0.25f);
  Frames(1);
  gm->StartGame();
  Frames(2);
  EXPECT_FLOAT_EQ(player->tiltLevel, 0.25f);
  EXPECT_NEAR(SpeedFor(0.25f), 0.f, 1e-4f);
  EXPECT_NEAR(SpeedFor(0.45f), 0.2f * player->moveSpeed, 1e-4f);
  ComfortSettings::SetTiltSensitivityPercent(200);
  // The level comes off before the scaling: (0.45 - 0.25) * 2 = 0.4. Scaling first would give 0.45
  // * 2 - 0.25 = 0.65.
  EXPECT_NEAR(SpeedFor(0.45f), 0.4f * player->moveSpeed, 1e-4f);
}

TEST_F(ComfortSteeringTest, WithoutCalibrationTheTiltAtTheStartIsNotLevel) {
  Input::SetScriptedTilt(0.25f);
  Frames(1);
  gm->StartGame();
  Frames(2);
  EXPECT_EQ(player->tiltLevel, 0.f);
  EXPECT_NEAR(SpeedFor(0.25f), 0.25f * player->moveSpeed, 1e-4f);
}

// The desktop keys ramp as ever; the sensitivity applies to them, a calibration never does.
TEST_F(ComfortSteeringTest, TheKeysRampAsBeforeAndTakeTheSensitivityButNoLevel) {
  ComfortSettings::SetCalibration(true);
  ComfortSettings::SetTiltSensitivityPercent(150);
  // The key is held before the run starts, so a tilt is present when the level would be taken.
  // Pressing it later would leave the level at 0 for the wrong reason.
  Input::SetKeyState(KeyCode::RightArrow, true);
  Frames(30);  // well past the 0.15 s ramp
  gm->StartGame();
  Frames(3);
  ASSERT_TRUE(Input::TiltFromKeys());
  EXPECT_EQ(player->tiltLevel, 0.f);
  EXPECT_NEAR(Body()->Velocity().x, Input::kKeyboardTilt * 1.5f * player->moveSpeed, 1e-4f);
  Input::SetKeyState(KeyCode::RightArrow, false);
  Frames(30);
  EXPECT_NEAR(Body()->Velocity().x, 0.f, 1e-4f);
}

TEST_F(ComfortSteeringTest, ReducedMotionKeepsTheCameraStill) {
  CameraMovement* rig = player->cameraScript.Get();
  ASSERT_NE(rig, nullptr);
  const Vector2 before = rig->transform().Position();
  ComfortSettings::SetReducedMotion(true);
  rig->StartRoutine(rig->Shake());
  // Looked at on each frame, because a shake puts the camera back when it ends and a single late
  // check would miss it.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_EQ(rig->transform().Position(), before);
  }
  ComfortSettings::SetReducedMotion(false);
  // The same routine with the setting off does move the rig, which shows that the stillness above
  // came from the setting.
  rig->StartRoutine(rig->Shake());
  Frames(1);
  EXPECT_NE(rig->transform().Position(), before);
}

TEST(ComfortSettingsTest, ValuesAreClampedAndKeptUnderTheirOwnKeys) {
  PreferenceStore store("");
  // The main store is global and this one lives on the stack, so the previous pointer, which may
  // be null, has to be put back before the test returns.
  PreferenceStore* previous = PreferenceStore::MainOrNull();
  PreferenceStore::SetMain(&store);
  // Given value and kept value: the setter clamps 10 to 50 and 999 to 200. Raw stored text out of
  // range is treated differently, reading as the default of 100.
  const int cases[][2] = {{10, 50}, {50, 50}, {120, 120}, {200, 200}, {999, 200}};
  for (const auto& c : cases) {
    ComfortSettings::SetTiltSensitivityPercent(c[0]);
    EXPECT_EQ(ComfortSettings::TiltSensitivityPercent(), c[1]) << c[0];
    EXPECT_EQ(store.GetString(ComfortSettings::TiltSensitivityKey), std::to_string(c[1]));
  }
  int changes = 0;
  auto id = ComfortSettings::OnChanged().Add([&changes] { ++changes; });
  ComfortSettings::SetLargeText(true);
  ComfortSettings::SetLargeText(true);
  // The repeated large text call raises nothing, so this one must count for the total of 2,
  // although the test never turned reduced motion on.
  ComfortSettings::SetReducedMotion(false);
  EXPECT_EQ(changes, 2);  // a value set to what it was raises nothing
  ComfortSettings::OnChanged().Remove(id);
  EXPECT_TRUE(ComfortSettings::LargeText());
  store.SetString(ComfortSettings::CalibrationKey, "yes");
  EXPECT_FALSE(ComfortSettings::Calibration());
  EXPECT_FALSE(store.HasKey("save"));  // nothing of this reaches the save record
  PreferenceStore::SetMain(previous);
}

}  // namespace
