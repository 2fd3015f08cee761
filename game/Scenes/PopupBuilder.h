#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Scenes/ScreenFiles.h"
#include "UI/Misc/PopupAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenTable.h"

// The one way a popup is built from its screen file: the file of popup <P> holds <P> (the root,
// which gets the popup component), <P>Background (its dimming layer) and <P>Popup (its animated
// panel); the popup's own table follows the frame's rows.
namespace PopupBuilder {

struct Frame {
  // The buttons that close the popup (Close()); most popups have <P>CloseButton.
  std::vector<std::string> closers;
  // The panel fades as one group (a CanvasGroup beside its animator).
  bool panelGroup = true;
};

inline Frame Closable(const std::string& popup) { return {{popup + "CloseButton"}, true}; }

// The frame's rows for `popup` (null while the check reads them).
template <class T>
void FrameRows(qf::ScreenTable& t, const std::string& name, T* popup, const Frame& frame) {
  t.Need(name, qf::ScreenElementKind::Element);
  t.Field(name + "Background", qf::ScreenElementKind::Image, popup, &T::background);
  const bool group = frame.panelGroup;
  t.With(name + "Popup", qf::ScreenElementKind::Panel, [popup, group](qf::GameObject* panel) {
    if (group) panel->AddComponent<qf::CanvasGroup>();
    panel->AddComponent<PopupAnimator>();
    popup->popup = panel;
  });
  for (const std::string& closer : frame.closers) t.TapWith(closer, popup, [](T& p) { p.Close(); });
}

// A popup's whole table: its frame, then the rows `content` adds.
template <class T>
qf::ScreenTable Table(const std::string& name, T* popup, const Frame& frame,
                      const std::function<void(qf::ScreenTable&, T*)>& content = {}) {
  qf::ScreenTable t;
  FrameRows(t, name, popup, frame);
  if (content) content(t, popup);
  return t;
}

// Makes the built screen of popup `name` a T, constructed from `args` (the managers it works
// through, which must outlive it), and binds its table.
template <class T, class... Args>
T* Bind(const qf::BuiltScreen& screen, const std::string& name, const Frame& frame,
        const std::function<void(qf::ScreenTable&, T*)>& content = {}, Args&&... args) {
  T* popup = screen.root->template AddComponent<T>(std::forward<Args>(args)...);
  Table<T>(name, popup, frame, content).Bind(screen);
  return popup;
}

// Builds popup `name` under `canvas`, its T constructed from `args`, and binds its table.
template <class T, class... Args>
T* Build(qf::GameObject* canvas, const std::string& name, const Frame& frame,
         const std::function<void(qf::ScreenTable&, T*)>& content = {}, Args&&... args) {
  return Bind<T>(ScreenFiles::Build(canvas, name), name, frame, content,
                 std::forward<Args>(args)...);
}

}  // namespace PopupBuilder
