// The browser build in headless Chromium (the system's own browser, driven through
// puppeteer-core installed in build/web-test; it never downloads a browser). Serves build/web
// and the scripts of each case from a loopback server, whose responses carry the Date header the
// network clock reads; one case puts a real quillfen-server (built in the desktop tree,
// build/test/server, or --server PATH) behind a front of the same origin. Usage:
// node tests/web/browser_test.js BUILD_DIR [--only NAME] [--shots DIR] [--server PATH]
// Prints one line per case and exits 1 when any fails.
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const {createRequire} = require("module");

const args = process.argv.slice(2);
const buildDir = path.resolve(args[0] || "build/web");
const only = args.includes("--only") ? args[args.indexOf("--only") + 1] : null;
const shots = args.includes("--shots") ? path.resolve(args[args.indexOf("--shots") + 1]) : null;
const serverBinary = args.includes("--server") ? path.resolve(args[args.indexOf("--server") + 1])
                                               : path.resolve(buildDir, "../test/server/quillfen-server");
const puppeteer = createRequire(path.resolve(buildDir, "../web-test/package.json"))("puppeteer-core");

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".json": "application/json",
               ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"};
const scripts = new Map();  // "/t/<name>.txt" -> text

// A static server of build/web and the cases' scripts; with `upstream` (a port on 127.0.0.1)
// the front of a services server: /v1/* goes there, as a site's reverse proxy sends it.
function serve(upstream = 0) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    if (upstream && url.pathname.startsWith("/v1/")) {
      const forward = http.request({host: "127.0.0.1", port: upstream, method: req.method,
                                    path: req.url, headers: req.headers}, answer => {
        res.writeHead(answer.statusCode, answer.headers);
        answer.pipe(res);
      });
      forward.on("error", () => { res.writeHead(502); res.end(); });
      return req.pipe(forward);
    }
    if (scripts.has(url.pathname)) {
      res.writeHead(200, {"Content-Type": "text/plain", "Cache-Control": "no-store"});
      return res.end(scripts.get(url.pathname));
    }
    let file = path.join(buildDir, decodeURIComponent(url.pathname));
    if (!file.startsWith(buildDir)) { res.writeHead(403); return res.end(); }
    if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); return res.end(); }
      res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                          "Cache-Control": "no-cache"});
      res.end(body);
    });
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

class Failure extends Error {}
function check(ok, what) { if (!ok) throw new Failure(what); }

// One page of one browser profile; its console errors and uncaught errors are collected.
async function open(context, base, query) {
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1});
  page.errors = [];
  page.log = [];
  page.on("console", m => {
    // The browser's own line for a failed request names its address only beside the text.
    const where = m.location() && m.location().url;
    const text = /^Failed to load resource/.test(m.text()) && where ? m.text() + " " + where : m.text();
    page.log.push(m.type() + ": " + text);
    // A server that is not ours answers the page's question for our services server with 404.
    if (m.type() === "error" && !/status of 404 .*\/v1\/time$/.test(text)) page.errors.push(text);
  });
  page.on("pageerror", e => page.errors.push(String(e && e.stack || e)));
  page.started = Date.now();
  await page.goto(base + "?" + query, {waitUntil: "load"});
  return page;
}

// Plays `script` on a fresh page of `context`; answers the page once its run has ended.
// `expected`: console errors the case provokes on purpose (regular expressions).
async function play(context, base, name, script, query = "", timeoutMs = 120000, expected = []) {
  scripts.set("/t/" + name + ".txt", script);
  const page = await open(context, base, "no-sw&script=/t/" + name + ".txt" + (query ? "&" + query : ""));
  try {
    await page.waitForFunction("window.Module && Module.quillfenExitCode !== undefined",
                               {timeout: timeoutMs, polling: 100});
  } catch (e) {
    throw new Failure(name + ": the run did not end (" + e.message + ")\n" + page.log.slice(-15).join("\n"));
  }
  const code = await page.evaluate("Module.quillfenExitCode");
  if (code !== 0 && shots) await saveShot(page, "/tmp/quillfen-last.png", "failed-" + name + ".png").catch(() => {});
  check(code === 0, name + ": exit code " + code + "\n" + page.log.slice(-15).join("\n"));
  const unexpected = page.errors.filter(e => !expected.some(re => re.test(e)));
  check(unexpected.length === 0, name + ": console errors:\n" + unexpected.join("\n"));
  page.expectedSeen = page.errors.length - unexpected.length;
  return page;
}

async function readFile(page, file) {
  return page.evaluate(f => {
    try { return Module.FS.readFile(f, {encoding: "utf8"}); } catch (e) { return null; }
  }, file);
}

async function dumpOf(page, file) {
  const text = await readFile(page, file);
  check(text !== null, "no dump at " + file);
  const byName = {};
  for (const e of JSON.parse(text)) if (!(e.name in byName)) byName[e.name] = e;
  return byName;
}

async function saveShot(page, file, name) {
  if (!shots) return;
  const data = await page.evaluate(f => Array.from(Module.FS.readFile(f)), file);
  fs.mkdirSync(shots, {recursive: true});
  fs.writeFileSync(path.join(shots, name), Buffer.from(data));
}

// Waits until the page has copied its data folder to IndexedDB at least once more.
async function stored(page) {
  const before = await page.evaluate("Module.quillfenStored || 0");
  await page.waitForFunction(n => (Module.quillfenStored || 0) > n, {timeout: 10000}, before);
}

const cases = [];
function test(name, body) { cases.push({name, body}); }

const firstLaunch =
    "wait-visible LoadingScreen 10\n" +
    "wait-visible OnboardingPanel 60\n" +
    "expect-hidden MenuPanel\n" +
    "tap OnboardingCloseButton\n" +
    "wait-visible MenuPanel 10\n";

test("LoadsToTheMenuWithoutConsoleErrors", async (browser, base) => {
  const context = await browser.createBrowserContext();
  const page = await play(context, base, "first", firstLaunch +
      "expect-text MenuHighscoreText 0\n" +
      "screenshot /tmp/menu.png\n" +
      "quit\n");
  await saveShot(page, "/tmp/menu.png", "web_menu.png");
  await context.close();
});

test("AnAutoplayedRunReachesTheDeathScreenAndAReloadKeepsTheHighScoreAndCoins",
     async (browser, base) => {
  const context = await browser.createBrowserContext();
  const run = await play(context, base, "run", firstLaunch +
      "autoplay on\n" +
      "tap PlayButton\n" +
      "wait-visible SessionPanel 10\n" +
      "wait 4\n" +
      "screenshot /tmp/run.png\n" +
      // The autopilot hands the dog back after a few seconds of play, so the run ends soon
      // whatever the machine's pace.
      "wait 4\n" +
      "autoplay off\n" +
      "wait-visible RespawnPanel 600\n" +
      "wait-real 5.5\n" +
      "expect-hidden RespawnPanel\n" +
      "expect-visible DeathPanel\n" +
      "tap ContinueButton\n" +
      "wait-visible MenuPanel 10\n" +
      "dump /tmp/after.json\n" +
      "quit\n", "seed=3", 900000);
  await saveShot(run, "/tmp/run.png", "web_run.png");
  const after = await dumpOf(run, "/tmp/after.json");
  const best = after.MenuHighscoreText && after.MenuHighscoreText.text;
  const coins = after.CoinsText && after.CoinsText.text;
  check(best && best !== "0", "no high score after the run: " + best);
  check(coins, "no coins text after the run");
  await stored(run).catch(() => {});
  await run.close();
  const reload = await play(context, base, "reload",
      "wait-visible MenuPanel 60\n" +
      "expect-hidden OnboardingPanel\n" +
      "expect-text MenuHighscoreText " + best + "\n" +
      "expect-text CoinsText " + coins + "\n" +
      "quit\n");
  await reload.close();
  await context.close();
});

test("ATouchTapsTheUi", async (browser, base) => {
  const context = await browser.createBrowserContext();
  scripts.set("/t/touch.txt", "wait-visible OnboardingPanel 60\nwait 1\n" +
              "dump /tmp/onboarding.json\nwait-visible MenuPanel 60\nexpect-hidden OnboardingPanel\nquit\n");
  const page = await open(context, base, "no-sw&script=/t/touch.txt");
  await page.waitForFunction("window.quillfenWritten && window.quillfenWritten['/tmp/onboarding.json']",
                             {timeout: 120000, polling: 100});
  const dump = await dumpOf(page, "/tmp/onboarding.json");
  const [x, y, w, h] = dump.OnboardingCloseButton.rect;
  // Output pixels are CSS pixels here (device pixel ratio 1).
  await page.touchscreen.tap(x + w / 2, y + h / 2);
  await page.waitForFunction("window.Module && Module.quillfenExitCode !== undefined",
                             {timeout: 90000, polling: 100});
  check(await page.evaluate("Module.quillfenExitCode") === 0,
        "the tap did not close the how-to-play panel:\n" + page.log.slice(-5).join("\n"));
  check(page.errors.length === 0, "console errors:\n" + page.errors.join("\n"));
  await context.close();
});

test("AScriptHandedOverByModuleQuillfenScriptPlays", async (browser, base) => {
  const context = await browser.createBrowserContext();
  const page = await open(context, base, "no-sw");
  await page.waitForFunction("window.Module && Module.quillfenStartedAt !== undefined",
                             {timeout: 120000, polling: 100});
  await Promise.all([
    page.waitForNavigation({waitUntil: "load"}),
    page.evaluate(() => Module.quillfenScript("wait-visible OnboardingPanel 60\n" +
                                              "tap OnboardingCloseButton\nwait-visible MenuPanel 10\n" +
                                              "expect-text MenuHighscoreText 0\nquit\n")),
  ]);
  await page.waitForFunction("window.Module && Module.quillfenExitCode !== undefined",
                             {timeout: 120000, polling: 100});
  check(await page.evaluate("Module.quillfenExitCode") === 0,
        "the handed-over script failed:\n" + page.log.slice(-5).join("\n"));
  check(page.errors.length === 0, "console errors:\n" + page.errors.join("\n"));
  await context.close();
});

// A notch and a home bar (the page's env(safe-area-inset-*), set here through DevTools) keep the
// menu's content clear of them, as --safe-area does on desktop.
test("TheSafeAreaInsetsKeepTheMenuClearOfTheNotch", async (browser, base) => {
  const context = await browser.createBrowserContext();
  scripts.set("/t/safe.txt", firstLaunch + "dump /tmp/safe.json\nquit\n");
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1});
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: {top: 47, bottom: 34}});
  page.errors = [];
  page.on("pageerror", e => page.errors.push(String(e)));
  await page.goto(base + "?no-sw&script=/t/safe.txt", {waitUntil: "load"});
  await page.waitForFunction("window.Module && Module.quillfenExitCode !== undefined",
                             {timeout: 120000, polling: 100});
  check(await page.evaluate("Module.quillfenExitCode") === 0, "the script failed");
  const [, top, , height] = (await dumpOf(page, "/tmp/safe.json")).MenuPanel.rect;
  check(top === 47 && height === 960 - 47 - 34,
        "the menu panel stands at y " + top + ", " + height + " high (47 and " + (960 - 81) + " wanted)");
  check(page.errors.length === 0, "errors:\n" + page.errors.join("\n"));
  await context.close();
});

test("DeviceOrientationSteersTheDog", async (browser, base) => {
  const context = await browser.createBrowserContext();
  scripts.set("/t/tilt.txt", firstLaunch +
              "tap PlayButton\nwait-visible SessionPanel 10\ndump /tmp/running.json\nwait-real 600\n");
  const page = await open(context, base, "no-sw&script=/t/tilt.txt");
  await page.waitForFunction("window.quillfenWritten && window.quillfenWritten['/tmp/running.json'] || " +
                             "window.Module && Module.quillfenExitCode !== undefined",
                             {timeout: 120000, polling: 100})
      .catch(e => { throw new Failure("no run started: " + e.message + "\n" + page.log.slice(-10).join("\n")); });
  check(await page.evaluate("Module.quillfenExitCode") === undefined,
        "the script ended early:\n" + page.log.slice(-10).join("\n"));
  const x = () => page.evaluate("Module.quillfenObjectPosition('Player').x");
  const tilt = gamma => page.evaluate(g => {
    window.dispatchEvent(new DeviceOrientationEvent("deviceorientation", {alpha: 0, beta: 40, gamma: g}));
  }, gamma);
  // The right edge down (gamma > 0) steers right. The way the dog goes is summed over small
  // steps: one that leaves the screen comes back in at the other edge.
  for (const [gamma, sign] of [[35, 1], [-35, -1]]) {
    let last = await x(), moved = 0;
    for (let i = 0; i < 12; ++i) {
      await tilt(gamma);
      await new Promise(r => setTimeout(r, 50));
      const now = await x();
      if (Math.abs(now - last) < 1.5) moved += now - last;
      last = now;
    }
    check(Math.sign(moved) === sign && Math.abs(moved) > 0.2,
          "tilt " + gamma + "°: the dog moved " + moved + " along x");
  }
  check(page.errors.length === 0, "console errors:\n" + page.errors.join("\n"));
  await context.close();
});

test("HidingThePageDuringARunShowsThePauseScreenOnReturn", async (browser, base) => {
  const context = await browser.createBrowserContext();
  scripts.set("/t/pause.txt", firstLaunch +
      "autoplay on\ntap PlayButton\nwait-visible SessionPanel 10\nwait 1\n" +
      "dump /tmp/playing.json\n" +
      "wait-visible PausePanel 600\n" +
      "dump /tmp/paused.json\n" +
      "quit\n");
  const page = await open(context, base, "no-sw&script=/t/pause.txt");
  await page.waitForFunction("window.quillfenWritten && window.quillfenWritten['/tmp/playing.json']",
                             {timeout: 120000, polling: 100});
  const cdp = await page.createCDPSession();
  const savesBefore = await page.evaluate("Module.quillfenStored || 0");
  // The page goes to the background (another tab in front), then comes back.
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "hidden"});
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await page.waitForFunction(n => (Module.quillfenStored || 0) > n, {timeout: 10000}, savesBefore);
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "visible"});
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await cdp.detach();
  await page.waitForFunction("window.Module && Module.quillfenExitCode !== undefined",
                             {timeout: 60000, polling: 100});
  check(await page.evaluate("Module.quillfenExitCode") === 0, "the pause screen did not show");
  const paused = await dumpOf(page, "/tmp/paused.json");
  check(paused.PausePanel.visible, "the pause panel is not visible");
  check(page.errors.length === 0, "console errors:\n" + page.errors.join("\n"));
  await context.close();
});

// A write reaches IndexedDB by itself, while the page stays open and in front: the record the
// first launch creates is there with the same bytes as the game's data folder.
test("AWriteReachesIndexedDbWhileThePageStaysOpen", async (browser, base) => {
  const context = await browser.createBrowserContext();
  scripts.set("/t/idb.txt", firstLaunch + "wait-real 600\n");
  const page = await open(context, base, "no-sw&script=/t/idb.txt");
  await page.waitForFunction("window.quillfenWritten && window.quillfenWritten['/quillfen/prefs.json']",
                             {timeout: 120000, polling: 100});
  const same = () => page.evaluate(() => new Promise(resolve => {
    const mine = Module.FS.readFile("/quillfen/prefs.json");
    const open = indexedDB.open("/quillfen");
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); return resolve(false); }
      const get = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA")
                    .get("/quillfen/prefs.json");
      get.onsuccess = () => {
        const stored = get.result && get.result.contents;
        db.close();
        resolve(!!stored && stored.length === mine.length && stored.every((b, i) => b === mine[i]) &&
                new TextDecoder().decode(mine).indexOf("<SaveState") >= 0);
      };
      get.onerror = () => { db.close(); resolve(false); };
    };
  }));
  let stored = false;
  for (let i = 0; i < 600 && !stored; ++i) {
    stored = await same();
    if (!stored) await new Promise(r => setTimeout(r, 100));
  }
  check(stored, "the data folder's prefs.json never reached IndexedDB");
  check(page.errors.length === 0, "console errors:\n" + page.errors.join("\n"));
  await context.close();
});

test("ACorruptStoredRecordIsKeptAsideAndANewOneStarted", async (browser, base) => {
  const context = await browser.createBrowserContext();
  const first = await play(context, base, "corrupt1", firstLaunch + "quit\n");
  // The stored record, broken, written back to IndexedDB.
  const broken = "<SaveState><coins>x</coins></SaveState>";
  await first.evaluate(text => new Promise((resolve, reject) => {
    const file = "/quillfen/prefs.json";
    const prefs = JSON.parse(Module.FS.readFile(file, {encoding: "utf8"}));
    let key = null;
    for (const k of Object.keys(prefs)) if (String(prefs[k]).indexOf("<SaveState") >= 0) key = k;
    if (!key) return reject(new Error("no record in prefs.json"));
    prefs[key] = text;
    Module.FS.writeFile(file, JSON.stringify(prefs));
    Module.FS.syncfs(false, err => err ? reject(err) : resolve());
  }), broken);
  await first.close();
  const second = await play(context, base, "corrupt2",
      "wait-visible OnboardingPanel 60\nexpect-hidden MenuPanel\nquit\n", "", 120000,
      [/Stored save could not be read .*kept it as "save.unreadable" and starting a new one/]);
  check(second.expectedSeen === 1, "the unreadable record was not reported once");
  const kept = await readFile(second, "/quillfen/save.unreadable");
  check(kept === broken, "the broken record was not kept aside as save.unreadable: " + kept);
  const prefs = JSON.parse(await readFile(second, "/quillfen/prefs.json"));
  const record = Object.values(prefs).find(v => String(v).indexOf("<SaveState") >= 0);
  check(record && record.indexOf("<coins>0</coins>") >= 0, "no new record was started");
  await context.close();
});

test("AfterItsFirstLoadTheGameStartsOffline", async (browser, base) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960});
  const errors = [];
  page.on("pageerror", e => errors.push(String(e && e.stack || e)));
  await page.goto(base + "?offline", {waitUntil: "load"});
  // The service worker has kept the game's files once it controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const cache = await caches.open("quillfen-v1");
    return (await cache.keys()).length >= 8;
  }, {timeout: 60000, polling: 200});
  await page.setOfflineMode(true);
  await page.reload({waitUntil: "load"});
  await page.waitForFunction("window.Module && Module.quillfenStartedAt !== undefined && " +
                             "window.Module.quillfenObjectPosition('Player') !== null",
                             {timeout: 120000, polling: 200});
  check(errors.length === 0, "errors offline:\n" + errors.join("\n"));
  await context.close();
});

// The page's own origin is our services server (a front forwarding /v1/* to a real
// quillfen-server on an empty database): the game signs in there, creating an account, and an
// autoplayed run's new best reaches the server's board. The token stays out of the page's log.
test("OnOurServersOriginThePageSignsInAndARunsBestReachesTheBoard", async browser => {
  check(fs.existsSync(serverBinary), "no services server at " + serverBinary +
        " (build the desktop tree's quillfen-server, or give --server PATH)");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quillfen-web-server-"));
  const services = childProcess.spawn(serverBinary, ["--listen", "127.0.0.1:0", "--db",
                                                     "sqlite:" + path.join(dir, "server.db")],
                                      {stdio: ["ignore", "pipe", "pipe"]});
  let front = null, context = null;
  try {
    const port = await new Promise((resolve, reject) => {
      let said = "";
      const hear = d => {
        said += d;
        const m = /listening on 127\.0\.0\.1:(\d+)/.exec(said);
        if (m) resolve(Number(m[1]));
      };
      services.stdout.on("data", hear);
      services.stderr.on("data", hear);
      services.on("exit", code => reject(new Failure("the services server ended (" + code + "): " + said)));
    });
    const board = () => new Promise((resolve, reject) => {
      http.get({host: "127.0.0.1", port, path: "/v1/boards/quillfen_jumper_highscore?limit=10"}, r => {
        let body = "";
        r.on("data", d => body += d);
        r.on("end", () => resolve(JSON.parse(body)));
      }).on("error", reject);
    });
    front = await serve(port);
    const base = "http://127.0.0.1:" + front.address().port + "/";
    context = await browser.createBrowserContext();
    // The first look for a saved game on the new account finds none (404, on the console).
    const page = await play(context, base, "remote", firstLaunch +
        "autoplay on\n" +
        "tap PlayButton\n" +
        "wait-visible SessionPanel 10\n" +
        "wait 3\n" +
        "autoplay off\n" +
        "wait-visible RespawnPanel 300\n" +
        "tap DeclineButton\n" +
        "wait-visible DeathPanel 10\n" +
        "tap ContinueButton\n" +
        "wait-visible MenuPanel 10\n" +
        "dump /tmp/after.json\n" +
        "quit\n", "seed=3", 300000, [/status of 404 .*\/v1\/saves\//]);
    const best = ((await dumpOf(page, "/tmp/after.json")).MenuHighscoreText || {}).text;
    check(best && best !== "0", "no high score after the run: " + best);
    const account = JSON.parse(await readFile(page, "/quillfen/services-account.json") || "{}");
    const mine = Object.values(account)[0] || {};
    check(/^[0-9a-f]{64}$/.test(mine.token || ""), "no account stored: " + JSON.stringify(account));
    check(page.log.every(l => l.indexOf(mine.token) < 0), "the token is in the page's log");
    // The best is sent once the run has ended; the server's board shows it once it has taken it.
    let row = null;
    for (let i = 0; i < 300 && !row; ++i) {
      row = (await board()).top.find(r => r.playerId === mine.playerId);
      if (!row) await new Promise(r => setTimeout(r, 100));
    }
    check(row, "the server's board never showed this player:\n" + page.log.slice(-15).join("\n"));
    check(String(row.score) === best.replace(/\D/g, ""), "the board shows " + row.score + ", the menu " + best);
  } finally {
    if (context) await context.close();
    if (front) front.close();
    services.kill("SIGTERM");
    await new Promise(resolve => services.exitCode !== null ? resolve() : services.on("exit", resolve));
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

// Not a test: the time from the page's start (navigation) to its first menu frame — a first
// launch's menu, under its how-to-play panel — in a fresh profile with nothing cached; for
// scripts/web-bench (--only it).
test("FirstMenuFrame", async (browser, base) => {
  if (only !== "FirstMenuFrame") return;
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.createBrowserContext();
    const page = await play(context, base, "menu-time",
                            "wait-visible OnboardingPanel 60\ndump /tmp/menu-time.json\nquit\n");
    times.push(await page.evaluate("window.quillfenWritten['/tmp/menu-time.json']"));
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log("first menu frame: " + times.map(t => (t / 1000).toFixed(2) + " s").join(", ") +
              " (median " + (times[1] / 1000).toFixed(2) + " s)");
});

(async () => {
  const server = await serve();
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await puppeteer.launch({
    executablePath: process.env.QF_CHROMIUM || "/usr/bin/chromium",
    // A case's own time limit bounds each wait; the protocol's default of 180 s would cut a long
    // wait on a loaded machine short.
    protocolTimeout: 0,
    headless: "new",
    args: ["--no-sandbox", "--disable-gpu", "--window-size=540,960", "--autoplay-policy=no-user-gesture-required",
           "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
           "--disable-backgrounding-occluded-windows"],
  });
  let failed = 0;
  for (const c of cases) {
    if (only ? c.name !== only : c.name === "FirstMenuFrame") continue;
    const t0 = Date.now();
    try {
      await c.body(browser, base);
      console.log("[  OK  ] " + c.name + " (" + ((Date.now() - t0) / 1000).toFixed(1) + " s)");
    } catch (e) {
      ++failed;
      console.log("[FAILED] " + c.name + ": " + (e instanceof Failure ? e.message : e.stack));
    }
  }
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
})();
