#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qf {

class Text;
class GameObject;

// A closed box showing the chosen option; a tap opens the option list over everything else (on its
// canvas), with a full-screen blocker that closes it when tapped beside the list. Options are
// named "Item 0", "Item 1", … so scripts can tap them. onValueChanged is raised for changes by the
// player or SetValue, not by SetValueWithoutNotify.
class Dropdown : public Selectable {
 public:
  Event<int> onValueChanged;

  const std::vector<std::string>& Options() const { return options; }
  void SetOptions(std::vector<std::string> o);
  int Value() const { return value; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void SetCaptionText(Text* t);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const;

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(int v, bool notify);
  std::vector<std::string> options;
  int value = 0;
  Ref<Text> caption;
  Ref<GameObject> list;
};

}  // namespace qf
