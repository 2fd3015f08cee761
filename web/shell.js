// The page around the game: it turns the address's query into the game's options, keeps the data
// folder in IndexedDB, tells the game when the page is hidden or shown, feeds it the device's tilt
// and the safe-area insets, and makes the game installable and playable offline.
//
// Query parameters (all optional): script=URL (a script of UI commands, as --script), autoplay,
// seed=S, frames=N, time-url=URL (repeatable; default: this page's own origin), offline,
// services=SPEC (default: remote=origin when this site is our services server, below),
// scene=NAME, stats, verbose, size=WxH (default: the canvas's size).
// Module.quillfenScript(text) reloads the page and plays that script.
"use strict";
(function () {
  var DATA = "/quillfen";
  var query = new URLSearchParams(location.search);
  var statusText = document.getElementById("status-text");
  var progress = document.getElementById("progress");
  var canvas = document.getElementById("canvas");

  function setStatus(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (m) progress.value = Number(m[1]) / Math.max(1, Number(m[2]));
    statusText.textContent = text ? "Loading…" : "";
    if (!text) document.getElementById("status").style.display = "none";
  }

  // --- our services server on the page's own origin -----------------------------------------
  // The game uses the services server of the page's own origin (remote=origin) when that origin
  // answers as ours: GET /v1/time answers 204 with a Date header and Cache-Control: no-store. A
  // static file server never answers a GET with 204 (a file is 200, a missing one 404, a
  // catch-all page 200), so it is never taken for ours. The question is asked as the page starts,
  // beside the game's download, and the start waits for it at most PROBE_MS from then; with no
  // verdict by then (no answer, a network error, a 5xx from a proxy whose server is down) the
  // last verdict stands (kept in localStorage), so a page once served by our server keeps its
  // services offline; the first time, the local stand-ins. Plain http only to this machine, as
  // the game allows. services= in the query overrides all of it (no question is asked).
  var PROBE_MS = 1500, VERDICT = "quillfen.servicesHere";
  var servicesHere = false;
  function remembered() {
    try { return localStorage.getItem(VERDICT) === "1"; } catch (e) { return false; }
  }
  function remember(here) {
    try { localStorage.setItem(VERDICT, here ? "1" : "0"); } catch (e) { /* private mode */ }
  }
  function askOrigin() {
    if (query.has("services")) return Promise.resolve();
    var secure = location.protocol === "https:" ||
        (location.protocol === "http:" &&
         /^(localhost|\[::1\]|127\.\d{1,3}\.\d{1,3}\.\d{1,3})$/.test(location.hostname));
    if (!secure) return Promise.resolve();
    var control = new AbortController();
    var verdict = new Promise(function (resolve) {
      var timer = setTimeout(function () { control.abort(); resolve(remembered()); }, PROBE_MS);
      fetch(new URL("/v1/time", location.origin).href,
            {cache: "no-store", credentials: "omit", redirect: "error", signal: control.signal})
        .then(function (r) {
          clearTimeout(timer);
          if (r.body) r.body.cancel().catch(function () {});
          if (r.status >= 500) return resolve(remembered());
          var here = r.status === 204 && !isNaN(Date.parse(r.headers.get("Date") || "")) &&
              /(^|[\s,])no-store($|[\s,])/i.test(r.headers.get("Cache-Control") || "");
          remember(here);
          resolve(here);
        }, function () {
          clearTimeout(timer);
          resolve(remembered());
        });
    });
    return verdict.then(function (here) {
      servicesHere = here;
      if (here) console.log("Quillfen: the services are this site's own server");
    });
  }
  var originAsked = askOrigin();

  // The game's options from the query.
  function gameArguments(scriptPath) {
    var args = ["--data-dir", DATA];
    // A script's screenshots read back each frame, which only a run with --screenshot does.
    if (scriptPath) args.push("--script", scriptPath, "--screenshot", "/tmp/quillfen-last.png");
    if (query.has("autoplay")) args.push("--autoplay");
    if (query.has("seed")) args.push("--seed", query.get("seed"));
    if (query.has("frames")) args.push("--frames", query.get("frames"));
    if (query.has("services")) args.push("--services", query.get("services"));
    else if (servicesHere) args.push("--services", "remote=origin");
    if (query.has("scene")) args.push("--scene", query.get("scene"));
    if (query.has("stats")) args.push("--stats");
    if (query.has("verbose")) args.push("--verbose");
    if (query.has("offline")) {
      args.push("--offline");
    } else {
      var sites = query.getAll("time-url");
      if (!sites.length) sites = [new URL("./?clock", location.href).href];
      sites.forEach(function (u) { args.push("--time-url", u); });
    }
    var size = query.get("size");
    if (!size) {
      var r = canvas.getBoundingClientRect();
      size = Math.max(16, Math.round(r.width)) + "x" + Math.max(16, Math.round(r.height));
    }
    args.push("--size", size);
    return args;
  }

  // --- the data folder in IndexedDB -------------------------------------------------------
  // Every change under the data folder marks it; a copy to IndexedDB follows within 100 ms (one
  // at a time, another at once if more changed meanwhile), and at once when the page is hidden.
  var dirty = false, syncing = false, again = false, timer = 0, waiting = [];
  // `then` (optional) runs once everything written so far is in IndexedDB.
  function persist(then) {
    if (then) waiting.push(then);
    if (timer) { clearTimeout(timer); timer = 0; }
    if (syncing) { again = true; return; }
    if (!dirty) { flushWaiting(); return; }
    dirty = false;
    syncing = true;
    var covered = waiting;
    waiting = [];
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) { console.warn("Quillfen: the data folder couldn't be stored: " + err); dirty = true; }
      Module.quillfenStored = (Module.quillfenStored || 0) + 1;
      if (again || dirty) {
        again = false;
        waiting = covered.concat(waiting);
        dirty = true;
        persist();
      } else {
        covered.forEach(function (f) { f(); });
      }
    });
  }
  function flushWaiting() {
    var w = waiting;
    waiting = [];
    w.forEach(function (f) { f(); });
  }
  function schedule() {
    dirty = true;
    if (!timer) timer = setTimeout(persist, 100);
  }
  // When each file was last written (performance.now()), for a page that drives the game.
  var written = window.quillfenWritten = window.quillfenWritten || {};
  function watch(path) {
    if (typeof path !== "string") return;
    written[path] = performance.now();
    if (path.indexOf(DATA + "/") === 0) schedule();
  }

  // --- the page hidden or shown -------------------------------------------------------------
  var started = false, hidden = false;
  function visibility(nowHidden) {
    if (!started || nowHidden === hidden) return;
    hidden = nowHidden;
    Module._qf_web_visibility(hidden ? 1 : 0);
    if (hidden) { dirty = true; persist(); }
  }
  document.addEventListener("visibilitychange", function () {
    visibility(document.visibilityState === "hidden");
  });
  window.addEventListener("pagehide", function () { visibility(true); });
  window.addEventListener("pageshow", function () {
    if (document.visibilityState === "visible") visibility(false);
  });

  // --- tilt ---------------------------------------------------------------------------------
  function onOrientation(e) {
    if (!started) return;
    var g = e.gamma;
    // Upside down in portrait, the left-right angle turns round.
    var angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    if (angle === 180) g = -g;
    Module._qf_web_tilt(g == null ? 0 : g, g == null ? 0 : 1);
  }
  // Where the browser asks the player first (iOS), it may only ask inside a tap: the first tap
  // asks; until it is granted no event arrives.
  var asked = false;
  function askForTilt() {
    if (asked) return;
    asked = true;
    var D = window.DeviceOrientationEvent;
    if (D && typeof D.requestPermission === "function")
      D.requestPermission().catch(function (e) { console.warn("Quillfen: no tilt: " + e.message); });
  }
  window.addEventListener("deviceorientation", onOrientation);
  window.addEventListener("touchend", askForTilt, {passive: true});
  window.addEventListener("pointerup", askForTilt, {passive: true});

  // --- safe area ----------------------------------------------------------------------------
  function safeArea() {
    if (!started) return;
    var s = getComputedStyle(document.getElementById("safe"));
    var dpr = window.devicePixelRatio || 1;
    Module._qf_web_safe_area(Math.round(parseFloat(s.paddingTop || "0") * dpr),
                             Math.round(parseFloat(s.paddingBottom || "0") * dpr));
  }
  window.addEventListener("resize", safeArea);

  window.addEventListener("online", function () { if (started) Module._qf_web_network_changed(); });
  window.addEventListener("offline", function () { if (started) Module._qf_web_network_changed(); });

  // --- start ----------------------------------------------------------------------------------
  function scriptText() {
    var stored = sessionStorage.getItem("quillfen.script");
    if (query.get("script") === "stored" && stored !== null) {
      sessionStorage.removeItem("quillfen.script");
      return Promise.resolve(stored);
    }
    var url = query.get("script");
    if (!url || url === "stored") return Promise.resolve(null);
    return fetch(url, {cache: "no-store"}).then(function (r) {
      if (!r.ok) throw new Error("the script " + url + " answered " + r.status);
      return r.text();
    });
  }

  var Module = window.Module = {
    canvas: canvas,
    noInitialRun: true,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.error(t); },
    setStatus: setStatus,
    preRun: [function () {
      ENV.QF_ASSETS_DIR = "/assets";
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      // The file system's own calls, watched: a file closed, renamed, removed under DATA.
      var wrap = function (name, pathOf) {
        var original = FS[name];
        FS[name] = function () {
          var path = pathOf.apply(null, arguments);
          var result = original.apply(FS, arguments);
          watch(path);
          return result;
        };
      };
      wrap("close", function (stream) { return stream && stream.path; });
      wrap("rename", function (from, to) { return to; });
      wrap("unlink", function (path) { return path; });
      wrap("rmdir", function (path) { return path; });
      wrap("mkdir", function (path) { return path; });
    }],
    onRuntimeInitialized: function () {
      var ready = new Promise(function (resolve) {
        FS.syncfs(true, function (err) {
          if (err) console.warn("Quillfen: the stored data folder couldn't be read: " + err);
          resolve();
        });
      });
      Promise.all([ready, scriptText(), originAsked]).then(function (results) {
        var text = results[1], path = null;
        if (text !== null) {
          path = "/tmp/quillfen-script.txt";
          FS.writeFile(path, text);
        }
        setStatus("");
        started = true;
        hidden = document.visibilityState === "hidden";
        Module.quillfenStartedAt = performance.now();
        try {
          Module.callMain(gameArguments(path));
        } catch (e) {
          if (e !== "unwind" && !(e && e.name === "ExitStatus")) throw e;
        }
        // The game's frames below main stay alive while the page runs its loop: every later
        // call into the game (animation frames, events) starts below them.
        if (Module.quillfenStack) Module.stackRestore(Module.quillfenStack);
        safeArea();
        canvas.focus();
      }, function (err) {
        console.error("Quillfen: " + err.message);
      });
    },
    // The run has ended (a script finished, or the player quit): its exit code, as the desktop
    // app's.
    // Module.quillfenExitCode is set once the data folder is in IndexedDB.
    quillfenExit: function (code) {
      dirty = true;
      persist(function () { Module.quillfenExitCode = code; });
    },
    // Where the active scene's object of that name stands: {x, y} in world units, or null.
    quillfenObjectPosition: function (name) {
      var n = Module.lengthBytesUTF8(name) + 1, text = Module._malloc(n), xy = Module._malloc(8);
      Module.stringToUTF8(name, text, n);
      var found = Module._qf_web_object_position(text, xy);
      var at = found ? {x: Module.HEAPF32[xy >> 2], y: Module.HEAPF32[(xy >> 2) + 1]} : null;
      Module._free(text);
      Module._free(xy);
      return at;
    },
    quillfenScript: function (text) {
      sessionStorage.setItem("quillfen.script", text);
      var q = new URLSearchParams(location.search);
      q.set("script", "stored");
      location.search = q.toString();
    }
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:" && !query.has("no-sw")) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("Quillfen: offline play is unavailable: " + e.message);
      });
    });
  }
})();
