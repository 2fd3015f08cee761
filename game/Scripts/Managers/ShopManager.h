#pragma once
#include <memory>
#include <vector>

#include "ScriptableObjects/DailyOfferOption.h"
#include "ScriptableObjects/EnvironmentPacket.h"
#include "ScriptableObjects/Pack.h"
#include "ScriptableObjects/PlannedOffers.h"
#include "ScriptableObjects/SkinPacket.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class SaveManager;
class AdManager;
class TimeManager;
class VaultManager;
class Offer;
class Shop;
class Wardrobe;

// Holds the catalogue and does everything the economy does with it: buying with coins and gems
// through the vault, wearing skins and environments, the random packets, the dated offers and
// featured packs, the special offer after a run and the wardrobe's lists of offer elements.
//
// The packets and packs are shared, immutable catalogue data; the manager keeps them alive.
// Listeners add themselves to the two events on their first frame, then call PutSkinsOn for
// their type. Main thread only.
//
// Made with the managers it works through (BuildBootManagers hands them over), which outlive it.
class ShopManager : public qf::Component {
 public:
  static ShopManager* instance;

  ShopManager(SaveManager& saveManager, VaultManager& vault, TimeManager& time, AdManager& ads)
      : saveManager(saveManager), ads(ads), vault(vault), time(time) {}

  SaveManager& saveManager;
  AdManager& ads;

  static constexpr int BoosterPrice = 100;
  static constexpr int MagnetPrice = 200;
  static constexpr int DoubleCoinsPrice = 300;

  std::vector<std::shared_ptr<SkinPacket>> allSkinPackets;
  std::vector<std::shared_ptr<EnvironmentPacket>> allEnvironmentPackets;
  // Members of the arrays above standing for "a random owned one".
  std::shared_ptr<SkinPacket> randomSkinPacket;
  std::shared_ptr<EnvironmentPacket> randomEnvironmentPacket;
  std::shared_ptr<Pack> emergencyPack;         // featured when no planned pack is live
  std::shared_ptr<SkinPacket> emergencyOffer;  // offered when no planned period is live
  std::vector<std::shared_ptr<Pack>> specialOfferPacks;
  std::vector<PlannedPack> plannedShopPacks;     // ascending by end date
  std::vector<PlannedOffers> plannedShopOffers;  // ascending by end date
  // The wardrobe's elements as last generated; empty until the wardrobe is first shown. An
  // element destroyed with its screen reads empty.
  std::vector<qf::Ref<Offer>> wardrobeSkinOffers;
  std::vector<qf::Ref<Offer>> wardrobeEnvironmentOffers;

  qf::Event<SkinPacket*> OnPlayerSkinChanged;
  qf::Event<EnvironmentPacket*> OnEnvironmentChanged;

  SkinPacket* RandomSkinPacket() const { return randomSkinPacket.get(); }
  EnvironmentPacket* RandomEnvironmentPacket() const { return randomEnvironmentPacket.get(); }
  Pack* EmergencyPack() const { return emergencyPack.get(); }
  SkinPacket* EmergencyOffer() const { return emergencyOffer.get(); }
  // The screens register themselves here when they are created.
  ::Shop* Shop() const;
  ::Wardrobe* Wardrobe() const;
  void SetShop(::Shop* s);
  void SetWardrobe(::Wardrobe* w);

  // Takes `price` coins and adds `ammount` uses of the effect; false, changing nothing, when the
  // coins do not cover the price. A price of 0 always succeeds (how rewards grant effects).
  bool BuySessionEffect(SessionEffect effect, int price, int ammount);
  // Takes the packet's price in its currency and unlocks it (saved local + cloud). False, taking
  // nothing, when the balance is too small, when the packet is already owned, or for an offer
  // without a packet.
  bool BuyOffer(Offer* offer);
  // Takes the pack's price in its currency and, in the same write, unlocks every packet of it
  // not yet owned and grants both bonuses (saved local + cloud). False, taking nothing, when the
  // balance is too small, when every packet is already owned, or without a pack or packets.
  bool BuyPack(Pack* pack);
  // Whether every packet of the pack is owned (false for a pack without packets).
  bool IsPackOwned(const Pack* pack) const;
  // Takes the option's price (gems when boughtWithGems); the caller grants the goods. On failure
  // opens the currency shop of the missing currency through the shop screen.
  bool BuyDailyOffer(const DailyOfferOption& offer);

  // Raises the event of the type with the saved worn packet. A saved id the catalogue lacks
  // raises packet 0 of the type instead (with a warning line; the stored id is kept), so the
  // listeners always get a look.
  void PutSkinsOn(PacketType skinType);
  // Marks the element of `id` in the type's wardrobe list as worn and the others as owned or
  // buyable; when `id` is not the saved worn id, wears it (saved local) and raises the type's
  // event. Does nothing at all when the list holds no element for `id`.
  void SetActiveOffer(PacketType type, int id);
  // A uniformly chosen owned packet of the type other than the random one. With no candidate
  // (damaged ownership bits) it warns and answers packet 0 of the type; nullptr only when the
  // catalogue itself lacks packet 0, which reading the catalogue rules out.
  Packet* GetRandomOwnedSkin(PacketType type);

  // Rebuilds both wardrobe lists and marks the worn packets; nothing without a wardrobe.
  void GenerateWardrobe(::Wardrobe* wardrobe);
  // The wardrobe list of the type; nullptr for a value outside the enum.
  std::vector<qf::Ref<Offer>>* GetOffersWithType(PacketType type);
  // Closes the open shop and shows the wardrobe, on the environments tab for environments.
  // Nothing while the shop is not open.
  void SwapShopForWardrobe(PacketType packetType);
  // The rewarded ad that credits coins.
  void ShowAdForReward();

  // The packets of the first limited-offer period not ended on `date` (a copy); the emergency
  // offer alone when every period has ended.
  std::vector<std::shared_ptr<Packet>> GetPlannedOffers(DateTime date);
  // The pack of the first featured period not ended on `date`; the emergency pack otherwise.
  Pack* GetPlannedPack(DateTime date);
  // A uniformly chosen special-offer pack that is not today's featured pack and whose first
  // packet is not owned; nullptr when there is none (packs without packets never count).
  Pack* GetRandomSpecialOfferPack();

  // Sorts both arrays ascending by sortingPriority (not stable). Done on the first frame; the
  // sort is idempotent, so callers that fill the arrays later may run it again.
  void SortCatalogue();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  VaultManager& vault;
  TimeManager& time;
  qf::Ref<::Shop> shop;
  qf::Ref<::Wardrobe> wardrobe;
};
