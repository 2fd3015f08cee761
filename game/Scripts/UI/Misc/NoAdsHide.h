#pragma once
#include "engine/core/Component.h"

// Put on an ad-related control: on its first frame the control's object is deactivated for a
// player whose save has noAds set, and left as it is otherwise.
class NoAdsHide : public qf::Component {
 public:
  void Start() override;
};
