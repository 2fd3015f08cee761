/*
 * Answers date and reward queries for one event and looks up its two named sprites on first use,
 * caching them in mutable members.
 */
#include "GameFunctionalities/SeasonalEvents/SeasonalEventSO.h"

#include "Art/Art.h"

bool SeasonalEventSO::IsActiveInDate(DateTime date) const {
  const DateTime day = date::floor<date::days>(date);
  return StartDate() <= day && EndDate() >= day;
}

const SerializableReward* SeasonalEventSO::GetRegularReward(int level) const {
  if (level < 0 || level >= static_cast<int>(regularRewards.size())) return nullptr;
  return &regularRewards[static_cast<size_t>(level)];
}

// The flag, not the pointer, marks the lookup as done, so a null result isn't looked up again.
const qf::SpritePtr& SeasonalEventSO::EventSprite() const {
  if (!eventSpriteRead && !eventSpriteName.empty()) eventSprite = Art::UiSprite(eventSpriteName);
  eventSpriteRead = true;
  return eventSprite;
}

const qf::SpritePtr& SeasonalEventSO::TokenSprite() const {
  if (!tokenSpriteRead && !tokenSpriteName.empty()) tokenSprite = Art::Sprite(tokenSpriteName);
  tokenSpriteRead = true;
  return tokenSprite;
}
