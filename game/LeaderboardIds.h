#pragma once

// The platform ids of the two leaderboards, one per mode (configuration values of the game's
// listing on the platform's game services).
struct LeaderboardIds {
  static constexpr const char* jumper = "quillfen_jumper_highscore";
  static constexpr const char* dropper = "quillfen_dropper_highscore";
};
