// Keeps the game's files for offline play: they are fetched from the network when it answers
// (so a new build shows at the next start) and from the cache when it does not. Nothing else is
// kept: the network clock's requests and the scripts always go to the network.
"use strict";
var CACHE = "quillfen-v1";
var FILES = ["./", "index.html", "shell.js", "quillfen.js", "quillfen.wasm", "quillfen.data",
             "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

function kept(request) {
  if (request.method !== "GET") return false;
  var url = new URL(request.url);
  if (url.origin !== location.origin) return false;
  if (request.mode === "navigate") return true;  // the page, whatever its query
  if (url.search) return false;                  // the clock's "?clock", anything with a query
  var scope = new URL(self.registration.scope);
  var name = url.pathname.slice(scope.pathname.length);
  return FILES.indexOf(name) >= 0;
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (!kept(request)) return;
  var key = request.mode === "navigate" ? "./" : request;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok && request.mode !== "navigate") {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(key, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(key, {ignoreSearch: true}).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
