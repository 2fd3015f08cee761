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
