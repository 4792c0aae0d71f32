// The page: the magazine's one module runs the menu, and every program
// started in another's place, in the canvas as one run; the page hands it
// the browser's key events and offers the run's printouts.
"use strict";

const canvas = document.getElementById("screen");
const message = document.getElementById("message");
const downloads = document.getElementById("downloads");
let current = null;
let loaded = null;

function show(text) {
  message.textContent = text;
}

// Where the module puts the canvas and the notice (the window's rules);
// a notice over the picture lets it show through.
function layOut(picture, notice, seeThrough) {
  const px = value => value + "px";
  Object.assign(canvas.style, { position: "fixed", left: px(picture.x), top: px(picture.y),
                                width: px(picture.width), height: px(picture.height) });
  message.classList.toggle("placed", notice.width > 0);
  message.classList.toggle("see-through", seeThrough);
  Object.assign(message.style, notice.width > 0
    ? { left: px(notice.x), top: px(notice.y), width: px(notice.width) }
    : { left: "", top: "", width: "" });
}

// A resize lays the page out again at the module's next look.
window.addEventListener("resize", () => {
  if (current) {
    current.pvResized = true;
    if (current.pvWake) {
      current.pvWake();
    }
  }
});

// The speaker: Web Audio starts on the user's first key or click, as
// browsers require. Sample buffers play at their time on the run's clock, a
// fixed latency behind it; the clocks are matched again when they drift.
const audio = {
  context: null,
  offset: null,
  latency: 0.06,
  start() {
    if (!this.context && window.AudioContext) {
      this.context = new AudioContext({ latencyHint: "interactive" });
    }
    if (this.context && this.context.state === "suspended") {
      this.context.resume();
    }
  },
  reset() {
    this.offset = null;
  },
  rate() {
    return this.context && this.context.state === "running" ? this.context.sampleRate : 0;
  },
  play(samples, at) {
    const context = this.context;
    const earliest = context.currentTime + 0.005;
    let when = this.offset === null ? -1 : at + this.offset;
    if (when < earliest || when > earliest + 4 * this.latency) {
      this.offset = context.currentTime + this.latency - at;
      when = at + this.offset;
    }
    const buffer = context.createBuffer(1, samples.length, context.sampleRate);
    buffer.copyToChannel(samples, 0);
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(when);
  },
};

function download(name, blob) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// A printout in the run's file system, which holds it for the whole run:
// one button, which downloads the file whole as it is when clicked.
function offerFile(module, path) {
  if ([...downloads.children].some(button => button.dataset.path === path)) {
    return;
  }
  const name = path.split("/").pop();
  const button = document.createElement("button");
  button.dataset.path = path;
  button.textContent = "Download the printout " + name;
  button.addEventListener("click", () => {
    const bytes = module.FS.readFile(path);
    download(name, new Blob([bytes], { type: "text/plain" }));
    canvas.focus();
  });
  downloads.appendChild(button);
}

// Gives the browser its other tasks, then resolves; unlike a timer, not
// held back when a page asks for it in a row.
const yielder = new MessageChannel();
const yielded = [];
yielder.port1.onmessage = () => yielded.shift()();
function yieldThen(resolve) {
  yielded.push(resolve);
  yielder.port2.postMessage(0);
}

// The module's factory, loaded once for every run of the page.
function loadModule() {
  if (!loaded) {
    loaded = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "pellanorvixam.js";
      script.onload = () => resolve(window.Pellanorvixam);
      script.onerror = () => reject(new Error("cannot load pellanorvixam.js"));
      document.head.appendChild(script);
    });
  }
  return loaded;
}

function modifiers(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
         (event.getModifierState("NumLock") ? 8 : 0);
}

function downloadScreenshot() {
  canvas.toBlob(blob => {
    download("pellanorvixam-" + new Date().toISOString().replace(/[:.]/g, "-") + ".png", blob);
  });
}

document.addEventListener("mousedown", () => audio.start());

document.addEventListener("keydown", event => {
  audio.start();
  if (event.code === "F5" && event.ctrlKey) {
    event.preventDefault();
    downloadScreenshot();
    return;
  }
  // The browser keeps its own keys (reload, developer tools, fullscreen),
  // and the page's buttons theirs.
  if (["F5", "F11", "F12"].includes(event.code) || !current ||
      event.target instanceof HTMLButtonElement) {
    return;
  }
  event.preventDefault();
  const points = [...event.key];
  current.pvKeys.push({
    code: event.code,
    character: points.length === 1 ? points[0].codePointAt(0) : 0,
    modifiers: modifiers(event),
  });
  if (current.pvWake) {
    current.pvWake();
  }
});

// The module's exit at the end of the run throws to unwind what called it.
window.addEventListener("unhandledrejection", event => {
  if (event.reason && event.reason.name === "ExitStatus") {
    event.preventDefault();
  }
});

function prepareFiles(module, setup) {
  for (const [name, value] of Object.entries(setup.env)) {
    module.ENV[name] = value;
  }
  for (const [path, text] of Object.entries(setup.files)) {
    module.FS.writeFile(path, text);
  }
}

// The run has ended: the page says so, keeps the printouts to download, and
// offers a fresh run of the menu.
function ended(title, status, lastError) {
  current = null;
  window.pvLastExit = { program: window.pvProgram, status };
  layOut({ x: 0, y: 0, width: 0, height: 0 }, { x: 0, y: 0, width: 0, height: 0 }, false);
  canvas.style.cssText = "";
  show((status !== 0 && lastError ? lastError + "\n" : "") + title + " has ended. ");
  const again = document.createElement("button");
  again.textContent = "Start the menu again";
  again.addEventListener("click", () => {
    start(["navihome"], { env: {}, files: {} }).catch(error => show(String(error)));
  });
  message.appendChild(again);
  again.focus();
}

// One run: the module's main with the program's name and its arguments; the
// programs it starts run in the same module.
async function start(args, setup) {
  show("");
  downloads.replaceChildren();
  canvas.focus();
  const factory = await loadModule();
  audio.reset();
  let title = "Pellanorvixam";
  let lastError = "";
  const module = {
    thisProgram: "pellanorvixam",
    pvCanvas: canvas,
    pvKeys: [],
    pvWake: null,
    pvFrames: {},
    pvYield: yieldThen,
    pvAudio: audio,
    pvOfferFile: path => offerFile(module, path),
    pvProgramStarted: (name, programTitle) => {
      window.pvProgram = name;
      title = programTitle;
      document.title = programTitle;
    },
    pvMessage: (messageTitle, text) => show(messageTitle + ": " + text),
    pvLayOut: layOut,
    preRun: [m => prepareFiles(m, setup)],
    print: text => console.log(text),
    printErr: text => {
      lastError = text;
      console.warn(text);
    },
    onExit: status => ended(title, status, lastError),
  };
  window.pvProgram = undefined;
  window.pvLastExit = undefined;
  current = await factory(module);
  window.pvModule = current;
  current.pvStarted = performance.now();
  current.callMain(args);
}

// ?program=NAME&args=...&keys=SCRIPT&random=TAPE: tests start a program with
// a key script and a random tape, as the headless runs take them in files.
const query = new URLSearchParams(location.search);
const first = { env: {}, files: {} };
for (const [parameter, setting, path] of [["keys", "PV_KEYS", "/keys.txt"],
                                          ["random", "PV_RANDOM", "/random.txt"],
                                          ["adapter", "PV_ADAPTER", null],
                                          ["seed", "PV_SEED", null]]) {
  if (query.has(parameter)) {
    if (path) {
      first.files[path] = query.get(parameter);
      first.env[setting] = path;
    } else {
      first.env[setting] = query.get(parameter);
    }
  }
}
start([query.get("program") || "navihome",
       ...(query.get("args") || "").split(/\s+/).filter(Boolean)], first)
  .catch(error => show(String(error)));
