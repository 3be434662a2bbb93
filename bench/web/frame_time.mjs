// The browser build's frame time in headless Chromium (software WebGL), the frame-rate limit
// lifted so that each animation frame comes as soon as the last is done: a play script rides
// Level0 under the built-in rider for SECONDS of game time, one frame each animation frame,
// every frame drawn, and the page's own summary gives the frames and the wall time.
// Prints one JSON line.
//
// usage: node --experimental-websocket bench/web/frame_time.mjs SERVER PLAY_DIR WORK_DIR WIDTH HEIGHT SECONDS
import {spawn} from "node:child_process";
import {linkSync, mkdirSync, readdirSync, rmSync, writeFileSync} from "node:fs";
import {createServer} from "node:net";
import {join} from "node:path";
import {Chromium} from "../../tests/web/Chromium.mjs";

const [serverBinary, builtPlayDir, workDir, width, height, seconds] = process.argv.slice(2);
const freePort = () => new Promise((done) => {
  const probe = createServer().listen(0, "127.0.0.1", () => {
    const {port} = probe.address();
    probe.close(() => done(port));
  });
});
rmSync(workDir, {recursive: true, force: true});
const playDir = join(workDir, "play");
mkdirSync(playDir, {recursive: true});
for (const name of readdirSync(builtPlayDir)) linkSync(join(builtPlayDir, name), join(playDir, name));
// The clock starts with the race, as window_bench's ride does.
writeFileSync(join(playDir, "bench.play"), `autoplay on\nuntil start 20\nwait ${seconds}\n`);
writeFileSync(join(workDir, "secret"), "b3nchs3cr3t00000000", {mode: 0o600});
const port = await freePort();
const server = spawn(serverBinary, ["--listen", `127.0.0.1:${port}`, "--play-dir", playDir,
                                    "--db", `sqlite:${join(workDir, "scores.sqlite")}`,
                                    "--secret-file", join(workDir, "secret"), "--threads", "1",
                                    "--access-log", "off"], {stdio: "ignore"});
const browser = await Chromium.start(await freePort(), {width: Number(width), height: Number(height)},
                                     ["--disable-frame-rate-limit", "--disable-gpu-vsync"]);
try {
  await browser.open(`http://127.0.0.1:${port}/play/?scene=Level0&play=bench.play`);
  const state = 'JSON.parse(Module.ccall("kelkka_play_state", "string", [], []))';
  await browser.until(`typeof Module !== "undefined" && Module.calledRun && ` +
                      `!document.getElementById("loading") && !${state}.playing`, "the ride", 600);
  const ended = await browser.evaluate(state);
  const summary = JSON.parse(ended.output.trim().split("\n").pop());
  const canvas = await browser.evaluate(
      "(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()");
  console.log(JSON.stringify({build: "web", width: canvas[0], height: canvas[1],
                              frames: summary.frames, seconds: summary.wall_seconds,
                              ms_per_frame: 1000 * summary.wall_seconds / summary.frames,
                              status: summary.status}));
} finally {
  server.kill();
  await browser.close();
}
