// The browser build draws what the desktop build draws: tests/web/shots.play shoots the main
// menu and a race at fixed frames in the page (headless Chromium) and in a desktop window
// (under the virtual X display this runs in, with a window manager so that the window takes
// the game's resolution), at a phone's size and a desktop's. Each pair is scaled to one size
// and compared by ImageMagick's normalised RMSE, which must stay under LIMIT; the browser's
// menu against the desktop's race, and against a black picture, must not, so the metric is
// seen to catch a wrong or a blank scene.
//
// usage: node --experimental-websocket pictures_test.mjs SERVER KELKKA PLAY_DIR SCRIPT WORK_DIR
import {execFileSync, spawn, spawnSync} from "node:child_process";
import {copyFileSync, existsSync, linkSync, mkdirSync, readdirSync, rmSync,
        writeFileSync} from "node:fs";
import {createServer} from "node:net";
import {basename, join} from "node:path";
import {Chromium} from "./Chromium.mjs";

const [serverBinary, kelkka, builtPlayDir, script, workDir] = process.argv.slice(2);
if (!existsSync(join(builtPlayDir, "index.html"))) {
  console.log(`no browser build at ${builtPlayDir}; build the web preset first`);
  process.exit(0);
}
const LIMIT = 0.15;
const sizes = [{width: 412, height: 915}, {width: 1280, height: 720}];
const shots = ["menu", "race"];
const freePort = () => new Promise((done) => {
  const probe = createServer().listen(0, "127.0.0.1", () => {
    const {port} = probe.address();
    probe.close(() => done(port));
  });
});
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
};

rmSync(workDir, {recursive: true, force: true});
const playDir = join(workDir, "play");
mkdirSync(playDir, {recursive: true});
for (const name of readdirSync(builtPlayDir)) linkSync(join(builtPlayDir, name), join(playDir, name));
copyFileSync(script, join(playDir, basename(script)));
writeFileSync(join(workDir, "secret"), "p1ctur3t35t53cr3t01", {mode: 0o600});
const port = await freePort();
const server = spawn(serverBinary, ["--listen", `127.0.0.1:${port}`, "--play-dir", playDir,
                                    "--db", `sqlite:${join(workDir, "scores.sqlite")}`,
                                    "--secret-file", join(workDir, "secret"), "--threads", "1",
                                    "--access-log", "off"],
                     {stdio: ["ignore", "inherit", "inherit"]});
// A window manager, so that the desktop's window goes to the game's resolution.
const manager = spawn("openbox", [], {stdio: "ignore"});
await sleep(2000);

// The normalised RMSE of two pictures of one size (ImageMagick prints it in brackets).
const rmse = (a, b) => {
  const run = spawnSync("compare", ["-metric", "RMSE", a, b, "null:"], {encoding: "utf8"});
  const found = /\(([0-9.e+-]+)\)/.exec(run.stderr);
  if (!found) throw new Error(`compare ${a} ${b}: ${run.stderr}`);
  return Number(found[1]);
};

try {
  for (const size of sizes) {
    const tag = `${size.width}x${size.height}`;
    // The desktop's window: it opens at the size and goes to the stored resolution.
    const desktop = join(workDir, `desktop-${tag}`);
    mkdirSync(desktop, {recursive: true});
    const played = spawnSync(kelkka, ["--play", script, "--width", `${size.width}`,
                                      "--height", `${size.height}`, "--data-dir", join(desktop, "data")],
                             {cwd: desktop, encoding: "utf8", timeout: 120000,
                              env: {...process.env, SDL_AUDIODRIVER: "dummy", ALSOFT_DRIVERS: "null"}});
    check(played.status === 0, `the desktop plays the shots at ${tag} (${played.stderr.trim().split("\n").pop()})`);

    // The page at the same size.
    const browser = await Chromium.start(await freePort(), size);
    try {
      await browser.open(`http://127.0.0.1:${port}/play/?play=${basename(script)}&play-speed=4`);
      const state = 'JSON.parse(Module.ccall("kelkka_play_state", "string", [], []))';
      await browser.until(`typeof Module !== "undefined" && Module.calledRun && ` +
                          `!document.getElementById("loading") && !${state}.playing`,
                          `the shots in the page at ${tag}`, 90);
      const ended = await browser.evaluate(state);
      check(ended.status === 0, `the page plays the shots at ${tag} (${ended.error})`);
      for (const shot of shots) {
        const base64 = await browser.evaluate(
            `(() => { let s = ""; for (const b of Module.FS.readFile("${shot}.png")) ` +
            `s += String.fromCharCode(b); return btoa(s); })()`);
        writeFileSync(join(workDir, `page-${tag}-${shot}.png`), Buffer.from(base64, "base64"));
      }
    } finally {
      await browser.close();
    }

    // The game's 16:9 picture: the desktop's window holds it whole; the page's canvas holds
    // it scaled to fit, and a shot of a letterboxed picture has it in its top rows.
    const width = size.width;
    const height = Math.min(size.height, Math.round(size.width * 9 / 16));
    const same = (file, out, crop) => {
      const args = [file];
      if (crop) args.push("-crop", `${width}x${height}+0+0`, "+repage");
      execFileSync("convert", [...args, "-resize", `${width}x${height}!`, out]);
      return out;
    };
    const pictures = {};
    for (const shot of shots) {
      pictures[shot] = {
        page: same(join(workDir, `page-${tag}-${shot}.png`), join(workDir, `p-${tag}-${shot}.png`), true),
        desktop: same(join(desktop, `${shot}.png`), join(workDir, `d-${tag}-${shot}.png`), false),
      };
      const distance = rmse(pictures[shot].page, pictures[shot].desktop);
      check(distance < LIMIT, `the page's ${shot} at ${tag} matches the desktop's (RMSE ${distance.toFixed(4)})`);
    }
    const black = join(workDir, `black-${tag}.png`);
    execFileSync("convert", ["-size", `${width}x${height}`, "xc:black", black]);
    const wrong = rmse(pictures.menu.page, pictures.race.desktop);
    const blank = rmse(pictures.race.page, black);
    check(wrong >= LIMIT && blank >= LIMIT,
          `the metric tells a wrong scene (${wrong.toFixed(4)}) and a blank one (${blank.toFixed(4)}) at ${tag}`);
  }
} catch (error) {
  check(false, error.message);
} finally {
  server.kill();
  manager.kill();
}
process.exit(failures.length ? 1 : 0);
