#pragma once
#include <memory>
#include <vector>

#include "Scriptable Objects/EnvironmentPacket.h"
#include "Scriptable Objects/SkinPacket.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SaveManager;
class AdManager;

// Holds the catalogue and puts the worn skin and environment on. For now only the wearing side:
// buying, the wardrobe and the dated offers come with the shop screens.
//
// The packets are shared, immutable catalogue data; the manager keeps them alive. Listeners add
// themselves to the two events on their first frame, then call PutSkinsOn for their type.
class ShopManager : public qf::Component {
 public:
  static ShopManager* instance;

  SaveManager* saveManager = nullptr;  // SaveManager::instance, taken on the first frame
  AdManager* ads = nullptr;            // AdManager::instance, taken on the first frame

  static constexpr int BoosterPrice = 100;
  static constexpr int MagnetPrice = 200;
  static constexpr int DoubleCoinsPrice = 300;

  std::vector<std::shared_ptr<SkinPacket>> allSkinPackets;
  std::vector<std::shared_ptr<EnvironmentPacket>> allEnvironmentPackets;
  // Members of the arrays above standing for "a random owned one".
  std::shared_ptr<SkinPacket> randomSkinPacket;
  std::shared_ptr<EnvironmentPacket> randomEnvironmentPacket;

  qf::Event<SkinPacket*> OnPlayerSkinChanged;
  qf::Event<EnvironmentPacket*> OnEnvironmentChanged;

  SkinPacket* RandomSkinPacket() const { return randomSkinPacket.get(); }
  EnvironmentPacket* RandomEnvironmentPacket() const { return randomEnvironmentPacket.get(); }

  // Raises the event of the type with the saved worn packet. A saved id the catalogue lacks
  // raises packet 0 of the type instead (with a warning line; the stored id is kept), so the
  // listeners always get a look. Nothing when no save manager exists.
  void PutSkinsOn(PacketType skinType);
  // A uniformly chosen owned packet of the type other than the random one. With no candidate
  // (damaged ownership bits) it warns and answers packet 0 of the type; nullptr only when the
  // catalogue itself lacks packet 0, which reading the catalogue rules out.
  Packet* GetRandomOwnedSkin(PacketType type);

  // Sorts both arrays ascending by sortingPriority (not stable). Done on the first frame; the
  // sort is idempotent, so callers that fill the arrays later may run it again.
  void SortCatalogue();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
