/*
 * Tells whether an event runs on a day, both end days included, and looks up rewards by level,
 * nullptr outside the list.
 */
#include "Game Functionalities/Seasonal Events/SeasonalEventSO.h"

bool SeasonalEventSO::IsActiveInDate(DateTime date) const {
  const DateTime day = date::floor<date::days>(date);
  return StartDate() <= day && EndDate() >= day;
}

const SerializableReward* SeasonalEventSO::GetRegularReward(int level) const {
  if (level < 0 || level >= static_cast<int>(regularRewards.size())) return nullptr;
  return &regularRewards[static_cast<size_t>(level)];
}
