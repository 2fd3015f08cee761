#pragma once
#include <memory>
#include <vector>

#include "ScriptableObjects/Pack.h"
#include "ScriptableObjects/Packet.h"
#include "_Base/SerializableDate.h"

// One period of the shop's limited offers. Periods have no start: one begins the day after the
// previous period's end, so a schedule lists them ascending by endDate.
struct PlannedOffers {
  std::vector<std::shared_ptr<Packet>> packets;  // display order; skins and environments mixed
  SerializableDate endDate;                      // last day of the period, inclusive

  // A new array with the same packets: callers never change the schedule.
  std::vector<std::shared_ptr<Packet>> Packets() const { return packets; }
  // The calendar day of `currentDateTime` is after endDate: the period is live through the whole
  // of its end day.
  bool HasEnded(DateTime currentDateTime);
};

// One period of the shop's featured pack.
struct PlannedPack {
  std::shared_ptr<::Pack> pack;
  SerializableDate endDate;

  const std::shared_ptr<::Pack>& Pack() const { return pack; }
  bool HasEnded(DateTime currentDateTime);
};

// Whether the calendar day of `now` is after `endDay` (a day at 00:00).
bool DayIsAfter(DateTime now, DateTime endDay);
