// The game's page in headless Chromium at a phone's size, served by a real kelkka-scores at
// /play/: the page loads, the main menu opens letterboxed in the canvas without its quit
// button, a phone held upright shows the hint to turn it in the bar above the picture (in
// English, and in Finnish for a Finnish browser) and held sideways none, after a reload the
// save comes back from IndexedDB with the same coins, and taps on Ride, the carousels'
// Choose and Ride! start a course, the first asking for full screen and a landscape lock.
// Then a play script named by the
// page's address rides the first course to the finish under the built-in rider and saves the
// record: the coins are banked and kept after a reload, and the time reaches the server's
// board, signed with the secret the server gave the page.
//
// usage: node --experimental-websocket page_test.mjs SERVER_BINARY PLAY_DIR SCRIPT WORK_DIR
import {spawn} from "node:child_process";
import {createHash} from "node:crypto";
import {copyFileSync, existsSync, linkSync, mkdirSync, readdirSync, rmSync,
        writeFileSync} from "node:fs";
import {createServer} from "node:net";
import {basename, join} from "node:path";
import {Chromium} from "./Chromium.mjs";

const [serverBinary, builtPlayDir, script, workDir] = process.argv.slice(2);
const playDir = join(workDir, "play");
if (!existsSync(join(builtPlayDir, "index.html"))) {
  // Built by the web preset, which ./test builds before it runs CTest.
  console.log(`no browser build at ${builtPlayDir}; build the web preset first`);
  process.exit(0);
}
// Free ports for the server and for Chromium's DevTools.
const freePort = () => new Promise((done) => {
  const probe = createServer().listen(0, "127.0.0.1", () => {
    const {port} = probe.address();
    probe.close(() => done(port));
  });
});
const port = await freePort();
rmSync(workDir, {recursive: true, force: true});
mkdirSync(playDir, {recursive: true});
// The built page with the script beside it, as an operator would put one there (links, not
// copies: the program and its data are megabytes).
for (const name of readdirSync(builtPlayDir)) linkSync(join(builtPlayDir, name), join(playDir, name));
copyFileSync(script, join(playDir, basename(script)));
const secret = "p4g3t3st53cr3t01234";
writeFileSync(join(workDir, "secret"), secret, {mode: 0o600});
const server = spawn(serverBinary, ["--listen", `127.0.0.1:${port}`, "--play-dir", playDir,
                                    "--play-secret",
                                    "--db", `sqlite:${join(workDir, "scores.sqlite")}`,
                                    "--secret-file", join(workDir, "secret"), "--threads", "1",
                                    "--access-log", join(workDir, "access.log")],
                     {stdio: ["ignore", "inherit", "inherit"]});
const phone = {width: 412, height: 915};
const browser = await Chromium.start(await freePort(), phone);
// A phone's touch screen; and the orientation locks the page asks for, noted (a desktop
// Chromium refuses them).
await browser.send("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
await browser.send("Page.addScriptToEvaluateOnNewDocument", {source:
    "window.kelkkaLocks = []; if (screen.orientation) screen.orientation.lock = " +
    "(o) => { window.kelkkaLocks.push(o); return Promise.resolve(); };"});
// The game's answers to the page's questions (src/app/BrowserMain.cpp).
const ask = (name, result, argument) =>
  `Module.ccall("${name}", "${result}", ${argument === undefined ? "[], []" : `["string"], [${JSON.stringify(argument)}]`})`;
const sceneIs = (pattern) => `${pattern}.test(JSON.parse(${ask("kelkka_state", "string")}).scene)`;
const state = async () => JSON.parse(await browser.evaluate(ask("kelkka_state", "string")));
const started = "typeof Module !== 'undefined' && Module.calledRun && " +
                "!document.getElementById('loading')";
const failures = [];
// A finger put down on the middle of the user-interface object at `path` and lifted.
const tap = async (path) => {
  const rect = JSON.parse(await browser.evaluate(ask("kelkka_object_rect", "string", path)));
  if (rect.x === undefined) throw new Error(`nothing to tap at ${path}`);
  const finger = {x: rect.x + rect.width / 2, y: rect.y + rect.height / 2, radiusX: 4,
                  radiusY: 4, force: 1, id: 1};
  await browser.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [finger]});
  await new Promise((done) => setTimeout(done, 150));
  await browser.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
};
const check = (ok, what) => {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
};

try {
  for (let i = 0; i < 50; ++i) {
    try {
      if ((await fetch(`http://127.0.0.1:${port}/healthz`)).ok) break;
    } catch {}
    await new Promise((done) => setTimeout(done, 100));
  }
  await browser.open(`http://127.0.0.1:${port}/play/`);
  await browser.until(started, "the game to start", 60);
  await browser.until(sceneIs("/^MainMenu$/"), "the main menu", 60);
  const menu = await state();
  check(menu.scene === "MainMenu", "the main menu opens");
  const canvas = await browser.evaluate(
      "(() => { const c = document.getElementById('canvas');" +
      " return [c.clientWidth, c.clientHeight, innerWidth, innerHeight]; })()");
  check(canvas[0] === canvas[2] && canvas[1] === canvas[3],
        `the canvas fills the window (${canvas})`);
  await browser.screenshot(join(workDir, "menu-phone.png"));
  const quit = await browser.evaluate(ask("kelkka_object_shown", "number", "Canvas/Quit"));
  check(quit === 0, "the quit button is hidden");

  // The hint to turn the phone: shown upright, within the bar above the 16:9 picture;
  // hidden sideways.
  const hint = () => browser.evaluate(
      "(() => { const t = document.getElementById('turn'); const r = t.getBoundingClientRect();" +
      " return {shown: getComputedStyle(t).display !== 'none' && r.height > 0, top: r.top," +
      " bottom: r.bottom, text: t.textContent.trim()}; })()");
  const upright = await hint();
  const pictureTop = (phone.height - phone.width * 9 / 16) / 2;
  check(upright.shown && upright.top >= 0 && upright.bottom <= pictureTop + 0.5 &&
        upright.text === "Turn your phone sideways to play",
        `upright, the hint to turn the phone shows above the picture (${JSON.stringify(upright)})`);
  const sideways = {width: phone.height, height: phone.width};
  await browser.send("Emulation.setDeviceMetricsOverride",
                     {...sideways, deviceScaleFactor: 1, mobile: true});
  await browser.until("innerWidth > innerHeight", "the page to turn sideways", 10);
  await new Promise((done) => setTimeout(done, 500));
  await browser.screenshot(join(workDir, "menu-phone-sideways.png"));
  const turned = await hint();
  check(!turned.shown, `sideways, no hint (${JSON.stringify(turned)})`);
  await browser.send("Emulation.setDeviceMetricsOverride",
                     {...phone, deviceScaleFactor: 1, mobile: true});
  await browser.until("innerWidth < innerHeight", "the page to stand upright again", 10);

  // The save is in IndexedDB once the first run's defaults are written.
  await browser.until("Module.kelkkaSavesSynced > 0", "the save to reach IndexedDB", 30);
  // The old page answers until the new one replaces it. It comes back in a Finnish browser.
  await browser.send("Emulation.setUserAgentOverride",
                     {userAgent: await browser.evaluate("navigator.userAgent"),
                      acceptLanguage: "fi-FI,fi"});
  await browser.evaluate("window.kelkkaOldPage = true");
  await browser.reload();
  await browser.until(`!window.kelkkaOldPage && ${started}`, "the game to start again", 60);
  const finnish = await hint();
  check(finnish.shown && finnish.text === "Käännä puhelin vaakatasoon pelataksesi",
        `in a Finnish browser the hint is in Finnish (${JSON.stringify(finnish)})`);
  const found = await browser.evaluate("Module.kelkkaSavesFound");
  check(found.includes("prefs.sqlite"), `the save comes back after a reload (${found})`);
  await browser.until(sceneIs("/^MainMenu$/"), "the main menu after the reload", 60);
  const again = await state();
  check(again.coins === menu.coins, `the coins are kept (${menu.coins}, then ${again.coins})`);

  // A finger on Ride, Choose (the sled), Choose (the course) and Ride!, where the page
  // shows them, each once the panel before has opened the next.
  const steps = [["Canvas/Ride", "Canvas/SledCarousel"],
                 ["Canvas/SledCarousel/Panel/Choose", "Canvas/CourseCarousel"],
                 ["Canvas/CourseCarousel/Panel/Choose", "Canvas/StartPanel"]];
  for (const [button, opens] of steps) {
    await tap(button);
    await browser.until(`${ask("kelkka_object_shown", "number", opens)} === 1`,
                        `${opens} after the tap on ${button}`, 30);
  }
  const locks = await browser.evaluate("window.kelkkaLocks");
  check(locks.length === 1 && locks[0] === "landscape",
        `the first tap asks for full screen, locked to landscape (${JSON.stringify(locks)})`);
  await tap("Canvas/StartPanel/Panel/Ride");
  await browser.until(sceneIs("/^Level/"), "a course after the tap on Ride!", 60);
  check(true, "taps on Ride, Choose, Choose and Ride! start a course");
  // A player who taps rides with the on-screen controls.
  await browser.until(`${ask("kelkka_object_shown", "number", "Root/Canvas/TouchControls")} !== -1`,
                      "the race's controls", 30);
  const controls = await browser.evaluate(ask("kelkka_object_shown", "number", "Root/Canvas/TouchControls"));
  check(controls === 1, `the touch controls show after the taps (${controls})`);
  await browser.screenshot(join(workDir, "race-phone.png"));

  // The script named by the address plays from the loader on, four frames an animation
  // frame (the last drawn), so the 70 s race takes under 20 s.
  await browser.evaluate("window.kelkkaOldPage = true");
  await browser.open(`http://127.0.0.1:${port}/play/?play=${basename(script)}&play-speed=4`);
  await browser.until(`${started} && !window.kelkkaOldPage`, "the game to start with the script", 60);
  const playState = async () => JSON.parse(await browser.evaluate(ask("kelkka_play_state", "string")));
  await browser.until(`!JSON.parse(${ask("kelkka_play_state", "string")}).playing`,
                      "the script to end", 90);
  const played = await playState();
  check(played.status === 0, `the script plays to its end (${played.error})`);
  const printed = played.output.trim().split("\n").map((line) => JSON.parse(line));
  const ride = printed[0] ?? {};
  check(ride.ending === "finish" && ride.race_time > 0,
        `the race finishes (${ride.ending} at ${ride.race_time} s)`);
  const banked = await state();
  check(ride.coins > 0 && banked.coins >= again.coins + ride.coins,
        `the run's ${ride.coins} coins are banked (${again.coins}, then ${banked.coins})`);
  await browser.until("Module.kelkkaSavesSynced > 0 && !Module.kelkkaSaves.running && " +
                      "!Module.kelkkaSaves.again", "the race's save to reach IndexedDB", 30);

  await browser.evaluate("window.kelkkaOldPage = true");
  await browser.open(`http://127.0.0.1:${port}/play/`);
  await browser.until(`${started} && !window.kelkkaOldPage`, "the game to start after the race", 60);
  await browser.until(sceneIs("/^MainMenu$/"), "the main menu after the race", 60);
  const kept = await state();
  check(kept.coins === banked.coins, `a reload keeps them (${banked.coins}, then ${kept.coins})`);

  // The record's post, signed with the secret the page fetched, is on the server's board.
  const board = async () => {
    const level = "levelcrewtf0";
    const crew = "tundrafox";
    const hash = createHash("md5").update(level + crew + secret).digest("hex");
    const answer = await fetch(`http://127.0.0.1:${port}/fox/displaycrewscorestf.php?` +
                               `levelName=${level}&ajoporukka=${crew}&hash=${hash}`);
    return answer.ok ? await answer.text() : `HTTP ${answer.status}`;
  };
  let rows = "";
  for (let i = 0; i < 50 && !rows.includes("Web Tester\t"); ++i) {
    rows = await board();
    if (!rows.includes("Web Tester\t")) await new Promise((done) => setTimeout(done, 100));
  }
  const row = rows.split("\n").find((line) => line.startsWith("Web Tester\t")) ?? "";
  const posted = Number(row.split("\t")[1]);
  check(Math.abs(posted - ride.race_time) < 0.01,
        `the time reaches the score server (${JSON.stringify(row)}, ridden ${ride.race_time})`);
} catch (error) {
  check(false, error.message);
} finally {
  server.kill();
  await browser.close();
}
process.exit(failures.length ? 1 : 0);
