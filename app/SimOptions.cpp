/*
 * Checks the `sim` arguments in two steps. The inner parser walks the words once, writing values
 * straight into the caller's options, then tests what only the whole list can show, such as a
 * missing option. The public function wraps it and makes the error text printable. After an error
 * the options may be half filled.
 */
#include "app/SimOptions.h"

#include "engine/core/Printable.h"

#include <stdexcept>

#include "_Base/SerializableDate.h"

namespace qf::app {
namespace {

// Digits only, because stoull by itself would also take leading blanks and a sign. Nineteen digits
// reach at most 9999999999999999999, which fits 64 bits, so stoull cannot throw here.
bool ParseUInt(const std::string& s, uint64_t& out) {
  if (s.empty() || s.size() > 19) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoull(s);
  return true;
}

std::optional<std::string> Parse(const std::vector<std::string>& args, SimOptions& o) {
  // Zero is a valid seed, so the value alone cannot tell whether the option was given.
  bool haveRuns = false, haveSeed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own step lands on the word after it. The word is taken
    // even if it looks like an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--mode") {
      if (!value(o.mode)) return std::string("--mode needs a value");
    } else if (a == "--runs") {
      if (!value(v) || !ParseUInt(v, o.runs) || o.runs == 0 || o.runs > 100000)
        return std::string("--runs needs a count from 1 to 100000");
      haveRuns = true;
    } else if (a == "--seed") {
      if (!value(v) || !ParseUInt(v, o.seed))
        return std::string("--seed needs a non-negative integer");
      haveSeed = true;
    } else if (a == "--max-seconds") {
      if (!value(v)) return std::string("--max-seconds needs a number of seconds");
      try {
        size_t used = 0;
        o.maxSeconds = std::stod(v, &used);
        // stod stops at the first character it cannot use: `10s` gives 10 with used 2 of 3. The
        // negated comparison also rejects NaN. The throw shares the message below with stod's own
        // failures.
        if (used != v.size() || !(o.maxSeconds > 0.0) || o.maxSeconds > 1e7)
          throw std::invalid_argument(v);
      } catch (const std::exception&) {
        return std::string("--max-seconds needs a positive number of seconds");
      }
    } else if (a == "--date") {
      if (!value(o.date)) return std::string("--date needs a day written YYYY-MM-DD");
      if (!ParseCalendarDay(o.date))
        return std::string("--date " + o.date +
                           " is not a calendar day written YYYY-MM-DD (for example 2027-03-20)");
    } else if (a == "--trace") {
      if (!value(o.trace) || o.trace.empty()) return std::string("--trace needs a file name");
    } else {
      return std::string(
          "unknown option " + a +
          " (usage: sim --mode jumper|dropper --runs N --seed S [--max-seconds T] [--trace FILE] "
          "[--date YYYY-MM-DD])");
    }
  }
  if (o.mode.empty()) return std::string("--mode is required (jumper or dropper)");
  if (o.mode != "jumper" && o.mode != "dropper")
    return std::string("mode " + o.mode + " cannot be simulated (jumper or dropper)");
  if (!haveRuns) return std::string("--runs is required");
  if (!haveSeed) return std::string("--seed is required");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseSimOptions(const std::vector<std::string>& args, SimOptions& o) {
  std::optional<std::string> error = Parse(args, o);
  if (error) *error = Printable(*error);  // an argument quoted in it may hold a line break
  return error;
}

}  // namespace qf::app
