// The page around the game's program: the loading bar, the canvas, and what a browser only
// allows after the player's first touch or key (sound, full screen).
"use strict";
(function () {
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");
  // The packager writes the hashed names of the program's files into the page.
  const files = window.kelkkaFiles || {};

  // Browsers start sound suspended until the player touches or types; the game's audio
  // contexts are kept to be resumed then.
  const contexts = [];
  const BaseContext = window.AudioContext || window.webkitAudioContext;
  if (BaseContext) {
    window.AudioContext = class extends BaseContext {
      constructor(...options) {
        super(...options);
        contexts.push(this);
      }
    };
    window.webkitAudioContext = window.AudioContext;
  }
  let touched = false;
  function firstGesture(event) {
    for (const context of contexts) {
      if (context.state !== "running") context.resume();
    }
    // A phone plays full screen and sideways: a tap asks for both (the browser may refuse
    // either; a browser locks the orientation only of a page shown full screen).
    if (event.pointerType === "touch" && !document.fullscreenElement &&
        document.documentElement.requestFullscreen) {
      try {
        document.documentElement.requestFullscreen({navigationUI: "hide"})
          .then(() => screen.orientation && screen.orientation.lock &&
                      screen.orientation.lock("landscape"))
          .catch(() => {});
      } catch {}  // a browser that refuses outright
    }
    touched = true;
  }
  for (const kind of ["pointerdown", "keydown"]) {
    window.addEventListener(kind, firstGesture, {capture: true});
  }

  // The hint to turn a phone held upright, in the browser's language where the game has
  // one (English otherwise).
  const hints = {
    en: "Turn your phone sideways to play",
    fi: "Käännä puhelin vaakatasoon pelataksesi",
  };
  const language = (navigator.languages || [navigator.language])
    .map((tag) => String(tag).slice(0, 2).toLowerCase()).find((code) => code in hints) || "en";
  const turnText = document.getElementById("turn-text");
  turnText.textContent = hints[language];
  turnText.lang = language;

  // Typing: while a text field has the focus, the hidden input holds the browser's focus so
  // that a phone shows its keyboard. Desktop key presses reach the game as keys (the game
  // keeps their default, so the input stays empty); what a phone's keyboard enters arrives
  // as the input's text and is handed over as typed text.
  const typing = document.getElementById("typing");
  function focusTyping(wanted) {
    if (wanted && document.activeElement !== typing) typing.focus({preventScroll: true});
    if (!wanted && document.activeElement === typing) typing.blur();
  }
  typing.addEventListener("input", () => {
    if (typing.value && window.Module._kelkka_type) {
      const bytes = new TextEncoder().encode(typing.value);
      const at = window.Module._malloc(bytes.length + 1);
      window.Module.HEAPU8.set(bytes, at);
      window.Module.HEAPU8[at + bytes.length] = 0;
      window.Module._kelkka_type(at);
      window.Module._free(at);
    }
    typing.value = "";
  });
  // Phones show a keyboard only for a focus given inside the touch itself.
  canvas.addEventListener("pointerup", () => {
    if (window.Module._kelkka_wants_text) focusTyping(window.Module._kelkka_wants_text() !== 0);
  });

  window.Module = {
    canvas: canvas,
    locateFile: (name, prefix) => prefix + (files[name] || name),
    // The score server is the one that serves the page. Where its operator shares the hash
    // secret (kelkka-scores --play-secret), the page signs its requests with it, as the
    // desktop game does with the file beside it; it lives in memory only, never in the save.
    // A play script named by the address (?play=NAME.play, a file beside the page) is
    // fetched before the game starts, which then plays it (docs/play.md).
    preRun: [() => {
      const module = window.Module;
      module.ENV.KELKKA_ONLINE_SERVER_URL = location.origin;
      const fetchBeforeStart = (name, use) => {
        module.addRunDependency(name);
        fetch(name, {cache: "no-store"})
          .then((answer) => (answer.ok ? answer.text() : null))
          .then((text) => { if (text !== null) use(text); })
          .catch(() => {})
          .finally(() => module.removeRunDependency(name));
      };
      fetchBeforeStart("score-secret", (secret) => {
        module.FS.mkdirTree("/run/kelkka");
        module.FS.writeFile("/run/kelkka/score-secret", secret);
        module.ENV.KELKKA_ONLINE_SECRET_FILE = "/run/kelkka/score-secret";
      });
      // Only a file the operator put beside the page: a plain name ending in ".play".
      const script = new URLSearchParams(location.search).get("play");
      if (script && /^[A-Za-z0-9_-][A-Za-z0-9_.-]*\.play$/.test(script)) {
        fetchBeforeStart(script, (text) => { module.kelkkaPlayScript = text; });
      }
    }],
    setStatus: (text) => {
      // "Downloading data... (loaded/total)" while the data package comes in.
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts) fill.style.width = (100 * Number(parts[1]) / Number(parts[2])) + "%";
      if (text) status.textContent = parts ? "Loading Kelkka…" : text;
    },
    kelkkaStarted: () => {
      loading.remove();
      canvas.focus();
    },
    kelkkaTyping: (wanted) => focusTyping(wanted),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
  window.kelkkaTouched = () => touched;
  window.addEventListener("error", () => { status.textContent = "Kelkka could not start."; });
})();
