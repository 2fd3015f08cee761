#pragma once

namespace qf {
class Scene;
}

// The UI half of the demo scene: a popup that fades in over the world with a Polish text, a button
// that counts taps, a volume slider, a language dropdown and a scrolling list; music and click
// sounds made by the synth. The elements come from assets/ui/DemoUI.json; names (for scripts):
// OpenPopupButton, Popup, Background, Panel, Title, Body, TapButton, TapCount, VolumeSlider,
// VolumeLabel, LanguageDropdown, ItemsList, Row 0…Row 11, CloseButton.
void BuildDemoUi(qf::Scene& scene);
