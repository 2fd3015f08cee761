#pragma once
// Days as a local time server serves them to the app under test: the Date header of an answer at
// noon UTC, so the app (with TZ=UTC, or any zone within ±11 h) takes that calendar day.
#include <cstdio>
#include <ctime>
#include <string>

namespace qftest {

struct ServedDay {
  std::string header;  // "Wed, 09 Jun 2027 12:00:00 GMT"
  int weekDay = 0;     // 0 = Sunday … 6 = Saturday
  int yearDay = 0;     // 1..366
};

// "yyyy-mm-dd" as served at noon UTC.
inline ServedDay ServeDay(const std::string& day) {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::tm tm{};
  tm.tm_year = std::stoi(day.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(day.substr(5, 2)) - 1;
  tm.tm_mday = std::stoi(day.substr(8, 2));
  tm.tm_hour = 12;
  timegm(&tm);  // fills the weekday and the day of the year
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d 12:00:00 GMT", days[tm.tm_wday], tm.tm_mday,
                months[tm.tm_mon], tm.tm_year + 1900);
  return {buf, tm.tm_wday, tm.tm_yday + 1};
}

inline std::string HttpDate(const std::string& day) { return ServeDay(day).header; }
inline int DayOfYear(const std::string& day) { return ServeDay(day).yearDay; }

}  // namespace qftest
