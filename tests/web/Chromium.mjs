// Headless Chromium driven over the DevTools protocol, for the page tests and the bench:
// start it, open a page at a window size, evaluate in the page, wait for a condition, take a
// screenshot, and collect the page's console.
import {spawn} from "node:child_process";
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export class Chromium {
  // `flags`: more of Chromium's switches (the bench lifts the frame-rate limit).
  static async start(port, {width, height}, flags = []) {
    const profile = mkdtempSync(join(tmpdir(), "kelkka-chromium-"));
    const args = ["--headless=new", "--disable-gpu", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
                  `--user-data-dir=${profile}`, `--remote-debugging-port=${port}`,
                  `--window-size=${width},${height}`, ...flags, "about:blank"];
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const child = spawn("chromium", args, {stdio: ["ignore", "ignore", "pipe"]});
    child.stderr.on("data", () => {});
    const browser = new Chromium(child, profile);
    let target = null;
    for (let i = 0; i < 100 && !target; ++i) {
      await sleep(100);
      try {
        const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
        target = list.find((t) => t.type === "page");
      } catch {}
    }
    if (!target) throw new Error("Chromium did not open its DevTools port");
    await browser.connect(target.webSocketDebuggerUrl);
    await browser.send("Runtime.enable");
    await browser.send("Page.enable");
    await browser.send("Emulation.setDeviceMetricsOverride",
                       {width, height, deviceScaleFactor: 1, mobile: width < height});
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next = 1;
    this.waiting = new Map();
    this.console = [];
  }

  connect(url) {
    return new Promise((ready, fail) => {
      this.socket = new WebSocket(url);
      this.socket.onopen = ready;
      this.socket.onerror = fail;
      this.socket.onmessage = (event) => {
        const message = JSON.parse(event.data);
        if (message.id && this.waiting.has(message.id)) {
          const {done, failed} = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) failed(new Error(message.error.message));
          else done(message.result);
        } else if (message.method === "Runtime.consoleAPICalled") {
          this.console.push(message.params.args.map((a) => a.value ?? a.description).join(" "));
        } else if (message.method === "Runtime.exceptionThrown") {
          this.console.push("exception: " + message.params.exceptionDetails.exception?.description);
        }
      };
    });
  }

  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({id, method, params}));
    return new Promise((done, failed) => this.waiting.set(id, {done, failed}));
  }

  async open(url) {
    await this.send("Page.navigate", {url});
  }

  async reload() {
    await this.send("Page.reload", {ignoreCache: false});
  }

  // The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate",
                                   {expression, awaitPromise: true, returnByValue: true});
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception?.description);
    return result.result.value;
  }

  // Waits until the expression is true; throws with `what` after `seconds`.
  async until(expression, what, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      try {
        if (await this.evaluate(expression)) return;
      } catch {}
      await sleep(100);
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what}\n` +
                    this.console.slice(-20).join("\n"));
  }

  async screenshot(file) {
    const shot = await this.send("Page.captureScreenshot", {format: "png"});
    writeFileSync(file, Buffer.from(shot.data, "base64"));
  }

  async close() {
    try { this.socket.close(); } catch {}
    const ended = new Promise((done) => this.child.once("exit", done));
    this.child.kill();
    await ended;
    // Chromium's helpers may still be writing to the profile for a moment.
    for (let attempt = 0; attempt < 20; ++attempt) {
      try {
        rmSync(this.profile, {recursive: true, force: true});
        return;
      } catch {
        await sleep(250);
      }
    }
  }
}
