#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Balance/ReportText.h"

namespace balance {

// How a mark is drawn. The earlier report's marks are dashed and lighter.
struct PlotStyle {
  std::string colour = "#1f6fb2";
  bool dashed = false;
  double opacity = 1.0;
  double width = 2.0;  // stroke width of lines
};

// One chart as an inline <svg>: a title row, a legend row and one or more plotting areas, each
// with its own axes. Drawing calls go to the current area (SetArea) in its data coordinates, set
// by the axis calls; nothing is drawn outside the area. Every text is escaped here.
class SvgPlot {
 public:
  SvgPlot(std::string id, std::string title, double width = 600, double height = 340);

  // The plotting rectangle, in pixels from the top-left of the chart. The margins it leaves are
  // where the tick labels and axis titles go.
  void SetArea(double left, double top, double width, double height);
  // The default area: the whole chart less room for the title, legend, ticks and axis titles.
  void SetFullArea(double leftMargin = 64);

  // Numeric axes with ticks; `label` names the quantity and its unit ("score (points)").
  void XAxis(const Ticks& ticks, const std::string& label, bool log = false);
  void YAxis(const Ticks& ticks, const std::string& label);
  // Category axes: category i spans [i, i + 1] on the data axis (top-down on the y axis).
  void XCategories(const std::vector<std::string>& names, const std::string& label);
  void YCategories(const std::vector<std::string>& names, const std::string& label);

  // A bar from the value axis' base to `value` over [from, to] on the category/x axis.
  void Bar(double from, double to, double value, const PlotStyle& style);
  void HBar(double from, double to, double value, const PlotStyle& style);
  void Line(const std::vector<std::pair<double, double>>& points, const PlotStyle& style);
  // A vertical line across the area at x, with an optional label near the top on text row `row`.
  // Labels (here and in Label) are drawn over every mark, with a light halo.
  void VMarker(double x, const std::string& label, const PlotStyle& style, int row = 0);
  void Dot(double x, double y, const PlotStyle& style, double radius = 3);
  // A small text at data coordinates (anchored: "start", "middle", "end").
  void Label(double x, double y, const std::string& text, const std::string& anchor = "middle",
             double dy = -4);
  // The text shown instead of data when there is none.
  void Empty(const std::string& message);
  void Legend(const std::vector<std::pair<std::string, PlotStyle>>& entries);

  double Px(double x) const;
  double Py(double y) const;

  std::string Svg() const;

 private:
  struct Area {
    double left = 0, top = 0, width = 0, height = 0;
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    bool logX = false;
    bool yDown = false;  // categories on y run top-down
  };
  static std::string Dash(const PlotStyle& s);
  std::string Num(double v) const;

  std::string id;
  std::string title;
  double width, height;
  Area area;
  std::string body;
  std::string overlay;  // labels, drawn over every mark
  std::string legend;
};

}  // namespace balance
