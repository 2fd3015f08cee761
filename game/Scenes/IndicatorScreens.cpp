#include "Scenes/IndicatorScreens.h"

#include "Camera/CameraMovement.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "UI/Session Effect/SessionEffectElementUI.h"
#include "UI/Session Effect/SessionEffectsUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;
using namespace ScreenKit;

Prefab WarningMarkerPrefab(CameraBound edge) {
  return Prefab(EnemyWarningsUI::MarkerName, [edge](GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    // Below the HUD's top row at the upper edge; just above the bottom at the lower edge.
    if (edge == CameraBound::Upper)
      rect->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {110, 110});
    else
      rect->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {110, 110});
    root.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Image* sign = Picture(&root, "Sign", Ui("icon_warning"));
    sign->SetPreserveAspect(true);
    sign->SetRaycastTarget(false);
    sign->GetComponent<RectTransform>()->Stretch();
  });
}

EnemyWarningsUI* BuildInRunIndicators(Scene& scene, CameraMovement* rig, CameraBound watchedEdge) {
  // Beneath the run screens: their dims and panels cover the markers.
  GameObject* canvas = UiBuilder::Canvas(scene, "IndicatorsCanvas", -1);
  GameObject* layer = UiBuilder::Element(canvas, "EnemyWarningsUI");
  Fill(layer);
  auto* warnings = layer->AddComponent<EnemyWarningsUI>();
  warnings->warningShowDistance = 3.f;
  warnings->warningsCameraBound = watchedEdge;
  warnings->cameraMovement = rig;
  warnings->upperWarningPrefab = WarningMarkerPrefab(CameraBound::Upper);
  warnings->lowerWarningPrefab = WarningMarkerPrefab(CameraBound::Lower);

  BuiltScreen bar = ScreenFiles::Build(canvas, "SessionEffectsUI");
  auto* effects = bar.root->AddComponent<SessionEffectsUI>();
  effects->sessionEffectsUI = bar.Get("SessionEffectsUI");
  auto element = [&bar](const std::string& key) {
    const std::string name = "SessionEffectsUI" + key + "Element";
    GameObject* root = bar.Get(name);
    root->AddComponent<CanvasGroup>();
    auto* e = root->AddComponent<SessionEffectElementUI>();
    e->price_Text = bar.Get<Text>(name + "Price_Text");
    e->ammount_Text = bar.Get<Text>(name + "Ammount_Text");
    e->priceIndicator = bar.Get(name + "PriceIndicator");
    e->ammountIndicator = bar.Get(name + "AmmountIndicator");
    qf::Button* button = bar.Get<qf::Button>(name + "Button");
    Ref<SessionEffectElementUI> ref(e);
    button->onClick.Add(button, [ref] {
      if (SessionEffectElementUI* el = ref.Get()) el->OnClick();
    });
    return e;
  };
  effects->boostElement = element("Boost");
  effects->magnetElement = element("Magnet");
  effects->doubleCoinsElement = element("DoubleCoins");
  return warnings;
}
