#pragma once

// The small enums shared across the game. Their values reach the save record and the designer
// data, so they never change.

enum class GameMode { jumper = 0, dropper = 1 };

enum class Currency { coins = 0, gems = 1 };

enum class SessionEffect { Booster = 0, Magnet = 1, DoubleCoins = 2 };

enum class RewardType { coins = 0, gems = 1, booster = 2, magnet = 3, doubleCoins = 4 };

enum class Reward { Coins = 0, Gems = 1, Booster = 2, Magnet = 3, DoubleCoins = 4 };

// What a catalogue packet dresses: the character (skins) or the level (environments).
enum class PacketType { player = 0, environment = 1 };

enum class Direction { Left = 0, Right = 1 };
