#pragma once

// A small scene that exercises the engine until the game's own scenes exist: bodies falling onto a
// one-way platform, a spawning routine and a trigger that counts what passes through it.
void RegisterDemoScene();
