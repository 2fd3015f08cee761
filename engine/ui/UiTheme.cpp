/*
 * Holds the one shared theme, built with its defaults on first use.
 */
#include "engine/ui/UiTheme.h"

namespace qf {

UiTheme& UiTheme::Current() {
  static UiTheme theme;
  return theme;
}

}  // namespace qf
