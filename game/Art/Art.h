#pragma once
#include <memory>
#include <string>
#include <vector>

#include "PlatformArt.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"

namespace qf {
class Display;
}

// The game's art kit: every sprite and animation controller, drawn in code and packed into
// atlases on first use. Sprites are looked up by name:
//   world ("Sprite"): dog/<skin>/<frame>, cat/<frame>, bee/<frame>, env/<environment>/<kind>
//   (static, broken, short, moving, shifting, longStatic, longMoving, blocker, background,
//   break0..2), gas/0..2, item/<name> (see ItemArt), fx names (see EffectArt), cloud.
//   event/<event>/token (EventArt).
//   UI ("UiSprite"): the UiArt names (panel, buttonGreen, ...), the WheelArt names (wheelFace,
//   wheelHub, wheelPointer), card_<id> (CardArt),
//   eventToken_<event>, eventIcon_<event>, eventTitle_<event> (EventArt), and
//   icon_<name> for every item and icon (icon_coins, icon_gems, icon_booster, icon_magnet,
//   icon_doubleCoins, icon_settings, icon_shop, icon_wardrobe, icon_quests, icon_cards, ...).
// World sprites' pixelsPerUnit is pixels per world unit; UI sprites' pixelsPerUnit is pixels
// per logical UI unit (so a UI sprite's logical size is rect / pixelsPerUnit).
class Art {
 public:
  // Builds for a display: world density from its height and the default camera size, UI
  // density from its UI scale. With no display, builds small texture-less sprites (sizes and
  // names only) for logic runs. Rebuilding replaces everything (sprites handed out earlier
  // keep their old textures, which live as long as the display).
  static void Build(qf::Display* display);
  static void Build(float worldDensity, float uiDensity, const qf::Atlas::Uploader& upload);
  static bool Built();
  // After the renderer lost its textures: paints and uploads every atlas page again, repointing
  // the sprites handed out. Returns the textures replaced, for the uploader's owner to release.
  // Build(Display*) arranges this for a device reset of its display.
  static std::vector<qf::GpuTexture*> Reupload(const qf::Atlas::Uploader& upload);
  // Once a frame: the UI atlas pages that nothing was drawn from in the last `frames` frames
  // give up their textures (returned for the uploader's owner to release); they
  // are painted again when next drawn. Build(Display*) arranges this after each frame's UI.
  static std::vector<qf::GpuTexture*> ReleaseIdle(int frames);
  // Ten seconds at 30 frames a second: a popup opened now and then keeps its page between.
  static constexpr int kIdleFrames = 300;
  static void EnsureBuilt();  // Build(Display::Main()) unless already built

  static qf::SpritePtr Sprite(const std::string& name);    // nullptr (and one log line) if unknown
  static qf::SpritePtr UiSprite(const std::string& name);  // nullptr (and one log line) if unknown
  static std::vector<std::string> SpriteNames();
  static std::vector<std::string> UiSpriteNames();
  // Whether UiSprite knows `name`; answers without building (or needing) a display.
  static bool IsUiSpriteName(const std::string& name);
  // Whether `name` is a world sprite a pickup can wear (item/<item>, event/<event>/token);
  // answers without building (or needing) a display.
  static bool IsItemSpriteName(const std::string& name);
  // The UI icon drawn like the world sprite `name` ("item/x" -> "icon_x", "event/x/token" ->
  // "eventToken_x"); empty when there is none.
  static std::string IconNameFor(const std::string& name);
  static float WorldDensity();
  static float UiDensity();
  static const qf::Atlas* WorldAtlas();

  // Skins: a skin is an animation controller over the dog drawn in that skin's look.
  static int SkinCount();
  static std::string SkinName(int skin);
  static qf::AnimatorControllerPtr SkinController(int skin);  // wraps around out-of-range ids
  static qf::AnimatorControllerPtr CatController();
  static qf::AnimatorControllerPtr BeeController();
  static qf::AnimatorControllerPtr CoinController();  // a slow spin (procedural pose)
  static qf::AnimatorControllerPtr BrokenPlatformController(int environment);

  static int EnvironmentCount();
  static std::string EnvironmentName(int environment);
  static qf::SpritePtr PlatformSprite(int environment, PlatformArt::Kind kind);

  // The painting threads Build uses (itself included): one per CPU the process may run on, 1..8.
  // `allowedCpus` is the affinity mask's count (0: unknown), `onlineCpus` the machine's
  // (hardware_concurrency; 0: unknown).
  static unsigned PainterCount(unsigned allowedCpus, unsigned onlineCpus);
  // The CPUs the calling thread may run on (its affinity mask); 0 when the system cannot say.
  static unsigned AllowedCpus();

  static constexpr float kCameraSize = 5.f;  // default orthographic half-height, world units
};
