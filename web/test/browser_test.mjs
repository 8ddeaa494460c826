// The web edition in a real browser: Debian's headless Chromium, driven over its DevTools
// protocol (playwright-core), opens the hosting page from a server of this script's own on
// 127.0.0.1 and plays the page's and the player's parts:
//   1. the boot scene waits for the page; "Init" starts the game, which reaches the main menu with
//      the backend's progress (the backend stand-in holds 20 rooms open: room 10 of world 1 loads);
//   2. in a fresh browser profile, W1L1 is played by its solution (the input script as a page
//      parameter) and the save file in the browser's storage holds "levelUnlock" 1;
//   3. the page is opened again without a backend: the main menu reads the kept save file, and the
//      level select opens room 2 and keeps room 3 locked (mouse clicks, keyboard for the menu).
//   4. a controller (the Gamepad API, answered by the test) moves the cat and pauses the level.
// Screenshots of each step go to SHOTS_DIR. With DESKTOP_GAME set, the frame rate of the page and
// the time a frame of game work takes in it are measured against that desktop executable's
// headless frame on the same level.
//
//   node browser_test.mjs SITE_DIR REPO_DIR SHOTS_DIR
// Prints "browser test: ok" and exits 0, or names the failed step and exits 1.
import { chromium } from "playwright-core";
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import path from "node:path";

const [siteDir, repoDir, shotsDir] = process.argv.slice(2);
if (!siteDir || !repoDir || !shotsDir) {
  console.error("usage: node browser_test.mjs SITE_DIR REPO_DIR SHOTS_DIR");
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const STEP_TIMEOUT = 120000;
const SAVE_FILE = "/home/web_user/.local/share/nine-lives-platformer/savedata.sav";
const FRAME_TIME = "0.016666666666666666";
// The level select's buttons in page pixels (the canvas is drawn 1280 x 720 at 10, 8).
const CANVAS = { x: 10, y: 8 };
const BUTTON = { start: [640, 321], room2: [299, 271], room3: [449, 271], room10: [750, 355] };

const mime = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".txt": "text/plain" };

function serveSite() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(siteDir, name === "/" ? "index.html" : name);
    if (!file.startsWith(path.resolve(siteDir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": mime[path.extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function startBackend(port) {
  const child = spawn("python3", [path.join(repoDir, "scripts/backend_server.py"), "--port", String(port),
                                  "--level-unlock", "20"], { stdio: ["ignore", "pipe", "inherit"] });
  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the backend stand-in did not start")), 10000);
    child.stdout.on("data", (d) => {
      if (String(d).includes("listening")) {
        clearTimeout(timer);
        resolve();
      }
    });
    child.on("exit", () => reject(new Error("the backend stand-in ended")));
  });
  child.stdout.resume();
  return child;
}

let failed = null;
function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log("  ok: " + what);
}

// Waits until the game has printed a line containing `text` (counting from line `from`).
async function waitForLine(page, text, from = 0, timeout = STEP_TIMEOUT) {
  await page.waitForFunction(([t, f]) => window.nineLives && window.nineLives.log.slice(f).some((l) => l.includes(t)),
                             [text, from], { timeout, polling: 100 });
}
const logLength = (page) => page.evaluate(() => (window.nineLives ? window.nineLives.log.length : 0));
const hasLine = (page, text, from = 0) =>
  page.evaluate(([t, f]) => window.nineLives.log.slice(f).some((l) => l.includes(t)), [text, from]);

async function click(page, [x, y]) {
  await page.mouse.move(CANVAS.x + x, CANVAS.y + y);
  await page.waitForTimeout(100);
  await page.mouse.down();
  await page.waitForTimeout(100);
  await page.mouse.up();
}

// The save file as the browser's storage holds it (IndexedDB of the game's home folder), or null.
function readSaveFile(page) {
  return page.evaluate((file) => new Promise((resolve) => {
    const open = indexedDB.open("/home/web_user");
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
      const get = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get(file);
      get.onerror = () => resolve(null);
      get.onsuccess = () => {
        const entry = get.result;
        resolve(entry && entry.contents ? new TextDecoder().decode(new Uint8Array(entry.contents)) : null);
      };
    };
  }), SAVE_FILE);
}

async function shot(page, name) {
  const file = path.join(shotsDir, name);
  await page.screenshot({ path: file });
  console.log("  screenshot: " + file);
}

// A controller for the page: the Gamepad API answers with one pad in the standard layout once
// window.testPad.connect() has run; testPad.set(button, down) presses and lets go.
function fakeGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "Test Pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                axes: [0, 0, 0, 0], buttons, timestamp: 1 };
  let connected = false;
  Object.defineProperty(Navigator.prototype, "getGamepads", { value: () => (connected ? [pad] : []), configurable: true });
  window.testPad = {
    connect() {
      connected = true;
      const e = new Event("gamepadconnected");
      e.gamepad = pad;
      window.dispatchEvent(e);
    },
    set(i, down) {
      buttons[i].pressed = down;
      buttons[i].value = down ? 1 : 0;
      pad.timestamp += 1;
    },
  };
}

async function newPage(browser) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 780 } });
  await context.addInitScript(fakeGamepad);
  const page = await context.newPage();
  page.on("console", (m) => { if (process.env.VERBOSE) console.log("    page: " + m.text()); });
  page.on("pageerror", (e) => console.log("    page error: " + e.message));
  return { context, page };
}

async function frameRate(page, seconds) {
  const f0 = await page.evaluate(() => [window.nineLives.frames(), window.nineLives.busyMs(), performance.now()]);
  await page.waitForTimeout(seconds * 1000);
  const f1 = await page.evaluate(() => [window.nineLives.frames(), window.nineLives.busyMs(), performance.now()]);
  const frames = f1[0] - f0[0];
  return { fps: frames / ((f1[2] - f0[2]) / 1000), busyMs: frames > 0 ? (f1[1] - f0[1]) / frames : 0 };
}

const site = await serveSite();
const origin = `http://127.0.0.1:${site.address().port}`;
const backendPort = await freePort();
let backend = null;
let browser = null;
try {
  backend = await startBackend(backendPort);
  browser = await chromium.launch({
    executablePath: CHROMIUM, headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
  });
  const backendUrl = `http://127.0.0.1:${backendPort}`;

  console.log("1. boot, Init, the main menu with the backend's progress");
  {
    const { context, page } = await newPage(browser);
    await page.goto(`${origin}/?autoInit=0&newsServer=off&backendServer=${encodeURIComponent(backendUrl)}`);
    await waitForLine(page, 'Scene "Web Boot" loaded.');
    await page.waitForFunction(() => window.nineLives.calls.includes("plimsa.start"), null, { timeout: STEP_TIMEOUT });
    await page.waitForTimeout(1500);
    check(!(await hasLine(page, 'Scene "Intro"')), "the boot scene waits for the page's Init");
    await shot(page, "web-boot.png");
    await page.evaluate(() => window.nineLives.sendInit("browser-test-player"));
    await waitForLine(page, 'Scene "Intro" loaded.');
    check(await hasLine(page, "logging in with Plimsa ID"), "Init starts the backend login and the intro");
    await waitForLine(page, "Got user data");
    await waitForLine(page, 'Scene "Main Menu" loaded.');
    await waitForLine(page, "Save data progress checked.");
    check(true, "the main menu loads with the backend's data");
    await page.waitForTimeout(1500);
    await shot(page, "main-menu.png");
    // Emscripten's OpenAL (global in the page): its Web Audio context runs and the menu music plays.
    const sound = await page.evaluate(() => {
      const ctx = typeof AL !== "undefined" && AL.currentCtx;
      if (!ctx) return "no OpenAL context";
      const playing = Object.values(ctx.sources || {}).filter((src) => src.state === 0x1012).length;
      return ctx.audioCtx.state + ", " + playing + " playing";
    });
    check(/^running, [1-9]/.test(sound), `the menu's sound plays through Web Audio (${sound})`);
    await page.keyboard.press("Enter");  // Start is chosen: the level select opens
    await page.waitForTimeout(2500);
    await shot(page, "level-select-backend.png");
    const from = await logLength(page);
    await click(page, BUTTON.room10);
    await waitForLine(page, 'Scene "W1L10" loaded.', from);
    check(true, "the backend's progress opens room 10 of world 1");
    await context.close();
  }

  console.log("2. W1L1 played by its solution; the save file in the browser's storage");
  const { context, page } = await newPage(browser);
  {
    await page.goto(`${origin}/?scene=W1L1&frameTime=${FRAME_TIME}&backendServer=off&newsServer=off` +
                    `&inputScript=${encodeURIComponent("/assets/levels/world1/W1L1.solution")}`);
    await waitForLine(page, 'Scene "W1L1" loaded.');
    await page.waitForFunction(() => window.nineLives.frames() >= 150, null, { timeout: STEP_TIMEOUT });
    await shot(page, "level-w1l1.png");
    await waitForLine(page, 'Saving progress: {"levelUnlock":1');
    await page.waitForFunction(() => window.nineLives.persisted > 0, null, { timeout: STEP_TIMEOUT });
    let text = null;
    for (let i = 0; i < 50; ++i) {
      text = await readSaveFile(page);
      if (text && JSON.parse(text).levelUnlock === 1) break;
      await page.waitForTimeout(200);
    }
    check(text !== null, "the browser's storage holds the save file");
    check(JSON.parse(text).levelUnlock === 1, `the stored save file holds levelUnlock 1 (${text})`);
  }

  console.log("3. the page again: the level select shows the kept progress");
  {
    await page.goto(`${origin}/?backendServer=off&newsServer=off`);
    await waitForLine(page, 'Scene "Main Menu" loaded.');
    await waitForLine(page, 'Attempting to set progress using this string: {"levelUnlock":1');
    check(true, "the main menu reads levelUnlock 1 from the kept save file");
    await page.waitForTimeout(1500);
    await click(page, BUTTON.start);
    await page.waitForTimeout(2500);
    await shot(page, "level-select.png");
    let from = await logLength(page);
    await click(page, BUTTON.room3);
    await page.waitForTimeout(2000);
    check(!(await hasLine(page, 'Scene "W1L3"', from)), "room 3 stays locked");
    from = await logLength(page);
    await click(page, BUTTON.room2);
    await waitForLine(page, 'Scene "W1L2" loaded.', from);
    check(true, "room 2 is open and loads W1L2");
    await page.waitForTimeout(2500);
    await shot(page, "level-w1l2.png");
  }

  console.log("4. a controller through the browser's Gamepad API");
  {
    await page.evaluate(() => window.testPad.connect());
    await waitForLine(page, "Input: controller connected: Test Pad");
    check(true, "the page's controller is connected");
    const still = await page.screenshot();
    await page.waitForTimeout(1000);
    const stillAgain = await page.screenshot();
    await page.evaluate(() => window.testPad.set(15, true));  // d-pad right
    await page.waitForTimeout(1500);
    await page.evaluate(() => window.testPad.set(15, false));
    await page.waitForTimeout(500);
    const moved = await page.screenshot({ path: path.join(shotsDir, "level-w1l2-pad.png") });
    if (still.equals(stillAgain)) check(!moved.equals(stillAgain), "the d-pad moves the cat");
    else console.log("  note: the level moves by itself; the d-pad's effect is not compared");
    const before = await page.screenshot();
    await page.evaluate(() => window.testPad.set(9, true));  // start: the desktop's button 7, pause
    await page.waitForTimeout(300);
    await page.evaluate(() => window.testPad.set(9, false));
    await page.waitForTimeout(1000);
    const paused = await page.screenshot();
    await page.waitForTimeout(1000);
    const pausedAgain = await page.screenshot({ path: path.join(shotsDir, "level-w1l2-paused.png") });
    check(!before.equals(paused) && paused.equals(pausedAgain), "start pauses the level (the picture stops)");
  }

  if (process.env.DESKTOP_GAME) {
    console.log("5. frame rate on W1L3: the page against the desktop executable");
    await page.goto(`${origin}/?scene=W1L3&backendServer=off&newsServer=off`);
    await waitForLine(page, 'Scene "W1L3" loaded.');
    await page.waitForTimeout(3000);
    const web = await frameRate(page, 10);
    await shot(page, "level-w1l3.png");
    // The desktop's cost of a frame: two runs of different lengths, so start-up cancels out.
    const scratch = fs.mkdtempSync(path.join(shotsDir, "desktop-"));
    const timed = (frames) => {
      const started = process.hrtime.bigint();
      const run = spawnSync(process.env.DESKTOP_GAME,
                            ["--headless", "--scene", "W1L3", "--frames", String(frames), "--backend-server", "off",
                             "--news-server", "off", "--config-dir", scratch, "--data-dir", scratch],
                            { stdio: "ignore", env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
      if (run.status !== 0) throw new Error(`the desktop game ended with status ${run.status}`);
      return Number(process.hrtime.bigint() - started) / 1e6;
    };
    const short = timed(120);
    const long = timed(720);
    fs.rmSync(scratch, { recursive: true, force: true });
    const desktopMs = (long - short) / 600;
    console.log(`  page: ${web.fps.toFixed(1)} frames/s (the browser's display pace), ` +
                `${web.busyMs.toFixed(2)} ms of game work a frame`);
    console.log(`  desktop headless: ${desktopMs.toFixed(2)} ms a frame (${(1000 / desktopMs).toFixed(0)} frames/s unpaced); ` +
                `page/desktop work a frame: ${(web.busyMs / desktopMs).toFixed(2)}`);
  }
  await context.close();
} catch (e) {
  failed = e;
} finally {
  if (browser) await browser.close();
  if (backend) backend.kill();
  site.close();
}
if (failed) {
  console.log("browser test: FAILED: " + failed.message);
  process.exit(1);
}
console.log("browser test: ok");
