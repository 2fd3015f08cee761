#pragma once
#include <string>

#include "engine/render/Bitmap.h"

// The game's characters drawn in code: the dog (in each skin's look), the cat and the bee.
// Art units: one unit is one world unit; `unit` is the pixel density to draw at.
class CharacterArt {
 public:
  enum class Eyes { Open, Happy, Closed, Cross, Dizzy, Wide };
  enum class Mouth { Smile, Open, Oh, Tongue, Flat };
  enum class Hat { None, Party, Beanie, Crown, Bandana, Shades };
  enum class Pattern { None, Spots, Mask, Patch };

  // Everything a skin changes about the dog's look.
  struct DogLook {
    qf::Rgba fur, furDark, belly, collar, eyeTint;
    Pattern pattern = Pattern::None;
    Hat hat = Hat::None;
    qf::Rgba hatColour{};
  };
  // One frame of the dog: legs, ears, face and a body bob.
  struct DogPose {
    float legPhase = 0.f;  // radians; run cycles step through it
    float legSwing = 0.f;  // how far the legs swing (0 standing)
    float tuck = 0.f;      // 0 legs down, 1 legs tucked under the body
    float stretch = 0.f;   // 1 legs stretched back (take-off)
    float earLift = 0.f;   // -0.3 relaxed .. 1 flying up
    float tail = 0.f;      // radians of wag
    float bob = 0.f;       // body offset in units, positive down
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    bool stars = false;  // dizzy stars around the head
  };

  static constexpr float kDogSize = 1.1f;  // canvas width and height, units
  static qf::Bitmap Dog(const DogLook& look, const DogPose& pose, float unit);

  enum class CatFrame { Idle0, Idle1, Fart0, Fart1 };
  static constexpr float kCatSize = 0.9f;
  static qf::Bitmap Cat(CatFrame frame, float unit);

  enum class BeeFrame { WingsUp, WingsDown, Dead };
  static constexpr float kBeeWidth = 0.72f, kBeeHeight = 0.6f;
  // The bee faces left; a renderer flips it to face right.
  static qf::Bitmap Bee(BeeFrame frame, float unit);
};
