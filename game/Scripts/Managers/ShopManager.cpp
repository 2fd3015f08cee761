/*
 * Runs the game's purchases, worn looks and dated offers on top of the save record and the vault.
 * Purchases check what is owned, debit through the vault and then grant, with the price and the
 * goods inside one save transaction except for daily offers, where the caller grants. Worn ids
 * live in the save record; this code turns an id into a catalogue packet and raises the matching
 * event. The wardrobe lists have to be generated before an element can be marked or worn, because
 * SetActiveOffer searches those lists and not the catalogue.
 */
#include "Managers/ShopManager.h"

#include <algorithm>
#include <utility>
#include "_Base/SingleInstance.h"

#include "Managers/SaveManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "UI/Misc/NotEnoughNotice.h"
#include "UI/ShopAndWardrobe/Offers/Offer.h"
#include "UI/ShopAndWardrobe/Shop.h"
#include "UI/ShopAndWardrobe/Wardrobe.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using qf::Log;

ShopManager* ShopManager::instance = nullptr;

void ShopManager::Awake() { ClaimInstance(instance, this); }

void ShopManager::OnDestroy() { ReleaseInstance(instance, this); }

::Shop* ShopManager::Shop() const { return shop.Get(); }
::Wardrobe* ShopManager::Wardrobe() const { return wardrobe.Get(); }

void ShopManager::SetShop(::Shop* s) { shop = s; }
void ShopManager::SetWardrobe(::Wardrobe* w) { wardrobe = w; }

void ShopManager::Start() { SortCatalogue(); }

void ShopManager::SortCatalogue() {
  auto byPriority = [](const auto& a, const auto& b) {
    // Priorities 3 and 5 give -2, so 3 sorts first. Equal priorities give 0, so neither precedes
    // the other, as the strict ordering of std::sort requires.
    return a->sortingPriority - b->sortingPriority < 0;
  };
  std::sort(allSkinPackets.begin(), allSkinPackets.end(), byPriority);
  std::sort(allEnvironmentPackets.begin(), allEnvironmentPackets.end(), byPriority);
}

namespace {

const char* TypeName(PacketType type) {
  return type == PacketType::player ? "skin" : "environment";
}

// Packet 0 of the array (the catalogue guarantees it exists); nullptr only for a broken catalogue.
template <class P>
P* PacketZero(const std::vector<std::shared_ptr<P>>& packets) {
  // Entries are dereferenced without a null test, so the catalogue arrays must hold no empty
  // pointers.
  for (auto& p : packets)
    if (p->id == 0) return p.get();
  return nullptr;
}

// The packet with `id`, or packet 0 with a warning when the catalogue has no such id (a save
// from a newer catalogue, or damaged data). The stored id is left as it is.
template <class P>
P* FindOrPacketZero(const std::vector<std::shared_ptr<P>>& packets, int id, PacketType type) {
  for (auto& p : packets)
    if (p->id == id) return p.get();
  Log::Error(std::string("Warning: the catalogue has no ") + TypeName(type) +
             " with the saved id " + std::to_string(id) + "; wearing " + TypeName(type) +
             " 0 instead.");
  return PacketZero(packets);
}

}  // namespace

// Raises even when the look has not changed, so a listener that has just subscribed receives the
// present one. SetActiveOffer, in contrast, raises only when the worn id changes.
void ShopManager::PutSkinsOn(PacketType skinType) {
  if (skinType == PacketType::player) {
    if (SkinPacket* p = FindOrPacketZero(
            allSkinPackets, saveManager.GetActiveSkin(PacketType::player), PacketType::player))
      OnPlayerSkinChanged.Raise(p);
  } else {
    if (EnvironmentPacket* p = FindOrPacketZero(allEnvironmentPackets,
                                                saveManager.GetActiveSkin(PacketType::environment),
                                                PacketType::environment))
      OnEnvironmentChanged.Raise(p);
  }
}

Packet* ShopManager::GetRandomOwnedSkin(PacketType type) {
  std::vector<Packet*> owned;
  // Generic because the two arrays hold different packet types. Without a random packet nothing is
  // excluded; with one, it is left out by id, so the draw cannot return the placeholder itself.
  auto collect = [&](const auto& packets, const Packet* random) {
    for (auto& p : packets)
      if ((!random || p->id != random->id) && saveManager.IsSkinOwned(p->packetType, p->id))
        owned.push_back(p.get());
  };
  if (type == PacketType::player)
    collect(allSkinPackets, randomSkinPacket.get());
  else
    collect(allEnvironmentPackets, randomEnvironmentPacket.get());
  if (owned.empty()) {
    const PacketType shown =
        type == PacketType::player ? PacketType::player : PacketType::environment;
    Log::Error(std::string("Warning: no owned ") + TypeName(shown) + " to pick at random; using " +
               TypeName(shown) + " 0.");
    if (type == PacketType::player) return PacketZero(allSkinPackets);
    return PacketZero(allEnvironmentPackets);
  }
  // The upper bound has to be exclusive: with 3 owned packets the valid indexes are 0 to 2. The
  // empty case has already returned above.
  return owned[static_cast<size_t>(qf::Random::Default().Range(0, static_cast<int>(owned.size())))];
}

bool ShopManager::BuySessionEffect(SessionEffect effect, int price, int ammount) {
  // The price and the uses it bought are one write.
  SaveManager::Transaction purchase(&saveManager);
  // The debit comes first, so a refusal leaves before any uses are added.
  if (!vault.SubtractCurrency(Currency::coins, price)) return false;
  vault.AddSessionEffect(effect, ammount);
  return true;
}

bool ShopManager::BuyOffer(Offer* offer) {
  Packet* packet = offer ? offer->GetPacket() : nullptr;
  if (!packet) return false;
  // Paying again for what is owned would take the price and unlock nothing.
  if (saveManager.IsSkinOwned(packet->packetType, packet->id)) return false;
  // The price and the unlocked packet are one write (and one upload).
  SaveManager::Transaction purchase(&saveManager);
  // UnlockSkin asks for an upload and a flush, but inside the transaction both are only noted.
  // They happen when `purchase` goes out of scope, so the caller gets its answer after the record
  // was stored.
  if (!vault.SubtractCurrency(packet->currency, packet->price)) return false;
  saveManager.UnlockSkin(packet->packetType, packet->id);
  return true;
}

bool ShopManager::IsPackOwned(const Pack* pack) const {
  if (!pack || pack->packets.empty()) return false;
  for (const auto& packet : pack->packets)
    if (!packet || !saveManager.IsSkinOwned(packet->packetType, packet->id)) return false;
  return true;
}

bool ShopManager::BuyPack(Pack* pack) {
  if (!pack || pack->packets.empty()) return false;
  // A second tap, or a pack already owned piece by piece, would take the price for nothing.
  if (IsPackOwned(pack)) return false;
  // The price, every packet and both bonuses are one write (and one upload).
  SaveManager::Transaction purchase(&saveManager);
  if (!vault.SubtractCurrency(pack->currency, pack->price)) return false;
  // The full price is charged even for a partly owned pack: with packets 4 and 7 of which 4 is
  // owned, only 7 is unlocked.
  for (const auto& packet : pack->packets)
    if (packet && !saveManager.IsSkinOwned(packet->packetType, packet->id))
      saveManager.UnlockSkin(packet->packetType, packet->id);
  for (auto [type, ammount] : {std::pair{pack->additional1, pack->ammount1},
                               std::pair{pack->additional2, pack->ammount2}}) {
    // An amount of zero or less marks an unused bonus, whose type is then never looked at. Two
    // bonuses of the same type add up: 500 and 200 coins credit 700.
    if (ammount <= 0) continue;
    switch (type) {
      case RewardType::coins:
        vault.AddCurrency(Currency::coins, ammount);
        break;
      case RewardType::gems:
        vault.AddCurrency(Currency::gems, ammount);
        break;
      case RewardType::booster:
        vault.AddSessionEffect(SessionEffect::Booster, ammount);
        break;
      case RewardType::magnet:
        vault.AddSessionEffect(SessionEffect::Magnet, ammount);
        break;
      case RewardType::doubleCoins:
        vault.AddSessionEffect(SessionEffect::DoubleCoins, ammount);
        break;
    }
  }
  return true;
}

bool ShopManager::BuyDailyOffer(const DailyOfferOption& offer) {
  const Currency currency = offer.boughtWithGems ? Currency::gems : Currency::coins;
  // This debit is not tied to the goods. A caller that needs both in one write has to hold a
  // transaction around this call and its own grant.
  if (vault.SubtractCurrency(currency, offer.price)) return true;
  // Copied so that the callback does not refer to `offer`, which need not outlive this call.
  const bool gems = offer.boughtWithGems;
  // The shop manager lives as long as the app.
  NotEnoughNotice::Refuse(currency, [this, gems] {
    // Looked up when the callback runs, so a shop screen destroyed in the meantime reads as null
    // and nothing opens.
    if (::Shop* s = Shop()) {
      if (gems)
        s->OpenGemsShop();
      else
        s->OpenCoinsShop();
    }
  });
  return false;
}

std::vector<qf::Ref<Offer>>* ShopManager::GetOffersWithType(PacketType type) {
  switch (type) {
    case PacketType::environment:
      return &wardrobeEnvironmentOffers;
    case PacketType::player:
      return &wardrobeSkinOffers;
  }
  return nullptr;
}

void ShopManager::SetActiveOffer(PacketType type, int id) {
  std::vector<qf::Ref<Offer>>* list = GetOffersWithType(type);
  if (!list) return;
  Offer* match = nullptr;
  // Elements destroyed with their screen read as null and are skipped. The packet test also
  // matters further down, where the match's packet is handed to the event.
  for (const qf::Ref<Offer>& r : *list)
    if (Offer* o = r.Get(); o && o->GetPacket() && o->GetId() == id) {
      match = o;
      break;
    }
  // Wearing a packet the wardrobe has no element for would store an id no list can show.
  if (!match) return;
  // Marks are refreshed before the check for an unchanged id, so a freshly generated wardrobe
  // shows the worn packet without a save or an event.
  for (const qf::Ref<Offer>& r : *list)
    if (Offer* o = r.Get()) o->SetActive(o == match);
  if (id == saveManager.GetActiveSkin(type)) return;
  // Stored before the event is raised, so a listener that reads the active skin already sees the
  // new id.
  saveManager.SetActiveSkin(type, id);
  // The casts are unchecked and rely on GenerateWardrobe filling each list from the array of its
  // own type.
  if (type == PacketType::environment)
    OnEnvironmentChanged.Raise(static_cast<EnvironmentPacket*>(match->GetPacket()));
  else
    OnPlayerSkinChanged.Raise(static_cast<SkinPacket*>(match->GetPacket()));
}

void ShopManager::GenerateWardrobe(::Wardrobe* w) {
  if (!w) return;
  // A vector of derived pointers does not convert to a vector of base pointers, so each is copied
  // element by element. The copies share ownership and keep the sorted order.
  std::vector<std::shared_ptr<Packet>> skins(allSkinPackets.begin(), allSkinPackets.end());
  std::vector<std::shared_ptr<Packet>> environments(allEnvironmentPackets.begin(),
                                                    allEnvironmentPackets.end());
  wardrobeSkinOffers = w->GenerateWardrobe(skins, randomSkinPacket.get());
  wardrobeEnvironmentOffers = w->GenerateWardrobe(environments, randomEnvironmentPacket.get());
  // Has to follow both assignments above, since it searches the new lists. The saved ids are
  // passed in, so this only sets marks.
  SetActiveOffer(PacketType::player, saveManager.GetActiveSkin(PacketType::player));
  SetActiveOffer(PacketType::environment, saveManager.GetActiveSkin(PacketType::environment));
}

void ShopManager::SwapShopForWardrobe(PacketType packetType) {
  ::Shop* s = Shop();
  ::Wardrobe* w = Wardrobe();
  if (!s || !s->IsOpened()) return;
  // Closes the shop even when no wardrobe is registered.
  s->Close();
  if (!w) return;
  w->Show();
  if (packetType == PacketType::environment) w->ChangeTab(1);
}

void ShopManager::ShowAdForReward() { ads.ShowCoinsAd(); }

std::vector<std::shared_ptr<Packet>> ShopManager::GetPlannedOffers(DateTime date) {
  // The first match wins, which relies on ascending end dates: with periods ending on days 10 and
  // 20, day 12 skips the first and takes the second. Only the end is tested here.
  for (PlannedOffers& period : plannedShopOffers)
    if (!period.HasEnded(date)) return period.Packets();
  if (!emergencyOffer) return {};
  return {emergencyOffer};
}

// The returned pointer does not own the pack, and it is null when the chosen entry holds none.
Pack* ShopManager::GetPlannedPack(DateTime date) {
  for (PlannedPack& period : plannedShopPacks)
    if (!period.HasEnded(date)) return period.pack.get();
  return emergencyPack.get();
}

Pack* ShopManager::GetRandomSpecialOfferPack() {
  const Pack* current = GetPlannedPack(time.CurrentDateOrLocalDate());
  std::vector<Pack*> candidates;
  for (const std::shared_ptr<Pack>& p : specialOfferPacks) {
    // The featured pack is recognised by pointer, not by content. The empty test must come before
    // front(), which is undefined on an empty vector.
    if (!p || p.get() == current || p->packets.empty() || !p->packets.front()) continue;
    const Packet& first = *p->packets.front();
    // Only the first packet decides, so a pack whose later packets are owned can still be offered;
    // BuyPack then skips those.
    if (saveManager.IsSkinOwned(first.packetType, first.id)) continue;
    candidates.push_back(p.get());
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(
      qf::Random::Default().Range(0, static_cast<int>(candidates.size())))];
}
