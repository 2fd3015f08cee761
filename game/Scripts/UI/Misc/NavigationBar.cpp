/*
 * Shows one page by its zero-based index and deactivates the others; an index outside the list
 * leaves them all inactive.
 */
#include "UI/Misc/NavigationBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace qf;

void NavigationBar::ChangePage(int page) {
  for (size_t i = 0; i < pages.size(); ++i) {
    const bool chosen = static_cast<int>(i) == page;
    if (i < buttons.size())
      if (Text* label = buttons[i].Get())
        label->SetColor(chosen ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1});
    if (GameObject* p = pages[i].Get()) p->SetActive(chosen);
  }
}
