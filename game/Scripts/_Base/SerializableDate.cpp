#include "_Base/SerializableDate.h"

namespace {

// Moves (year, month, day) back to the latest valid day not after it; false for a year below 1.
bool Correct(int& year, int& month, int& day) {
  // Bring month and day into their ranges first: every step only moves the date back, and a
  // day beyond 31 can only lose to the month's last day.
  if (month > 12) {
    month = 12;
    day = 31;
  }
  if (day > 31) day = 31;
  for (int guard = 0; guard < 64; ++guard) {
    if (year < 1) return false;
    if (month >= 1 && day >= 1) {
      date::year_month_day ymd{date::year{year}, date::month(unsigned(month)),
                               date::day(unsigned(day))};
      if (ymd.ok()) return true;
    }
    day -= 1;
    if (day < 1) {
      month -= 1;
      day = 31;
      if (month < 1) {
        month = 12;
        year -= 1;
      }
    }
  }
  return false;
}

DateTime AsDateTime(int year, int month, int day) {
  return DateTime{
      date::local_days{date::year{year} / date::month(unsigned(month)) / date::day(unsigned(day))}};
}

}  // namespace

DateTime SerializableDate::Value() {
  int y = year, m = month, d = day;
  if (!Correct(y, m, d)) return DateTimeMinValue;
  year = y;
  month = m;
  day = d;
  return AsDateTime(y, m, d);
}

DateTime SerializableDate::Peek() const {
  int y = year, m = month, d = day;
  if (!Correct(y, m, d)) return DateTimeMinValue;
  return AsDateTime(y, m, d);
}

std::optional<DateTime> ParseCalendarDay(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const size_t from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
  for (int k = 0; k < 3; ++k)
    for (size_t i = from[k]; i < from[k] + len[k]; ++i) {
      if (s[i] < '0' || s[i] > '9') return std::nullopt;
      parts[k] = parts[k] * 10 + (s[i] - '0');
    }
  if (parts[0] < 1 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1) return std::nullopt;
  const date::year_month_day ymd{date::year{parts[0]}, date::month(unsigned(parts[1])),
                                 date::day(unsigned(parts[2]))};
  if (!ymd.ok()) return std::nullopt;
  return DateTime(date::local_days(ymd));
}
