/*
 * Both HasEnded methods compare whole days, so 23:59 on the end day is not yet after it.
 */
#include "ScriptableObjects/PlannedOffers.h"

bool DayIsAfter(DateTime now, DateTime endDay) {
  return date::floor<date::days>(now) > date::floor<date::days>(endDay);
}

bool PlannedOffers::HasEnded(DateTime currentDateTime) {
  return DayIsAfter(currentDateTime, endDate.Value());
}

bool PlannedPack::HasEnded(DateTime currentDateTime) {
  return DayIsAfter(currentDateTime, endDate.Value());
}
