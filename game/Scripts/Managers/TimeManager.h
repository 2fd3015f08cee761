#pragma once

#include <date/date.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/HttpClient.h"
#include "engine/routine/Routine.h"

// A calendar date with a time of day in the device's local time zone (no zone attached).
using DateTime = date::local_time<std::chrono::microseconds>;

// 1 January of year 1, 00:00:00: the value that stands for "unknown". Compare with it, never
// with anything else.
inline constexpr DateTime DateTimeMinValue =
    DateTime{date::local_days{date::year{1} / date::January / 1}};

// The network clock. One per app, in the boot scene. It asks public web sites for their Date
// header and advances the answer with the real-time clock, so the device clock cannot move the
// day-based features. Main thread only.
class TimeManager : public qf::Component {
 public:
  // The live manager; nullptr when none.
  static TimeManager* instance;

  // The sites to ask, fixed at construction: by default the built-in list of HTTPS home pages.
  const std::vector<std::string> urlsToPing;
  // Network date-time of the last successful load, in local time; DateTimeMinValue otherwise.
  DateTime loadedDateTime = DateTimeMinValue;
  // Real time since start-up (seconds) when the last load ended.
  float realTimeFromStartupToLoad = 0.f;
  // A load is running; a second one is never started meanwhile.
  bool isUpdateingTime = false;
  // Network-based current date-time as of the last update; DateTimeMinValue until one produced it.
  DateTime currentDateTime = DateTimeMinValue;
  // The first update that ran a load has finished, whatever its outcome. Never reset.
  bool initilized = false;
  // Limits of each request; every request ends within them and a time-out is that site's failure.
  const qf::HttpOptions requestOptions;

  TimeManager();
  explicit TimeManager(std::vector<std::string> urls, qf::HttpOptions options = {});

  // The built-in sites.
  static std::vector<std::string> DefaultUrlsToPing();

  void Awake() override;
  void OnDestroy() override;

  // instance->initilized; false while there is no manager.
  static bool Initialized();
  // currentDateTime when known, otherwise the device's local date-time.
  DateTime CurrentDatetimeOrLocalDatetime() const;
  // The calendar date (00:00) of CurrentDatetimeOrLocalDatetime().
  DateTime CurrentDateOrLocalDate() const;
  // Nothing while currentDateTime is unknown, otherwise its calendar date.
  std::optional<date::year_month_day> CurrentDate() const;

  // Read currentDateTime as of the last update; −1 while it is unknown.
  int GetCurrentYearDay() const;  // 1..366
  int GetCurrentWeekDay() const;  // 0 = Sunday … 6 = Saturday
  int GetCurrentYear() const;
  int GetCurrentMonth() const;  // 1..12
  int GetCurrentDay() const;    // 1..31

  // Time left until the end of the day toDate (a date at 00:00): "2d 5h 7m 9s" / "5h 7m 9s" in
  // the long form, "2d 6h" / "15h" (rounded up by an hour) in the short form. Nothing when
  // mustBeInternetDate and the network date is unknown; the device clock serves otherwise.
  std::optional<std::string> GetTimeLeft(DateTime toDate, bool showMinutesAndSeconds,
                                         bool mustBeInternetDate) const;

  // Refreshes currentDateTime: runs a pass over the sites while the date is unknown, otherwise
  // advances the loaded date-time by the real time elapsed since. Ends at once while a load
  // runs. Callers start it (or co_await it) and wait for its end; the manager must outlive
  // that wait, which holds for the boot scene's manager.
  qf::Routine UpdateCurrentDateTime();
  // One pass over the sites in random order, stopping at the first usable answer. Only
  // UpdateCurrentDateTime starts it.
  qf::Routine LoadDateTime();

  // Parses an HTTP date (IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT") exactly, taken as UTC and
  // converted to local time. DateTimeMinValue for any text that does not match, names a weekday
  // other than the date's or an impossible date or time.
  static DateTime ParseDateTimeFromPing(std::string_view dateTime);
  // The date-time a site's answer gives: its "date" header (name in any letter case) parsed
  // as above when the request succeeded; DateTimeMinValue for a failed request, a missing
  // header or one that does not parse.
  static DateTime DateFromResponse(const qf::HttpResponse& answer);

  // The device clock's current local date-time (honours TZ).
  static DateTime DeviceLocalNow();
  // A UTC instant in the device's local time zone (honours TZ, also after it changes).
  static DateTime ToLocal(date::sys_time<std::chrono::microseconds> utc);
};
