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
