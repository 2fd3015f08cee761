#pragma once

#include <date/date.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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
//
// While the date is unknown it tries again by itself, never with more than one request in
// flight: after a failed pass the next waits FirstRetryDelay, then twice as long each time up to
// MaxRetryDelay (real time), and only while the device reports a network. A network change or
// the app's resume starts a pass at once and the waits from the beginning. Screens that showed
// the no-connection look watch loadedDateTime rather than asking again.
class TimeManager : public qf::Component {
 public:
  static constexpr float FirstRetryDelay = 1.f;  // seconds of real time
  static constexpr float MaxRetryDelay = 60.f;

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
  // Where the requests go, fixed at construction; nullptr: the app's client
  // (HttpClient::Shared()). A transport given here must outlive the manager.
  qf::HttpTransport* const transport;
  // The wait after the last failed pass; 0 before the first failure and after a success, a
  // network change or a resume.
  float retryDelay = 0.f;
  // Real time since start-up before which no pass starts (the end of that wait).
  double nextPassTime = 0.0;

  TimeManager();
  explicit TimeManager(std::vector<std::string> urls, qf::HttpOptions options = {},
                       qf::HttpTransport* transport = nullptr);

  // The built-in sites.
  static std::vector<std::string> DefaultUrlsToPing();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Resume retries at once while the date is unknown.
  void OnApplicationPause(bool paused) override;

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
  // advances the loaded date-time by the real time elapsed since. Ends at once, the date still
  // unknown, while a load runs or while the wait after a failed pass lasts. Callers start it (or
  // co_await it) and wait for its end; the manager must outlive that wait, which holds for the
  // boot scene's manager.
  qf::Routine UpdateCurrentDateTime();
  // One pass over the sites in random order, stopping at the first usable answer. Only
  // UpdateCurrentDateTime starts it.
  qf::Routine LoadDateTime();
  // While the date is unknown: forgets the wait and starts a pass now unless one is running.
  // Called on a network change and on resume.
  void RetryNow();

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

 private:
  // Runs the next pass whenever the date is unknown, its wait is over, no pass is running and
  // the device reports a network. Lives as long as the manager is active.
  qf::Routine KeepTrying();
  qf::RoutineHandle keepTrying;
  qf::ListenerId networkListener = 0;
};
