#pragma once
#include "engine/core/Component.h"

class SaveManager;

// Put on an ad-related control: on its first frame the control's object is deactivated for a
// player whose save has noAds set, and left as it is otherwise. Made with that save, which
// outlives it.
class NoAdsHide : public qf::Component {
 public:
  explicit NoAdsHide(SaveManager& save) : save(save) {}

  void Start() override;

 private:
  SaveManager& save;
};
