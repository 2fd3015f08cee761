#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace qf {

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
  // Every label is laid out and drawn at its font sizes (best-fit floor included) times this
  // app-wide scale, 1 unless the game asks for larger text. Setting a new scale re-lays out every
  // text under the enabled canvases.
  static float TextScale() { return textScale; }
  static void SetTextScale(float scale);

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
  // Layout in UI units for a rectangle of width × height.
  LayoutResult ComputeLayout(float width, float height) const;
  // Size the text wants at the current width of its rectangle (for content that fits its text).
  Vector2 PreferredSize() const;

  GpuTexture* MainTexture(Display& display, float uiScale) override;
  void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

 private:
  void LayoutChanged();
  static inline float textScale = 1.f;
  std::string text;
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.f;
  bool bestFit = false;
  int bestFitMin = 16;
  Color shadowColor{0.f, 0.f, 0.f, 0.f};
  Vector2 shadowOffset{3.f, -3.f};
  // The texture prepared by the last MainTexture call and its size in UI units.
  GpuTexture* texture = nullptr;
  Vector2 textureSize{};
  Vector2 texturePixels{};
  float textureScale = 0.f;
};

}  // namespace qf
