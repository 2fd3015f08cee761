#pragma once

// The engine's sample scene, dressed with the game's art: bodies falling onto a one-way platform, a
// spawning routine, a trigger that counts what passes through it and a popup UI. Registered by the
// app as "DemoScene"; not part of the game.
void RegisterDemoScene();
