#pragma once
// Days as a local time server serves them to the app under test: the Date header of an answer at
// noon UTC, so the app (with TZ=UTC, or any zone within ±11 h) takes that calendar day; and the
// routes of a loopback server that answer with a Date header.
#include <httplib.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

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

// The day a local time server serves, changed by the test while the app asks; the server's
// threads read it.
class ServedClock {
 public:
  explicit ServedClock(const std::string& day) { Serve(day); }
  ServedClock(const ServedClock&) = delete;
  ServedClock& operator=(const ServedClock&) = delete;

  // Serves `day` ("yyyy-mm-dd") at noon UTC from now on.
  ServedDay Serve(const std::string& day) {
    ServedDay served = ServeDay(day);
    std::lock_guard lock(mutex);
    header = served.header;
    today = day;
    return served;
  }
  std::string Header() const {
    std::lock_guard lock(mutex);
    return header;
  }
  std::string Day() const {
    std::lock_guard lock(mutex);
    return today;
  }

 private:
  mutable std::mutex mutex;
  std::string header;
  std::string today;
};

// Runs before a date route sets its header (on the server's thread): it may count the request,
// set a status, content or a redirect, or return false to answer without a Date header.
using BeforeDate = std::function<bool(const httplib::Request&, httplib::Response&)>;

// GET `pattern` on `server` answers with the Date header `header` gives for the request.
inline void RouteDate(httplib::Server& server, const std::string& pattern,
                      std::function<std::string(const httplib::Request&)> header,
                      BeforeDate before = {}) {
  server.Get(pattern, [header = std::move(header), before = std::move(before)](
                          const httplib::Request& req, httplib::Response& res) {
    if (before && !before(req, res)) return;
    res.set_header("Date", header(req));
  });
}

// GET `pattern` on `server` answers with the Date header `header`.
inline void RouteDate(httplib::Server& server, const std::string& pattern,
                      const std::string& header, BeforeDate before = {}) {
  RouteDate(
      server, pattern, [header](const httplib::Request&) { return header; }, std::move(before));
}

// GET `pattern` on `server` answers with the day `clock` serves at the time of the request; the
// clock must outlive the server's threads.
inline void RouteDate(httplib::Server& server, const std::string& pattern, const ServedClock& clock,
                      BeforeDate before = {}) {
  RouteDate(
      server, pattern, [&clock](const httplib::Request&) { return clock.Header(); },
      std::move(before));
}

}  // namespace qftest
