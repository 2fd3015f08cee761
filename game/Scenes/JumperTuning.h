#pragma once
#include <map>
#include <string>
#include <vector>

#include "Environment/PickUp.h"

// The jumper mode's authored data (assets/jumper.json): what the code leaves to designers —
// physics of the character, the pickups' strengths and durations, the bee structures and the
// coin fields.
struct JumperTuning {
    struct PickUpValues {
        float strength = 0.f;
        float duration = 0.f;
    };
    struct StructurePlatform {
        float x = 0.f, y = 0.f;
        bool vertical = false;  // slides between moveDown and moveUp (local heights)
        float moveDown = 0.f, moveUp = 0.f;
    };
    struct EnemyStructure {
        std::string name;
        float left = 0.f, right = 0.f, top = 0.f;
        std::vector<StructurePlatform> platforms;
        float beeY = 0.f, beeLeft = 0.f, beeRight = 0.f;
    };
    struct CoinField {
        std::string name;
        float spacing = 0.45f;
        std::vector<std::string> rows;  // top row first; 'o' is a coin
        float Top() const { return spacing * static_cast<float>(rows.empty() ? 0 : rows.size() - 1); }
    };

    float gravity = -9.81f;
    float playerMass = 1.f;
    std::map<PickUpType, PickUpValues> pickups;
    std::vector<EnemyStructure> enemyStructures;
    std::vector<CoinField> coinFields;

    const PickUpValues& Values(PickUpType type) const;

    // On any fault returns false with a one-line reason and leaves `out` untouched.
    static bool Parse(const std::string& jsonText, JumperTuning& out, std::string& error);
    static bool Load(const std::string& path, JumperTuning& out, std::string& error);
    static std::string DefaultPath();
    // The default asset, loaded once; a broken asset is logged and the built-in values serve.
    static const JumperTuning& Default();
};
