/*
 * Publishes the registry that woke last as `instance`, and clears it only while it is still that
 * one.
 */
#include "UI/Misc/PopupsCanvas.h"

PopupsCanvas* PopupsCanvas::instance = nullptr;

void PopupsCanvas::Awake() { instance = this; }

void PopupsCanvas::OnDestroy() {
  if (instance == this) instance = nullptr;
}
