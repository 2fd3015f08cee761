#pragma once
#include <memory>
#include <vector>

#include "ScriptableObjects/CardSO.h"
#include "UI/Cards/CardElements.h"
#include "UI/Misc/SimplePopupUI.h"
#include "engine/core/Math.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

class SaveManager;
namespace qf {
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace qf

// The collection: a cards tab (every card, owned or locked, with the owned counter) and a chests
// tab (the chest offers). The designed state shows the cards tab active. Made with the save
// manager, which outlives it.
class CardsGalleryPopup : public SimplePopupUI {
 public:
  explicit CardsGalleryPopup(SaveManager& save) : save(save) {}

  qf::Ref<qf::RectTransform> cardsTab, casesTab;
  qf::Ref<qf::Image> cardsTabImage, casesTabImage;
  qf::Ref<qf::GameObject> cardsContent, casesContent;
  qf::Ref<qf::AudioSource> cardAudioSource;
  qf::Ref<qf::Text> flagText;
  qf::Ref<qf::GameObject> cardsCounter;
  qf::Ref<qf::Text> cardsCounterText;
  std::vector<qf::Ref<CardElement>> cardElements;
  std::vector<qf::Ref<CaseElement>> caseElements;
  qf::Ref<qf::ScrollRect> cardsScrollRect;
  qf::LocalizedString galleryHeader, packsHeader;
  qf::Vector2 activeTabSize{}, inactiveTabSize{};
  qf::SpritePtr activeTabSprite, inactiveTabSprite;

  void Show() override;
  void ChangeTab(int tab);
  void InitCards();
  int CurrentTab() const { return currentTab; }

  void Awake() override;

 protected:
  void OnHide() override;

 private:
  SaveManager& save;
  void OnCardClicked(const std::shared_ptr<CardSO>& card);
  int currentTab = 0;
};
