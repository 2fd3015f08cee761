/*
 * Builds the overlay of a run: warning markers for one camera edge and a bar of session effects,
 * both on one canvas. BuildInRunIndicators adds the warnings component and fills its fields, then
 * has ScreenFiles build the bar and binds it through SessionEffectsTable. The same table, made
 * with null pointers, gives SessionEffectsScreenFile its names, so the binding and the listed
 * names come from one set of rows.
 */
#include "Scenes/IndicatorScreens.h"

#include "Camera/CameraMovement.h"
#include "Managers/Managers.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "UI/SessionEffect/SessionEffectElementUI.h"
#include "UI/SessionEffect/SessionEffectsUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace qf;
using namespace ScreenKit;

// The edge is captured by value because the lambda runs when a marker is built, after this
// function has returned. The marker sits at the middle of its edge, 230 down from the top or 40 up
// from the bottom.
Prefab WarningMarkerPrefab(CameraBound edge) {
  return Prefab(EnemyWarningsUI::MarkerName, [edge](GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    // Below the HUD's top row at the upper edge; just above the bottom at the lower edge.
    if (edge == CameraBound::Upper)
      rect->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {110, 110});
    else
      rect->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {110, 110});
    // The marker lies over the play area, so neither its group nor its image may catch touches
    // meant for what is beneath.
    root.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Image* sign = Picture(&root, "Sign", Ui("icon_warning"));
    sign->SetPreserveAspect(true);
    sign->SetRaycastTarget(false);
    sign->GetComponent<RectTransform>()->Stretch();
  });
}

namespace {

using K = ScreenElementKind;

// The bar's table: its panel and one element per session effect, made with `m` and `player`
// (null while the check reads the rows).
ScreenTable SessionEffectsTable(SessionEffectsUI* effects, const BootManagers* m,
                                PlayerController* player) {
  ScreenTable t;
  t.Need("SessionEffects", K::Element);
  t.Field("SessionEffectsUI", K::Element, effects, &SessionEffectsUI::sessionEffectsUI);
  // One call adds the rows of one effect. With the key "Boost" the element is
  // SessionEffectsUIBoostElement, and its parts append suffixes such as Price_Text to that name.
  // The inner lambdas copy the name and pointers because the table outlives this helper.
  auto element = [&t, effects, m, player](const std::string& key,
                                          Ref<SessionEffectElementUI> SessionEffectsUI::*slot) {
    const std::string name = "SessionEffectsUI" + key + "Element";
    t.With(name, K::Element, [](GameObject* g) { g->AddComponent<CanvasGroup>(); });
    t.HostMade<SessionEffectElementUI>(
        name, K::Element,
        [m, player](GameObject* g) {
          // Dereferences both pointers, so a table made with nulls can list its rows but must not
          // make elements.
          return g->AddComponent<SessionEffectElementUI>(m->save, m->vault, *player);
        },
        [name](ScreenTable& r, SessionEffectElementUI* e) {
          using E = SessionEffectElementUI;
          r.Field(name + "Price_Text", K::Text, e, &E::price_Text);
          r.Field(name + "Ammount_Text", K::Text, e, &E::ammount_Text);
          r.Field(name + "PriceIndicator", K::Panel, e, &E::priceIndicator);
          r.Field(name + "AmmountIndicator", K::Panel, e, &E::ammountIndicator);
          r.Tap(name + "Button", e, &E::OnClick);
        },
        [effects, slot](SessionEffectElementUI& e) { effects->*slot = &e; });
  };
  element("Boost", &SessionEffectsUI::boostElement);
  element("Magnet", &SessionEffectsUI::magnetElement);
  element("DoubleCoins", &SessionEffectsUI::doubleCoinsElement);
  return t;
}

}  // namespace

ScreenFiles::Screen SessionEffectsScreenFile() {
  return {"SessionEffectsUI.json", SessionEffectsTable(nullptr, nullptr, nullptr).Binds()};
}

EnemyWarningsUI* BuildInRunIndicators(Scene& scene, CameraMovement* rig, CameraBound watchedEdge,
                                      const BootManagers& managers, GameManager& run,
                                      PlayerController& player) {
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
  // The component is added before binding because the table's rows write into its fields and need
  // a live host.
  SessionEffectsTable(bar.root->AddComponent<SessionEffectsUI>(run), &managers, &player).Bind(bar);
  return warnings;
}
