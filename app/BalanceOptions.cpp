/*
 * Turns the words after `balance` into a BalanceOptions, stopping at the first bad one with a line
 * saying what was expected. Parse walks the words once, checking each value as it meets it, and
 * looks for missing required options only after the last word; ParseBalanceOptions then makes the
 * message printable. Options not given keep the values the struct came with, and after an error
 * the struct may be partly filled.
 */
#include "app/BalanceOptions.h"

#include "engine/core/Printable.h"

#include <date/date.h>

#include <stdexcept>

namespace qf::app {
namespace {

bool ParseUInt(const std::string& s, uint64_t& out) {
  // Nineteen digits at most, 9999999999999999999, stay below 2^64, so stoull cannot overflow; the
  // digit check keeps out the signs and spaces it would accept.
  if (s.empty() || s.size() > 19) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoull(s);
  return true;
}

bool ParseDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9')) return false;
  const date::year_month_day day{date::year{std::stoi(s.substr(0, 4))},
                                 date::month{static_cast<unsigned>(std::stoi(s.substr(5, 2)))},
                                 date::day{static_cast<unsigned>(std::stoi(s.substr(8, 2)))}};
  // The shape check lets 2023-02-30 through; ok() turns it down because February has no such day.
  return day.ok();
}

std::optional<std::string> Parse(const std::vector<std::string>& args, BalanceOptions& s) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Moves `i` onto the value so the loop does not read it as an option; `a` still refers to the
    // option's own word. A following option is taken as the value too: `--out --seed` sets the
    // folder to "--seed".
    auto value = [&]() {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    if (a == "--runs") {
      if (!value() || !ParseUInt(v, s.runs) || s.runs == 0 || s.runs > 100000)
        return "--runs needs a count from 1 to 100000";
      s.haveRuns = true;
    } else if (a == "--seed") {
      if (!value() || !ParseUInt(v, s.seed)) return "--seed needs a non-negative integer";
      s.haveSeed = true;
    } else if (a == "--mode") {
      if (!value()) return "--mode needs a value (jumper, dropper or both)";
      if (v == "both")
        s.modes = {"jumper", "dropper"};
      else if (v == "jumper" || v == "dropper")
        s.modes = {v};
      else
        return "mode " + v + " cannot be played (jumper, dropper or both)";
    } else if (a == "--date") {
      if (!value() || !ParseDate(v)) return "--date needs a calendar date as YYYY-MM-DD";
      s.date = v;
    } else if (a == "--set") {
      if (!value() || v.empty()) return "--set needs a JSON file";
      // Repeats add up in the order given, while a repeated `--mode` or `--out` replaces the
      // earlier one.
      s.sets.push_back(v);
    } else if (a == "--compare") {
      if (!value() || v.empty()) return "--compare needs the folder of an earlier report";
      s.compare = v;
    } else if (a == "--max-seconds") {
      if (!value()) return "--max-seconds needs a number of seconds";
      try {
        size_t used = 0;
        s.maxSeconds = std::stod(v, &used);
        // `used` catches trailing text such as "10s", and the negated comparison also rejects NaN.
        // The throw shares the message with stod's own failures.
        if (used != v.size() || !(s.maxSeconds > 0.0) || s.maxSeconds > 1e7)
          throw std::invalid_argument(v);
      } catch (const std::exception&) {
        return "--max-seconds needs a positive number of seconds";
      }
    } else if (a == "--runs-per-player") {
      if (!value() || !ParseUInt(v, s.runsPerPlayer) || s.runsPerPlayer == 0 ||
          s.runsPerPlayer > 100000)
        return "--runs-per-player needs a count from 1 to 100000";
    } else if (a == "--workers") {
      // Zero, the default for one worker per core, cannot be given explicitly.
      if (!value() || !ParseUInt(v, s.workers) || s.workers == 0 || s.workers > 1024)
        return "--workers needs a count from 1 to 1024";
    } else if (a == "--out") {
      if (!value() || v.empty()) return "--out needs a folder";
      s.out = v;
    } else {
      return "unknown option " + a + " (usage: " + std::string(BalanceUsage) + ")";
    }
  }
  if (!s.haveRuns) return std::string("--runs is required");
  // A flag is needed because 0 is a valid seed.
  if (!s.haveSeed) return std::string("--seed is required");
  if (s.out.empty()) return std::string("--out is required (the report's folder)");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseBalanceOptions(const std::vector<std::string>& args,
                                               BalanceOptions& s) {
  std::optional<std::string> error = Parse(args, s);
  if (error) *error = Printable(*error);  // an argument quoted in it may hold a line break
  return error;
}

}  // namespace qf::app
