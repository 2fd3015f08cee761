#include "samples/DemoUi.h"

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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace qf;

namespace {

constexpr const char* kTable = "Demo";

// Opens with a dimming fade and a springy panel; closes the other way round.
class DemoPopup : public Component {
 public:
  Ref<GameObject> background, panel;
  float backgroundAlpha = 0.6f;

  void Start() override { Open(); }

  void Open() {
    GameObject* bg = background.Get();
    GameObject* p = panel.Get();
    if (!bg || !p) return;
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
    Ref<GameObject> self(gameObject());
    Tweens::Fade(bg->GetComponent<Image>(), 0.f, 0.3f);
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

Text* LocalizedLabel(GameObject* parent, const std::string& name, const std::string& entry,
                     int size, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
  Text* t = UiBuilder::Label(parent, name, "", size, color, static_cast<int>(align));
  t->gameObject()->AddComponent<LocalizedText>(LocalizedString{kTable, entry, {}});
  return t;
}

Button* LocalizedButton(GameObject* parent, const std::string& name, const std::string& entry,
                        SpritePtr sprite) {
  Button* b = UiBuilder::Button(parent, name, " ", sprite);
  if (auto* label = b->GetComponentInChildren<Text>())
    label->gameObject()->AddComponent<LocalizedText>(LocalizedString{kTable, entry, {}});
  return b;
}

}  // namespace

void BuildDemoUi(Scene& scene) {
  ScreenKit::ApplyTheme();  // the game's own look
  LocalizationSettings::InitializationOperation();
  LocalizationSettings::SetSelectedLocale(0);  // the demo opens in Polish
  const UiTheme& theme = UiTheme::Current();

  GameObject* canvas = UiBuilder::Canvas(scene, "DemoCanvas", 0);
  auto* click = canvas->AddComponent<AudioSource>(DemoClips::Click(), 0.8f);
  auto* music = canvas->AddComponent<AudioSource>(DemoClips::MusicLoop(), 0.5f, true);
  music->SetIgnoreListenerVolume(true);

  // The menu button sits under the popup: the popup's background keeps it from being tapped.
  Button* open = LocalizedButton(canvas, "OpenPopupButton", "openPopup", theme.buttonAlt);
  open->GetComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {520, 140});
  GameObject* popupRoot = UiBuilder::Element(canvas, "Popup");
  popupRoot->GetComponent<RectTransform>()->Stretch();

  Image* dim = UiBuilder::AddImage(popupRoot, "Background", theme.white, theme.dim);
  dim->GetComponent<RectTransform>()->Stretch();
  GameObject* panel = UiBuilder::Panel(popupRoot, "Panel", theme.panel, Color::White());
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40},
                                              {940, 1500});
  panel->AddComponent<CanvasGroup>();

  Text* title = LocalizedLabel(panel, "Title", "popupTitle", 68, theme.text);
  title->SetBold(true);
  title->SetBestFit(true, 40);
  title->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 110});

  Text* body = LocalizedLabel(panel, "Body", "popupBody", 40, theme.text);
  body->SetLineSpacing(1.1f);
  body->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -175}, {-110, 200});

  Button* tap = LocalizedButton(panel, "TapButton", "tapButton", theme.button);
  tap->GetComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -400}, {520, 140});
  Text* count = LocalizedLabel(panel, "TapCount", "notTapped", 44, theme.text);
  count->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -560}, {-80, 70});
  auto* counter = panel->AddComponent<DemoTapCounter>();
  counter->label = count->GetComponent<LocalizedText>();
  counter->click = click;
  Ref<DemoTapCounter> counterRef(counter);
  tap->onClick.Add(tap, [counterRef] {
    if (counterRef) counterRef->Tapped();
  });

  Text* volumeLabel =
      LocalizedLabel(panel, "VolumeLabel", "volume", 40, theme.text, TextAnchor::MiddleLeft);
  volumeLabel->GetComponent<LocalizedText>()->SetArguments({"100"});
  volumeLabel->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -650},
                                                    {-120, 60});
  Slider* volume = UiBuilder::Slider(panel, "VolumeSlider");
  volume->GetComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -715},
                                               {820, 90});
  volume->SetValueWithoutNotify(1.f);
  Ref<LocalizedText> volumeText(volumeLabel->GetComponent<LocalizedText>());
  Ref<AudioSource> clickRef(click);
  volume->onValueChanged.Add(volume, [volumeText, clickRef](float v) {
    AudioListener::SetVolume(v);
    if (volumeText) volumeText->SetArguments({std::to_string(static_cast<int>(v * 100.f + 0.5f))});
    if (clickRef && !clickRef->IsPlaying()) clickRef->Play();
  });

  Text* langLabel =
      LocalizedLabel(panel, "LanguageLabel", "language", 40, theme.text, TextAnchor::MiddleLeft);
  langLabel->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0, 1}, {60, -840}, {300, 100});
  Dropdown* language = UiBuilder::Dropdown(panel, "LanguageDropdown", {"Polski", "English"});
  language->GetComponent<RectTransform>()->Place({1, 1}, {1, 1}, {1, 1}, {-60, -835}, {480, 110});
  language->SetValueWithoutNotify(LocalizationSettings::SelectedLocaleIndex());
  language->onValueChanged.Add(language, [](int v) { LocalizationSettings::SetSelectedLocale(v); });

  ScrollRect* list = UiBuilder::ScrollView(panel, "ItemsList");
  list->GetComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -975},
                                             {820, 330});
  constexpr int kRows = 12;
  constexpr float kRowH = 84.f;
  list->Content()->SetSizeDelta({0, kRows * kRowH + 8.f});
  for (int i = 0; i < kRows; ++i) {
    GameObject* row =
        UiBuilder::Panel(list->Content()->gameObject(), "Row " + std::to_string(i), theme.white,
                         i % 2 ? Color{1.f, 1.f, 1.f, 0.55f} : Color{1.f, 0.93f, 0.78f, 0.9f});
    row->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -4.f - kRowH * i},
                                              {-8, kRowH - 6.f});
    Text* t =
        UiBuilder::Label(row, "Text", "", 36, theme.text, static_cast<int>(TextAnchor::MiddleLeft));
    t->GetComponent<RectTransform>()->Stretch(24.f);
    t->gameObject()->AddComponent<LocalizedText>(
        LocalizedString{kTable, "listItem", {std::to_string(i + 1)}});
  }

  Button* close = LocalizedButton(panel, "CloseButton", "close", Art::UiSprite("buttonRed"));
  close->GetComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {420, 130});

  auto* popup = popupRoot->AddComponent<DemoPopup>();
  popup->background = dim->gameObject();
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
