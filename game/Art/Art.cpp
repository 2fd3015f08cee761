/*
 * Paints the game's pictures in code, packs them into a world atlas and a UI atlas, and makes the
 * animator controllers that play them. Build queues one job per picture, paints the jobs on
 * several threads, adds the results to the atlases in queue order, and only then makes the
 * controllers, since these look their sprites up by name. The result lives in one shared Kit,
 * replaced as a whole by each Build; the sprite and controller getters call EnsureBuilt when it is
 * still empty. Sprite names tie the parts together: painting, controllers and the name checks at
 * the end must spell them alike.
 */
#include "Art.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "BackdropArt.h"
#include "CardArt.h"
#include "CharacterArt.h"
#include "EffectArt.h"
#include "EventArt.h"
#include "ItemArt.h"
#include "UiArt.h"
#include "WheelArt.h"
#include "engine/core/Log.h"
#include "engine/platform/Threads.h"

using namespace qf;

namespace {

using Eyes = CharacterArt::Eyes;
using Mouth = CharacterArt::Mouth;

// Everything a skin is: a look and the way it moves.
struct SkinStyle {
  std::string name;
  CharacterArt::DogLook look;
  // Rate of the Run state: its four frames at 10 a second make a stride of 0.4 s.
  float runFps = 10.f;
  float jumpStretch = 1.15f;  // vertical stretch at take-off
  // Use whole turns such as 360 or -360, so that the dog is upright again when Jump hands over to
  // Float. The sign picks the direction.
  float jumpSpin = 0.f;       // degrees turned during the jump (a flip)
  // 0 leaves the Float state without poses.
  float floatSway = 0.f;      // degrees of sway while floating
};

// Icons known by a second name ("icon_coins" draws the coin).
const std::map<std::string, std::string>& IconAliases() {
  // Build paints each alias as an "icon_" picture of its own, and IsUiSpriteName accepts the same
  // list, so a new alias is added here only. The second name must be one that ItemArt can draw.
  static const std::map<std::string, std::string> aliases = {{"coins", "coin"}, {"gems", "gem"}};
  return aliases;
}

// The position in this list is the skin's number, and it is part of the sprite names "dog/<n>/..."
// and "skin_<n>" and of the group "skin/<n>". Moving an entry therefore gives its look to another
// number; a new skin goes at the end if the old numbers are to keep their meaning.
const std::vector<SkinStyle>& Skins() {
  using P = CharacterArt::Pattern;
  using H = CharacterArt::Hat;
  // The four numbers after each look are runFps, jumpStretch, jumpSpin and floatSway. "frost", for
  // example, runs at 8 frames a second, stretches to 1.1, does not flip and sways 6 degrees to
  // each side.
  static const std::vector<SkinStyle> skins = {
      {"biscuit",
       {Rgba::Hex(0xe7b07a),
        Rgba::Hex(0x9a6240),
        Rgba::Hex(0xfff0dc),
        Rgba::Hex(0xe84a5f),
        Rgba::Hex(0x3d2b32),
        P::None,
        H::None,
        {}},
       10.f,
       1.15f,
       0.f,
       0.f},
      {"pepper",
       {Rgba::Hex(0xffffff), Rgba::Hex(0x3d3540), Rgba::Hex(0xf2ecef), Rgba::Hex(0x4fa8ff),
        Rgba::Hex(0x3d2b32), P::Spots, H::Party, Rgba::Hex(0x5fb8ff)},
       12.f,
       1.25f,
       0.f,
       0.f},
      {"frost",
       {Rgba::Hex(0xeef1f8), Rgba::Hex(0x7d8799), Rgba::Hex(0xffffff), Rgba::Hex(0x7d5fff),
        Rgba::Hex(0x2f7de0), P::Mask, H::Beanie, Rgba::Hex(0x7d5fff)},
       8.f,
       1.1f,
       0.f,
       6.f},
      {"sunny",
       {Rgba::Hex(0xf2c14e), Rgba::Hex(0xc98a2e), Rgba::Hex(0xfff3d6), Rgba::Hex(0x3fcf8e),
        Rgba::Hex(0x3d2b32), P::Patch, H::Shades, Rgba::Hex(0x303040)},
       11.f,
       1.15f,
       -360.f,
       0.f},
      {"royal",
       {Rgba::Hex(0xb98560),
        Rgba::Hex(0x6e4630),
        Rgba::Hex(0xf6e2cc),
        Rgba::Hex(0x9b4fd8),
        Rgba::Hex(0x3d2b32),
        P::Patch,
        H::Crown,
        {}},
       9.f,
       1.12f,
       0.f,
       4.f},
      {"ninja",
       {Rgba::Hex(0x54505e), Rgba::Hex(0x2f2b38), Rgba::Hex(0xd8d2e0), Rgba::Hex(0xe84a5f),
        Rgba::Hex(0x3d2b32), P::None, H::Bandana, Rgba::Hex(0xe84a5f)},
       13.f,
       1.2f,
       0.f,
       0.f},
      {"ember",
       {Rgba::Hex(0xe8643c), Rgba::Hex(0x9a3320), Rgba::Hex(0xffe3cc), Rgba::Hex(0x2f2b38),
        Rgba::Hex(0x3d2b32), P::Mask, H::Party, Rgba::Hex(0xffd23f)},
       12.f,
       1.2f,
       360.f,
       0.f},
      {"mint",
       {Rgba::Hex(0x8fe3c0), Rgba::Hex(0x3f9c7c), Rgba::Hex(0xf2fff8), Rgba::Hex(0xff7eb6),
        Rgba::Hex(0x2f6d5a), P::Spots, H::Beanie, Rgba::Hex(0xff7eb6)},
       10.f,
       1.15f,
       0.f,
       8.f},
      {"midnight",
       {Rgba::Hex(0x3b4a8c),
        Rgba::Hex(0x1f2750),
        Rgba::Hex(0xc9d2ff),
        Rgba::Hex(0xffd23f),
        Rgba::Hex(0xffd23f),
        P::None,
        H::Crown,
        {}},
       9.f,
       1.1f,
       0.f,
       5.f},
      {"bubblegum",
       {Rgba::Hex(0xffa6d2), Rgba::Hex(0xd0609a), Rgba::Hex(0xfff0f8), Rgba::Hex(0x4fc3ff),
        Rgba::Hex(0x3d2b32), P::Patch, H::Shades, Rgba::Hex(0x303040)},
       11.f,
       1.3f,
       -360.f,
       0.f},
  };
  return skins;
}

// The name points at a string literal, so a frame can be copied into a painting job without owning
// any text.
struct DogFrame {
  const char* name;
  CharacterArt::DogPose pose;
};

// The frames painted for every skin. MakeSkinController asks for them by these names, so a frame
// renamed here but not there would come back as a null sprite with a logged error.
std::vector<DogFrame> DogFrames() {
  std::vector<DogFrame> f;
  CharacterArt::DogPose idle;
  f.push_back({"idle0", idle});
  // push_back has already copied the pose for idle0, so changing it now affects idle1 only.
  idle.tail = 0.45f;
  idle.bob = 0.01f;
  f.push_back({"idle1", idle});
  for (int i = 0; i < 4; ++i) {
    CharacterArt::DogPose run;
    run.legSwing = 1.f;
    // The phases are 0, a quarter, a half and three quarters of a full circle, so the step from
    // run3 back to run0 is as large as the others and the loop shows no seam.
    run.legPhase = i * 3.14159265f / 2;
    run.tail = (i % 2) * 0.4f;
    run.bob = (i % 2) ? -0.015f : 0.01f;
    run.mouth = Mouth::Tongue;
    run.earLift = (i % 2) * 0.2f;
    // Picked from literals because DogFrame keeps only the pointer; a name put together in a
    // temporary std::string would dangle.
    f.push_back({i == 0 ? "run0" : i == 1 ? "run1" : i == 2 ? "run2" : "run3", run});
  }
  CharacterArt::DogPose jump;
  jump.stretch = 1.f;
  jump.earLift = 0.6f;
  jump.mouth = Mouth::Open;
  jump.eyes = Eyes::Happy;
  jump.tail = 0.3f;
  f.push_back({"jump", jump});
  CharacterArt::DogPose fl;
  fl.tuck = 1.f;
  fl.earLift = 1.f;
  fl.mouth = Mouth::Open;
  fl.eyes = Eyes::Happy;
  fl.tail = 0.6f;
  f.push_back({"float", fl});
  CharacterArt::DogPose peak;
  peak.tuck = 0.6f;
  peak.earLift = 0.3f;
  peak.mouth = Mouth::Smile;
  peak.eyes = Eyes::Open;
  f.push_back({"peak", peak});
  CharacterArt::DogPose fall;
  // This one picture serves both the Descend and the Fall state, which differ in their poses.
  fall.tuck = 0.f;
  fall.legSwing = 0.4f;
  fall.legPhase = 1.f;
  fall.earLift = 0.9f;
  fall.mouth = Mouth::Oh;
  fall.eyes = Eyes::Wide;
  f.push_back({"fall", fall});
  CharacterArt::DogPose hit;
  hit.eyes = Eyes::Dizzy;
  hit.mouth = Mouth::Oh;
  hit.stars = true;
  hit.tuck = 0.3f;
  hit.earLift = -0.3f;
  f.push_back({"hit", hit});
  CharacterArt::DogPose die;
  die.eyes = Eyes::Cross;
  die.mouth = Mouth::Tongue;
  die.earLift = 0.8f;
  die.tuck = 0.5f;
  f.push_back({"die", die});
  return f;
}

// All state behind the Art functions. A null world atlas means that nothing has been built. skins
// and broken are indexed by skin and environment number, in the order Build appends them.
struct Kit {
  std::unique_ptr<Atlas> world, ui;
  float worldDensity = 0.f, uiDensity = 0.f;
  std::vector<AnimatorControllerPtr> skins, broken;
  AnimatorControllerPtr cat, bee, coin;
  // Names already reported as missing, so that a lookup repeated every frame logs one error. UI
  // names are kept with "ui:" in front, which lets the same name be reported once for each atlas.
  std::set<std::string> missingLogged;
};

// Build assigns to this object in place, so a reference taken before a build still refers to the
// kit afterwards. Access is not locked.
Kit& K() {
  static Kit kit;
  return kit;
}

// Three places in Build must agree on this group: the queueing of the UI pictures, the test that
// keeps their pixels after painting, and MakeAtBuild.
const char* const kUiGroup = "ui";

// The result is part of the sprite's name. Build stores platforms under it and PlatformSprite
// looks them up with it, so a new kind needs a case here as well as an entry in Build's list of
// kinds.
const char* KindName(PlatformArt::Kind k) {
  switch (k) {
    case PlatformArt::Kind::Static:
      return "static";
    case PlatformArt::Kind::Broken:
      return "broken";
    case PlatformArt::Kind::Short:
      return "short";
    case PlatformArt::Kind::Moving:
      return "moving";
    case PlatformArt::Kind::Shifting:
      return "shifting";
    case PlatformArt::Kind::LongStatic:
      return "longStatic";
    case PlatformArt::Kind::LongMoving:
      return "longMoving";
  }
  // A kind without a case above gets the static platform's name.
  return "static";
}

AnimationPose Pose(float sx, float sy, float rot = 0.f, float oy = 0.f, float alpha = 1.f) {
  AnimationPose p;
  p.scaleX = sx;
  p.scaleY = sy;
  p.rotation = rot;
  p.offsetY = oy;
  p.alpha = alpha;
  return p;
}

// Needs the world atlas to be built, since it fetches sprites by name. The frames are found by the
// skin's number, while the controller is named after the skin.
AnimatorControllerPtr MakeSkinController(int skin, const SkinStyle& st) {
  auto c = std::make_shared<AnimatorController>("dog/" + st.name);
  auto frame = [&](const char* f) { return Art::Sprite("dog/" + std::to_string(skin) + "/" + f); };
  AnimationState idle{"Idle",
                      {frame("idle0"), frame("idle1")},
                      2.5f,
                      true,
                      {{0.f, Pose(1, 1)}, {0.4f, Pose(1.02f, 0.98f)}, {0.8f, Pose(1, 1)}}};
  c->AddState(idle);
  c->AddState(
      {"Run", {frame("run0"), frame("run1"), frame("run2"), frame("run3")}, st.runFps, true});
  // Squash on the ground, stretch at 0.08 s, then the flip: 60 percent of the turn by 0.25 s and
  // all of it by 0.45 s, so a spin of -360 passes through -216. The last field names the state
  // that follows once this one has played out.
  AnimationState jump{"Jump",
                      {frame("jump")},
                      10.f,
                      false,
                      {{0.f, Pose(1.15f, 0.8f, 0, -0.04f)},
                       {0.08f, Pose(0.9f, st.jumpStretch)},
                       {0.25f, Pose(1, 1, st.jumpSpin * 0.6f)},
                       {0.45f, Pose(1, 1, st.jumpSpin)}},
                      "Float"};
  c->AddState(jump);
  AnimationState fl{"Float", {frame("float")}, 1.f, true, {}};
  // Begins and ends at the same angle so that the loop does not jerk. With a sway of 6 the dog
  // turns from -6 to 6 and back within one second.
  if (st.floatSway != 0.f)
    fl.poses = {{0.f, Pose(1, 1, -st.floatSway)},
                {0.5f, Pose(1, 1, st.floatSway)},
                {1.f, Pose(1, 1, -st.floatSway)}};
  c->AddState(fl);
  c->AddState({"Peak",
               {frame("peak")},
               1.f,
               false,
               {{0.f, Pose(1.05f, 0.95f)}, {0.2f, Pose(1, 1)}},
               "Descend"});
  // Entered when Peak ends. It shows the falling picture at rest until the "falling" or "floating"
  // flag decides which state comes next.
  c->AddState({"Descend", {frame("fall")}, 1.f, true, {}});
  c->AddState({"Fall",
               {frame("fall")},
               1.f,
               true,
               {{0.f, Pose(0.96f, 1.05f)}, {0.3f, Pose(1.0f, 1.0f)}, {0.6f, Pose(0.96f, 1.05f)}}});
  c->AddState({"Hit",
               {frame("hit")},
               1.f,
               true,
               {{0.f, Pose(1, 1, -12)}, {0.1f, Pose(1, 1, 12)}, {0.2f, Pose(1, 1, -12)}}});
  c->AddState({"Die",
               {frame("die")},
               1.f,
               false,
               {{0.f, Pose(1, 1)},
                {0.12f, Pose(1.3f, 1.3f, 0, 0.1f)},
                {0.4f, Pose(1.2f, 1.2f, -20, 0.05f)}}});
  // In the transitions below an empty source means any state, and the list at the end names the
  // states that must not be interrupted. A dying dog cannot be hit, and a dying or stunned dog
  // cannot jump or peak.
  const std::vector<std::string> final = {"Die"};
  c->OnTrigger("", "Die", "die");
  c->OnTrigger("", "Hit", "hit", final);
  const std::vector<std::string> stunned = {"Die", "Hit"};
  c->AddTransition({"", "Jump", {{AnimatorCondition::Kind::Trigger, "jump"}}, true, stunned});
  c->OnTrigger("", "Peak", "peak", stunned);
  // These flags link single states only. Landing goes from Fall to Idle, and from there to Run if
  // "running" is still set. Float and Hit have no flag leading out of them, so they last until a
  // trigger takes over.
  c->OnBool("Idle", "Run", "running", true);
  c->OnBool("Run", "Idle", "running", false);
  c->OnBool("Idle", "Fall", "falling", true);
  c->OnBool("Run", "Fall", "falling", true);
  c->OnBool("Descend", "Fall", "falling", true);
  c->OnBool("Descend", "Float", "floating", true);
  c->OnBool("Fall", "Idle", "falling", false);
  return c;
}

}  // namespace

// Replaces the whole kit. With an uploader, pictures in a named world group are painted here just
// to learn their size and borders, and are painted again when their page is needed. Without one,
// all painted pixels go into the atlases.
void Art::Build(float worldDensity, float uiDensity, const Atlas::Uploader& upload) {
  Kit& k = K();
  // Drops the old atlases, controllers and logged names before painting starts, so the old and the
  // new kit are not held side by side.
  k = Kit{};
  k.worldDensity = worldDensity;
  k.uiDensity = uiDensity;
  // From here on Built() answers true. The Sprite calls further down depend on that: with a null
  // world they would call EnsureBuilt in the middle of this build.
  k.world = std::make_unique<Atlas>(2048, 2);
  k.ui = std::make_unique<Atlas>(2048, 2);
  const float u = worldDensity;
  Atlas::SpriteInfo info{u};
  Atlas& w = *k.world;
  Atlas& ui = *k.ui;

  // Every picture is painted by a pure function of its inputs; they are painted on worker
  // threads and added to the atlases afterwards in this fixed order, so packing stays the same.
  struct Job {
    // Not owned; points at one of the kit's two atlases.
    Atlas* atlas;
    std::string name;
    std::function<Bitmap(Atlas::SpriteInfo&)> draw;
    // Passed to draw by reference, so the painter can fill in borders that are known only after
    // drawing, as the UI pieces do.
    Atlas::SpriteInfo info;
    std::string group;
    Bitmap out;
    // Noted separately because out may be emptied right after painting, while the atlas still
    // needs the size.
    int width = 0, height = 0;
  };
  std::vector<Job> jobs;
  // The atlas group of the pictures added next: art only some runs show (a skin, an
  // environment, a popup's pictures) goes in a group of its own, whose pages are made only once
  // something on them is drawn. The unnamed group is what nearly every frame needs.
  std::string group;
  // Reads group through a reference at the moment of the call, so group has to be set before each
  // batch. A value left over from the batch before would tie the new pictures to that batch's
  // pages.
  auto add = [&jobs, &group](Atlas& a, std::string name, Atlas::SpriteInfo i,
                             std::function<Bitmap(Atlas::SpriteInfo&)> f) {
    jobs.push_back({&a, std::move(name), std::move(f), i, group, {}});
  };

  // Characters.
  const auto frames = DogFrames();
  for (size_t s = 0; s < Skins().size(); ++s)
    for (const DogFrame& f : frames) {
      group = "skin/" + std::to_string(s);
      // Captures by value, like every painter here. The atlas keeps the painter for later redraws,
      // long after frames and the other locals of Build are gone.
      add(w, "dog/" + std::to_string(s) + "/" + f.name, info,
          [s, f, u](Atlas::SpriteInfo&) { return CharacterArt::Dog(Skins()[s].look, f.pose, u); });
    }
  group = "cat";
  const std::pair<const char*, CharacterArt::CatFrame> cats[] = {
      {"idle0", CharacterArt::CatFrame::Idle0},
      {"idle1", CharacterArt::CatFrame::Idle1},
      {"fart0", CharacterArt::CatFrame::Fart0},
      {"fart1", CharacterArt::CatFrame::Fart1}};
  for (auto& [n, cf] : cats) {
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    CharacterArt::CatFrame frame = cf;
    add(w, std::string("cat/") + n, info,
        [frame, u](Atlas::SpriteInfo&) { return CharacterArt::Cat(frame, u); });
  }
  group = "bee";
  add(w, "bee/fly0", info,
      [u](Atlas::SpriteInfo&) { return CharacterArt::Bee(CharacterArt::BeeFrame::WingsUp, u); });
  add(w, "bee/fly1", info,
      [u](Atlas::SpriteInfo&) { return CharacterArt::Bee(CharacterArt::BeeFrame::WingsDown, u); });
  add(w, "bee/dead", info,
      [u](Atlas::SpriteInfo&) { return CharacterArt::Bee(CharacterArt::BeeFrame::Dead, u); });

  // Environments.
  const PlatformArt::Kind kinds[] = {PlatformArt::Kind::Static,    PlatformArt::Kind::Broken,
                                     PlatformArt::Kind::Short,     PlatformArt::Kind::Moving,
                                     PlatformArt::Kind::Shifting,  PlatformArt::Kind::LongStatic,
                                     PlatformArt::Kind::LongMoving};
  // Backdrops are painted at half density but never below 8 pixels per unit: a world density of
  // 100 gives 50, and 12 gives 8 rather than 6. The sprite is registered with this same density,
  // so its size in the world does not change.
  const float bgDensity = std::max(8.f, u * 0.5f);
  for (int e = 0; e < PlatformArt::ThemeCount(); ++e) {
    const std::string base = "env/" + PlatformArt::GetTheme(e).name + "/";
    group = "environment/" + std::to_string(e);
    for (PlatformArt::Kind kind : kinds) {
      Atlas::SpriteInfo pi = info;
      // Side borders of 0.3 units, cut to whole pixels: a density of 64 gives 19. Shifting and
      // broken platforms get none.
      if (kind != PlatformArt::Kind::Shifting && kind != PlatformArt::Kind::Broken)
        pi.borderL = pi.borderR = int(0.3f * u);
      add(w, base + KindName(kind), pi, [e, kind, u](Atlas::SpriteInfo&) {
        return PlatformArt::Platform(PlatformArt::GetTheme(e), kind, u);
      });
    }
    for (int i = 0; i < 3; ++i)
      add(w, base + "break" + std::to_string(i), info, [e, i, u](Atlas::SpriteInfo&) {
        return PlatformArt::BrokenPiece(PlatformArt::GetTheme(e), i, u);
      });
    add(w, base + "blocker", info,
        [e, u](Atlas::SpriteInfo&) { return PlatformArt::Blocker(PlatformArt::GetTheme(e), u); });
    add(w, base + "background", Atlas::SpriteInfo{bgDensity},
        [e, bgDensity](Atlas::SpriteInfo&) { return BackdropArt::Background(e, bgDensity); });
  }
  group.clear();
  group = "gas";
  for (int i = 0; i < 3; ++i)
    add(w, "gas/" + std::to_string(i), Atlas::SpriteInfo{u, 0.5f, 0.5f},
        [i, u](Atlas::SpriteInfo&) { return PlatformArt::Gas(i, u); });
  group.clear();
  // Stays in the unnamed group, so its pixels are kept after painting and not left to be made on
  // demand.
  add(w, "cloud", info, [u](Atlas::SpriteInfo&) { return BackdropArt::Cloud(u); });

  // Items and effects.
  group = "items";
  for (const std::string& n : ItemArt::Names()) {
    // "coinBig" must be tested first, since it also begins with "coin" and would otherwise shrink
    // to 0.45. Other coins, the gem, the key and the tokens get 0.45, and the remaining items 0.6.
    float size = (n == "coinBig") ? 0.62f
                 : (n.rfind("coin", 0) == 0 || n == "gem" || n == "key" || n.rfind("token", 0) == 0)
                     ? 0.45f
                     : 0.6f;
    add(w, "item/" + n, info,
        [n, size, u](Atlas::SpriteInfo&) { return ItemArt::Draw(n, size, u); });
  }
  group = "effects";
  // Effects are stored without a prefix, so no effect may be called "cloud", the other bare name
  // in this atlas.
  for (const std::string& n : EffectArt::Names())
    add(w, n, info, [n, u](Atlas::SpriteInfo&) { return EffectArt::Draw(n, u); });
  for (const std::string& n : EventArt::Names()) {
    // One group per event, so a page holding one event's token does not have to carry those of the
    // others.
    group = "event/" + n;
    add(w, "event/" + n + "/token", info,
        [n, u](Atlas::SpriteInfo&) { return EventArt::Token(n, 0.45f, u); });
  }
  group.clear();

  // UI pieces and icons: one group, packed as a whole, every page made on demand. A UI sprite's
  // drawn pixels depend on its neighbours in the page (the filter samples the padding they share),
  // so regrouping the UI would change what the screens show.
  const float d = uiDensity;
  group = kUiGroup;
  for (const std::string& n : UiArt::Names())
    add(ui, n, Atlas::SpriteInfo{d, 0.5f, 0.5f}, [n, d](Atlas::SpriteInfo& out) {
      int border = 0;
      // Draw reports a single border width, which is used for all four sides.
      Bitmap b = UiArt::Draw(n, d, border);
      out.borderL = out.borderR = out.borderT = out.borderB = border;
      return b;
    });
  const std::map<std::string, std::string>& aliases = IconAliases();
  for (const std::string& n : ItemArt::Names())
    add(ui, "icon_" + n, Atlas::SpriteInfo{d},
        [n, d](Atlas::SpriteInfo&) { return ItemArt::Draw(n, 120.f, d); });
  for (const auto& [alias, item] : aliases) {
    std::string it = item;
    add(ui, "icon_" + alias, Atlas::SpriteInfo{d},
        [it, d](Atlas::SpriteInfo&) { return ItemArt::Draw(it, 120.f, d); });
  }
  for (const std::string& n : WheelArt::Names())
    add(ui, n, Atlas::SpriteInfo{d}, [n, d](Atlas::SpriteInfo&) { return WheelArt::Draw(n, d); });
  for (const std::string& n : EventArt::Names()) {
    add(ui, "eventToken_" + n, Atlas::SpriteInfo{d},
        [n, d](Atlas::SpriteInfo&) { return EventArt::Token(n, 120.f, d); });
    add(ui, "eventIcon_" + n, Atlas::SpriteInfo{d},
        [n, d](Atlas::SpriteInfo&) { return EventArt::Icon(n, 160.f, d); });
    add(ui, "eventTitle_" + n, Atlas::SpriteInfo{d},
        [n, d](Atlas::SpriteInfo&) { return EventArt::Title(n, 240.f, d); });
  }
  for (int c = 0; c < CardArt::Count; ++c)
    add(ui, "card_" + std::to_string(c), Atlas::SpriteInfo{d},
        [c, d](Atlas::SpriteInfo&) { return CardArt::Draw(c, 200.f, d); });
  add(ui, "cardFrame", Atlas::SpriteInfo{d},
      [d](Atlas::SpriteInfo&) { return CardArt::Frame(440.f, d); });
  // Runs one past the last chest on purpose: the index equal to ChestCount draws the key.
  for (int c = 0; c <= CardArt::ChestCount; ++c) {
    const std::string name = c < CardArt::ChestCount ? "chest_" + std::to_string(c) : "chest_key";
    add(ui, name, Atlas::SpriteInfo{d},
        [c, d](Atlas::SpriteInfo&) { return CardArt::Chest(c, 220.f, d); });
  }
  for (int s = 0; s < int(Skins().size()); ++s)  // wardrobe covers
    add(ui, "skin_" + std::to_string(s), Atlas::SpriteInfo{d}, [s, d](Atlas::SpriteInfo&) {
      // The default pose, with 220 UI units standing for one world unit.
      return CharacterArt::Dog(Skins()[size_t(s)].look, {}, 220.f * d);
    });
  for (int e = 0; e < PlatformArt::ThemeCount(); ++e)
    add(ui, "environment_" + std::to_string(e), Atlas::SpriteInfo{d},
        [e, d](Atlas::SpriteInfo&) { return BackdropArt::Background(e, 40.f * d); });

  {
    // A platform without threads (the browser's page) paints on the calling thread.
    const unsigned workers =
        ThreadsAvailable() ? PainterCount(AllowedCpus(), std::thread::hardware_concurrency()) : 1u;
    // Hands out job numbers. The increment is atomic, so each job goes to exactly one thread.
    std::atomic<size_t> next{0};
    // A picture whose page is made on demand is painted now only for its size: it is let go at
    // once, so the kit's peak holds only the pictures Build uploads.
    const bool onDemand = bool(upload);
    // Works without a lock because each thread writes only to the job it has claimed, and the jobs
    // vector no longer grows once painting starts.
    auto work = [&jobs, &next, onDemand] {
      for (size_t i = next++; i < jobs.size(); i = next++) {
        Job& j = jobs[i];
        j.out = j.draw(j.info);
        j.width = j.out.Width();
        j.height = j.out.Height();
        // Only after the size has been noted. UI pictures are spared because MakeAtBuild has their
        // pages made in this build, and the unnamed group because its pixels are wanted straight
        // away.
        if (onDemand && !j.group.empty() && j.group != kUiGroup) j.out = Bitmap();
      }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread paints too: 4 workers mean 3 extra threads, and 1
    // worker means none.
    for (unsigned t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
    // The jobs may be read only after this; the join also makes the workers' writes visible to
    // this thread.
    for (auto& t : pool) t.join();
  }
  for (Job& j : jobs) {
    // The redraw repaints the picture after a device reset, once the page has given up its pixels.
    Atlas::Redraw redraw = [draw = j.draw, info = j.info] {
      // draw wants an info it may write to, while the captured one is const inside the lambda. The
      // borders are already in it from the first painting.
      Atlas::SpriteInfo i = info;
      return draw(i);
    };
    // Let go by a worker: the atlas gets the size alone and calls redraw when it needs the pixels.
    if (j.out.Empty())
      j.atlas->Add(j.name, j.width, j.height, j.info, std::move(redraw), j.group);
    else
      j.atlas->Add(j.name, std::move(j.out), j.info, std::move(redraw), j.group);
  }

  // The menu draws from every UI page at once: they are made here from the pictures just painted
  // (not painted twice), and still let go once idle.
  ui.MakeAtBuild(kUiGroup);
  w.Build(upload);
  k.ui->Build(upload);

  // Controllers reference the built sprites.
  for (size_t s = 0; s < Skins().size(); ++s)
    k.skins.push_back(MakeSkinController(int(s), Skins()[s]));
  {
    auto c = std::make_shared<AnimatorController>("cat");
    c->AddState({"Idle", {Sprite("cat/idle0"), Sprite("cat/idle1")}, 1.5f, true});
    // Four frames at 5 a second last 0.8 s, the time of the last pose, so pictures and wobble end
    // together before Idle returns.
    c->AddState(
        {"Fart",
         {Sprite("cat/fart0"), Sprite("cat/fart1"), Sprite("cat/fart1"), Sprite("cat/fart0")},
         5.f,
         false,
         {{0.f, Pose(1, 1)},
          {0.15f, Pose(1.08f, 0.92f)},
          {0.4f, Pose(0.96f, 1.06f)},
          {0.8f, Pose(1, 1)}},
         "Idle"});
    c->OnTrigger("", "Fart", "fart");
    k.cat = c;
  }
  {
    auto c = std::make_shared<AnimatorController>("bee");
    c->AddState(
        {"Fly",
         {Sprite("bee/fly0"), Sprite("bee/fly1")},
         14.f,
         true,
         {{0.f, Pose(1, 1, 0, 0.f)}, {0.5f, Pose(1, 1, 0, 0.05f)}, {1.f, Pose(1, 1, 0, 0.f)}}});
    // Loops, so the dead bee makes a full turn every 0.6 s for as long as it is shown.
    c->AddState(
        {"Die", {Sprite("bee/dead")}, 1.f, true, {{0.f, Pose(1, 1, 0)}, {0.6f, Pose(1, 1, 360)}}});
    c->OnTrigger("", "Die", "die");
    k.bee = c;
  }
  {
    auto c = std::make_shared<AnimatorController>("coin");
    // No frames, only poses, so the picture has to come from whatever uses the controller.
    // Narrowing to 0.12 of the width and back looks like a turn, and a small hop follows.
    c->AddState({"Spin",
                 {},
                 1.f,
                 true,
                 {{0.f, Pose(1, 1)},
                  {0.5f, Pose(0.12f, 1)},
                  {1.f, Pose(1, 1)},
                  {1.2f, Pose(1, 1, 0, 0.04f)},
                  {1.6f, Pose(1, 1)}}});
    k.coin = c;
  }
  // One controller per environment, appended in theme order because BrokenPlatformController uses
  // the environment number as the index.
  for (int e = 0; e < PlatformArt::ThemeCount(); ++e) {
    const std::string base = "env/" + PlatformArt::GetTheme(e).name + "/";
    auto c = std::make_shared<AnimatorController>(base + "broken");
    c->AddState({"Idle", {Sprite(base + "broken")}, 1.f, true});
    // The three pieces are through after 0.3 s, while the poses go on sinking and fading until 0.6
    // s. Nothing leads out of this state, so the platform stays at alpha 0.
    c->AddState({"Break",
                 {Sprite(base + "break0"), Sprite(base + "break1"), Sprite(base + "break2")},
                 10.f,
                 false,
                 {{0.f, Pose(1, 1)},
                  {0.3f, Pose(1, 1, 0, -0.15f, 0.9f)},
                  {0.6f, Pose(1, 1, 0, -0.5f, 0.f)}}});
    c->OnTrigger("", "Break", "break");
    k.broken.push_back(c);
  }
}

bool Art::Built() { return K().world != nullptr; }

// Covers both atlases and returns their lists joined, world first. Before the first build there is
// nothing to do and the list is empty.
std::vector<GpuTexture*> Art::Reupload(const Atlas::Uploader& upload) {
  Kit& k = K();
  std::vector<GpuTexture*> replaced;
  for (Atlas* a : {k.world.get(), k.ui.get()})
    if (a) {
      std::vector<GpuTexture*> r = a->Reupload(upload);
      replaced.insert(replaced.end(), r.begin(), r.end());
    }
  return replaced;
}

std::vector<GpuTexture*> Art::ReleaseIdle(int frames) {
  // The UI's pages only: a run draws the world's now and then (a cat, the gas), and painting one
  // again mid-run would stall a frame; the UI's go idle for a whole run.
  Kit& k = K();
  return k.ui ? k.ui->ReleaseIdle(frames) : std::vector<GpuTexture*>{};
}

// Returns null for an unknown name, so callers must check the result.
SpritePtr Art::Sprite(const std::string& name) {
  Kit& k = K();
  if (!k.world) EnsureBuilt();
  if (SpritePtr s = k.world->Get(name)) return s;
  // insert reports true only for a name that was not in the set yet, which limits the log to one
  // line per name.
  if (k.missingLogged.insert(name).second) Log::Error("Art: no sprite named " + name);
  return nullptr;
}

SpritePtr Art::UiSprite(const std::string& name) {
  Kit& k = K();
  if (!k.ui) EnsureBuilt();
  if (SpritePtr s = k.ui->Get(name)) return s;
  if (k.missingLogged.insert("ui:" + name).second) Log::Error("Art: no UI sprite named " + name);
  return nullptr;
}

std::vector<std::string> Art::SpriteNames() {
  if (!Built()) EnsureBuilt();
  return K().world->Names();
}
std::vector<std::string> Art::UiSpriteNames() {
  if (!Built()) EnsureBuilt();
  return K().ui->Names();
}
// The densities and WorldAtlas do not start a build, unlike the getters above: before one they
// give 0 and null.
float Art::WorldDensity() { return K().worldDensity; }
float Art::UiDensity() { return K().uiDensity; }
const Atlas* Art::WorldAtlas() { return K().world.get(); }

// Answers from the name lists alone, without building or painting. It must accept the names that
// Build adds to the UI atlas, so a new kind of UI picture has to be entered in both places.
bool Art::IsUiSpriteName(const std::string& name) {
  auto in = [](const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  // "<prefix><index>" with index in [0, count).
  auto indexed = [&name](const std::string& prefix, int count) {
    // A bare prefix such as "card_" is no name.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return false;
    const std::string digits = name.substr(prefix.size());
    // Three digits at most, which keeps stoi within range and also caps the indexes at 999. A
    // leading zero is refused because Build writes numbers with to_string: "card_7" exists,
    // "card_07" does not.
    if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit) ||
        (digits.size() > 1 && digits[0] == '0'))
      return false;
    return std::stoi(digits) < count;
  };
  // Tested before the prefixes, whose branches return at once: a UiArt name that happens to begin
  // with "icon_" would otherwise be judged as an item.
  if (in(UiArt::Names(), name) || in(WheelArt::Names(), name)) return true;
  for (const char* prefix : {"eventToken_", "eventIcon_", "eventTitle_"})
    if (name.rfind(prefix, 0) == 0) return EventArt::Has(name.substr(std::string(prefix).size()));
  if (name.rfind("icon_", 0) == 0) {
    const std::string item = name.substr(5);
    return in(ItemArt::Names(), item) || IconAliases().count(item) > 0;
  }
  if (name == "cardFrame" || name == "chest_key") return true;
  return indexed("skin_", int(Skins().size())) || indexed("card_", CardArt::Count) ||
         indexed("chest_", CardArt::ChestCount) ||
         indexed("environment_", PlatformArt::ThemeCount());
}

// Covers "item/<name>" and "event/<name>/token". Like IsUiSpriteName it goes by the name alone and
// builds nothing.
bool Art::IsItemSpriteName(const std::string& name) {
  if (name.rfind("item/", 0) == 0) return ItemArt::Has(name.substr(5));
  const std::string suffix = "/token";
  // The length test asks for at least one character between the two parts. Without it
  // "event/token", 11 characters long, would match both ends through the slash they share.
  // "event/x/token" has 13 and yields "x".
  if (name.rfind("event/", 0) == 0 && name.size() > 6 + suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    return EventArt::Has(name.substr(6, name.size() - 6 - suffix.size()));
  return false;
}

// Turns a world sprite's name into that of its UI picture: "item/gem" becomes "icon_gem" and
// "event/x/token" becomes "eventToken_x". Only the form is examined, not whether the item or event
// exists; any other form gives an empty string.
std::string Art::IconNameFor(const std::string& name) {
  if (name.rfind("item/", 0) == 0) return "icon_" + name.substr(5);
  const std::string suffix = "/token";
  if (name.rfind("event/", 0) == 0 && name.size() > 6 + suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    return "eventToken_" + name.substr(6, name.size() - 6 - suffix.size());
  return "";
}

int Art::SkinCount() { return int(Skins().size()); }
std::string Art::SkinName(int skin) {
  int n = SkinCount();
  // Wraps any number into the list, negative ones too. With 10 skins, 10 gives 0, and -1 gives -1
  // + 10 = 9; a single % would leave it at -1.
  return Skins()[size_t(((skin % n) + n) % n)].name;
}
// Wraps the number as SkinName does. The controller is shared: every call for a skin returns the
// same object.
AnimatorControllerPtr Art::SkinController(int skin) {
  if (!Built()) EnsureBuilt();
  int n = SkinCount();
  return K().skins[size_t(((skin % n) + n) % n)];
}
AnimatorControllerPtr Art::CatController() {
  if (!Built()) EnsureBuilt();
  return K().cat;
}
AnimatorControllerPtr Art::BeeController() {
  if (!Built()) EnsureBuilt();
  return K().bee;
}
AnimatorControllerPtr Art::CoinController() {
  if (!Built()) EnsureBuilt();
  return K().coin;
}
AnimatorControllerPtr Art::BrokenPlatformController(int environment) {
  if (!Built()) EnsureBuilt();
  int n = EnvironmentCount();
  return K().broken[size_t(((environment % n) + n) % n)];
}

int Art::EnvironmentCount() { return PlatformArt::ThemeCount(); }
std::string Art::EnvironmentName(int environment) {
  // The number is passed on as it is; unlike BrokenPlatformController, this does not wrap it.
  return PlatformArt::GetTheme(environment).name;
}
SpritePtr Art::PlatformSprite(int environment, PlatformArt::Kind kind) {
  return Sprite("env/" + EnvironmentName(environment) + "/" + KindName(kind));
}

// Takes the smaller of the two counts, where 0 means unknown, and keeps the result within 1 to 8.
// (4, 16) gives 4, (0, 6) gives 6, (6, 0) gives 6, (0, 0) gives 2 and (64, 64) gives 8.
unsigned Art::PainterCount(unsigned allowedCpus, unsigned onlineCpus) {
  unsigned cpus = allowedCpus;
  if (cpus == 0 || (onlineCpus != 0 && onlineCpus < cpus)) cpus = onlineCpus;
  if (cpus == 0) cpus = 2;  // nothing known
  return std::clamp(cpus, 1u, 8u);
}

// The number of processors this thread may run on, which can be lower than the number online when
// the process is pinned to some of them. 0 means unknown: on other systems, or when the call
// fails.
unsigned Art::AllowedCpus() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return 0;
}
