#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "support/EngineFixture.h"

using namespace qf;

using InputTilt = EngineTest;

TEST_F(InputTilt, KeyboardRampsToSixTenthsAndBack) {
  Input::SetKeyState(KeyCode::RightArrow, true);
  engine->Frame();
  float first = Input::Tilt();
  EXPECT_GT(first, 0.f);
  EXPECT_LT(first, 0.6f);  // smooth, not a jump
  engine->RunFrames(20);
  EXPECT_FLOAT_EQ(Input::Tilt(), 0.6f);
  Input::SetKeyState(KeyCode::RightArrow, false);
  engine->Frame();
  EXPECT_GT(Input::Tilt(), 0.f);
  engine->RunFrames(20);
  EXPECT_FLOAT_EQ(Input::Tilt(), 0.f);
  Input::SetKeyState(KeyCode::A, true);
  engine->RunFrames(20);
  EXPECT_FLOAT_EQ(Input::Tilt(), -0.6f);
  Input::SetKeyState(KeyCode::A, false);
}

TEST_F(InputTilt, ScriptedTiltWinsOverTheKeyboardAndKeyDownLastsOneFrame) {
  Input::SetScriptedTilt(-0.9f);
  Input::SetKeyState(KeyCode::RightArrow, true);
  engine->Frame();
  EXPECT_FLOAT_EQ(Input::Tilt(), -0.9f);
  Input::ClearScriptedTilt();
  Input::SetKeyState(KeyCode::RightArrow, false);

  Input::SetKeyState(KeyCode::P, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  engine->Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
  EXPECT_TRUE(Input::GetKey(KeyCode::P));
}

namespace {
// Takes `key` in its Update, as a screen does; counts the presses it was given.
class KeyTaker : public Component {
 public:
  KeyCode key = KeyCode::P;
  int taken = 0;
  bool sawRawPress = false;
  void Update() override {
    if (Input::GetKeyDown(key)) sawRawPress = true;
    if (Input::TakeKeyDown(key)) ++taken;
  }
};
}  // namespace

// One press is taken once however many components ask in its frame; the raw press stays visible
// to all of them, and the next press can be taken again.
TEST_F(InputTilt, AKeyPressIsTakenOnceInItsFrame) {
  Scene& scene = engine->Scenes().CreateScene("Keys");
  auto* first = scene.CreateGameObject("First")->AddComponent<KeyTaker>();
  auto* second = scene.CreateGameObject("Second")->AddComponent<KeyTaker>();
  engine->Frame();                               // both have started
  EXPECT_FALSE(Input::TakeKeyDown(KeyCode::P));  // nothing pressed
  for (int press = 1; press <= 2; ++press) {
    first->sawRawPress = second->sawRawPress = false;
    Input::SetKeyState(KeyCode::P, true);
    engine->Frame();
    EXPECT_EQ(first->taken + second->taken, press);
    EXPECT_TRUE(first->sawRawPress);
    EXPECT_TRUE(second->sawRawPress);
    engine->RunFrames(3);  // held: no new press
    EXPECT_EQ(first->taken + second->taken, press);
    Input::SetKeyState(KeyCode::P, false);
    engine->Frame();
  }
  EXPECT_FALSE(Input::KeyDownTaken(KeyCode::P));
  EXPECT_FALSE(Input::TakeKeyDown(KeyCode::None));
}

// The platform's own tilt reading (a browser's device orientation) steers like the accelerometer:
// below a tilt provider, above the keys only while no key is held, and gone once withdrawn.
TEST_F(InputTilt, TheDeviceTiltReadingTakesTheAccelerometersPlace) {
  Input::SetDeviceTilt(0.5f);
  engine->Frame();
  EXPECT_FLOAT_EQ(Input::Tilt(), 0.5f);
  EXPECT_FALSE(Input::TiltFromKeys());
  EXPECT_TRUE(Input::HasAccelerometer());

  Input::SetDeviceTilt(4.f);  // beyond what a device reads: held at the accelerometer's bound
  engine->Frame();
  EXPECT_FLOAT_EQ(Input::Tilt(), 1.5f);

  Input::SetScriptedTilt(-0.2f);
  engine->Frame();
  EXPECT_FLOAT_EQ(Input::Tilt(), -0.2f);
  Input::ClearScriptedTilt();

  Input::SetDeviceTilt(0.3f);
  Input::SetKeyState(KeyCode::LeftArrow, true);
  engine->RunFrames(20);
  EXPECT_FLOAT_EQ(Input::Tilt(), -0.6f);
  EXPECT_TRUE(Input::TiltFromKeys());
  Input::SetKeyState(KeyCode::LeftArrow, false);
  engine->RunFrames(20);
  EXPECT_FLOAT_EQ(Input::Tilt(), 0.3f);

  Input::SetDeviceTilt(std::nullopt);
  engine->Frame();
  EXPECT_FALSE(Input::HasAccelerometer());
  EXPECT_FLOAT_EQ(Input::Tilt(), 0.f);
  EXPECT_TRUE(Input::TiltFromKeys());
}
