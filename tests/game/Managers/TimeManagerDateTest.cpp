// The network clock's date arithmetic: parsing the Date header, local time, the queries and
// GetTimeLeft. No engine and no network: the fields are set directly.

#include <gtest/gtest.h>

#include "Managers/TimeManager.h"
#include "support/ScopedTimeZone.h"

namespace {

using namespace std::chrono;
using qftest::ScopedTimeZone;

// Builds a local time without any zone conversion; leaving out the time of day gives midnight.
DateTime Local(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return date::local_days{date::year{y} / date::month{mo} / date::day{d}} + hours{h} + minutes{mi} +
         seconds{s};
}

// The sentinel is tested first so that a failed parse reads as a word, not as a date. Flooring to
// whole seconds keeps fractional digits out of the text, which the exact string comparisons need.
std::string Show(DateTime t) {
  if (t == DateTimeMinValue) return "unknown";
  return date::format("%F %T", date::floor<seconds>(t));
}

// A manager outside any scene, with the network date set by hand.
struct KnownClock {
  TimeManager manager{std::vector<std::string>{}};
  // Both dates get the same value, as if the network date had just been loaded and no time had
  // passed since.
  explicit KnownClock(DateTime now) {
    manager.loadedDateTime = now;
    manager.currentDateTime = now;
  }
};

// --- ParseDateTimeFromPing ---

struct ParseCase {
  const char* header;
  const char* expected;  // UTC reading, or "unknown"
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the same namespace
// as ParseCase. The quotes make an empty header or a trailing space visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.header << '"'; }

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, StrictImfFixdate) {
  // The parser returns device local time; under UTC that equals the header's own reading, so the
  // expected strings need no offset.
  ScopedTimeZone utc("UTC");
  EXPECT_EQ(Show(TimeManager::ParseDateTimeFromPing(GetParam().header)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ParseTest,
    ::testing::Values(
        ParseCase{"Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06 08:49:37"},
        ParseCase{"Thu, 29 Feb 2024 23:59:59 GMT", "2024-02-29 23:59:59"},
        ParseCase{"Fri, 31 Dec 9999 00:00:00 GMT", "9999-12-31 00:00:00"},
        ParseCase{"Sat, 01 Jan 2000 00:00:00 GMT", "2000-01-01 00:00:00"},
        // The weekday must be the date's.
        ParseCase{"Mon, 06 Nov 1994 08:49:37 GMT", "unknown"},
        // Impossible dates and times.
        ParseCase{"Thu, 29 Feb 2023 12:00:00 GMT", "unknown"},
        ParseCase{"Tue, 31 Apr 2024 12:00:00 GMT", "unknown"},
        ParseCase{"Sun, 00 Nov 1994 08:49:37 GMT", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 24:00:00 GMT", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 08:60:37 GMT", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 08:49:60 GMT", "unknown"},
        ParseCase{"Sat, 01 Jan 0000 00:00:00 GMT", "unknown"},
        // "GMT" missing, replaced or followed by more text.
        ParseCase{"Sun, 06 Nov 1994 08:49:37", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 08:49:37 UTC", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 08:49:37 GMT ", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 08:49:37 GMT+1", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 08:49:37 GMTX", "unknown"},
        // Other shapes: one-digit day, two-digit year, obsolete HTTP date forms, other cases.
        ParseCase{"Sun, 6 Nov 1994 08:49:37 GMT", "unknown"},
        ParseCase{"Sun, 06 Nov 94 08:49:37 GMT", "unknown"},
        ParseCase{"Sunday, 06-Nov-94 08:49:37 GMT", "unknown"},
        ParseCase{"Sun Nov  6 08:49:37 1994", "unknown"},
        ParseCase{"sun, 06 nov 1994 08:49:37 gmt", "unknown"},
        ParseCase{"Sun, 06 November 1994 08:49:37 GMT", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 8:49:37 GMT", "unknown"},
        ParseCase{"Sun, 06 Nov 1994 08:49:3x GMT", "unknown"},
        ParseCase{"Sun,  06 Nov 1994 08:49:37GMT", "unknown"}, ParseCase{"", "unknown"}));

// --- Local time ---

struct ZoneCase {
  // Either a zone name or a POSIX rule. In a POSIX rule the sign is reversed: XXX-2 is ahead of
  // UTC, so 22:59:59 GMT becomes 00:59:59 the next day.
  const char* zone;
  const char* header;
  const char* local;
  // Counted from 1: 6 November 1994 is 304 + 6 = 310.
  int yearDay;
  // Counted from 0 for Sunday to 6 for Saturday.
  int weekDay;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.zone << " " << c.header; }

class ZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTest, HeaderIsHeldInDeviceLocalTime) {
  const ZoneCase& c = GetParam();
  // Must be in force before the header is parsed, because the conversion to local time happens
  // there and the clock then holds the converted value.
  ScopedTimeZone zone(c.zone);
  KnownClock clock(TimeManager::ParseDateTimeFromPing(c.header));
  EXPECT_EQ(Show(clock.manager.currentDateTime), c.local);
  EXPECT_EQ(clock.manager.GetCurrentYearDay(), c.yearDay);
  EXPECT_EQ(clock.manager.GetCurrentWeekDay(), c.weekDay);
}

// Berlin appears twice to cover both offsets, one hour in November and two in July. The Kolkata
// pair sits on either side of local midnight: at +5:30, 18:30:00 GMT is 00:00:00 on day 1, and one
// second earlier is still day 365.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneTest,
    ::testing::Values(
        ZoneCase{"UTC", "Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06 08:49:37", 310, 0},
        ZoneCase{"Europe/Berlin", "Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06 09:49:37", 310, 0},
        ZoneCase{"Europe/Berlin", "Mon, 01 Jul 2024 12:00:00 GMT", "2024-07-01 14:00:00", 183, 1},
        // A POSIX rule rather than a zone file: two hours east of UTC.
        ZoneCase{"XXX-2", "Thu, 31 Dec 2026 22:59:59 GMT", "2027-01-01 00:59:59", 1, 5},
        ZoneCase{"XXX-2", "Thu, 31 Dec 2026 21:59:59 GMT", "2026-12-31 23:59:59", 365, 4},
        // New Year just after 23:00 UTC at UTC+2, in a leap year.
        ZoneCase{"Europe/Helsinki", "Tue, 31 Dec 2024 23:00:01 GMT", "2025-01-01 01:00:01", 1, 3},
        // West of UTC the day is still the previous one.
        ZoneCase{"America/New_York", "Fri, 01 Jan 2027 03:00:00 GMT", "2026-12-31 22:00:00", 365,
                 4},
        ZoneCase{"America/New_York", "Sat, 01 Mar 2025 02:30:00 GMT", "2025-02-28 21:30:00", 59, 5},
        ZoneCase{"Asia/Kolkata", "Wed, 31 Dec 2025 18:30:00 GMT", "2026-01-01 00:00:00", 1, 4},
        ZoneCase{"Asia/Kolkata", "Wed, 31 Dec 2025 18:29:59 GMT", "2025-12-31 23:59:59", 365, 3}));

// The same header is read at +9 and then at -8 hours. A zone remembered from the first block would
// give 17:49:37 again in the second.
TEST(TimeManagerLocalTime, FollowsTzChangesWithoutRestart) {
  const char* header = "Sun, 06 Nov 1994 08:49:37 GMT";
  {
    ScopedTimeZone zone("Asia/Tokyo");
    EXPECT_EQ(Show(TimeManager::ParseDateTimeFromPing(header)), "1994-11-06 17:49:37");
  }
  {
    ScopedTimeZone zone("America/Los_Angeles");
    EXPECT_EQ(Show(TimeManager::ParseDateTimeFromPing(header)), "1994-11-06 00:49:37");
  }
}

TEST(TimeManagerLocalTime, DeviceClockFollowsTz) {
  // Whole-hour zones one hour apart read one hour apart (give or take a tick between reads).
  DateTime utc, east;
  {
    ScopedTimeZone zone("UTC");
    utc = TimeManager::DeviceLocalNow();
  }
  {
    ScopedTimeZone zone("XXX-1");
    east = TimeManager::DeviceLocalNow();
  }
  // East minus UTC has to be positive; an offset applied with the wrong sign would give about
  // -3600.
  EXPECT_NEAR(duration<double>(east - utc).count(), 3600.0, 5.0);
}

// --- Queries ---

TEST(TimeManagerQueries, UnknownDateAnswersMinusOneAndNothing) {
  TimeManager manager{std::vector<std::string>{}};
  // Zero would not do as the unknown answer, since weekday 0 is Sunday.
  EXPECT_EQ(manager.GetCurrentYearDay(), -1);
  EXPECT_EQ(manager.GetCurrentWeekDay(), -1);
  EXPECT_EQ(manager.GetCurrentYear(), -1);
  EXPECT_EQ(manager.GetCurrentMonth(), -1);
  EXPECT_EQ(manager.GetCurrentDay(), -1);
  EXPECT_FALSE(manager.CurrentDate().has_value());
  EXPECT_EQ(TimeManager::Initialized(), false);

  // The device's date serves the approximate properties.
  const DateTime before = date::floor<date::days>(TimeManager::DeviceLocalNow());
  // Read between two device dates, so the check still holds if midnight passes during the test.
  const DateTime today = manager.CurrentDateOrLocalDate();
  const DateTime after = date::floor<date::days>(TimeManager::DeviceLocalNow());
  EXPECT_TRUE(today == before || today == after) << Show(today);
}

struct QueryCase {
  DateTime now;
  int yearDay, weekDay, year, month, day;
};

TEST(TimeManagerQueries, KnownDateComponents) {
  // Day 60 is 29 February in 2024 (31 + 29) but 1 March in 2023 (31 + 28 + 1), and the last day is
  // 366 or 365.
  const QueryCase cases[] = {
      {Local(2024, 1, 1, 0, 0, 0), 1, 1, 2024, 1, 1},
      {Local(2024, 2, 29, 13, 0, 0), 60, 4, 2024, 2, 29},
      {Local(2023, 3, 1, 23, 59, 59), 60, 3, 2023, 3, 1},
      {Local(2024, 12, 31, 23, 59, 59), 366, 2, 2024, 12, 31},
      {Local(2023, 12, 31, 12, 0, 0), 365, 0, 2023, 12, 31},
  };
  for (const auto& c : cases) {
    KnownClock clock(c.now);
    const TimeManager& m = clock.manager;
    SCOPED_TRACE(Show(c.now));
    EXPECT_EQ(m.GetCurrentYearDay(), c.yearDay);
    EXPECT_EQ(m.GetCurrentWeekDay(), c.weekDay);
    EXPECT_EQ(m.GetCurrentYear(), c.year);
    EXPECT_EQ(m.GetCurrentMonth(), c.month);
    EXPECT_EQ(m.GetCurrentDay(), c.day);
    ASSERT_TRUE(m.CurrentDate().has_value());
    EXPECT_EQ(*m.CurrentDate(), date::year_month_day{date::floor<date::days>(c.now)});
    // With a known date the fallback properties must answer from the network clock, not the
    // device: the first cut to midnight, the second with its time of day.
    EXPECT_EQ(m.CurrentDateOrLocalDate(), date::floor<date::days>(c.now));
    EXPECT_EQ(m.CurrentDatetimeOrLocalDatetime(), c.now);
  }
}

// --- GetTimeLeft ---

struct TimeLeftCase {
  DateTime now;
  // The whole of this day still counts, so the span ends at the following midnight.
  DateTime toDate;
  const char* shortForm;
  const char* longForm;
};

void PrintTo(const TimeLeftCase& c, std::ostream* os) {
  *os << Show(c.now) << " to " << Show(c.toDate);
}

class TimeLeftTest : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeftTest, BothForms) {
  const TimeLeftCase& c = GetParam();
  KnownClock clock(c.now);
  EXPECT_EQ(clock.manager.GetTimeLeft(c.toDate, false, true).value_or("<none>"), c.shortForm);
  EXPECT_EQ(clock.manager.GetTimeLeft(c.toDate, true, true).value_or("<none>"), c.longForm);
}

// The short form adds one hour and then drops the minutes: 2d 5h 7m 9s becomes 2d 6h. Past the
// end, parts are cut towards zero and carry their own sign, and days are not shown: 34 hours late
// reads -10h 0m 0s in the long form, and -33h reads -9h in the short one.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeLeftTest,
    ::testing::Values(
        // Today at 10:00: 14 hours left, rounded up to 15 in the short form.
        TimeLeftCase{Local(2025, 6, 10, 10), Local(2025, 6, 10), "15h", "14h 0m 0s"},
        // 23 h 30 min left: the short form rounds to one day and half an hour.
        TimeLeftCase{Local(2025, 6, 10, 0, 30), Local(2025, 6, 10), "1d 0h", "23h 30m 0s"},
        TimeLeftCase{Local(2025, 6, 10, 18, 52, 51), Local(2025, 6, 12), "2d 6h", "2d 5h 7m 9s"},
        TimeLeftCase{Local(2025, 6, 10, 23, 59, 59), Local(2025, 6, 10), "1h", "0h 0m 1s"},
        // Midnight: a whole day left.
        TimeLeftCase{Local(2025, 6, 10), Local(2025, 6, 10), "1d 1h", "1d 0h 0m 0s"},
        // Across New Year.
        TimeLeftCase{Local(2024, 12, 31, 12), Local(2025, 1, 1), "1d 13h", "1d 12h 0m 0s"},
        // Spent: nothing left exactly at the end of the day, negative after it.
        TimeLeftCase{Local(2025, 6, 11), Local(2025, 6, 10), "1h", "0h 0m 0s"},
        TimeLeftCase{Local(2025, 6, 11, 10, 0, 30), Local(2025, 6, 10), "-9h", "-10h 0m -30s"},
        TimeLeftCase{Local(2025, 6, 12, 10), Local(2025, 6, 10), "-9h", "-10h 0m 0s"},
        TimeLeftCase{Local(2025, 6, 20, 10), Local(2025, 6, 10), "-9h", "-10h 0m 0s"},
        TimeLeftCase{Local(2025, 6, 11, 0, 20), Local(2025, 6, 10), "0h", "0h -20m 0s"}));

TEST(TimeManagerTimeLeft, InternetDateRequiredButUnknownGivesNothing) {
  TimeManager manager{std::vector<std::string>{}};
  // Neither form may fall back to the device clock when a network date is demanded.
  EXPECT_FALSE(manager.GetTimeLeft(Local(2025, 6, 10), false, true).has_value());
  EXPECT_FALSE(manager.GetTimeLeft(Local(2025, 6, 10), true, true).has_value());
}

TEST(TimeManagerTimeLeft, UnknownDateCountsFromDeviceClock) {
  TimeManager manager{std::vector<std::string>{}};
  // Ten days ahead of the device's today: always "10d <hours>h" with hours = 24 - now + 1.
  auto expected = [](DateTime now) {
    const DateTime toDate = date::floor<date::days>(now) + date::days{10};
    // Takes the known-date path for the given moment, giving a reference text for the device-clock
    // path tested below.
    KnownClock fixed(now);
    return *fixed.manager.GetTimeLeft(toDate, false, false);
  };
  const DateTime now = TimeManager::DeviceLocalNow();
  const DateTime toDate = date::floor<date::days>(now) + date::days{10};
  const std::string before = expected(now);
  // GetTimeLeft reads the device clock itself, so the hour may tick over between the calls; the
  // text has to match the one for the moment just before or just after.
  const std::string got = manager.GetTimeLeft(toDate, false, false).value_or("<none>");
  const std::string after = expected(TimeManager::DeviceLocalNow());
  EXPECT_TRUE(got == before || got == after) << got << " vs " << before;
}

}  // namespace
