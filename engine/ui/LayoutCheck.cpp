/*
 * Inspects the live UI tree and returns a list of layout problems on one screen. Run walks the
 * tree once to collect drawn items and usable controls, checking text fit on the way, then
 * compares items with each other, probes the controls with raycasts and finally measures text
 * contrast. Elements outside the screen's subtree are collected too, because they may cover it.
 * The contrast step takes the background's pixels as what lies behind the glyphs, so that picture
 * must be made without the texts, which HideTexts can switch off and on again.
 */
#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutHints.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownGate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace qf {
namespace {

// Slack for rounding: a box may pass its limit by this much (canvas units).
constexpr float Slack = 2.f;
// A text inside a control keeps this far from the control's left and right edges (its rim is
// drawn there), and stays inside it top to bottom.
constexpr float ControlPadding = 14.f;

enum class ItemKind { Text, Icon, Panel };

// One drawn text or image. The order is its place in the walk, and a higher value counts as drawn
// on top; values may have gaps, since elements that draw nothing use one up as well.
struct Item {
  GameObject* go = nullptr;
  ItemKind kind = ItemKind::Panel;
  UiRect box;  // drawn box (a text's glyphs), clipped by masks; canvas units
  int order = 0;
  bool inScreen = false;
  bool rotated = false;
  float alpha = 1.f;
};

// Builds the path upwards and stops after the nearest ancestor with a Canvas, whose name is
// included. A Canvas on the object itself does not stop it, as the loop starts at the parent.
std::string PathOf(const GameObject& go) {
  std::string path = go.name;
  for (const GameObject* g = go.Parent(); g; g = g->Parent()) {
    path = g->name + "/" + path;
    if (g->GetComponent<Canvas>()) break;
  }
  return path;
}

// An object counts as being under itself, which the overlap and raycast checks rely on.
bool IsUnder(const GameObject& go, const GameObject& ancestor) {
  for (const GameObject* g = &go; g; g = g->Parent())
    if (g == &ancestor) return true;
  return false;
}

bool Rotated(const GameObject& go) {
  // Each local rotation is tested by itself and not their sum, so two opposite turns still count
  // as rotated. The checks work with upright boxes, so most of them leave such elements out.
  for (const GameObject* g = &go; g; g = g->Parent())
    if (std::fabs(g->transform.LocalRotation()) > 0.01f) return true;
  return false;
}

float Area(const UiRect& r) { return std::max(0.f, r.width) * std::max(0.f, r.height); }

UiRect Union(const UiRect& a, const UiRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width),
              y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The box a text's glyphs take in its rectangle, by its alignment.
UiRect GlyphBox(const Text& text, const UiRect& rect, const Text::LayoutResult& layout) {
  // The alignment value is read as a cell of a 3x3 grid, row by row from the top left: 5 gives
  // column 2 and row 1, right and middle. Reordering the enum would break this.
  const int a = static_cast<int>(text.Alignment());
  const int col = a % 3, row = a / 3;
  const float w = layout.width, h = layout.height;
  UiRect box{rect.x, rect.y, w, h};
  // Glyphs wider than the rectangle make the centred offset negative, so the box spills equally on
  // both sides.
  box.x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.x + rect.width - w;
  box.y = row == 0   ? rect.y + rect.height - h
          : row == 1 ? rect.y + (rect.height - h) * 0.5f
                     : rect.y;
  return box;
}

bool HasText(const Text& t) { return t.GetText().find_first_not_of(" \t\n") != std::string::npos; }

// `a` (or an ancestor) declares an overlap with `b` (or an ancestor of `b`).
bool Declares(const GameObject& a, const GameObject& b) {
  // Names are compared along both ancestor chains, so a hint on a panel covers everything below
  // it, and naming a panel covers its contents.
  for (const GameObject* g = &a; g; g = g->Parent()) {
    const auto* hints = g->GetComponent<LayoutHints>();
    if (!hints) continue;
    for (const GameObject* o = &b; o; o = o->Parent())
      if (std::find(hints->overlaps.begin(), hints->overlaps.end(), o->name) !=
          hints->overlaps.end())
        return true;
  }
  return false;
}

bool Declared(const GameObject& a, const GameObject& b) { return Declares(a, b) || Declares(b, a); }

// A disabled SafeArea is passed over, but an enabled one further up still counts.
bool InSafeArea(const GameObject& go) {
  for (const GameObject* g = &go; g; g = g->Parent())
    if (const auto* s = g->GetComponent<SafeArea>(); s && s->Enabled()) return true;
  return false;
}

// The control a text labels: its parent, when that is a control.
const Selectable* LabelledControl(const GameObject& go) {
  // Only the direct parent is considered; a text nested deeper in a control is not held to the
  // control's padding.
  return go.Parent() ? go.Parent()->GetComponent<Selectable>() : nullptr;
}

// One buffer serves all instantiations of Format, so calls must not run at the same time. The
// result is a copy, cut at 255 characters.
char Buffer[256];
template <class... A>
std::string Format(const char* fmt, A... args) {
  std::snprintf(Buffer, sizeof Buffer, fmt, args...);
  return Buffer;
}

// Turns an 8-bit sRGB channel into linear light, from 0 for 0 to 1 for 255, with the same curve
// that Luminance applies to floats.
float Channel(uint8_t v) {
  const float c = v / 255.f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

const char* LayoutFindingKindName(LayoutFinding::Kind kind) {
  switch (kind) {
    case LayoutFinding::Kind::TextDoesNotFit:
      return "text does not fit";
    case LayoutFinding::Kind::Overlap:
      return "overlap";
    case LayoutFinding::Kind::ControlCovered:
      return "control covered";
    case LayoutFinding::Kind::OutsideScreen:
      return "outside the screen";
    case LayoutFinding::Kind::InSafeInsets:
      return "in the safe-area insets";
    case LayoutFinding::Kind::LowContrast:
      return "low contrast";
    case LayoutFinding::Kind::SmallTapTarget:
      return "small tap target";
  }
  // Reached only by a value outside the enum; without a default case the compiler can warn about a
  // kind that has no name.
  return "?";
}

float LayoutCheck::Luminance(float r, float g, float b) {
  auto lin = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

float LayoutCheck::ContrastRatio(float la, float lb) {
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void LayoutCheck::HideTexts(GameObject& screen, bool hidden) {
  // Remembers just the texts that were switched off here, so those already disabled stay disabled
  // afterwards. The list is shared between calls: showing restores every held text, whichever
  // screen is passed.
  static std::vector<Ref<Text>> held;
  if (hidden) {
    for (Text* t : screen.GetComponentsInChildren<Text>(false))
      if (t->Enabled()) {
        t->SetEnabled(false);
        held.push_back(Ref<Text>(t));
      }
    return;
  }
  // A text may be gone by the time the others are shown again, so each reference is resolved and
  // tested first.
  for (Ref<Text>& t : held)
    if (Text* text = t.Get()) text->SetEnabled(true);
  held.clear();
}

std::vector<LayoutFinding> LayoutCheck::Run(const GameObject& screen, const Bitmap* background,
                                            const Display* display) {
  std::vector<LayoutFinding> findings;
  // Paths are stored as strings, so a finding stays readable after its objects are gone.
  auto add = [&](LayoutFinding::Kind kind, const GameObject& go, const GameObject* other,
                 std::string detail, UiRect rect) {
    findings.push_back(
        {kind, PathOf(go), other ? PathOf(*other) : std::string(), std::move(detail), rect});
  };
  const UiRect screenRect = UiTree::ScreenRect();
  const UiRect safeRect = Canvas::SafeRect();
  const float screenArea = Area(screenRect);

  std::vector<Item> items;
  std::vector<std::pair<GameObject*, UiNodeState>> controls;
  int order = 0;
  UiTree::Walk([&](GameObject& go, const UiNodeState& s) {
    // False is returned only for hidden elements. One that merely draws nothing itself returns
    // true, because its children may still draw.
    if (!ShownGate::Open(go) || s.alpha <= 0.01f) return false;
    const bool inScreen = IsUnder(go, screen);
    // Only controls that can take a tap now are collected. Scrollbars are left out, so neither the
    // size nor the coverage check applies to them.
    if (inScreen)
      if (auto* control = go.GetComponent<Selectable>();
          control && control->Enabled() && s.interactable && s.blocksRaycasts &&
          control->IsInteractable() && !go.GetComponent<Scrollbar>())
        controls.push_back({&go, s});
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return true;
    const UiRect rect = rt->WorldRect();
    Item item;
    item.go = &go;
    item.order = order++;
    item.inScreen = inScreen;
    item.rotated = Rotated(go);
    if (auto* text = go.GetComponent<Text>()) {
      // Own and inherited opacity are multiplied: 0.2 under a parent at 0.2 gives 0.04, which
      // counts as invisible.
      if (!text->Enabled() || !HasText(*text) || text->GetColor().a * s.alpha <= 0.05f) return true;
      const Text::LayoutResult layout = text->ComputeLayout(rect.width, rect.height);
      item.kind = ItemKind::Text;
      // The glyph box is not clipped yet, so fit is judged on the whole text even when a mask
      // hides part of it.
      item.box = GlyphBox(*text, rect, layout);
      item.alpha = text->GetColor().a * s.alpha;
      if (inScreen) {
        const bool fits =
            layout.width <= rect.width + Slack && layout.height <= rect.height + Slack;
        if (!fits)
          add(LayoutFinding::Kind::TextDoesNotFit, go, nullptr,
              Format("\"%.40s\" needs %.0fx%.0f at size %d, its box is %.0fx%.0f",
                     text->GetText().c_str(), layout.width, layout.height, layout.fontSize,
                     rect.width, rect.height),
              Union(rect, item.box));
        else if (const Selectable* control = LabelledControl(go);
                 control && !item.rotated && !Declared(go, *control->gameObject())) {
          const UiRect c = control->gameObject()->GetComponent<RectTransform>()->WorldRect();
          // The nearer side decides: glyphs from 10 to 180 in a control from 0 to 200 leave 10 and
          // 20, and 10 is below the padding of 14. A negative value means that the text sticks
          // out.
          const float gap =
              std::min(item.box.x - c.x, c.x + c.width - (item.box.x + item.box.width));
          const float vertical =
              std::min(item.box.y - c.y, c.y + c.height - (item.box.y + item.box.height));
          if (gap < ControlPadding || vertical < -Slack)
            add(LayoutFinding::Kind::TextDoesNotFit, *control->gameObject(), &go,
                Format("\"%.40s\" comes %.0f units from its control's side (at least %.0f), "
                       "%.0f from its top or bottom",
                       text->GetText().c_str(), gap, ControlPadding, vertical),
                c);
        }
      }
    } else if (auto* image = go.GetComponent<Image>()) {
      if (!image->Enabled() || image->GetColor().a * s.alpha <= 0.05f) return true;
      item.alpha = image->GetColor().a * s.alpha;
      item.box = rect;
      // An unsliced sprite below a quarter of the screen's area is content that must stay visible;
      // other images are surfaces. On a 1000x2000 screen the limit is 500000, so 700x700 is still
      // an icon.
      item.kind =
          image->Sprite() && image->Type() != ImageType::Sliced && Area(rect) < 0.25f * screenArea
              ? ItemKind::Icon
              : ItemKind::Panel;
    } else {
      return true;
    }
    // From here on only the visible part counts, and an item masked away completely is dropped.
    if (s.clipped && !UiTree::Intersect(item.box, s.clip, &item.box)) return true;
    if (item.box.width <= 0.5f || item.box.height <= 0.5f) return true;
    items.push_back(item);
    return true;
  });

  // Texts and icons: where they are, what they meet, how they read.
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    // Panels are not judged themselves; they matter only as something that may cover a text or
    // icon.
    if (!a.inScreen || a.kind == ItemKind::Panel) continue;
    if (!a.rotated) {
      const UiRect& b = a.box;
      if (b.x < screenRect.x - Slack || b.y < screenRect.y - Slack ||
          b.x + b.width > screenRect.width + Slack || b.y + b.height > screenRect.height + Slack)
        add(LayoutFinding::Kind::OutsideScreen, *a.go, nullptr,
            Format("drawn at %.0f,%.0f %.0fx%.0f on a %.0fx%.0f screen", b.x, b.y, b.width,
                   b.height, screenRect.width, screenRect.height),
            b);
      else if (InSafeArea(*a.go) &&
               (b.y < safeRect.y - Slack || b.y + b.height > safeRect.y + safeRect.height + Slack))
        add(LayoutFinding::Kind::InSafeInsets, *a.go, nullptr,
            Format("drawn from %.0f to %.0f, the safe band is %.0f to %.0f", b.y, b.y + b.height,
                   safeRect.y, safeRect.y + safeRect.height),
            b);
    }
    for (size_t j = 0; j < items.size(); ++j) {
      if (j == i || a.rotated) continue;
      const Item& o = items[j];
      // Nesting is normal composition, such as a label on its button, and not an overlap.
      if (o.rotated || IsUnder(*a.go, *o.go) || IsUnder(*o.go, *a.go)) continue;
      const bool content = o.kind != ItemKind::Panel;
      // A pair of the screen's texts and icons is reported once; anything else only when it is
      // drawn over the screen's content (what lies below a popup is dimmed away by it).
      if (content && o.inScreen && j < i) continue;
      // Items are stored in walk order, so this test together with its two neighbours leaves only
      // those that come after `a`.
      if (!o.inScreen && o.order < a.order) continue;
      if (!content && o.order < a.order) continue;
      UiRect meet;
      if (!UiTree::Intersect(a.box, o.box, &meet)) continue;
      const float smaller = std::min(Area(a.box), Area(o.box));
      // Small contacts are tolerated: two contents of 10000 square units each may share just under
      // 200, while a panel may cover just under 1000 of one. The floor of 16 keeps tiny boxes from
      // being reported for a sliver.
      if (Area(meet) < std::max(16.f, (content ? 0.02f : 0.1f) * (content ? smaller : Area(a.box))))
        continue;
      if (Declared(*a.go, *o.go)) continue;
      add(LayoutFinding::Kind::Overlap, *a.go, o.go,
          Format("%s %s %.0fx%.0f units", content ? "meets" : "is covered by",
                 content ? (o.kind == ItemKind::Text ? "a text over" : "an icon over")
                         : "a panel over",
                 meet.width, meet.height),
          Union(a.box, o.box));
    }
  }

  // Controls: big enough, and the tap at their centre reaches them.
  for (auto& [go, state] : controls) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt || Rotated(*go)) continue;
    UiRect r = rt->WorldRect();
    // A control that is masked away completely, such as a row scrolled out of view, skips all the
    // checks below.
    if (state.clipped && !UiTree::Intersect(r, state.clip, &r)) continue;
    // Size is judged on the full rectangle, so a half-scrolled control is not called small, while
    // position and tap use the visible part.
    const UiRect whole = rt->WorldRect();
    if (std::min(whole.width, whole.height) < MinTapTarget - 0.5f)
      add(LayoutFinding::Kind::SmallTapTarget, *go, nullptr,
          Format("%.0fx%.0f units (at least %.0f each way)", whole.width, whole.height,
                 MinTapTarget),
          whole);
    if (r.x < screenRect.x - Slack || r.y < screenRect.y - Slack ||
        r.x + r.width > screenRect.width + Slack || r.y + r.height > screenRect.height + Slack)
      add(LayoutFinding::Kind::OutsideScreen, *go, nullptr,
          Format("control at %.0f,%.0f %.0fx%.0f on a %.0fx%.0f screen", r.x, r.y, r.width,
                 r.height, screenRect.width, screenRect.height),
          r);
    // A hit on the control's own label or icon counts as reaching it, and a tap that hits nothing
    // is not reported.
    GameObject* hit = UiTree::Raycast(r.Center());
    if (hit && !IsUnder(*hit, *go) && !Declared(*go, *hit))
      add(LayoutFinding::Kind::ControlCovered, *go, hit, "a tap at its centre lands on the other",
          r);
  }

  // Contrast of each text with the pixels behind it.
  if (background && display && !background->Empty()) {
    for (const Item& a : items) {
      if (!a.inScreen || a.kind != ItemKind::Text) continue;
      const auto* text = a.go->GetComponent<Text>();
      const Color c = text->GetColor();
      // A drop shadow darkens about half of what lies along the glyphs' edges: the glyphs are
      // measured against the background under half the shadow's opacity.
      const Color shadow = text->ShadowColor();
      // A black shadow at opacity 0.5 gives 0.25 here, which darkens a channel of 200 to 150.
      const float sa = shadow.a * 0.5f;
      UiRect box;
      if (!UiTree::Intersect(a.box, screenRect, &box)) continue;
      // Canvas y grows upwards and bitmap rows grow downwards, so the box's top left corner gives
      // the smallest pixel coordinates and its bottom right the largest.
      const Vector2 p0 = UiSystem::CanvasToOutput({box.x, box.y + box.height}, *display);
      const Vector2 p1 = UiSystem::CanvasToOutput({box.x + box.width, box.y}, *display);
      // Rounding outwards takes in partly covered pixels, and clamping keeps the reads inside the
      // bitmap. A box wholly outside leaves an empty range.
      const int x0 = std::max(0, static_cast<int>(std::floor(p0.x)));
      const int y0 = std::max(0, static_cast<int>(std::floor(p0.y)));
      const int x1 = std::min(background->Width(), static_cast<int>(std::ceil(p1.x)));
      const int y1 = std::min(background->Height(), static_cast<int>(std::ceil(p1.y)));
      std::vector<float> ratios;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const Rgba raw = background->Get(x, y);
          const Rgba px{static_cast<uint8_t>(raw.r * (1 - sa) + shadow.r * 255.f * sa),
                        static_cast<uint8_t>(raw.g * (1 - sa) + shadow.g * 255.f * sa),
                        static_cast<uint8_t>(raw.b * (1 - sa) + shadow.b * 255.f * sa), 255};
          const float br = px.r / 255.f, bg = px.g / 255.f, bb = px.b / 255.f;
          const float fa = a.alpha;
          // A translucent glyph is first blended with the pixel behind it, since the mixed colour
          // is what is seen: white at half opacity over black counts as mid grey.
          const float lf = Luminance(c.r * fa + br * (1 - fa), c.g * fa + bg * (1 - fa),
                                     c.b * fa + bb * (1 - fa));
          const float lb =
              0.2126f * Channel(px.r) + 0.7152f * Channel(px.g) + 0.0722f * Channel(px.b);
          ratios.push_back(ContrastRatio(lf, lb));
        }
      // Guards the indexing below when the box covered no pixel of the bitmap.
      if (ratios.empty()) continue;
      // The text must read over nearly all of what is behind it: the tenth percentile.
      const size_t k = ratios.size() / 10;
      // Puts the k-th lowest ratio in its place without a full sort. With 200 pixels k is 20, so
      // 20 of them may read worse; below ten pixels k is 0 and the worst one decides.
      std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(k), ratios.end());
      const float ratio = ratios[k];
      // The item does not keep the font size, so the layout is computed again with the same
      // rectangle as in the walk.
      const Text::LayoutResult layout =
          text->ComputeLayout(a.go->GetComponent<RectTransform>()->WorldRect().width,
                              a.go->GetComponent<RectTransform>()->WorldRect().height);
      // Bold text has its own size limit for counting as large, and large text is held to
      // MinLargeContrast instead of MinContrast.
      const bool large = layout.fontSize >= LargeTextSize ||
                         (text->Bold() && layout.fontSize >= LargeBoldTextSize);
      const float need = large ? MinLargeContrast : MinContrast;
      if (ratio < need)
        add(LayoutFinding::Kind::LowContrast, *a.go, nullptr,
            Format("\"%.40s\" stands %.2f:1 from what is behind it (at least %.1f:1)",
                   text->GetText().c_str(), ratio, need),
            a.box);
    }
  }
  // Fit findings come first, then those on items, controls and contrast; an empty list means that
  // no check was triggered.
  return findings;
}

}  // namespace qf
