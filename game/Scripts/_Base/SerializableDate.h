#pragma once
#include <optional>
#include <string_view>

#include "Managers/TimeManager.h"

// A calendar day as designers write it: three numbers, checked only when read. Value moves an
// impossible day back to the latest valid day before it (30 February reads as 28 or 29 February,
// day 0 as the previous month's last day, month 13 as 31 December) and keeps the corrected
// numbers, so the next read succeeds at once.
struct SerializableDate {
  int day = 1;
  int month = 1;
  int year = 1;

  // The day at 00:00. A year below 1 never reaches a valid day: it reads as DateTimeMinValue
  // (the catalogue refuses such data when it is read).
  DateTime Value();
  // Value's day without writing the correction back.
  DateTime Peek() const;
};

// "yyyy-mm-dd" (digits only, a real calendar day, year 1 or later) at 00:00; nullopt for anything
// else. Impossible days are refused here, not corrected: this reads what a person typed.
std::optional<DateTime> ParseCalendarDay(std::string_view text);
