/*
 * Builds the demo's canvas from the "DemoUI" screen and wires the elements, found by name, to
 * sound, volume, language and a popup. BuildDemoUi does the wiring once; after that the work
 * happens in button, slider and dropdown listeners and in small components attached to the built
 * objects. Listeners reach those components through Ref handles that they test first, so a
 * listener does nothing with a target that is gone. The screen must supply the elements under the
 * names and component types asked for, because the results are used directly.
 */
#include "samples/DemoUi.h"

#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"

#include <string>

#include "Art/Art.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DemoClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedText.h"
#include "engine/render/Display.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;

namespace {

constexpr const char* kTable = "Demo";

// Opens with a dimming fade and a springy panel; closes the other way round.
class DemoPopup : public Component {
 public:
  Ref<GameObject> background, panel;
  float backgroundAlpha = 0.6f;

  void Start() override { Open(); }

  // Puts everything in its starting state before creating the tweens. Close leaves the panel at
  // scale 0.9, for example, and a reopening still begins at 0.85.
  void Open() {
    GameObject* bg = background.Get();
    GameObject* p = panel.Get();
    if (!bg || !p) return;
    // Close ends by deactivating this object, so it must be active again before its background and
    // panel can show.
    gameObject()->SetActive(true);
    bg->SetActive(true);
    p->SetActive(true);
    auto* img = bg->GetComponent<Image>();
    img->SetAlpha(0.f);
    Tweens::Fade(img, backgroundAlpha, 0.5f);
    auto* group = p->GetComponent<CanvasGroup>();
    group->SetAlpha(0.f);
    Tweens::Fade(group, 1.f, 0.35f);
    p->transform.SetLocalScale({0.85f, 0.85f});
    Tweens::Scale(&p->transform, {1.f, 1.f}, 0.45f)->SetEase(Ease::OutBack);
  }

  void Close() {
    GameObject* bg = background.Get();
    GameObject* p = panel.Get();
    if (!bg || !p) return;
    // The completion callback runs after Close has returned, so it carries a Ref to the object and
    // tests it there.
    Ref<GameObject> self(gameObject());
    Tweens::Fade(bg->GetComponent<Image>(), 0.f, 0.3f);
    // The three closing tweens share a length of 0.3 seconds, so one completion is enough to hide
    // the root.
    Tweens::Fade(p->GetComponent<CanvasGroup>(), 0.f, 0.3f)->OnComplete([self] {
      if (GameObject* g = self.Get()) g->SetActive(false);
    });
    Tweens::Scale(&p->transform, {0.9f, 0.9f}, 0.3f)->SetEase(Ease::InQuad);
  }
};

// Counts the taps of the demo button and shows the count in the selected language.
class DemoTapCounter : public Component {
 public:
  int taps = 0;
  Ref<LocalizedText> label;
  Ref<AudioSource> click;

  void Tapped() {
    ++taps;
    if (LocalizedText* l = label.Get()) l->SetString({kTable, "tapCount", {std::to_string(taps)}});
    if (AudioSource* a = click.Get()) a->Play();
  }
};

}  // namespace

void BuildDemoUi(Scene& scene) {
  ScreenKit::ApplyTheme();  // the game's own look
  LocalizationSettings::InitializationOperation();
  LocalizationSettings::SetSelectedLocale(0);  // the demo opens in Polish

  GameObject* canvas = UiBuilder::Canvas(scene, "DemoCanvas", 0);
  auto* click = canvas->AddComponent<AudioSource>(DemoClips::Click(), 0.8f);
  auto* music = canvas->AddComponent<AudioSource>(DemoClips::MusicLoop(), 0.5f, true);
  // The slider changes the listener's volume, which this source ignores, so the music keeps its
  // own 0.5.
  music->SetIgnoreListenerVolume(true);

  // The menu button sits under the popup: the popup's background keeps it from being tapped.
  BuiltScreen ui = ScreenFiles::Build(canvas, "DemoUI");
  Button* open = ui.Get<Button>("OpenPopupButton");
  GameObject* popupRoot = ui.Get("Popup");
  GameObject* panel = ui.Get("Panel");
  // DemoPopup fetches this group from the panel and uses it unchecked, so it must be there before
  // the popup opens.
  panel->AddComponent<CanvasGroup>();

  Button* tap = ui.Get<Button>("TapButton");
  auto* counter = panel->AddComponent<DemoTapCounter>();
  counter->label = ui.Get<LocalizedText>("TapCount");
  counter->click = click;
  Ref<DemoTapCounter> counterRef(counter);
  tap->onClick.Add(tap, [counterRef] {
    if (counterRef) counterRef->Tapped();
  });

  Slider* volume = ui.Get<Slider>("VolumeSlider");
  Ref<LocalizedText> volumeText(ui.Get<LocalizedText>("VolumeLabel"));
  Ref<AudioSource> clickRef(click);
  volume->onValueChanged.Add(volume, [volumeText, clickRef](float v) {
    AudioListener::SetVolume(v);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.456 becomes 46.1 and shows as
    // 46.
    if (volumeText) volumeText->SetArguments({std::to_string(static_cast<int>(v * 100.f + 0.5f))});
    // While a click still sounds, further value changes let it finish instead of restarting it.
    if (clickRef && !clickRef->IsPlaying()) clickRef->Play();
  });

  Dropdown* language = ui.Get<Dropdown>("LanguageDropdown");
  language->SetValueWithoutNotify(LocalizationSettings::SelectedLocaleIndex());
  language->onValueChanged.Add(language, [](int v) { LocalizationSettings::SetSelectedLocale(v); });

  Button* close = ui.Get<Button>("CloseButton");
  auto* popup = popupRoot->AddComponent<DemoPopup>();
  // Open returns early while either reference is empty, so both must be set before Start runs.
  popup->background = ui.Get("Background");
  popup->panel = panel;
  Ref<DemoPopup> popupRef(popup);
  close->onClick.Add(close, [popupRef] {
    if (popupRef) popupRef->Close();
  });
  open->onClick.Add(open, [popupRef] {
    if (popupRef) popupRef->Open();
  });
  // Music starts with the scene; the synth loop repeats seamlessly.
  Ref<AudioSource> musicRef(music);
  struct MusicStarter : Component {
    Ref<AudioSource> music;
    void Start() override {
      if (music) music->Play();
    }
  };
  canvas->AddComponent<MusicStarter>()->music = musicRef;
}
