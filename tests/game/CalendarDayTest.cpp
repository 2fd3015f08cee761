/*
 * Runs ParseCalendarDay over a table of accepted and refused texts, checking that an accepted one
 * comes back as midnight of the day it names.
 */
#include <gtest/gtest.h>

#include <string>

#include "_Base/SerializableDate.h"

namespace {

// What a person types as a day: only real calendar days written yyyy-mm-dd are taken.
TEST(CalendarDay, OnlyRealDaysWrittenYearMonthDayAreTaken) {
  struct Case {
    const char* text;
    bool ok;
    // Refused rows leave these out; they become zero and are not read.
    int y, m, d;
  };
  const Case cases[] = {
      {"2027-03-20", true, 2027, 3, 20},
      {"2028-02-29", true, 2028, 2, 29},  // leap day
      {"0001-01-01", true, 1, 1, 1},
      {"9999-12-31", true, 9999, 12, 31},
      {"2027-02-29", false},  // not a leap year: refused, not corrected
      {"2027-04-31", false},
      {"2027-13-01", false},
      {"2027-00-10", false},
      {"2027-01-00", false},
      {"0000-06-01", false},
      {"2027-3-20", false},
      {"27-03-20", false},
      {"2027/03/20", false},
      {"2027-03-20 ", false},
      {" 2027-03-20", false},
      {"2027-03-2x", false},
      {"+027-03-20", false},
      {"", false},
      {"tomorrow", false},
  };
  for (const Case& c : cases) {
    const auto day = ParseCalendarDay(c.text);
    // Ends the whole test on a mismatch, so the dereferences below never meet an empty result.
    ASSERT_EQ(day.has_value(), c.ok) << "\"" << c.text << "\"";
    if (!c.ok) continue;
    // Flooring drops any time of day: a result of 2027-03-20 01:00 would pass the three field
    // checks and fail only the midnight one.
    const date::year_month_day ymd{date::floor<date::days>(*day)};
    EXPECT_EQ(int(ymd.year()), c.y) << c.text;
    EXPECT_EQ(unsigned(ymd.month()), unsigned(c.m)) << c.text;
    EXPECT_EQ(unsigned(ymd.day()), unsigned(c.d)) << c.text;
    EXPECT_EQ(*day, date::floor<date::days>(*day)) << c.text << " is not at midnight";
  }
}

}  // namespace
