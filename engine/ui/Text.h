#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace qf {

struct TextTexture;

// A text label in DejaVu Sans, laid out in the element's rectangle: wrapped at its width (unless
// wrapping is off), aligned by `alignment`, optionally shrunk to fit (best fit) and drawn with a
// soft drop shadow for readability over busy backgrounds. Sizes are UI units; the glyphs are
// rendered at the output's real pixel size, so text stays sharp at every window size.
class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string text, int fontSize = 48, Color color = Color::White())
      : text(std::move(text)), fontSize(fontSize) {
    this->color = color;
  }
  ~Text() override;

  // Changes that alter the text's size tell the layout (a group or fitter around it).
  const std::string& GetText() const { return text; }
  void SetText(std::string t);
  int FontSize() const { return fontSize; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment; }
  void SetAlignment(TextAnchor a) { alignment = a; }
  bool Wrap() const { return wrap; }
  void SetWrap(bool w);
  bool Bold() const { return bold; }
  void SetBold(bool b);
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float s);
  // Best fit shrinks the font, never below the min size (at least 1), until the text fits its
  // rectangle; the font size is the largest it may take.
  bool BestFit() const { return bestFit; }
  int BestFitMinSize() const { return bestFitMin; }
  void SetBestFit(bool on);
  void SetBestFitMinSize(int minSize);
  void SetBestFit(bool on, int minSize) {
    SetBestFit(on);
    SetBestFitMinSize(minSize);
  }
  // A best-fit text of several lines (a description in a short box) that may outgrow its box's
  // height by the text scale, so larger text enlarges it too; it is drawn about the box as its
  // alignment says. Off by default: a text keeps to its box.
  bool GrowsWithTextScale() const { return growsWithTextScale; }
  void SetGrowsWithTextScale(bool on);
  // Every label is laid out and drawn at its font sizes (best-fit floor included) times this
  // app-wide scale, 1 unless the game asks for larger text. Setting a new scale re-lays out every
  // text under the enabled canvases.
  static float TextScale() { return textScale; }
  static void SetTextScale(float scale);

  Color ShadowColor() const { return shadowColor; }
  // shadow.a = 0 turns the shadow off.
  void SetShadow(Color shadow, Vector2 offset = {3.f, -3.f}) {
    shadowColor = shadow;
    shadowOffset = offset;
  }

  struct LayoutResult {
    std::vector<std::string> lines;
    int fontSize = 0;  // after best fit
    float lineHeight = 0.f;
    float width = 0.f;  // widest line
    float height = 0.f;
  };
  // Layout in UI units for a rectangle of width × height. Kept for the last few boxes asked and
  // laid out again only when the text, a font setting (size, bold, wrap, spacing, best fit), the
  // app's text scale or the fonts themselves (Font::CloseAll) changed since.
  LayoutResult ComputeLayout(float width, float height) const;
  // How many times this text has been laid out (each best-fit size step counts once).
  uint64_t LayoutCount() const { return layoutCount; }
  // Size the text wants at the current width of its rectangle (for content that fits its text).
  Vector2 PreferredSize() const;

  GpuTexture* MainTexture(Display& display, float uiScale) override;
  void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

 private:
  struct CachedLayout {
    bool valid = false;
    float width = 0.f, height = 0.f, scale = 0.f;
    uint64_t version = 0, fontGeneration = 0;
    uint64_t serial = 0;  // tells one computed layout from another
    LayoutResult result;
  };
  const CachedLayout& Layout(float width, float height) const;
  LayoutResult Compute(float width, float height) const;
  // What the layout reads changed: cached layouts are stale and the layout is told.
  void Changed();
  void LayoutChanged();
  void ReleaseTexture();
  static inline float textScale = 1.f;
  static inline uint64_t layoutSerials = 0;
  std::string text;
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.f;
  bool bestFit = false;
  bool growsWithTextScale = false;
  int bestFitMin = 16;
  Color shadowColor{0.f, 0.f, 0.f, 0.f};
  Vector2 shadowOffset{3.f, -3.f};
  uint64_t version = 0;
  mutable CachedLayout layouts[3];
  mutable unsigned nextLayout = 0;
  mutable uint64_t layoutCount = 0;
  // The texture this text drew last, for the layout `heldSerial` at `heldScale` and `heldAlign`.
  std::weak_ptr<TextTexture> held;
  uint64_t heldSerial = 0;
  float heldScale = 0.f;
  int heldAlign = -1;
  // The texture prepared by the last MainTexture call and its size in UI units.
  GpuTexture* texture = nullptr;
  Vector2 textureSize{};
  Vector2 texturePixels{};
  float textureScale = 0.f;
};

}  // namespace qf
