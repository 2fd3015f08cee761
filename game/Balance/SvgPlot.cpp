/*
 * Builds a chart as SVG text by appending elements to three strings: legend, body and overlay. Svg
 * joins them in that order after the background and title, so labels in the overlay cover the
 * marks in the body whatever order they were drawn in. Marks turn data coordinates into pixels
 * through Px and Py, which read the ranges the axis calls stored in the current area, so the axes
 * have to be set before the marks. SetArea begins a new area with default ranges, while elements
 * already written keep their pixels, which lets one chart hold several plots.
 */
#include "Balance/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace balance {
namespace {

// Rough width of a text at 11 px in the page's sans-serif face, for laying out legends.
double TextWidth(const std::string& text, double px = 11) {
  size_t glyphs = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so an accented letter of two bytes
    // counts once.
    if ((c & 0xC0) != 0x80) ++glyphs;
  }
  // An average glyph is taken as 0.58 of the font size: ten characters at 11 px come to 63.8 px.
  return double(glyphs) * px * 0.58;
}

}  // namespace

SvgPlot::SvgPlot(std::string id_, std::string title_, double width_, double height_)
    : id(std::move(id_)), title(std::move(title_)), width(width_), height(height_) {
  // Reads width and height, so it has to wait until the initialisers have set them.
  SetFullArea();
}

void SvgPlot::SetArea(double left, double top, double w, double h) {
  // Starting from a fresh Area drops the old ranges, the log flag and the y direction. Until the
  // axis calls are made again, both axes run from 0 to 1.
  area = Area{};
  area.left = left;
  area.top = top;
  area.width = w;
  area.height = h;
}

void SvgPlot::SetFullArea(double leftMargin) {
  // The 66 px on top hold the title and two legend rows (baselines 44 and 59); the 48 px below
  // hold tick labels at +18 and the axis title at +38. A chart of 600 by 340 with the default
  // margin gets an area of 516 by 226.
  SetArea(leftMargin, 66, width - leftMargin - 20, height - 66 - 48);
}

// One decimal is enough for pixels and keeps the markup short. Opacities and stroke widths go
// through here too, so they come out in steps of 0.1.
std::string SvgPlot::Num(double v) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string SvgPlot::Dash(const PlotStyle& s) {
  // The leading space lets callers append this straight after the closing quote of another
  // attribute.
  return s.dashed ? " stroke-dasharray=\"6 4\"" : "";
}

double SvgPlot::Px(double x) const {
  double f;
  if (area.logX) {
    // The floor keeps the logarithm defined for zero and negative values, which then land on the
    // left edge.
    const double lx = std::log10(std::max(x, 1e-12));
    // The position is the share of decades covered: on an axis from 1 to 1000, the value 10 lies a
    // third of the way along.
    f = (lx - std::log10(area.x0)) / (std::log10(area.x1) - std::log10(area.x0));
  } else {
    f = (x - area.x0) / (area.x1 - area.x0);
  }
  // A range of zero length divides by zero; such points go to the start of the axis.
  if (!std::isfinite(f)) f = 0;
  // Values outside the range are moved to the nearer edge, not dropped.
  return area.left + std::clamp(f, 0.0, 1.0) * area.width;
}

double SvgPlot::Py(double y) const {
  double f = (y - area.y0) / (area.y1 - area.y0);
  if (!std::isfinite(f)) f = 0;
  f = std::clamp(f, 0.0, 1.0);
  // SVG's y grows downwards, so a numeric axis is flipped here. With top 66, height 226 and a
  // range of 0 to 10, the value 2 lies at 246.8.
  return area.yDown ? area.top + f * area.height : area.top + area.height - f * area.height;
}

void SvgPlot::XAxis(const Ticks& ticks, const std::string& label, bool log) {
  // The range has to be stored before the tick loop, because Px reads it.
  area.x0 = ticks.lo;
  area.x1 = ticks.hi;
  area.logX = log;
  const double base = area.top + area.height;
  body += "<g class=\"axis x\">";
  body += "<line x1=\"" + Num(area.left) + "\" y1=\"" + Num(base) + "\" x2=\"" +
          Num(area.left + area.width) + "\" y2=\"" + Num(base) + "\"/>";
  for (double v : ticks.values) {
    const double x = Px(v);
    body += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(base) + "\" x2=\"" + Num(x) + "\" y2=\"" +
            Num(base + 5) + "\"/>";
    body += "<text x=\"" + Num(x) + "\" y=\"" + Num(base + 18) + "\" text-anchor=\"middle\">" +
            EscapeHtml(FormatNumber(v, ticks.decimals)) + "</text>";
  }
  body += "<text class=\"axis-title\" x=\"" + Num(area.left + area.width / 2) + "\" y=\"" +
          Num(base + 38) + "\" text-anchor=\"middle\">" + EscapeHtml(label) + "</text></g>";
}

void SvgPlot::YAxis(const Ticks& ticks, const std::string& label) {
  area.y0 = ticks.lo;
  area.y1 = ticks.hi;
  area.yDown = false;
  body += "<g class=\"axis y\">";
  body += "<line x1=\"" + Num(area.left) + "\" y1=\"" + Num(area.top) + "\" x2=\"" +
          Num(area.left) + "\" y2=\"" + Num(area.top + area.height) + "\"/>";
  for (double v : ticks.values) {
    const double y = Py(v);
    // Grid lines go into the body at the time of this call, so marks drawn later cover them and
    // marks drawn earlier are crossed by them.
    body += "<line class=\"grid\" x1=\"" + Num(area.left) + "\" y1=\"" + Num(y) + "\" x2=\"" +
            Num(area.left + area.width) + "\" y2=\"" + Num(y) + "\"/>";
    body += "<line x1=\"" + Num(area.left - 5) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(area.left) +
            "\" y2=\"" + Num(y) + "\"/>";
    body += "<text x=\"" + Num(area.left - 8) + "\" y=\"" + Num(y + 4) + "\" text-anchor=\"end\">" +
            EscapeHtml(FormatNumber(v, ticks.decimals)) + "</text>";
  }
  // The title stays at least 12 px from the chart's edge. Turning it about its own anchor point
  // keeps it centred on the axis.
  const double cx = std::max(12.0, area.left - 50);
  const double cy = area.top + area.height / 2;
  body += "<text class=\"axis-title\" x=\"" + Num(cx) + "\" y=\"" + Num(cy) +
          "\" text-anchor=\"middle\" transform=\"rotate(-90 " + Num(cx) + " " + Num(cy) + ")\">" +
          EscapeHtml(label) + "</text></g>";
}

void SvgPlot::XCategories(const std::vector<std::string>& names, const std::string& label) {
  area.x0 = 0;
  // An empty list still gets a range of one, which keeps Px from dividing by zero.
  area.x1 = double(std::max<size_t>(1, names.size()));
  area.logX = false;
  const double base = area.top + area.height;
  body += "<g class=\"axis x\">";
  body += "<line x1=\"" + Num(area.left) + "\" y1=\"" + Num(base) + "\" x2=\"" +
          Num(area.left + area.width) + "\" y2=\"" + Num(base) + "\"/>";
  for (size_t i = 0; i < names.size(); ++i) {
    // Names sit at the middle of their span: with 4 categories, number 1 is centred at 1.5 / 4 of
    // the width.
    body += "<text x=\"" + Num(Px(double(i) + 0.5)) + "\" y=\"" + Num(base + 18) +
            "\" text-anchor=\"middle\">" + EscapeHtml(names[i]) + "</text>";
  }
  body += "<text class=\"axis-title\" x=\"" + Num(area.left + area.width / 2) + "\" y=\"" +
          Num(base + 38) + "\" text-anchor=\"middle\">" + EscapeHtml(label) + "</text></g>";
}

void SvgPlot::YCategories(const std::vector<std::string>& names, const std::string& label) {
  area.y0 = 0;
  area.y1 = double(std::max<size_t>(1, names.size()));
  // Puts category 0 at the top, so rows read in the order of the list.
  area.yDown = true;
  body += "<g class=\"axis y\">";
  body += "<line x1=\"" + Num(area.left) + "\" y1=\"" + Num(area.top) + "\" x2=\"" +
          Num(area.left) + "\" y2=\"" + Num(area.top + area.height) + "\"/>";
  for (size_t i = 0; i < names.size(); ++i) {
    body += "<text x=\"" + Num(area.left - 8) + "\" y=\"" + Num(Py(double(i) + 0.5) + 4) +
            "\" text-anchor=\"end\">" + EscapeHtml(names[i]) + "</text>";
  }
  if (!label.empty()) {
    body += "<text class=\"axis-title\" x=\"12\" y=\"" + Num(area.top - 8) +
            "\" text-anchor=\"start\">" + EscapeHtml(label) + "</text>";
  }
  body += "</g>";
}

// `from` must not be greater than `to`, or the width becomes 0.
void SvgPlot::Bar(double from, double to, double value, const PlotStyle& s) {
  const double x0 = Px(from), x1 = Px(to);
  // Bars start at the lower end of the axis, which need not be zero: on an axis from -10 to 10, a
  // value of 5 is drawn up from -10.
  const double base = Py(area.y0), top = Py(value);
  const double y = std::min(base, top), h = std::fabs(base - top);
  body +=
      "<rect x=\"" + Num(x0) + "\" y=\"" + Num(y) + "\" width=\"" + Num(std::max(0.0, x1 - x0)) +
      "\" height=\"" + Num(h) + "\" fill=\"" + s.colour + "\" fill-opacity=\"" + Num(s.opacity) +
      "\"" +
      (s.dashed ? " stroke=\"" + s.colour + "\" stroke-width=\"1.2\"" + Dash(s) : std::string()) +
      "/>";
}

void SvgPlot::HBar(double from, double to, double value, const PlotStyle& s) {
  // On a category axis y0 lies above y1, on a numeric one below it; the minimum and the absolute
  // difference below serve both.
  const double y0 = Py(from), y1 = Py(to);
  const double base = Px(area.x0), end = Px(value);
  body +=
      "<rect x=\"" + Num(std::min(base, end)) + "\" y=\"" + Num(std::min(y0, y1)) + "\" width=\"" +
      Num(std::fabs(end - base)) + "\" height=\"" + Num(std::fabs(y1 - y0)) + "\" fill=\"" +
      s.colour + "\" fill-opacity=\"" + Num(s.opacity) + "\"" +
      (s.dashed ? " stroke=\"" + s.colour + "\" stroke-width=\"1.2\"" + Dash(s) : std::string()) +
      "/>";
}

void SvgPlot::Line(const std::vector<std::pair<double, double>>& points, const PlotStyle& s) {
  if (points.empty()) return;
  std::string pts;
  for (const auto& [x, y] : points) {
    if (!pts.empty()) pts += ' ';
    // Points are joined in the given order. One outside the range is moved to the edge, so the
    // line runs along the border there.
    pts += Num(Px(x)) + "," + Num(Py(y));
  }
  body += "<polyline fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"" + Num(s.width) +
          "\" stroke-opacity=\"" + Num(s.opacity) + "\" stroke-linejoin=\"round\"" + Dash(s) +
          " points=\"" + pts + "\"/>";
}

void SvgPlot::VMarker(double x, const std::string& label, const PlotStyle& s, int row) {
  const double px = Px(x);
  body += "<line x1=\"" + Num(px) + "\" y1=\"" + Num(area.top) + "\" x2=\"" + Num(px) + "\" y2=\"" +
          Num(area.top + area.height) + "\" stroke=\"" + s.colour + "\" stroke-width=\"" +
          Num(s.width) + "\" stroke-opacity=\"" + Num(s.opacity) + "\"" + Dash(s) + "/>";
  if (label.empty()) return;
  // Labels sit right of the line unless that would leave the area.
  const bool right = px + TextWidth(label) + 6 < area.left + area.width;
  // In an area ending at 580, a label of ten characters turns to the left of its line from x =
  // 510.2 on. Rows are 14 px apart, so markers that lie close together can be given different
  // rows.
  overlay += "<text class=\"marker\" x=\"" + Num(right ? px + 4 : px - 4) + "\" y=\"" +
             Num(area.top + 12 + 14 * row) + "\" text-anchor=\"" + (right ? "start" : "end") +
             "\" style=\"fill:" + s.colour + "\">" + EscapeHtml(label) + "</text>";
}

void SvgPlot::Dot(double x, double y, const PlotStyle& s, double radius) {
  body += "<circle cx=\"" + Num(Px(x)) + "\" cy=\"" + Num(Py(y)) + "\" r=\"" + Num(radius) +
          "\" fill=\"" + s.colour + "\" fill-opacity=\"" + Num(s.opacity) + "\"/>";
}

void SvgPlot::Label(double x, double y, const std::string& text, const std::string& anchor,
                    double dy) {
  // `dy` is in pixels and negative values move the text up. A label anchored at its start is
  // pushed 3 px right, clear of the point it names.
  overlay += "<text class=\"value\" x=\"" + Num(Px(x) + (anchor == "start" ? 3 : 0)) + "\" y=\"" +
             Num(Py(y) + dy) + "\" text-anchor=\"" + anchor + "\">" + EscapeHtml(text) + "</text>";
}

void SvgPlot::Empty(const std::string& message) {
  // Works in the pixels of the area alone, so no axis has to be set first.
  body += "<rect class=\"empty-box\" x=\"" + Num(area.left) + "\" y=\"" + Num(area.top) +
          "\" width=\"" + Num(area.width) + "\" height=\"" + Num(area.height) + "\"/>";
  body += "<text class=\"empty\" x=\"" + Num(area.left + area.width / 2) + "\" y=\"" +
          Num(area.top + area.height / 2) + "\" text-anchor=\"middle\">" + EscapeHtml(message) +
          "</text>";
}

void SvgPlot::Legend(const std::vector<std::pair<std::string, PlotStyle>>& entries) {
  // The position starts afresh on each call, so all entries of a chart belong in one call.
  double x = 16, y = 44;
  for (const auto& [text, s] : entries) {
    const double w = 30 + TextWidth(text) + 16;
    // The check on x keeps an entry wider than the chart on the row it starts, instead of leaving
    // an empty row before it.
    if (x > 16 && x + w > width - 10) {
      x = 16;
      y += 15;
    }
    // Thin or faint lines are strengthened in the legend, to at least 3 px and half opacity, so
    // that their colour can be told.
    legend += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(y - 4) + "\" x2=\"" + Num(x + 22) +
              "\" y2=\"" + Num(y - 4) + "\" stroke=\"" + s.colour + "\" stroke-width=\"" +
              Num(std::max(3.0, s.width)) + "\" stroke-opacity=\"" + Num(std::max(0.5, s.opacity)) +
              "\"" + Dash(s) + "/>";
    legend += "<text class=\"legend\" x=\"" + Num(x + 28) + "\" y=\"" + Num(y) + "\">" +
              EscapeHtml(text) + "</text>";
    x += w;
  }
}

std::string SvgPlot::Svg() const {
  const std::string titleText = EscapeHtml(title);
  // The title appears twice: as the <title> element, which names the image for screen readers, and
  // as visible text. Nothing is changed here, so drawing may go on after a call.
  return "<svg id=\"" + EscapeHtml(id) +
         "-svg\" class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(width) +
         " " + Num(height) + "\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
         "\" role=\"img\"><title>" + titleText +
         "</title><rect class=\"bg\" x=\"0\" y=\"0\" width=\"" + Num(width) + "\" height=\"" +
         Num(height) + "\"/><text class=\"title\" x=\"16\" y=\"24\">" + titleText + "</text>" +
         legend + body + overlay + "</svg>";
}

}  // namespace balance
