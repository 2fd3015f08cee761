/*
 * Keeps a calendar clock that starts from a web site's Date header and is then advanced by real
 * time. UpdateCurrentDateTime is the way in: while loadedDateTime is unknown it runs LoadDateTime,
 * whose answers go through DateFromResponse, ParseDateTimeFromPing and ToLocal; once it is known,
 * it only adds the seconds elapsed. KeepTrying and RetryNow start further passes, with
 * isUpdateingTime and nextPassTime keeping them from overlapping or coming too early. The getters
 * read currentDateTime, which stands still between updates.
 */
#include "Managers/TimeManager.h"
#include "_Base/SingleInstance.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"

using namespace qf;
using namespace std::chrono;

TimeManager* TimeManager::instance = nullptr;

namespace {

constexpr microseconds Day = duration_cast<microseconds>(days{1});
constexpr microseconds Hour = duration_cast<microseconds>(hours{1});

// The order is part of the logic: the index is used as the weekday number, with 0 for Sunday.
constexpr std::array<std::string_view, 7> WeekDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                          "Thu", "Fri", "Sat"};
// The index plus one is the calendar month, so the order must stay as it is.
constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Index of text in names, or -1.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view text) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<int>(i);
  return -1;
}

// Exactly `text.size()` ASCII digits.
bool ReadDigits(std::string_view text, int& out) {
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Nothing here guards against overflow; callers pass two or four characters, so the largest
    // value is 9999. An empty text would give 0 and true.
    out = out * 10 + (c - '0');
  }
  return true;
}

// Flooring, unlike truncation, also gives the right day for times before 1970, whose counts are
// negative.
date::year_month_day DateOf(DateTime t) { return date::year_month_day{date::floor<date::days>(t)}; }

// Holds isUpdateingTime for one pass and clears it also when the routine is destroyed
// mid-request (its object deactivated): a stuck flag would make every later update return at
// once, for the rest of the app's life.
struct LoadingFlag {
  bool& flag;
  bool armed = true;
  explicit LoadingFlag(bool& f) : flag(f) { flag = true; }
  void End() {
    flag = false;
    // Once disarmed, the destructor leaves the flag alone, so it cannot clear one that another
    // pass has raised.
    armed = false;
  }
  ~LoadingFlag() {
    if (armed) flag = false;
  }
  // A copy would clear the flag when it was destroyed, while the pass itself was still running.
  LoadingFlag(const LoadingFlag&) = delete;
  LoadingFlag& operator=(const LoadingFlag&) = delete;
};

}  // namespace

std::vector<std::string> TimeManager::DefaultUrlsToPing() {
  return {"https://www.google.com/", "https://www.wikipedia.org/", "https://www.cloudflare.com/"};
}

TimeManager::TimeManager() : TimeManager(DefaultUrlsToPing()) {}

TimeManager::TimeManager(std::vector<std::string> urls, HttpOptions options,
                         HttpTransport* transport)
    : urlsToPing(std::move(urls)), requestOptions(options), transport(transport) {}

void TimeManager::Awake() {
  // A manager that fails to claim the instance adds no listener and starts no load from here.
  if (!ClaimInstance(instance, this)) return;
  networkListener = OnNetworkChange().Add(this, [this] { RetryNow(); });
  // KeepTrying may want the first pass too; whichever gets there first raises isUpdateingTime and
  // keeps the other out.
  StartRoutine(UpdateCurrentDateTime());
}

void TimeManager::OnEnable() {
  // Deactivating the object stopped the retries with every other routine.
  if (instance == this && !keepTrying.IsRunning()) keepTrying = StartRoutine(KeepTrying());
}

void TimeManager::OnDestroy() {
  // The id is still 0 when Awake stopped at the failed claim, so there is nothing to remove.
  if (networkListener) OnNetworkChange().Remove(networkListener);
  networkListener = 0;
  ReleaseInstance(instance, this);
}

void TimeManager::OnApplicationPause(bool paused) {
  if (!paused) RetryNow();
}

void TimeManager::RetryNow() {
  if (loadedDateTime != DateTimeMinValue) return;
  // The wait is cleared before the test for a running pass. If that pass then fails, LoadDateTime
  // finds retryDelay at 0 and waits one second instead of doubling the old delay.
  retryDelay = 0.f;
  nextPassTime = 0.0;
  if (isUpdateingTime || !IsActiveAndEnabled() || !gameObject()->ActiveInHierarchy()) return;
  StartRoutine(UpdateCurrentDateTime());
}

Routine TimeManager::KeepTrying() {
  for (;;) {
    // These tests include the ones on which UpdateCurrentDateTime returns at once; without them
    // the loop would go round without doing any work. After a successful load the first test stays
    // false and the routine just waits.
    WaitUntil turn([this] {
      return loadedDateTime == DateTimeMinValue && !isUpdateingTime &&
             Time::RealtimeSinceStartup() >= nextPassTime && InternetReachable();
    });
    co_await turn;
    co_await UpdateCurrentDateTime();
  }
}

bool TimeManager::Initialized() { return instance && instance->initilized; }

DateTime TimeManager::CurrentDatetimeOrLocalDatetime() const {
  return currentDateTime != DateTimeMinValue ? currentDateTime : DeviceLocalNow();
}

DateTime TimeManager::CurrentDateOrLocalDate() const {
  return date::floor<date::days>(CurrentDatetimeOrLocalDatetime());
}

std::optional<date::year_month_day> TimeManager::CurrentDate() const {
  if (currentDateTime == DateTimeMinValue) return std::nullopt;
  return DateOf(currentDateTime);
}

int TimeManager::GetCurrentYearDay() const {
  if (currentDateTime == DateTimeMinValue) return -1;
  const auto today = date::floor<date::days>(currentDateTime);
  const auto newYear = date::local_days{DateOf(currentDateTime).year() / date::January / 1};
  // Days since 1 January, plus one: 1 February is 31 days after it and gives 32.
  return static_cast<int>((today - newYear).count()) + 1;
}

int TimeManager::GetCurrentWeekDay() const {
  if (currentDateTime == DateTimeMinValue) return -1;
  return static_cast<int>(date::weekday{date::floor<date::days>(currentDateTime)}.c_encoding());
}

int TimeManager::GetCurrentYear() const {
  if (currentDateTime == DateTimeMinValue) return -1;
  return static_cast<int>(DateOf(currentDateTime).year());
}

int TimeManager::GetCurrentMonth() const {
  if (currentDateTime == DateTimeMinValue) return -1;
  return static_cast<int>(static_cast<unsigned>(DateOf(currentDateTime).month()));
}

int TimeManager::GetCurrentDay() const {
  if (currentDateTime == DateTimeMinValue) return -1;
  return static_cast<int>(static_cast<unsigned>(DateOf(currentDateTime).day()));
}

std::optional<std::string> TimeManager::GetTimeLeft(DateTime toDate, bool showMinutesAndSeconds,
                                                    bool mustBeInternetDate) const {
  if (mustBeInternetDate && loadedDateTime == DateTimeMinValue) return std::nullopt;
  // toDate is the 00:00 at which its day begins, so a day is added to count to its end. With
  // toDate 12 March and now 10 March 18:30, the span is 2 days 5 hours 30 minutes.
  microseconds span = toDate - CurrentDatetimeOrLocalDatetime() + Day;
  // Components are truncated toward zero and keep the span's sign, as integer division does.
  std::string text;
  if (showMinutesAndSeconds) {
    const auto us = span.count();
    const long long d = us / Day.count();
    const long long h = us / Hour.count() % 24;
    const long long m = us / 60'000'000 % 60;
    const long long s = us / 1'000'000 % 60;
    if (d > 0) text += std::to_string(d) + "d ";
    text += std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) + "s";
  } else {
    // The hour is added before the split so that it carries into the days: 23 h 30 m becomes 24 h
    // 30 m and reads "1d 0h". A span of exactly 5 hours reads "6h".
    const auto us = (span + Hour).count();
    const long long d = us / Day.count();
    const long long h = us / Hour.count() % 24;
    if (d > 0) text += std::to_string(d) + "d ";
    text += std::to_string(h) + "h";
  }
  return text;
}

Routine TimeManager::UpdateCurrentDateTime() {
  if (isUpdateingTime) co_return;
  if (loadedDateTime == DateTimeMinValue) {
    // The wait after a failed pass holds for every caller: the retries run it out.
    if (Time::RealtimeSinceStartup() < nextPassTime) co_return;
    co_await LoadDateTime();
    initilized = true;
    // After a failed pass this copies DateTimeMinValue, so the getters go on reporting an unknown
    // date although initilized is now true.
    currentDateTime = loadedDateTime;
    co_return;
  }
  // Single precision, as the clock reading it is compared with was stored.
  const float elapsed =
      static_cast<float>(Time::RealtimeSinceStartup()) - realTimeFromStartupToLoad;
  // Counts from the loaded value and not from the previous currentDateTime, so repeated updates
  // never add the same seconds twice. Loaded as 10:00:00 at 12.5 s and updated at 72.5 s, it gives
  // 10:01:00.
  currentDateTime = loadedDateTime + round<microseconds>(duration<double>(elapsed));
}

Routine TimeManager::LoadDateTime() {
  LoadingFlag loading(isUpdateingTime);
  // A working copy, because sites that fail are struck off it during the pass while urlsToPing is
  // const. An empty list skips the loop and counts as a failed pass.
  std::vector<std::string> candidates = urlsToPing;
  bool success = false;
  HttpTransport& http = transport ? *transport : HttpClient::Shared();
  while (!candidates.empty()) {
    const int index = Random::Default().Range(0, static_cast<int>(candidates.size()));
    // The routine holds its own reference across the wait, so the response can still be read
    // afterwards.
    std::shared_ptr<HttpRequest> request = http.Get(candidates[index], requestOptions);
    Await arrived(request);
    co_await arrived;
    const DateTime parsed = DateFromResponse(request->Response());
    if (parsed != DateTimeMinValue) {
      loadedDateTime = parsed;
      success = true;
      break;
    }
    // Striking off the entry means each one is asked at most once per pass and the loop must end.
    candidates.erase(candidates.begin() + index);
  }
  if (!success) loadedDateTime = DateTimeMinValue;
  const double now = Time::RealtimeSinceStartup();
  // Stamped after the answer has arrived, because elapsed time is measured from the moment the
  // loaded date became valid.
  realTimeFromStartupToLoad = static_cast<float>(now);
  // Successive failures wait 1, 2, 4, 8, 16 and 32 seconds, then 60, as doubling 32 would pass the
  // maximum.
  retryDelay = success             ? 0.f
               : retryDelay <= 0.f ? FirstRetryDelay
                                   : std::min(retryDelay * 2.f, MaxRetryDelay);
  // The wait runs from the end of the pass, so slow time-outs do not use it up.
  nextPassTime = success ? 0.0 : now + retryDelay;
  loading.End();
}

DateTime TimeManager::DateFromResponse(const HttpResponse& answer) {
  // A usable answer needs a well-formed date; anything else is this site's failure.
  if (!answer.Succeeded()) return DateTimeMinValue;
  const std::optional<std::string> header = answer.Header("date");
  return header ? ParseDateTimeFromPing(*header) : DateTimeMinValue;
}

DateTime TimeManager::ParseDateTimeFromPing(std::string_view text) {
  // Sun, 06 Nov 1994 08:49:37 GMT
  // 0123456789012345678901234567 8
  if (text.size() != 29) return DateTimeMinValue;
  // The length test above makes every fixed position here and below valid; indexing is unchecked
  // and substr throws beyond the end.
  if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
      text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
    return DateTimeMinValue;
  const int weekDay = IndexOf(WeekDayNames, text.substr(0, 3));
  const int month = IndexOf(MonthNames, text.substr(8, 3));
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (weekDay < 0 || month < 0 || !ReadDigits(text.substr(5, 2), day) ||
      !ReadDigits(text.substr(12, 4), year) || !ReadDigits(text.substr(17, 2), hour) ||
      !ReadDigits(text.substr(20, 2), minute) || !ReadDigits(text.substr(23, 2), second))
    return DateTimeMinValue;
  const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month + 1)},
                                 date::day{static_cast<unsigned>(day)}};
  // The ok test refuses dates such as 31 February and has to come before the conversion to
  // sys_days. A seconds value of 60, which HTTP allows for a leap second, is refused as well.
  if (year < 1 || !ymd.ok() || hour > 23 || minute > 59 || second > 59) return DateTimeMinValue;
  const date::sys_days utcDay{ymd};
  // 6 November 1994 was a Sunday, so the same date with "Mon" is turned down as malformed.
  if (date::weekday{utcDay} != date::weekday{static_cast<unsigned>(weekDay)})
    return DateTimeMinValue;
  return ToLocal(utcDay + hours{hour} + minutes{minute} + seconds{second});
}

DateTime TimeManager::ToLocal(date::sys_time<microseconds> utc) {
  // time_t carries whole seconds here, so the rest is set aside and added back at the end.
  // Flooring keeps it non-negative before 1970 too: -0.25 s splits into -1 s and 0.75 s.
  const auto whole = date::floor<seconds>(utc);
  const auto fraction = utc - whole;
  const std::time_t t = static_cast<std::time_t>(whole.time_since_epoch().count());
  // localtime_r need not look at TZ again by itself; tzset makes a changed TZ take effect.
  tzset();
  std::tm tm{};
  if (!localtime_r(&t, &tm)) {
    // Outside what the C library can represent: keep the UTC reading.
    return DateTime{utc.time_since_epoch()};
  }
  // tm_year counts from 1900 and tm_mon from 0, so 94 and 10 mean November 1994.
  const date::local_days localDay{date::year{tm.tm_year + 1900} /
                                  date::month{static_cast<unsigned>(tm.tm_mon + 1)} /
                                  date::day{static_cast<unsigned>(tm.tm_mday)}};
  return localDay + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec} + fraction;
}

DateTime TimeManager::DeviceLocalNow() {
  return ToLocal(date::floor<microseconds>(system_clock::now()));
}
