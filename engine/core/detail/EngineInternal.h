#pragma once
// Headers under engine/*/detail/ are the engine's own: they name the libraries the engine is
// built on (SDL, Box2D, ...) and reach into its classes. Only the engine, its tests and the
// benchmarks are compiled with QF_ENGINE_INTERNAL (a private definition of the engine target);
// the game and the app go through the public headers.
#ifndef QF_ENGINE_INTERNAL
#error "engine-internal header: include the engine's public headers instead"
#endif
