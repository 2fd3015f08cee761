#pragma once
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

// The seasonal events' own art, one theme per event (named by the event's id): the run token,
// the icon of the event button and the wide title artwork of the event screens. Every theme has
// its own colours, emblem and token outline, so two events never look alike.
// Kit names (Art): world "event/<name>/token"; UI "eventToken_<name>", "eventIcon_<name>",
// "eventTitle_<name>".
class EventArt {
 public:
  static const std::vector<std::string>& Names();
  static bool Has(const std::string& name);
  // Empty bitmaps for unknown names. `size` (and `width` x `height`) in units, `unit` pixels
  // per unit.
  static qf::Bitmap Token(const std::string& name, float size, float unit);
  static qf::Bitmap Icon(const std::string& name, float size, float unit);
  static constexpr float TitleAspect = 2.5f;  // width / height of the title artwork
  static qf::Bitmap Title(const std::string& name, float height, float unit);
};
