/*
 * Turns a balance summary in JSON, and optionally an earlier one to compare with, into a single
 * HTML page of charts. ReadReport checks the JSON and copies it into plain Report and ModeReport
 * values, throwing at the first bad field, so the drawing code works on complete data. For each
 * mode of the current report a Context pairs it with the same mode of the earlier one, and the
 * plot functions each draw a chart from it and write a sentence that reads the chart out. Text is
 * escaped where it enters the markup, not before.
 */
#include "Balance/BalanceHtml.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "Balance/ReportText.h"
#include "Balance/SvgPlot.h"

using nlohmann::json;
using namespace balance;

namespace {

constexpr const char* kTool = "quillfen balance";
// Must equal the summary's "version" exactly; ReadReport refuses an older or a newer one instead
// of guessing at its fields.
constexpr int kVersion = 1;

// ---- The summary, checked and read into plain values ---------------------------------------

struct Sample {
  double t = 0, player = 0, hazard = 0, playerSpeed = 0, hazardSpeed = 0;
};

// The per-run lists are filled by one loop in ReadMode, so index i means the same run in scores,
// questsCompleted and seedDeaths. The score figures, shares and rates are taken from the summary
// as written; gameSeconds is the one total added up here.
struct ModeReport {
  std::string name;
  std::vector<double> scores;                                   // run order
  std::vector<double> questsCompleted;                          // run order
  std::vector<std::pair<std::string, std::string>> seedDeaths;  // run order: seed as written, death
  double gameSeconds = 0;                                       // over all runs
  double mean = 0, median = 0, p90 = 0, min = 0, max = 0;
  std::vector<double> sectorStartScores, sectorSecondsMean;
  double gas = 0, bee = 0, timeout = 0;
  double coinsPerMinute = 0, keysPerMinute = 0, tokensPerMinute = 0;
  std::vector<std::pair<std::string, double>> pickupsPerRun;
  double questsPerRun = 0;
  std::vector<double> levelAfterRuns;
  // Stays false when the summary has null for the median run; medianSeed, medianScore and timeline
  // then keep their empty defaults, so test this before using them.
  bool hasMedianRun = false;
  std::string medianSeed;
  double medianScore = 0;
  std::vector<Sample> timeline;

  double Runs() const { return double(scores.size()); }
};

struct Report {
  std::string runs, seed, runsPerPlayer, maxSeconds;
  std::vector<std::string> modeNames;
  std::optional<std::string> date;
  std::vector<std::string> sets;
  double wallSeconds = 0, workers = 0;
  std::vector<ModeReport> modes;

  // The pointer leads into `modes`: it holds while the Report lives and the vector does not
  // change. Null means that the report has no such mode.
  const ModeReport* Find(const std::string& name) const {
    for (const auto& m : modes) {
      if (m.name == name) return &m;
    }
    return nullptr;
  }
};

// Field access that names the offending field in its error.
class Reader {
 public:
  explicit Reader(std::string who) : who(std::move(who)) {}

  // Gives messages such as: balance summary: "modes.jumper.score.mean" is missing. Being noreturn,
  // it lets Field go on to dereference its iterator after the check.
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw std::runtime_error(who + ": \"" + path + "\" " + what);
  }
  // Returns a reference into the parsed JSON, so the document must outlive its use. `path` names
  // `obj` itself and serves the error text alone; the lookup uses `key`.
  const json& Field(const json& obj, const std::string& path, const char* key) const {
    const auto it = obj.find(key);
    if (it == obj.end()) Fail(Join(path, key), "is missing");
    return *it;
  }
  const json& Object(const json& obj, const std::string& path, const char* key) const {
    const json& v = Field(obj, path, key);
    if (!v.is_object())
      Fail(Join(path, key), std::string("should be an object, not ") + v.type_name());
    return v;
  }
  const json& Array(const json& obj, const std::string& path, const char* key) const {
    const json& v = Field(obj, path, key);
    if (!v.is_array())
      Fail(Join(path, key), std::string("should be an array, not ") + v.type_name());
    return v;
  }
  double Number(const json& obj, const std::string& path, const char* key) const {
    const json& v = Field(obj, path, key);
    if (!v.is_number())
      Fail(Join(path, key), std::string("should be a number, not ") + v.type_name());
    return v.get<double>();
  }
  // A number as the command wrote it (seeds stay exact).
  std::string NumberText(const json& obj, const std::string& path, const char* key) const {
    const json& v = Field(obj, path, key);
    if (!v.is_number())
      Fail(Join(path, key), std::string("should be a number, not ") + v.type_name());
    // Written out digit for digit because a double would round large seeds: 18446744073709551615
    // would turn into 18446744073709551616.
    if (v.is_number_integer()) return v.dump();
    return FormatAuto(v.get<double>());
  }
  std::string String(const json& obj, const std::string& path, const char* key) const {
    const json& v = Field(obj, path, key);
    if (!v.is_string())
      Fail(Join(path, key), std::string("should be a string, not ") + v.type_name());
    return v.get<std::string>();
  }
  // One wrong element fails the whole list and is named by its index, as in
  // modes.jumper.sectorStartScores[2].
  std::vector<double> Numbers(const json& obj, const std::string& path, const char* key) const {
    const json& a = Array(obj, path, key);
    std::vector<double> out;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!a[i].is_number())
        Fail(Join(path, key) + "[" + std::to_string(i) + "]", "should be a number");
      out.push_back(a[i].get<double>());
    }
    return out;
  }
  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  std::string who;
};

// `path` is where `m` sits in the summary and goes in front of each field name in errors. A
// missing or mistyped field throws, so a ModeReport that comes back has its required fields
// filled.
ModeReport ReadMode(const Reader& r, const std::string& name, const json& m,
                    const std::string& path) {
  ModeReport mode;
  mode.name = name;
  const json& runs = r.Array(m, path, "runs");
  for (size_t i = 0; i < runs.size(); ++i) {
    const std::string at = path + ".runs[" + std::to_string(i) + "]";
    if (!runs[i].is_object()) r.Fail(at, "should be an object");
    mode.scores.push_back(r.Number(runs[i], at, "score"));
    mode.gameSeconds += r.Number(runs[i], at, "seconds");
    mode.questsCompleted.push_back(r.Number(runs[i], at, "questsCompleted"));
    // The seed is kept as text, made by the same function as medianSeed below, so RacePlot can
    // find the median run by comparing strings.
    mode.seedDeaths.emplace_back(r.NumberText(runs[i], at, "seed"), r.String(runs[i], at, "death"));
  }
  const json& score = r.Object(m, path, "score");
  const std::string sp = path + ".score";
  mode.mean = r.Number(score, sp, "mean");
  mode.median = r.Number(score, sp, "median");
  mode.p90 = r.Number(score, sp, "p90");
  mode.min = r.Number(score, sp, "min");
  mode.max = r.Number(score, sp, "max");
  mode.sectorStartScores = r.Numbers(m, path, "sectorStartScores");
  mode.sectorSecondsMean = r.Numbers(m, path, "sectorSecondsMean");
  const json& deaths = r.Object(m, path, "deaths");
  mode.gas = r.Number(deaths, path + ".deaths", "gas");
  mode.bee = r.Number(deaths, path + ".deaths", "bee");
  mode.timeout = r.Number(deaths, path + ".deaths", "timeout");
  const json& pm = r.Object(m, path, "perMinute");
  mode.coinsPerMinute = r.Number(pm, path + ".perMinute", "coins");
  mode.keysPerMinute = r.Number(pm, path + ".perMinute", "keys");
  mode.tokensPerMinute = r.Number(pm, path + ".perMinute", "tokens");
  const json& pickups = r.Object(m, path, "pickupsPerRun");
  // The kinds are not a fixed list: whatever keys the summary has are taken, in the alphabetical
  // order in which json keeps them.
  for (const auto& [kind, v] : pickups.items()) {
    if (!v.is_number()) r.Fail(path + ".pickupsPerRun." + kind, "should be a number");
    mode.pickupsPerRun.emplace_back(kind, v.get<double>());
  }
  const json& quests = r.Object(m, path, "quests");
  mode.questsPerRun = r.Number(quests, path + ".quests", "completedPerRun");
  mode.levelAfterRuns = r.Numbers(quests, path + ".quests", "levelAfterRuns");
  const json& median = r.Field(m, path, "medianRun");
  // A report without runs has no median run; the command may write null for it.
  if (!median.is_null()) {
    if (!median.is_object()) r.Fail(path + ".medianRun", "should be an object");
    const std::string mp = path + ".medianRun";
    mode.hasMedianRun = true;
    mode.medianSeed = r.NumberText(median, mp, "seed");
    mode.medianScore = r.Number(median, mp, "score");
    const json& timeline = r.Array(median, mp, "timeline");
    for (size_t i = 0; i < timeline.size(); ++i) {
      const std::string at = mp + ".timeline[" + std::to_string(i) + "]";
      if (!timeline[i].is_object()) r.Fail(at, "should be an object");
      Sample s;
      s.t = r.Number(timeline[i], at, "t");
      s.player = r.Number(timeline[i], at, "player");
      s.hazard = r.Number(timeline[i], at, "hazard");
      s.playerSpeed = r.Number(timeline[i], at, "playerSpeed");
      s.hazardSpeed = r.Number(timeline[i], at, "hazardSpeed");
      mode.timeline.push_back(s);
    }
  }
  return mode;
}

// The tool name and version are tested before the other fields, so a foreign file is refused for
// what it is and not for some missing option. `who` starts the messages and tells the current
// summary from the earlier one.
Report ReadReport(const json& j, const std::string& who) {
  if (j.is_discarded()) throw std::runtime_error(who + " is not JSON");
  if (!j.is_object())
    throw std::runtime_error(who + " is not a JSON object (" + j.type_name() + ")");
  const Reader r(who);
  const auto tool = j.find("tool");
  if (tool == j.end() || !tool->is_string() || *tool != kTool) {
    throw std::runtime_error(who + " is not a report of `" + kTool + "`: its \"tool\" is " +
                             (tool == j.end() ? std::string("missing") : tool->dump()));
  }
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || *version != kVersion) {
    throw std::runtime_error(who + " has \"version\" " +
                             (version == j.end() ? std::string("missing") : version->dump()) +
                             "; this page reads version " + std::to_string(kVersion));
  }
  Report rep;
  const json& options = r.Object(j, "", "options");
  rep.runs = FormatNumber(r.Number(options, "options", "runs"));
  rep.seed = r.NumberText(options, "options", "seed");
  rep.runsPerPlayer = FormatNumber(r.Number(options, "options", "runsPerPlayer"));
  rep.maxSeconds = FormatAuto(r.Number(options, "options", "maxSeconds"));
  const json& modeNames = r.Array(options, "options", "modes");
  for (size_t i = 0; i < modeNames.size(); ++i) {
    if (!modeNames[i].is_string())
      r.Fail("options.modes[" + std::to_string(i) + "]", "should be a string");
    rep.modeNames.push_back(modeNames[i].get<std::string>());
  }
  // The key must be there, but null is a valid value: it leaves `date` unset, which OptionRows
  // words as a day that was not fixed.
  const json& date = r.Field(options, "options", "date");
  if (date.is_string()) {
    rep.date = date.get<std::string>();
  } else if (!date.is_null()) {
    r.Fail("options.date", "should be a string or null");
  }
  const json& sets = r.Array(options, "options", "sets");
  for (size_t i = 0; i < sets.size(); ++i) {
    if (!sets[i].is_string())
      r.Fail("options.sets[" + std::to_string(i) + "]", "should be a string");
    rep.sets.push_back(sets[i].get<std::string>());
  }
  const json& cost = r.Object(j, "", "cost");
  rep.wallSeconds = r.Number(cost, "cost", "wallSeconds");
  rep.workers = r.Number(cost, "cost", "workers");
  const json& modes = r.Object(j, "", "modes");
  // Puts jumper before dropper, where the alphabetical order of json would swap them. Other modes
  // follow by name, so a mode this page has no title for is still drawn.
  std::vector<std::string> order;
  for (const char* known : {"jumper", "dropper"}) {
    if (modes.contains(known)) order.emplace_back(known);
  }
  for (const auto& [name, v] : modes.items()) {
    if (name != "jumper" && name != "dropper") order.push_back(name);
  }
  for (const auto& name : order) {
    const json& m = modes.at(name);
    if (!m.is_object()) r.Fail("modes." + name, "should be an object");
    rep.modes.push_back(ReadMode(r, name, m, "modes." + name));
  }
  return rep;
}

// ---- Drawing ---------------------------------------------------------------------------------

const PlotStyle kThis{"#1f6fb2", false, 0.85, 2.0};
const PlotStyle kEarlier{"#e07b39", true, 0.45, 2.0};
const PlotStyle kMedian{"#12355b", false, 1.0, 2.0};
const PlotStyle kP90{"#8e3aa8", false, 1.0, 2.0};
const PlotStyle kSector{"#5b8c3a", false, 0.9, 1.2};
const PlotStyle kHazard{"#c0392b", false, 0.75,
                        3.5};  // under the player's line, which often hides it

// Keeps the colour and changes the line, so a pair of markers or curves in one colour shows the
// same quantity in both reports.
PlotStyle AsEarlier(PlotStyle s) {
  s.dashed = true;
  s.opacity = 0.5;
  return s;
}

// Game seconds as people read them: a decimal below 100 s.
std::string Seconds(double s) { return FormatNumber(s, std::fabs(s) < 100 ? 1 : 0) + " s"; }

// The first four sectors have names; index 4 and up are numbered, so 4 gives "sector 4".
std::string SectorName(size_t k) {
  static const char* names[] = {"Start", "Easy", "Normal", "Hard"};
  return k < 4 ? names[k] : "sector " + std::to_string(k);
}

std::string ModeTitle(const std::string& name) {
  if (name == "jumper") return "Jumper";
  if (name == "dropper") return "Dropper";
  return name;
}

// "a, b and c"
std::string JoinList(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

// A zero whole gives 0, which spares the callers a division by zero for an earlier report without
// runs.
double Share(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

// The change of a share in percentage points: "+12 points", "−0.5 points", "±0 points".
std::string PointsChange(double now, double before) {
  const double d = (now - before) * 100;
  // Small changes keep a decimal and larger ones do not: 0.25 to 0.255 gives "+0.5 points", 0.25
  // to 0.374 gives "+12 points".
  const double shown = std::fabs(d) < 10 ? std::round(d * 10) / 10 : std::round(d);
  // Tested after rounding, so a change of 0.04 points or a negative zero reads as no change. The
  // literal is split because a hex escape would take the digit 0 after it as part of the character
  // code.
  if (shown == 0)
    return "\xC2\xB1"
           "0 points";
  return (shown > 0 ? "+" : "") + FormatNumber(shown, 1) +
         (std::fabs(shown) == 1 ? " point" : " points");
}

// What one page's plots share: this report's mode, the earlier one's (or nullptr) and its label.
struct Context {
  // A reference, like the pointer below: the Reports in BalanceHtml must outlive the Context.
  const ModeReport& mode;
  // Null in two cases, no earlier report or one without this mode; `comparing` tells them apart,
  // so the legend can say that the earlier report has no such runs.
  const ModeReport* earlier = nullptr;
  bool comparing = false;  // an earlier report was given, even when it lacks this mode
  std::string earlierLabel;

  // The mode in front keeps ids of the same chart apart between modes, as in "jumper-scores" and
  // "dropper-scores".
  std::string Id(const std::string& plot) const { return mode.name + "-" + plot; }
  std::string EarlierName() const { return "earlier: " + earlierLabel; }
  // The legend every compared plot carries; `extra` entries go first.
  std::vector<std::pair<std::string, PlotStyle>> Legend(
      std::vector<std::pair<std::string, PlotStyle>> extra = {}, PlotStyle self = kThis,
      PlotStyle other = kEarlier) const {
    // Without an earlier report there is nothing to tell apart, so just the `extra` entries come
    // back, often none.
    if (comparing) {
      extra.emplace_back("this report", self);
      extra.emplace_back(earlier ? EarlierName() : EarlierName() + " (no " + mode.name + " runs)",
                         other);
    }
    return extra;
  }
};

// Takes `reading` and `id` as plain text and escapes them here; a caller that escaped them first
// would show entities to the reader. The SVG goes in as markup.
std::string Figure(const std::string& id, const SvgPlot& plot, const std::string& reading) {
  return "<figure id=\"" + EscapeHtml(id) + "\" class=\"chart\">" + plot.Svg() +
         "<figcaption class=\"reading\">" + EscapeHtml(reading) + "</figcaption></figure>\n";
}

// The highest score either report reached, for a shared score axis.
double TopScore(const Context& c) {
  double hi =
      c.mode.scores.empty() ? 0 : *std::max_element(c.mode.scores.begin(), c.mode.scores.end());
  if (c.earlier && !c.earlier->scores.empty()) {
    hi = std::max(hi, *std::max_element(c.earlier->scores.begin(), c.earlier->scores.end()));
  }
  return hi;
}

// Draws this report's scores as bars and the earlier ones as a stepped outline over the same bins.
// The median and p90 lines use the summary's own figures, not values worked out from the bins.
std::string ScoresPlot(const Context& c) {
  const ModeReport& m = c.mode;
  SvgPlot plot(c.Id("scores"), ModeTitle(m.name) + ": final scores");
  plot.Legend(c.Legend());
  if (m.scores.empty()) {
    plot.Empty("No runs reached a final score.");
    return Figure(c.Id("scores"), plot, "This report has no " + m.name + " runs.");
  }
  // At least 1 wide, so that runs which all scored 0 still get an axis with some length.
  const Ticks xt = NiceTicks(0, std::max(1.0, TopScore(c)), 6);
  // Borrows the step of a finer set of ticks on the same axis, which gives bins with round edges.
  const double bin = NiceTicks(0, xt.hi, 24).step;
  // The small subtraction keeps rounding noise from adding an empty bin: with an axis to 1000 and
  // bins of 50, a quotient a hair above 20 still gives 20.
  const size_t bins = size_t(std::ceil(xt.hi / bin - 1e-9));
  auto histogram = [&](const std::vector<double>& scores) {
    std::vector<double> share(bins, 0.0);
    for (double s : scores) {
      // Bins hold their lower edge but not their upper one, so a score of 1000 on 20 bins of 50
      // would get index 20; the clamp puts it in the last bin, 19. Negative scores count in the
      // first.
      const size_t b = std::min(bins - 1, size_t(std::max(0.0, s) / bin));
      // Shares, not counts, make reports of different sizes comparable: with 4 runs each adds 25,
      // and the bins sum to 100.
      share[b] += 100.0 / double(scores.size());
    }
    return share;
  };
  const auto mine = histogram(m.scores);
  std::vector<double> theirs;
  if (c.earlier && !c.earlier->scores.empty()) theirs = histogram(c.earlier->scores);
  double top = *std::max_element(mine.begin(), mine.end());
  if (!theirs.empty()) top = std::max(top, *std::max_element(theirs.begin(), theirs.end()));
  plot.XAxis(xt, "final score (points)");
  plot.YAxis(NiceTicks(0, top * 1.1, 5), "share of runs (%)");
  for (size_t b = 0; b < bins; ++b) plot.Bar(double(b) * bin, double(b + 1) * bin, mine[b], kThis);
  if (!theirs.empty()) {
    // Two points per bin make flat steps, and the zeros at both ends close the outline down to the
    // axis.
    std::vector<std::pair<double, double>> outline{{0, 0}};
    for (size_t b = 0; b < bins; ++b) {
      outline.emplace_back(double(b) * bin, theirs[b]);
      outline.emplace_back(double(b + 1) * bin, theirs[b]);
    }
    outline.emplace_back(double(bins) * bin, 0);
    plot.Line(outline, kEarlier);
    plot.VMarker(c.earlier->median, "", AsEarlier(kMedian));
    plot.VMarker(c.earlier->p90, "", AsEarlier(kP90));
  }
  plot.VMarker(m.median, "median " + FormatNumber(m.median), kMedian, 0);
  plot.VMarker(m.p90, "p90 " + FormatNumber(m.p90), kP90, 1);
  std::string reading = "Half the runs end before " + FormatNumber(m.median) +
                        " points; 1 in 10 passes " + FormatNumber(m.p90) + ".";
  if (c.earlier && !c.earlier->scores.empty()) {
    reading += " Against earlier: median " + FormatChange(m.median, c.earlier->median) + ", p90 " +
               FormatChange(m.p90, c.earlier->p90) + " (was " + FormatNumber(c.earlier->median) +
               " and " + FormatNumber(c.earlier->p90) + ").";
  }
  return Figure(c.Id("scores"), plot, reading);
}

// A run that ends exactly on the score counts as reaching it: for 50, 100, 100 and 200 the share
// reaching 100 is 0.75.
double ShareReaching(const std::vector<double>& scores, double score) {
  if (scores.empty()) return 0;
  return Share(
      double(std::count_if(scores.begin(), scores.end(), [&](double s) { return s >= score; })),
      double(scores.size()));
}

// Takes the scores by value because it sorts them. Two points at each distinct score make a
// vertical drop: 100, 200, 200, 400 gives (0,100), (100,100), (100,75), (200,75), (200,25),
// (400,25), (400,0). Without scores the loop does not run and the line is the one point at 100%.
std::vector<std::pair<double, double>> SurvivalCurve(std::vector<double> scores) {
  std::sort(scores.begin(), scores.end());
  const double n = double(scores.size());
  std::vector<std::pair<double, double>> pts{{0, 100}};
  double alive = 100;
  for (size_t i = 0; i < scores.size();) {
    const double v = scores[i];
    while (i < scores.size() && scores[i] == v) ++i;
    pts.emplace_back(v, alive);
    // Here `i` is already past the runs that tie on this score, so they leave together in a single
    // drop.
    alive = 100.0 * double(scores.size() - i) / n;
    pts.emplace_back(v, alive);
  }
  return pts;
}

std::string SurvivalPlot(const Context& c) {
  const ModeReport& m = c.mode;
  SvgPlot plot(c.Id("survival"), ModeTitle(m.name) + ": runs still alive against score");
  plot.Legend(c.Legend({{"sector boundary", kSector}}));
  if (m.scores.empty()) {
    plot.Empty("No runs reached any score.");
    return Figure(c.Id("survival"), plot, "This report has no " + m.name + " runs.");
  }
  // Boundaries a little beyond the best run are drawn; far ones only named in the reading, so
  // that they do not squash the curve.
  const double best = std::max(1.0, TopScore(c));
  double hi = best;
  // With a best score of 1000, a boundary at 1800 stretches the axis to 1890, the extra 5% keeping
  // its marker off the edge; one at 2500 is more than twice the best and changes nothing.
  for (double s : m.sectorStartScores) {
    if (s <= 2 * best) hi = std::max(hi, s * 1.05);
  }
  const Ticks xt = NiceTicks(0, hi, 6);
  plot.XAxis(xt, "score (points)");
  Ticks yt = NiceTicks(0, 100, 5);
  plot.YAxis(yt, "runs still alive (%)");
  const bool earlierRuns = c.earlier && !c.earlier->scores.empty();
  // Starts at 1 because sector 0 is the start of the run and not a boundary that runs cross.
  // Leaving at the first boundary off the axis relies on the scores being in ascending order.
  for (size_t k = 1; k < m.sectorStartScores.size(); ++k) {
    if (m.sectorStartScores[k] > xt.hi) break;
    plot.VMarker(m.sectorStartScores[k], SectorName(k), kSector, int(k - 1) % 3);
  }
  // Drawn just when the boundaries moved between the reports; equal ones would put dashed lines on
  // top of the solid ones.
  if (earlierRuns && c.earlier->sectorStartScores != m.sectorStartScores) {
    for (size_t k = 1; k < c.earlier->sectorStartScores.size(); ++k) {
      if (c.earlier->sectorStartScores[k] > xt.hi) break;
      plot.VMarker(c.earlier->sectorStartScores[k], "", AsEarlier(kSector));
    }
  }
  if (earlierRuns) plot.Line(SurvivalCurve(c.earlier->scores), kEarlier);
  plot.Line(SurvivalCurve(m.scores), kThis);
  std::vector<std::string> parts, before;
  for (size_t k = 1; k < m.sectorStartScores.size(); ++k) {
    const double s = m.sectorStartScores[k];
    // The first entry carries the words and later ones drop them, as in "62% of runs reach Easy
    // (500 points), 20% Normal (1500)".
    parts.push_back(FormatShare(ShareReaching(m.scores, s)) +
                    (parts.empty() ? " of runs reach " : " ") + SectorName(k) + " (" +
                    FormatNumber(s) + (parts.empty() ? " points)" : ")"));
    // Measured against the earlier report's own boundary for that sector, so the figure answers
    // how many runs reached the sector, even if its start score has since changed.
    if (earlierRuns && k < c.earlier->sectorStartScores.size()) {
      before.push_back(
          FormatShare(ShareReaching(c.earlier->scores, c.earlier->sectorStartScores[k])));
    }
  }
  std::string reading;
  if (parts.empty()) {
    reading = "Half the runs are over by " + FormatNumber(m.median) + " points.";
  } else {
    reading = JoinList(parts) + ".";
    if (!before.empty()) reading += " Earlier: " + JoinList(before) + ".";
  }
  return Figure(c.Id("survival"), plot, reading);
}

// Bars of one value per category, beside the earlier report's when comparing.
void GroupedBars(SvgPlot& plot, size_t i, double mine, std::optional<double> theirs,
                 const std::string& label) {
  // Category i takes the axis from i to i + 1. A lone bar sits in the middle, from 0.22 to 0.78; a
  // pair meets at 0.5, and the label is centred on this report's half at 0.32. Passing a zero for
  // `theirs` still makes room for a pair, while leaving it unset does not.
  const double x = double(i);
  if (theirs) {
    plot.Bar(x + 0.14, x + 0.5, mine, kThis);
    plot.Bar(x + 0.5, x + 0.86, *theirs, kEarlier);
    plot.Label(x + 0.32, mine, label);
  } else {
    plot.Bar(x + 0.22, x + 0.78, mine, kThis);
    plot.Label(x + 0.5, mine, label);
  }
}

std::string SectorsPlot(const Context& c) {
  const ModeReport& m = c.mode;
  SvgPlot plot(c.Id("sectors"), ModeTitle(m.name) + ": seconds spent in each sector");
  plot.Legend(c.Legend());
  const std::vector<double> none;
  const std::vector<double>& before = c.earlier ? c.earlier->sectorSecondsMean : none;
  // The longer list decides, so a sector that just one of the reports reached keeps its place in
  // the chart.
  const size_t n = std::max(m.sectorSecondsMean.size(), before.size());
  if (m.scores.empty() || m.sectorSecondsMean.empty()) {
    plot.Empty("No runs reached a sector.");
    return Figure(c.Id("sectors"), plot, "This report has no " + m.name + " runs in any sector.");
  }
  std::vector<std::string> names;
  double top = 0;
  for (size_t k = 0; k < n; ++k) {
    names.push_back(SectorName(k));
    if (k < m.sectorSecondsMean.size()) top = std::max(top, m.sectorSecondsMean[k]);
    if (k < before.size()) top = std::max(top, before[k]);
  }
  plot.XCategories(names, "sector");
  plot.YAxis(NiceTicks(0, std::max(1.0, top * 1.12), 5), "mean time in the sector (s)");
  std::vector<std::string> parts, changes;
  for (size_t k = 0; k < n; ++k) {
    const double mine = k < m.sectorSecondsMean.size() ? m.sectorSecondsMean[k] : 0.0;
    std::optional<double> theirs;
    // Zero for a sector the earlier runs did not get to, but unset when there is no earlier mode:
    // the first compares against nothing, the second draws no comparison.
    if (c.earlier) theirs = k < before.size() ? before[k] : 0.0;
    GroupedBars(plot, k, mine, theirs, Seconds(mine));
    // The sentence names the sectors this report has figures for; sectors known from the earlier
    // report alone appear in the chart and among the changes.
    if (k < m.sectorSecondsMean.size()) parts.push_back(Seconds(mine) + " in " + SectorName(k));
    if (theirs) changes.push_back(SectorName(k) + " " + FormatChange(mine, *theirs));
  }
  std::string reading = "A run that reaches a sector spends on average " + JoinList(parts) + ".";
  if (!changes.empty()) reading += " Against earlier: " + JoinList(changes) + ".";
  return Figure(c.Id("sectors"), plot, reading);
}

std::string DeathsPlot(const Context& c) {
  const ModeReport& m = c.mode;
  SvgPlot plot(c.Id("deaths"), ModeTitle(m.name) + ": causes of death");
  plot.Legend(c.Legend());
  // Shares are taken of the three causes added together, not of the number of runs. This total is
  // also the divisor below, so the chart ends early when it is zero.
  const double total = m.gas + m.bee + m.timeout;
  if (total <= 0) {
    plot.Empty("No runs ended: no causes to show.");
    return Figure(c.Id("deaths"), plot, "This report has no " + m.name + " runs.");
  }
  const double mine[] = {m.gas, m.bee, m.timeout};
  std::optional<double> theirTotal;
  double theirs[3] = {0, 0, 0};
  if (c.earlier) {
    theirs[0] = c.earlier->gas, theirs[1] = c.earlier->bee, theirs[2] = c.earlier->timeout;
    theirTotal = theirs[0] + theirs[1] + theirs[2];
  }
  double top = 0;
  for (int i = 0; i < 3; ++i) {
    top = std::max(top, 100 * Share(mine[i], total));
    if (theirTotal) top = std::max(top, 100 * Share(theirs[i], *theirTotal));
  }
  plot.XCategories({"gas", "bee", "time limit"}, "cause of death");
  // Leaves 15% of room for the labels over the bars without going much past a full share: a top of
  // 60 asks for 69, a top of 95 for 100 and not 109.
  plot.YAxis(NiceTicks(0, std::min(100.0, top * 1.15) + 1e-9, 5), "share of runs (%)");
  const char* causes[] = {"gas", "bee", "time limit"};
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    std::optional<double> other;
    if (theirTotal) other = 100 * Share(theirs[i], *theirTotal);
    GroupedBars(plot, size_t(i), 100 * Share(mine[i], total), other,
                FormatShare(Share(mine[i], total)) + " (" + FormatNumber(mine[i]) + ")");
    if (theirTotal) {
      changes.push_back(std::string(causes[i]) + " " +
                        PointsChange(Share(mine[i], total), Share(theirs[i], *theirTotal)));
    }
  }
  std::string reading = FormatShare(Share(m.gas, total)) + " of runs end in the gas, " +
                        FormatShare(Share(m.bee, total)) + " on a bee and " +
                        FormatShare(Share(m.timeout, total)) + " at the time limit.";
  if (!changes.empty()) reading += " Against earlier: " + JoinList(changes) + ".";
  return Figure(c.Id("deaths"), plot, reading);
}

std::string PerMinutePlot(const Context& c) {
  const ModeReport& m = c.mode;
  SvgPlot plot(c.Id("perminute"),
               ModeTitle(m.name) + ": coins, keys and tokens per minute of play");
  plot.Legend(c.Legend());
  if (m.scores.empty()) {
    plot.Empty("No runs reached a minute of play.");
    return Figure(c.Id("perminute"), plot, "This report has no " + m.name + " runs.");
  }
  struct Item {
    const char* name;
    double mine;
    std::optional<double> theirs;
  };
  const Item items[] = {
      {"coins", m.coinsPerMinute,
       c.earlier ? std::optional(c.earlier->coinsPerMinute) : std::nullopt},
      {"keys", m.keysPerMinute, c.earlier ? std::optional(c.earlier->keysPerMinute) : std::nullopt},
      {"tokens", m.tokensPerMinute,
       c.earlier ? std::optional(c.earlier->tokensPerMinute) : std::nullopt},
  };
  std::vector<std::string> parts, changes;
  for (int i = 0; i < 3; ++i) {
    const Item& it = items[i];
    // Each item gets its own area and y axis, so a low rate of keys is not flattened by a high
    // rate of coins. The areas start at 70, 260 and 450 and are 110 wide. The axes set next belong
    // to the area chosen here, so this call comes first.
    plot.SetArea(70 + i * 190, 66, 110, 340 - 66 - 48);
    plot.XCategories({it.name}, "");
    // When both reports have 0 the axis runs to 1, since a range from 0 to 0 cannot be drawn.
    const double top = std::max(it.mine, it.theirs.value_or(0));
    plot.YAxis(NiceTicks(0, top > 0 ? top * 1.15 : 1, 4), std::string(it.name) + " per minute");
    GroupedBars(plot, 0, it.mine, it.theirs, FormatAuto(it.mine));
    parts.push_back(FormatAuto(it.mine) + " " + it.name);
    if (it.theirs)
      changes.push_back(std::string(it.name) + " " + FormatChange(it.mine, *it.theirs));
  }
  std::string reading = "A minute of play brings " + JoinList(parts) + ".";
  if (!changes.empty()) reading += " Against earlier: " + JoinList(changes) + ".";
  return Figure(c.Id("perminute"), plot, reading);
}

std::string PickupsPlot(const Context& c) {
  const ModeReport& m = c.mode;
  std::map<std::string, double> before;
  if (c.earlier) before.insert(c.earlier->pickupsPerRun.begin(), c.earlier->pickupsPerRun.end());
  std::vector<std::pair<std::string, double>> kinds = m.pickupsPerRun;
  // Adds kinds that just the earlier report has, with 0 for this one, so a pickup that is no
  // longer taken shows up as a loss and does not drop out of sight.
  for (const auto& entry : before) {
    const std::string& kind = entry.first;
    if (std::none_of(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == kind; })) {
      kinds.emplace_back(kind, 0.0);
    }
  }
  // Most taken first, equal ones by the earlier figure, and remaining ties in the order they came
  // in. The reading below relies on this order to pick its top three. `count` is asked first
  // because operator[] would add missing kinds to the map during the sort.
  std::stable_sort(kinds.begin(), kinds.end(), [&](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    return (before.count(a.first) ? before[a.first] : 0) >
           (before.count(b.first) ? before[b.first] : 0);
  });
  // The smallest and largest rates above zero in either report. A log axis has no place for 0, so
  // zeros are passed over, and `lo` at 0 means that none has been found yet.
  double lo = 0, hi = 0;
  for (const auto& [kind, v] : kinds) {
    for (double x : {v, before.count(kind) ? before[kind] : 0.0}) {
      if (x > 0) lo = lo == 0 ? x : std::min(lo, x), hi = std::max(hi, x);
    }
  }
  const double rowHeight = c.earlier ? 24 : 18;
  size_t longest = 4;
  for (const auto& [kind, v] : kinds) longest = std::max(longest, kind.size());
  // Makes room for the longest kind name: 10 characters give a margin of 90, and long names stop
  // at 200 so that the bars keep most of the width.
  const double left = std::min(200.0, 24 + double(longest) * 6.6);
  // Grows with the number of rows: 10 kinds with a comparison need 66 + 240 + 48 = 354, while a
  // short list keeps the minimum of 240.
  const double height = std::max(240.0, 66 + rowHeight * double(kinds.size()) + 48);
  SvgPlot plot(c.Id("pickups"), ModeTitle(m.name) + ": pickups taken per run, by kind", 600,
               height);
  plot.Legend(c.Legend());
  if (m.scores.empty() || hi <= 0) {
    plot.Empty("No runs took any pickup.");
    return Figure(
        c.Id("pickups"), plot,
        m.scores.empty() ? "This report has no " + m.name + " runs." : "No run took a pickup.");
  }
  plot.SetArea(left, 66, 600 - left - 60, height - 66 - 48);
  std::vector<std::string> names;
  for (const auto& k : kinds) names.push_back(k.first);
  plot.XAxis(LogTicks(lo, hi), "taken per run (log scale)", true);
  plot.YCategories(names, "");
  for (size_t i = 0; i < kinds.size(); ++i) {
    const double y = double(i);
    const double mine = kinds[i].second;
    if (c.earlier) {
      const double theirs = before.count(kinds[i].first) ? before[kinds[i].first] : 0.0;
      if (mine > 0) plot.HBar(y + 0.1, y + 0.5, mine, kThis);
      if (theirs > 0) plot.HBar(y + 0.5, y + 0.9, theirs, kEarlier);
      // A kind not taken has no bar, so its label goes to the left end of the scale, at `lo`, and
      // still shows the real value.
      plot.Label(mine > 0 ? mine : lo, y + 0.3, FormatAuto(mine), "start", 4);
    } else {
      if (mine > 0) plot.HBar(y + 0.15, y + 0.85, mine, kThis);
      plot.Label(mine > 0 ? mine : lo, y + 0.5, FormatAuto(mine), "start", 4);
    }
  }
  std::vector<std::string> parts, changes;
  for (size_t i = 0; i < kinds.size() && i < 3; ++i) {
    // The list is sorted downwards, so after the first zero nothing further on was taken either.
    if (kinds[i].second <= 0) break;
    parts.push_back(FormatAuto(kinds[i].second) + " " + kinds[i].first);
    if (c.earlier)
      changes.push_back(kinds[i].first + " " +
                        FormatChange(kinds[i].second, before[kinds[i].first]));
  }
  std::string reading = "The most taken per run: " + JoinList(parts) + ".";
  if (!changes.empty()) reading += " Against earlier: " + JoinList(changes) + ".";
  return Figure(c.Id("pickups"), plot, reading);
}

std::string QuestsPlot(const Context& c) {
  const ModeReport& m = c.mode;
  SvgPlot plot(c.Id("quests"),
               ModeTitle(m.name) + ": quests completed per run and the quest level");
  plot.Legend(c.Legend());
  if (m.scores.empty()) {
    plot.Empty("No runs completed a quest.");
    return Figure(c.Id("quests"), plot, "This report has no " + m.name + " runs.");
  }
  // Left: how many quests a run completes.
  auto distribution = [](const std::vector<double>& completed, size_t cap) {
    // The last slot collects the runs at `cap` or above. With a cap of 5, a run with 8 completed
    // quests counts in slot 5.
    std::vector<double> share(cap + 1, 0.0);
    for (double q : completed)
      share[std::min(cap, size_t(std::max(0.0, q)))] += 100.0 / double(completed.size());
    return share;
  };
  double most = 0;
  for (double q : m.questsCompleted) most = std::max(most, q);
  if (c.earlier) {
    for (double q : c.earlier->questsCompleted) most = std::max(most, q);
  }
  // Taken over both reports so that they share categories. A highest count of 3 gives the columns
  // 0 to 3; a highest count of 8 gives 0 to 4 and "5+".
  const size_t cap = std::min<size_t>(5, size_t(most));
  const auto mine = distribution(m.questsCompleted, cap);
  std::vector<double> theirs;
  if (c.earlier && !c.earlier->questsCompleted.empty())
    theirs = distribution(c.earlier->questsCompleted, cap);
  std::vector<std::string> names;
  double top = 0;
  for (size_t q = 0; q <= cap; ++q) {
    // The plus sign appears just when some run went beyond 5; if 5 is the highest count the column
    // is plainly "5".
    names.push_back(q == cap && cap == 5 && most > 5 ? "5+" : std::to_string(q));
    top = std::max(top, mine[q]);
    if (!theirs.empty()) top = std::max(top, theirs[q]);
  }
  plot.SetArea(64, 66, 210, 340 - 66 - 48);
  plot.XCategories(names, "quests completed in a run");
  plot.YAxis(NiceTicks(0, std::min(100.0, top * 1.1) + 1e-9, 5), "share of runs (%)");
  for (size_t q = 0; q <= cap; ++q) {
    std::optional<double> other;
    if (!theirs.empty()) other = theirs[q];
    GroupedBars(plot, q, mine[q], other, "");
  }
  // Right: the mean quest level after each run of a player.
  plot.SetArea(360, 66, 220, 340 - 66 - 48);
  const std::vector<double> none;
  const std::vector<double>& levelsBefore = c.earlier ? c.earlier->levelAfterRuns : none;
  const size_t n = std::max(m.levelAfterRuns.size(), levelsBefore.size());
  if (n == 0) {
    plot.Empty("No player finished a run.");
  } else {
    // Starts from extremes so that the first level replaces both. The branch runs with n above 0,
    // so at least one list has a value.
    double lo = 1e300, hi = -1e300;
    for (const auto* levels : {&m.levelAfterRuns, &levelsBefore}) {
      for (double v : *levels) lo = std::min(lo, v), hi = std::max(hi, v);
    }
    plot.XAxis(NiceTicks(0, double(std::max<size_t>(n, 1)), 4, true), "runs played by a player");
    // The axis spans at least one whole level: if the mean stays at 3, it runs from 3 to 4 and the
    // flat line has a scale to sit on.
    plot.YAxis(NiceTicks(std::floor(lo), std::max(hi, std::floor(lo) + 1), 4), "mean quest level");
    auto line = [](const std::vector<double>& levels) {
      std::vector<std::pair<double, double>> pts;
      // Entry 0 is the level after the first run, hence the shift by one.
      for (size_t i = 0; i < levels.size(); ++i) pts.emplace_back(double(i + 1), levels[i]);
      return pts;
    };
    if (!levelsBefore.empty()) plot.Line(line(levelsBefore), kEarlier);
    plot.Line(line(m.levelAfterRuns), kThis);
    // A line with a single point has no length and would not show, so a lone level is drawn as a
    // dot.
    if (m.levelAfterRuns.size() == 1) plot.Dot(1, m.levelAfterRuns[0], kThis);
  }
  std::string reading = "A run completes " + FormatAuto(m.questsPerRun) + " quests on average";
  if (!m.levelAfterRuns.empty()) {
    reading += "; after " + FormatNumber(double(m.levelAfterRuns.size())) +
               " runs a player's quest level is " + FormatAuto(m.levelAfterRuns.back()) +
               " on average";
  }
  reading += ".";
  if (c.earlier) {
    reading += " Earlier: " + FormatAuto(c.earlier->questsPerRun) + " quests a run (" +
               FormatChange(m.questsPerRun, c.earlier->questsPerRun) + ")";
    if (!levelsBefore.empty()) reading += ", level " + FormatAuto(levelsBefore.back());
    reading += ".";
  }
  return Figure(c.Id("quests"), plot, reading);
}

struct RaceFigures {
  double seconds = 0, hazardSpeed = 0, playerRate = 0, meanLead = 0, closest = 0, closestAt = 0;
};

// The speeds over the run, the player's lead on average, and its closest call: the least lead
// away from the first and last seconds (the start sets the gap, and a run lost to the hazard
// always closes it at the end).
RaceFigures Race(const ModeReport& m) {
  constexpr double kEndSeconds = 2.0;
  RaceFigures f;
  // Without samples the figures stay 0, and front() and back() below are not touched.
  if (m.timeline.empty()) return f;
  const Sample& first = m.timeline.front();
  const Sample& last = m.timeline.back();
  f.seconds = last.t - first.t;
  double speeds = 0, leads = 0;
  bool found = false;
  for (const Sample& s : m.timeline) {
    speeds += s.hazardSpeed;
    // Works for both modes, because positions grow in the direction of travel: height for the
    // jumper, depth for the dropper. A negative lead means that the hazard is past the player.
    const double lead = s.player - s.hazard;
    leads += lead;
    // A run from 0 to 60 s looks for its closest call between 2 and 58 s. Runs of 8 s or less use
    // their whole length, since cutting both ends would leave little or nothing.
    const bool middle = (s.t >= first.t + kEndSeconds && s.t <= last.t - kEndSeconds) ||
                        f.seconds <= 4 * kEndSeconds;
    // `found` is needed because `closest` starts at 0, which real leads seldom go below. Of equal
    // leads the earliest moment is kept.
    if (middle && (!found || lead < f.closest)) f.closest = lead, f.closestAt = s.t, found = true;
  }
  f.hazardSpeed = speeds / double(m.timeline.size());
  f.meanLead = leads / double(m.timeline.size());
  // Net progress from the first sample to the last, so falling back counts against the player; the
  // hazard's figure above is a mean of sampled speeds instead.
  f.playerRate = f.seconds > 0 ? (last.player - first.player) / f.seconds : 0;
  return f;
}

// A speed sampled every half second swings with every jump or landing: the plot shows its mean
// over a centred window of game time instead.
constexpr double kSmoothSeconds = 5.0;

// Slides a window over samples that must be in ascending time. [lo, hi) holds those within 2.5 s
// of the current one, and `sum` gains each on entering and loses it on leaving, so nothing is
// added up again. At 0.5 s spacing that is 11 samples in the middle of a run and 6 at its ends.
std::vector<std::pair<double, double>> Smoothed(const std::vector<Sample>& timeline,
                                                double Sample::*field) {
  std::vector<std::pair<double, double>> out;
  size_t lo = 0, hi = 0;
  double sum = 0;
  for (const Sample& s : timeline) {
    while (hi < timeline.size() && timeline[hi].t <= s.t + kSmoothSeconds / 2)
      sum += timeline[hi++].*field;
    while (timeline[lo].t < s.t - kSmoothSeconds / 2) sum -= timeline[lo++].*field;
    // The current sample lies in its own window, so the count is at least 1. Near the ends the
    // mean covers fewer samples and is not padded with zeros.
    out.emplace_back(s.t, sum / double(hi - lo));
  }
  return out;
}

std::string RacePlot(const Context& c) {
  const ModeReport& m = c.mode;
  const bool dropper = m.name == "dropper";
  const std::string rate = dropper              ? "fall rate"
                           : m.name == "jumper" ? "climb rate"
                                                : "player's rate";
  SvgPlot plot(c.Id("race"), ModeTitle(m.name) + ": the hazard against the player (median run)");
  // Colour already tells player from hazard here, so the entries for the two reports are grey and
  // show just solid against dashed.
  plot.Legend(c.Legend({{"player's " + rate, kThis}, {"hazard's speed", kHazard}},
                       PlotStyle{"#555", false, 0.9, 2.0}, PlotStyle{"#555", true, 0.6, 2.0}));
  // An earlier median run without samples is treated as no comparison, which lets the code below
  // call back() on the timeline of `e`.
  const ModeReport* e = c.earlier && !c.earlier->timeline.empty() ? c.earlier : nullptr;
  if (m.scores.empty() || !m.hasMedianRun) {
    plot.Empty("No runs reached a median run.");
    return Figure(c.Id("race"), plot, "This report has no " + m.name + " runs.");
  }
  if (m.timeline.empty()) {
    plot.Empty("No timeline was recorded for the median run.");
    return Figure(c.Id("race"), plot,
                  "The median run (seed " + m.medianSeed + ") has no timeline.");
  }
  std::vector<std::pair<double, double>> speeds[2][2];  // [this, earlier][player, hazard]
  // Starting from 0 keeps zero inside both y ranges, so the level where the hazard draws even is
  // on the lead chart.
  double tEnd = 0, vlo = 0, vhi = 0, llo = 0, lhi = 0;
  for (int i = 0; i < 2; ++i) {
    const ModeReport* r = i == 0 ? &m : e;
    if (!r) continue;
    tEnd = std::max(tEnd, r->timeline.back().t);
    speeds[i][0] = Smoothed(r->timeline, &Sample::playerSpeed);
    speeds[i][1] = Smoothed(r->timeline, &Sample::hazardSpeed);
    for (const auto& series : speeds[i]) {
      for (const auto& [t, v] : series) vlo = std::min(vlo, v), vhi = std::max(vhi, v);
    }
    for (const Sample& s : r->timeline)
      llo = std::min(llo, s.player - s.hazard), lhi = std::max(lhi, s.player - s.hazard);
  }
  // Both halves use this time axis, reaching to the longer of the two runs, so a moment can be
  // followed from one to the other.
  const Ticks tt = NiceTicks(0, std::max(1.0, tEnd), 4);
  // Left: the two speeds.
  plot.SetArea(64, 66, 220, 340 - 66 - 48);
  plot.XAxis(tt, "game time (s)");
  plot.YAxis(NiceTicks(vlo, vhi > vlo ? vhi : vlo + 1, 4),
             "speed, " + FormatNumber(kSmoothSeconds) + " s mean (m/s)");
  if (e) {
    // Earlier curves go first and the hazard before the player, so that this report's player line
    // ends up on top.
    plot.Line(speeds[1][1], AsEarlier(kHazard));
    plot.Line(speeds[1][0], AsEarlier(kThis));
  }
  plot.Line(speeds[0][1], kHazard);
  plot.Line(speeds[0][0], kThis);
  // Right: how far the player is ahead of the hazard.
  auto lead = [](const ModeReport& r) {
    std::vector<std::pair<double, double>> pts;
    for (const Sample& s : r.timeline) pts.emplace_back(s.t, s.player - s.hazard);
    return pts;
  };
  plot.SetArea(372, 66, 208, 340 - 66 - 48);
  plot.XAxis(tt, "game time (s)");
  plot.YAxis(NiceTicks(llo, lhi > llo ? lhi : llo + 1, 4), "player's lead on the hazard (m)");
  if (e) plot.Line(lead(*e), AsEarlier(kThis));
  plot.Line(lead(m), kThis);

  const RaceFigures f = Race(m);
  std::string ending;
  // Looks up how the median run ended by its seed text. If no run has that seed, `ending` stays
  // empty and the sentence leaves it out.
  for (const auto& [seed, death] : m.seedDeaths) {
    if (seed == m.medianSeed)
      ending = death == "timeout" ? ", stopped at the time limit" : ", lost to the " + death;
  }
  std::string reading = "The median run (seed " + m.medianSeed + ", " +
                        FormatNumber(m.medianScore) + " points, " + Seconds(f.seconds) + ending +
                        "): the hazard moves at " + FormatAuto(f.hazardSpeed) +
                        " m/s on average against a " + rate + " of " + FormatAuto(f.playerRate) +
                        " m/s; the player leads by " + FormatAuto(f.meanLead) +
                        " m on average, with a closest call of " + FormatAuto(f.closest) +
                        " m at " + Seconds(f.closestAt) + ".";
  if (e) {
    const RaceFigures g = Race(*e);
    reading += " Earlier's median run: hazard " + FormatAuto(g.hazardSpeed) + " m/s (" +
               FormatChange(f.hazardSpeed, g.hazardSpeed) + "), " + rate + " " +
               FormatAuto(g.playerRate) + " m/s (" + FormatChange(f.playerRate, g.playerRate) +
               "), lead " + FormatAuto(g.meanLead) + " m.";
  }
  return Figure(c.Id("race"), plot, reading);
}

std::string OptionRows(const Report& r) {
  // Sets are escaped one by one before joining because each gets its own code tags; escaping the
  // joined text would turn the tags into visible characters.
  std::vector<std::string> sets;
  for (const auto& s : r.sets) sets.push_back("<code>" + EscapeHtml(s) + "</code>");
  std::vector<std::string> modes;
  for (const auto& s : r.modeNames) modes.push_back(EscapeHtml(s));
  double played = 0;
  for (const auto& m : r.modes) played += m.Runs();
  // Left empty when no time or no runs were recorded, which avoids a division by zero. The pace
  // counts the runs of all modes together: 400 runs in 20 s make 20 a second.
  std::string pace;
  if (r.wallSeconds > 0 && played > 0)
    pace = ", " + FormatAuto(played / r.wallSeconds) + " runs a second";
  return "<dl>"
         "<dt>runs</dt><dd>" +
         EscapeHtml(r.runs) + " per mode, " + EscapeHtml(r.runsPerPlayer) +
         " per player</dd>"
         "<dt>seed</dt><dd>" +
         EscapeHtml(r.seed) +
         "</dd>"
         "<dt>modes</dt><dd>" +
         (modes.empty() ? std::string("none") : JoinList(modes)) +
         "</dd>"
         "<dt>time limit</dt><dd>" +
         EscapeHtml(r.maxSeconds) +
         " s of game time a run</dd>"
         "<dt>date</dt><dd>" +
         (r.date ? EscapeHtml(*r.date) : std::string("the day it ran (not fixed)")) +
         "</dd>"
         "<dt>tuning sets</dt><dd>" +
         (sets.empty() ? std::string("none: the shipped tuning") : JoinList(sets)) +
         "</dd>"
         "<dt>cost</dt><dd>" +
         EscapeHtml(FormatAuto(r.wallSeconds)) + " s on " + EscapeHtml(FormatNumber(r.workers)) +
         (r.workers == 1 ? " worker" : " workers") + EscapeHtml(pace) +
         "</dd>"
         "</dl>";
}

// The selectors have to match the class names written by Figure, BalanceHtml and the plot's SVG;
// renaming one side loses the styling without an error. The 600px column minimum fits the 600 wide
// charts, and the white stroke painted behind marker and value text keeps it readable over bars
// and lines.
const char* kStyle = R"(
body{font-family:"DejaVu Sans",Verdana,sans-serif;margin:24px;color:#222;background:#fafafa}
h1{font-size:24px;margin:0 0 12px}
h2{font-size:20px;margin:28px 0 8px;border-bottom:2px solid #ccc;padding-bottom:4px}
.head{display:flex;gap:32px;flex-wrap:wrap}
.head section{background:#fff;border:1px solid #ddd;border-radius:6px;padding:8px 16px}
.head h3{font-size:14px;margin:4px 0 6px}
dl{display:grid;grid-template-columns:auto auto;gap:2px 16px;margin:0;font-size:13px}
dt{color:#666}dd{margin:0}
.modeline{font-size:14px;color:#444;margin:4px 0 12px}
.charts{display:grid;grid-template-columns:repeat(auto-fill,minmax(600px,1fr));gap:16px}
figure.chart{margin:0;background:#fff;border:1px solid #ddd;border-radius:6px;padding:8px}
figcaption.reading{font-size:13px;color:#333;padding:4px 8px 6px}
svg.plot{display:block;max-width:100%;height:auto}
svg.plot text{font-size:11px;fill:#333}
svg.plot .title{font-size:15px;font-weight:bold;fill:#111}
svg.plot .axis-title{font-size:12px;fill:#444}
svg.plot .axis line{stroke:#666}
svg.plot .axis line.grid{stroke:#e8e8e8}
svg.plot .bg{fill:#fff}
svg.plot .empty-box{fill:#f5f5f5;stroke:#ddd}
svg.plot text.empty{font-size:14px;font-style:italic;fill:#777}
svg.plot text.marker{font-weight:bold}
svg.plot text.value{font-size:10px;fill:#222}
svg.plot text.marker,svg.plot text.value{paint-order:stroke;stroke:#fff;stroke-width:3px;
  stroke-linejoin:round}
)";

}  // namespace

// Both summaries are read in full before the first piece of HTML is made, so a bad field in either
// throws and no partial page comes back. `earlier` may be null, and `earlierLabel` is then not
// shown.
std::string BalanceHtml(const json& summary, const json* earlier, const std::string& earlierLabel) {
  const Report now = ReadReport(summary, "balance summary");
  std::optional<Report> before;
  if (earlier) before = ReadReport(*earlier, "earlier balance summary (" + earlierLabel + ")");

  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\">"
      "<title>Quillfen balance report</title><style>";
  html += kStyle;
  html += "</style></head><body>\n<h1>Quillfen balance report</h1>\n<div class=\"head\">";
  html += "<section id=\"options\"><h3>this report</h3>" + OptionRows(now) + "</section>";
  if (before) {
    html += "<section id=\"earlier-options\"><h3>" + EscapeHtml("earlier: " + earlierLabel) +
            "</h3>" + OptionRows(*before) + "</section>";
  }
  html += "</div>\n";
  if (now.modes.empty()) html += "<p class=\"modeline\">This report played no mode.</p>\n";
  // The current report decides which modes appear; a mode found just in the earlier one gets no
  // section.
  for (const ModeReport& mode : now.modes) {
    // Points into `now` and `before`, which both live until the page is finished.
    Context c{mode, before ? before->Find(mode.name) : nullptr, before.has_value(), earlierLabel};
    html += "<section class=\"mode\" id=\"" + EscapeHtml(mode.name) + "\"><h2>" +
            EscapeHtml(ModeTitle(mode.name)) + "</h2>";
    std::string line = FormatNumber(mode.Runs()) + " runs, " + FormatAuto(mode.gameSeconds / 60) +
                       " minutes of play";
    // Without runs there is no meaningful mean, lowest or highest score, so the line stops after
    // the play time.
    if (!mode.scores.empty()) {
      line += "; score mean " + FormatNumber(mode.mean) + ", lowest " + FormatNumber(mode.min) +
              ", highest " + FormatNumber(mode.max);
    }
    html += "<p class=\"modeline\">" + EscapeHtml(line + ".") + "</p>\n<div class=\"charts\">\n";
    html += ScoresPlot(c);
    html += SurvivalPlot(c);
    html += SectorsPlot(c);
    html += DeathsPlot(c);
    html += PerMinutePlot(c);
    html += PickupsPlot(c);
    html += QuestsPlot(c);
    html += RacePlot(c);
    html += "</div></section>\n";
  }
  html += "</body></html>\n";
  return html;
}

// Checks just that the file can be read and is JSON; whether it is a balance summary is decided
// later by ReadReport. Both faults throw std::runtime_error naming the path.
json ReadBalanceSummary(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(errno));
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    // Turns the library's exception into the error type used elsewhere here, keeping the byte
    // position so that the bad spot can be found.
    throw std::runtime_error(path.string() + " is not JSON (at byte " + std::to_string(e.byte) +
                             ")");
  }
}
