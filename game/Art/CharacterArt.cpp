/*
 * Draws single animation frames of a dog, a cat and a bee. Each method makes its own canvas and
 * pen and paints from back to front, so moving a call changes which part hides which. The dog
 * takes continuous pose values plus a look that chooses colours, pattern and hat; the cat and bee
 * branch on a frame value instead. Nothing is kept here between calls, so an animation is a series
 * of calls with different poses or frames.
 */
#include "CharacterArt.h"

#include <cmath>

#include "ArtPen.h"

using namespace qf;

namespace {

constexpr float kPi = 3.14159265f;

// Draws one eye centred on (x, y), with sizes and offsets multiplied by `s`. The tint is used for
// Open and Wide alone; the other styles are drawn in the pen's ink colour, so a tint passed with
// them has no effect.
void DrawEyes(ArtPen& pen, CharacterArt::Eyes eyes, float x, float y, float s, Rgba tint) {
  Rgba ink = pen.ink;
  switch (eyes) {
    case CharacterArt::Eyes::Open:
      pen.Fill(pen.Ellipse(x, y, 0.036f * s, 0.05f * s), tint);
      pen.Fill(pen.Circle(x + 0.012f * s, y - 0.018f * s, 0.014f * s), Rgba{255, 255, 255, 255});
      break;
    case CharacterArt::Eyes::Wide:
      pen.Body(pen.Ellipse(x, y, 0.05f * s, 0.06f * s), Rgba{255, 255, 255, 255}, 0.6f);
      pen.Fill(pen.Circle(x + 0.01f * s, y + 0.005f * s, 0.022f * s), tint);
      break;
    case CharacterArt::Eyes::Happy:
      pen.Line(x - 0.04f * s, y + 0.01f * s, x, y - 0.03f * s, 0.022f * s, ink);
      pen.Line(x, y - 0.03f * s, x + 0.04f * s, y + 0.01f * s, 0.022f * s, ink);
      break;
    case CharacterArt::Eyes::Closed:
      pen.Line(x - 0.04f * s, y, x + 0.04f * s, y + 0.005f * s, 0.022f * s, ink);
      break;
    case CharacterArt::Eyes::Cross:
      pen.Line(x - 0.035f * s, y - 0.035f * s, x + 0.035f * s, y + 0.035f * s, 0.022f * s, ink);
      pen.Line(x - 0.035f * s, y + 0.035f * s, x + 0.035f * s, y - 0.035f * s, 0.022f * s, ink);
      break;
    case CharacterArt::Eyes::Dizzy:
      pen.Fill(pen.Ring(x, y, 0.04f * s, 0.016f * s), ink);
      pen.Fill(pen.Circle(x, y, 0.012f * s), ink);
      break;
  }
}

void DrawStars(ArtPen& pen, float cx, float cy) {
  Rgba gold = Rgba::Hex(0xffd447);
  for (int i = 0; i < 3; ++i) {
    float a = -kPi / 2 + (i - 1) * 0.8f;
    float x = cx + std::cos(a) * 0.27f, y = cy + std::sin(a) * 0.2f;
    pen.Body(pen.Star(x, y, 5, 0.05f, 0.022f, 0.2f * i), gold, 0.6f);
  }
}

}  // namespace

// The dog is seen from the side, facing right. Far legs, body, near legs, far ear, collar, head,
// face, near ear and hat are laid down in that order, and each group relies on covering the rough
// ends of the one before.
Bitmap CharacterArt::Dog(const DogLook& look, const DogPose& pose, float unit) {
  Bitmap bmp = ArtPen::Canvas(kDogSize, kDogSize, unit);
  ArtPen pen(bmp, unit, 0.028f);
  // Body parts are given in the dog's own box and moved onto the canvas by X and Y. A positive bob
  // lowers the whole figure, since y grows downward.
  const float ox = 0.04f, oy = 0.1f + pose.bob;  // canvas margin for hats, ears and tail
  auto X = [&](float x) { return x + ox; };
  auto Y = [&](float y) { return y + oy; };
  const Rgba white{255, 255, 255, 255};

  // Tail, wagging around its root.
  {
    float bx = X(0.25f), by = Y(0.6f);
    // With no wag the tail points up and to the left: its tip lies about 0.13 left of the root and
    // 0.15 above it. `pose.tail` is added in radians.
    float a = -2.3f + pose.tail;
    float ex = bx + std::cos(a) * 0.2f, ey = by + std::sin(a) * 0.2f;
    pen.Body(pen.Capsule(bx, by, ex, ey, 0.042f), look.fur);
    pen.Fill(pen.Circle(ex, ey, 0.03f), look.pattern == Pattern::Spots ? look.furDark : look.belly);
  }

  // Legs: far pair first (darker), near pair after the body.
  auto leg = [&](float hipX, float phase, bool near) {
    // `legSwing` scales both the stride and the lift below, so at 0 the phase has no effect and
    // the legs stand still.
    float swing = std::sin(phase) * pose.legSwing;
    float footY = 0.94f - pose.tuck * 0.1f;
    // Stretch moves the foot back by up to 0.1 for a value of 1. Tuck draws it a quarter of the
    // way towards x 0.45: a hip at 0.62 with tuck 1 shifts the foot by -0.17 * 0.25, about -0.04,
    // while footY rises from 0.94 to 0.84.
    float footX = hipX + swing * 0.09f - pose.stretch * 0.1f + pose.tuck * (0.45f - hipX) * 0.25f;
    // The foot lifts just in the half of the cycle where the cosine is negative, by at most 0.05 *
    // legSwing. Without the max it would sink below its standing height in the other half.
    footY -= std::max(0.f, -std::cos(phase)) * pose.legSwing * 0.05f;
    Rgba c = near ? look.fur : look.fur.Darker(0.18f);
    pen.Body(pen.Capsule(X(hipX), Y(0.72f), X(footX), Y(footY - 0.03f), 0.052f), c);
    Rgba paw =
        look.pattern == Pattern::Patch ? white : (near ? look.belly : look.belly.Darker(0.15f));
    pen.Body(pen.Ellipse(X(footX + 0.02f), Y(footY - 0.01f), 0.065f, 0.04f), paw, 0.8f);
  };
  // Diagonal legs share a phase: this far rear leg matches the near front one at + pi/2, and the
  // other two use + 3 pi/2. The pairs are half a cycle apart and swing in opposite directions,
  // which gives a trot.
  leg(0.32f, pose.legPhase + kPi * 0.5f, false);
  leg(0.58f, pose.legPhase + kPi * 1.5f, false);

  // Body with belly.
  Shape body = pen.Ellipse(X(0.45f), Y(0.65f), 0.25f, 0.165f);
  pen.Body(body, look.fur);
  // The belly ellipse reaches below the body, so the clip gives the pale area the body's own lower
  // edge. The pattern marks that follow rely on the same clip.
  pen.Clipped(pen.Ellipse(X(0.48f), Y(0.76f), 0.17f, 0.08f), body, look.belly);
  // A pattern not tested in this chain leaves the back plain; the head has a matching chain
  // further down, so a new pattern needs a branch in both.
  if (look.pattern == Pattern::Spots) {
    pen.Clipped(pen.Ellipse(X(0.36f), Y(0.6f), 0.07f, 0.05f), body, look.furDark);
    pen.Clipped(pen.Ellipse(X(0.52f), Y(0.56f), 0.045f, 0.035f), body, look.furDark);
    pen.Clipped(pen.Circle(X(0.25f), Y(0.7f), 0.04f), body, look.furDark);
  } else if (look.pattern == Pattern::Patch) {
    pen.Clipped(pen.Ellipse(X(0.34f), Y(0.55f), 0.13f, 0.1f), body, look.furDark);
  } else if (look.pattern == Pattern::Mask) {
    pen.Clipped(pen.Ellipse(X(0.42f), Y(0.53f), 0.22f, 0.07f), body, look.furDark);
  }
  pen.Shine(pen.Ellipse(X(0.4f), Y(0.56f), 0.12f, 0.04f), body, 60);

  // The near legs come after the body, so their hips show in front of it.
  leg(0.36f, pose.legPhase + kPi * 1.5f, true);
  leg(0.62f, pose.legPhase + kPi * 0.5f, true);

  // Far ear behind the head.
  const float hx = X(0.68f), hy = Y(0.35f);
  // Both ears use this angle, the far one 0.25 less so that it shows separately. A larger angle
  // swings the hanging end backwards: earLift 1 gives 1.45 radians, nearly level.
  float earRot = 0.35f + pose.earLift * 1.1f;
  pen.Body(pen.Rot(pen.Ellipse(hx - 0.02f, hy + 0.06f, 0.07f, 0.14f), hx - 0.02f, hy - 0.06f,
                   earRot - 0.25f),
           look.furDark.Darker(0.15f));

  // Collar.
  pen.Body(pen.Capsule(X(0.54f), Y(0.52f), X(0.66f), Y(0.6f), 0.032f), look.collar, 0.8f);
  pen.Body(pen.Circle(X(0.63f), Y(0.63f), 0.03f), Rgba::Hex(0xffcf3f), 0.7f);

  // Head.
  Shape head = pen.Circle(hx, hy, 0.22f);
  pen.Body(head, look.fur);
  if (look.pattern == Pattern::Mask) {
    pen.Clipped(pen.Ellipse(hx + 0.02f, hy - 0.12f, 0.22f, 0.13f), head, look.furDark);
    // A wedge of the main fur colour laid over the dark mask forms the blaze, so it has to follow
    // the mask.
    pen.Clipped(
        pen.Poly({{hx + 0.04f, hy - 0.04f}, {hx + 0.1f, hy - 0.2f}, {hx + 0.16f, hy - 0.04f}}),
        head, look.fur);
  } else if (look.pattern == Pattern::Patch) {
    pen.Clipped(pen.Circle(hx + 0.07f, hy - 0.05f, 0.085f), head, look.furDark);
  } else if (look.pattern == Pattern::Spots) {
    pen.Clipped(pen.Circle(hx - 0.12f, hy - 0.1f, 0.05f), head, look.furDark);
  }
  pen.Shine(pen.Ellipse(hx - 0.05f, hy - 0.13f, 0.1f, 0.05f), head, 70);

  // Muzzle, nose, cheek, mouth.
  Shape muzzle = pen.Ellipse(hx + 0.15f, hy + 0.085f, 0.125f, 0.09f);
  pen.Body(muzzle, look.belly, 0.8f);
  pen.Fill(pen.Circle(hx + 0.01f, hy + 0.09f, 0.04f), Rgba::Hex(0xff8fa3, 120));
  Shape nose = pen.Ellipse(hx + 0.255f, hy + 0.035f, 0.048f, 0.036f);
  pen.Fill(nose, pen.ink);
  pen.Fill(pen.Ellipse(hx + 0.25f, hy + 0.02f, 0.018f, 0.01f), Rgba{255, 255, 255, 170});
  switch (pose.mouth) {
    case Mouth::Smile:
      // The clip keeps the part of the ring below hy + 0.1, and that lower arc is the smile.
      pen.Clipped(pen.Ring(hx + 0.17f, hy + 0.08f, 0.05f, 0.018f),
                  pen.RRect(hx + 0.1f, hy + 0.1f, 0.14f, 0.1f, 0), pen.ink);
      break;
    case Mouth::Open:
    case Mouth::Tongue: {
      Shape m = pen.Ellipse(hx + 0.17f, hy + 0.13f, 0.05f, 0.045f);
      pen.Body(m, Rgba::Hex(0x8c2f3c), 0.6f);
      pen.Clipped(pen.Ellipse(hx + 0.17f, hy + 0.17f, 0.04f, 0.03f), m, Rgba::Hex(0xff7d8f));
      // Open and Tongue share the mouth and the tongue inside it. This adds an unclipped tongue
      // that hangs out past the lower lip.
      if (pose.mouth == Mouth::Tongue)
        pen.Body(pen.Capsule(hx + 0.18f, hy + 0.16f, hx + 0.2f, hy + 0.22f, 0.025f),
                 Rgba::Hex(0xff7d8f), 0.6f);
      break;
    }
    case Mouth::Oh:
      pen.Body(pen.Ellipse(hx + 0.17f, hy + 0.14f, 0.028f, 0.035f), Rgba::Hex(0x8c2f3c), 0.6f);
      break;
    case Mouth::Flat:
      pen.Line(hx + 0.13f, hy + 0.14f, hx + 0.21f, hy + 0.13f, 0.018f, pen.ink);
      break;
  }
  // Comes after the head's pattern, which would otherwise paint over the eye. In this side view
  // there is just one.
  DrawEyes(pen, pose.eyes, hx + 0.07f, hy - 0.04f, 1.f, look.eyeTint);

  // Near ear in front, hanging from the top of the head; lifts when flying.
  pen.Body(
      pen.Rot(pen.Ellipse(hx - 0.12f, hy + 0.02f, 0.075f, 0.15f), hx - 0.1f, hy - 0.13f, earRot),
      look.furDark);

  // Hats and accessories.
  switch (look.hat) {
    case Hat::None:
      break;
    case Hat::Party: {
      Shape cone =
          pen.Poly({{hx - 0.1f, hy - 0.17f}, {hx + 0.1f, hy - 0.19f}, {hx - 0.02f, hy - 0.42f}});
      pen.Body(cone, look.hatColour);
      // The dots climb the cone's slant, and clipping them to it makes them look printed on.
      for (int i = 0; i < 3; ++i)
        pen.Clipped(pen.Circle(hx - 0.03f + i * 0.03f, hy - 0.24f - i * 0.05f, 0.022f), cone,
                    Rgba::Hex(0xfff3b0));
      pen.Body(pen.Circle(hx - 0.02f, hy - 0.42f, 0.035f), Rgba::Hex(0xfff3b0), 0.7f);
      break;
    }
    case Hat::Beanie: {
      // The rectangle ends at hy - 0.11 and cuts the ellipse flat there. The brim, from hy - 0.15
      // to hy - 0.09, then covers the cut.
      Shape cap = pen.Ellipse(hx - 0.01f, hy - 0.15f, 0.2f, 0.12f)
                      .Intersect(pen.RRect(hx - 0.3f, hy - 0.3f, 0.6f, 0.19f, 0));
      pen.Body(cap, look.hatColour);
      pen.Body(pen.RRect(hx - 0.21f, hy - 0.15f, 0.41f, 0.06f, 0.03f),
               look.hatColour.Lighter(0.35f), 0.8f);
      pen.Body(pen.Circle(hx - 0.02f, hy - 0.3f, 0.05f), Rgba{255, 255, 255, 255}, 0.8f);
      break;
    }
    case Hat::Crown: {
      Shape crown = pen.Poly({{hx - 0.12f, hy - 0.16f},
                              {hx + 0.12f, hy - 0.16f},
                              {hx + 0.14f, hy - 0.32f},
                              {hx + 0.06f, hy - 0.23f},
                              {hx, hy - 0.35f},
                              {hx - 0.06f, hy - 0.23f},
                              {hx - 0.14f, hy - 0.32f}});
      pen.Body(crown, Rgba::Hex(0xffcf3f));
      pen.Body(pen.Circle(hx, hy - 0.2f, 0.025f), Rgba::Hex(0xe84a6f), 0.6f);
      pen.Shine(pen.RRect(hx - 0.12f, hy - 0.22f, 0.24f, 0.025f, 0.01f), crown, 90);
      break;
    }
    case Hat::Bandana: {
      // The strip is wider than the head on both sides. Intersecting it with the head grown by
      // 0.02 units, given in pixels for Grow, makes it wrap the skull with a slight overhang.
      Shape band = pen.Rot(pen.RRect(hx - 0.22f, hy - 0.15f, 0.44f, 0.075f, 0.03f), hx, hy, -0.12f);
      pen.Body(band.Intersect(head.Grow(0.02f * unit)), look.hatColour);
      // Two short ends from one knot at the back of the head, on the left because the dog faces
      // right.
      pen.Body(pen.Capsule(hx - 0.2f, hy - 0.08f, hx - 0.33f, hy - 0.02f, 0.025f), look.hatColour,
               0.8f);
      pen.Body(pen.Capsule(hx - 0.2f, hy - 0.08f, hx - 0.31f, hy - 0.13f, 0.025f), look.hatColour,
               0.8f);
      break;
    }
    case Hat::Shades: {
      // Both lenses are one shape and share a single gradient; the first lies over the eye's
      // centre at (hx + 0.07, hy - 0.04).
      Shape lens = pen.RRect(hx + 0.02f, hy - 0.09f, 0.11f, 0.07f, 0.025f)
                       .Union(pen.RRect(hx + 0.15f, hy - 0.09f, 0.08f, 0.07f, 0.025f));
      pen.Body(lens,
               pen.Vertical(hy - 0.09f, look.hatColour.Lighter(0.3f), hy - 0.02f, look.hatColour),
               0.7f);
      pen.Line(hx - 0.12f, hy - 0.07f, hx + 0.03f, hy - 0.06f, 0.02f, pen.ink);
      pen.Fill(pen.Capsule(hx + 0.05f, hy - 0.07f, hx + 0.08f, hy - 0.075f, 0.008f),
               Rgba{255, 255, 255, 200});
      break;
    }
  }
  if (pose.stars) DrawStars(pen, hx, hy - 0.05f);
  return bmp;
}

// Paints the cat from the front: tail, body, paws, ears, head, face. The two Fart frames share one
// pose and differ by the puff alone; the other frames use the calm face and the low tail.
Bitmap CharacterArt::Cat(CatFrame frame, float unit) {
  Bitmap bmp = ArtPen::Canvas(kCatSize, kCatSize, unit);
  ArtPen pen(bmp, unit, 0.028f);
  const Rgba fur = Rgba::Hex(0xf4a259), stripe = Rgba::Hex(0xcf7433), cream = Rgba::Hex(0xfff1dc);
  bool fart = frame == CatFrame::Fart0 || frame == CatFrame::Fart1;
  // Idle1 shifts the tail's upper part by 0.05; with any other frame the sway is 0.
  float sway = frame == CatFrame::Idle1 ? 0.05f : 0.f;

  // Tail: curled up beside the body, raised high while farting.
  if (fart) {
    pen.Body(pen.Capsule(0.56f, 0.74f, 0.72f, 0.5f, 0.04f), fur);
    pen.Body(pen.Capsule(0.72f, 0.5f, 0.7f, 0.3f, 0.04f), fur);
    pen.Fill(pen.Circle(0.7f, 0.3f, 0.03f), stripe);
  } else {
    pen.Body(pen.Capsule(0.56f, 0.8f, 0.74f + sway, 0.7f, 0.04f), fur);
    // Begins where the first segment ends, including its sway, so the bend stays joined. The root
    // at x 0.56 has no sway and stays fixed to the body.
    pen.Body(pen.Capsule(0.74f + sway, 0.7f, 0.76f + sway, 0.52f, 0.04f), fur);
    pen.Fill(pen.Circle(0.76f + sway, 0.52f, 0.03f), stripe);
  }
  Shape body =
      pen.Ellipse(0.42f, 0.65f, 0.2f, 0.2f).Union(pen.RRect(0.24f, 0.66f, 0.36f, 0.2f, 0.08f));
  pen.Body(body, fur);
  pen.Clipped(pen.Ellipse(0.44f, 0.72f, 0.1f, 0.12f), body, cream);
  // Three short stripes at y 0.56, 0.63 and 0.70 start outside the left flank and are trimmed to
  // it.
  for (int i = 0; i < 3; ++i)
    pen.Clipped(pen.Capsule(0.22f, 0.56f + i * 0.07f, 0.3f, 0.57f + i * 0.07f, 0.015f), body,
                stripe);
  // Front paws.
  pen.Body(pen.Ellipse(0.36f, 0.86f, 0.06f, 0.035f), cream, 0.8f);
  pen.Body(pen.Ellipse(0.5f, 0.86f, 0.06f, 0.035f), cream, 0.8f);

  // Head and ears.
  float hx = 0.44f, hy = 0.34f + (fart ? 0.02f : 0.f);
  // Ears and their pink insides come before the head, which covers their lower edges.
  pen.Body(pen.Poly({{hx - 0.17f, hy - 0.04f}, {hx - 0.15f, hy - 0.25f}, {hx - 0.03f, hy - 0.14f}}),
           fur);
  pen.Body(pen.Poly({{hx + 0.17f, hy - 0.04f}, {hx + 0.15f, hy - 0.25f}, {hx + 0.03f, hy - 0.14f}}),
           fur);
  pen.Fill(pen.Poly({{hx - 0.14f, hy - 0.08f}, {hx - 0.13f, hy - 0.2f}, {hx - 0.07f, hy - 0.14f}}),
           Rgba::Hex(0xff9fb0));
  pen.Fill(pen.Poly({{hx + 0.14f, hy - 0.08f}, {hx + 0.13f, hy - 0.2f}, {hx + 0.07f, hy - 0.14f}}),
           Rgba::Hex(0xff9fb0));
  Shape head = pen.Ellipse(hx, hy, 0.19f, 0.16f);
  pen.Body(head, fur);
  pen.Clipped(pen.Capsule(hx, hy - 0.16f, hx, hy - 0.08f, 0.018f), head, stripe);
  pen.Clipped(pen.Capsule(hx - 0.06f, hy - 0.15f, hx - 0.05f, hy - 0.09f, 0.014f), head, stripe);
  pen.Clipped(pen.Capsule(hx + 0.06f, hy - 0.15f, hx + 0.05f, hy - 0.09f, 0.014f), head, stripe);
  pen.Shine(pen.Ellipse(hx - 0.05f, hy - 0.1f, 0.08f, 0.035f), head, 60);
  pen.Fill(pen.Ellipse(hx, hy + 0.07f, 0.08f, 0.05f), cream);
  pen.Fill(pen.Poly({{hx - 0.025f, hy + 0.03f}, {hx + 0.025f, hy + 0.03f}, {hx, hy + 0.06f}}),
           Rgba::Hex(0xff7f96));
  pen.Fill(pen.Circle(hx - 0.12f, hy + 0.06f, 0.03f), Rgba::Hex(0xff8fa3, 130));
  pen.Fill(pen.Circle(hx + 0.12f, hy + 0.06f, 0.03f), Rgba::Hex(0xff8fa3, 130));
  if (fart) {
    // Squinting "> <" with a cheeky grin.
    pen.Line(hx - 0.11f, hy - 0.04f, hx - 0.06f, hy - 0.01f, 0.018f, pen.ink);
    pen.Line(hx - 0.06f, hy - 0.01f, hx - 0.11f, hy + 0.02f, 0.018f, pen.ink);
    pen.Line(hx + 0.11f, hy - 0.04f, hx + 0.06f, hy - 0.01f, 0.018f, pen.ink);
    pen.Line(hx + 0.06f, hy - 0.01f, hx + 0.11f, hy + 0.02f, 0.018f, pen.ink);
    pen.Body(pen.Ellipse(hx, hy + 0.095f, 0.035f, 0.02f), Rgba::Hex(0x8c2f3c), 0.5f);
  } else {
    Rgba eye = Rgba::Hex(0x4f8a3c);
    for (float dx : {-0.075f, 0.075f}) {
      pen.Body(pen.Ellipse(hx + dx, hy - 0.01f, 0.035f, 0.04f), eye, 0.6f);
      pen.Fill(pen.Ellipse(hx + dx, hy - 0.01f, 0.012f, 0.03f), pen.ink);
      pen.Fill(pen.Circle(hx + dx + 0.012f, hy - 0.025f, 0.009f), Rgba{255, 255, 255, 255});
    }
    // Two small rings side by side, both clipped to what lies below hy + 0.075, leave two arcs
    // that meet under the nose as a cat's mouth.
    pen.Clipped(pen.Ring(hx - 0.02f, hy + 0.07f, 0.022f, 0.012f),
                pen.RRect(hx - 0.06f, hy + 0.075f, 0.12f, 0.05f, 0), pen.ink);
    pen.Clipped(pen.Ring(hx + 0.02f, hy + 0.07f, 0.022f, 0.012f),
                pen.RRect(hx - 0.06f, hy + 0.075f, 0.12f, 0.05f, 0), pen.ink);
  }
  // Whiskers.
  for (float s : {-1.f, 1.f}) {
    pen.Line(hx + s * 0.08f, hy + 0.06f, hx + s * 0.22f, hy + 0.04f, 0.01f, pen.ink);
    pen.Line(hx + s * 0.08f, hy + 0.08f, hx + s * 0.22f, hy + 0.1f, 0.01f, pen.ink);
  }
  if (frame == CatFrame::Fart1) {
    // A little green puff behind the raised tail.
    Rgba gas = Rgba::Hex(0x9be07a, 220);
    pen.Body(pen.Circle(0.82f, 0.72f, 0.06f)
                 .Union(pen.Circle(0.76f, 0.8f, 0.05f))
                 .Union(pen.Circle(0.84f, 0.82f, 0.045f)),
             gas, 0.7f);
  }
  return bmp;
}

// The bee faces left, so its head is at the small x values and the stinger at the large ones. The
// far wing is drawn before the body and the near wing after it, which puts the body between them.
Bitmap CharacterArt::Bee(BeeFrame frame, float unit) {
  Bitmap bmp = ArtPen::Canvas(kBeeWidth, kBeeHeight, unit);
  ArtPen pen(bmp, unit, 0.026f);
  const Rgba yellow = Rgba::Hex(0xffcc33), black = Rgba::Hex(0x3d2b32);
  const Rgba wing = Rgba::Hex(0xd6f1ff, 210);
  bool dead = frame == BeeFrame::Dead;
  float by = 0.36f;

  auto wings = [&](bool front) {
    // The far wing sits 0.08 further to the right, so it stays visible behind the near one.
    float dx = front ? 0.02f : 0.1f;
    // Frames other than WingsUp use the flat wing. Its pivot is near the wing's front end, so
    // -0.15 tips the rear up slightly, while 0.5 for Dead lets it droop.
    if (frame == BeeFrame::WingsUp)
      pen.Body(
          pen.Rot(pen.Ellipse(0.36f + dx, by - 0.22f, 0.08f, 0.13f), 0.36f + dx, by - 0.1f, 0.3f),
          wing, 0.7f);
    else
      pen.Body(pen.Rot(pen.Ellipse(0.44f + dx, by - 0.12f, 0.14f, 0.065f), 0.34f + dx, by - 0.1f,
                       dead ? 0.5f : -0.15f),
               wing, 0.7f);
  };
  wings(false);
  // Stinger at the back (right), pointing away from the face.
  pen.Body(pen.Poly({{0.56f, by - 0.04f}, {0.69f, by + 0.01f}, {0.56f, by + 0.06f}}),
           black.Lighter(0.2f));
  Shape body = pen.Ellipse(0.38f, by, 0.21f, 0.155f);
  pen.Body(body, yellow);
  // The stripes are taller than the body on purpose; the clip gives their ends its curve.
  for (float x : {0.36f, 0.47f}) pen.Clipped(pen.RRect(x, by - 0.2f, 0.055f, 0.4f, 0), body, black);
  pen.Shine(pen.Ellipse(0.34f, by - 0.09f, 0.1f, 0.03f), body, 90);
  wings(true);
  // Head at the front (left) with antennae.
  float hx = 0.17f, hy = by - 0.04f;
  pen.Line(hx + 0.02f, hy - 0.1f, hx - 0.02f, hy - 0.21f, 0.018f, pen.ink);
  pen.Line(hx + 0.06f, hy - 0.09f, hx + 0.08f, hy - 0.2f, 0.018f, pen.ink);
  pen.Fill(pen.Circle(hx - 0.02f, hy - 0.21f, 0.025f), pen.ink);
  pen.Fill(pen.Circle(hx + 0.08f, hy - 0.2f, 0.025f), pen.ink);
  Shape head = pen.Circle(hx, hy, 0.12f);
  pen.Body(head, yellow.Lighter(0.15f));
  pen.Fill(pen.Circle(hx + 0.02f, hy + 0.06f, 0.025f), Rgba::Hex(0xff8f6b, 130));
  if (dead) {
    // The cross is drawn in ink whatever tint is passed; 0.9 makes it slightly smaller than the
    // dog's.
    DrawEyes(pen, CharacterArt::Eyes::Cross, hx - 0.04f, hy - 0.01f, 0.9f, pen.ink);
    pen.Line(hx - 0.08f, hy + 0.06f, hx - 0.02f, hy + 0.06f, 0.014f, pen.ink);
  } else {
    // A cross little brow: the bee is a hazard, but a cute one.
    pen.Body(pen.Ellipse(hx - 0.045f, hy - 0.005f, 0.04f, 0.048f), Rgba{255, 255, 255, 255}, 0.6f);
    // The pupil is set 0.015 left of the white's centre, so the bee looks the way it flies.
    pen.Fill(pen.Circle(hx - 0.06f, hy + 0.005f, 0.022f), pen.ink);
    pen.Line(hx - 0.1f, hy - 0.07f, hx - 0.01f, hy - 0.045f, 0.018f, pen.ink);
    // Here the clip ends at hy + 0.08, above the ring's centre at hy + 0.09. That keeps the upper
    // arc and gives a frown, the reverse of the dog's smile.
    pen.Clipped(pen.Ring(hx - 0.06f, hy + 0.09f, 0.03f, 0.012f),
                pen.RRect(hx - 0.1f, hy + 0.04f, 0.08f, 0.04f, 0), pen.ink);
  }
  return bmp;
}
