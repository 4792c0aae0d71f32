// The page: the magazine's one module runs the menu, and every program
// started in another's place, in the canvas as one run; the page hands it
// the browser's key events and offers the run's printouts.
"use strict";

const canvas = document.getElementById("screen");
const message = document.getElementById("message");
const downloads = document.getElementById("downloads");
const screenText = document.getElementById("screen-text");
const filesButton = document.getElementById("files-button");
const filesPanel = document.getElementById("files");
const fileList = document.getElementById("file-list");
const filePicker = document.getElementById("file-picker");
const ending = document.getElementById("ending");
const endingText = document.getElementById("ending-text");
const endingButton = document.getElementById("ending-button");
let current = null;
let loaded = null;
// The module whose file system the Files panel shows: the running one, or
// the one of the run that ended.
let filesModule = null;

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

// The screen's text while the program waits for a key, one element a row:
// only the rows that changed are replaced, so a screen reader announces those.
function showScreenText(text) {
  const rows = text.replace(/\n$/, "").split("\n");
  while (screenText.children.length < rows.length) {
    screenText.appendChild(document.createElement("div"));
  }
  while (screenText.children.length > rows.length) {
    screenText.lastChild.remove();
  }
  rows.forEach((row, i) => {
    const element = screenText.children[i];
    if (element.textContent !== row) {
      element.textContent = row;
    }
  });
}

// The programs' current directory, kept in the browser (IndexedDB): what
// they write there, and the files the user adds, are there after a reload.
const filesDir = "/files";

function sizeText(bytes) {
  return bytes.toLocaleString("en") + " bytes";
}

// Copies the folder into IndexedDB, once at a time; a change meanwhile
// copies it again after. window.pvFilesSyncing tells tests when it is done.
function syncFiles(module) {
  if (module.pvSync !== "idle") {
    module.pvSync = "again";
    return;
  }
  module.pvSync = "syncing";
  window.pvFilesSyncing = true;
  module.FS.syncfs(false, error => {
    // A file made and removed again while the copy ran (ENOENT): once more.
    if (error && error.errno === 44) {
      module.pvSync = "again";
    } else if (error) {
      show("The files could not be kept in this browser (" + (error.message || error) +
           "): they are lost on reload.");
    }
    const again = module.pvSync === "again";
    module.pvSync = "idle";
    if (again) {
      syncFiles(module);
    } else {
      window.pvFilesSyncing = false;
      listFiles();
    }
  });
}

// The folder in IndexedDB under the module's memory file system, read
// before main runs; a file closed after writing, renamed or deleted is
// written back at once.
function mountFiles(module) {
  const FS = module.FS;
  FS.mkdir(filesDir);
  FS.mount(FS.filesystems.IDBFS, {}, filesDir);
  FS.chdir(filesDir);
  module.pvSync = "syncing";
  module.addRunDependency("files");
  FS.syncfs(true, error => {
    if (error) {
      show("The files kept in this browser cannot be read (" + (error.message || error) + ").");
    }
    const again = module.pvSync === "again";
    module.pvSync = "idle";
    if (again) {
      syncFiles(module);
    }
    module.removeRunDependency("files");
  });
  const inFolder = path => FS.lookupPath(path, { parent: true }).path.startsWith(filesDir);
  const close = FS.close;
  FS.close = stream => {
    const written = (stream.flags & 3) !== 0 && stream.path.startsWith(filesDir + "/");
    close(stream);
    if (written) {
      syncFiles(module);
    }
  };
  for (const name of ["rename", "unlink"]) {
    const change = FS[name];
    FS[name] = (path, ...rest) => {
      const kept = inFolder(path);
      change(path, ...rest);
      if (kept) {
        syncFiles(module);
      }
    };
  }
}

function filesInFolder(FS) {
  return FS.readdir(filesDir).filter(name => FS.isFile(FS.stat(filesDir + "/" + name).mode))
    .sort();
}

// The Files panel: each file with its size, to download or delete.
function listFiles() {
  if (!filesModule || filesPanel.hidden) {
    return;
  }
  const FS = filesModule.FS;
  const rows = filesInFolder(FS).map(name => {
    const path = filesDir + "/" + name;
    const row = document.createElement("tr");
    const cells = [name, sizeText(FS.stat(path).size)].map(text => {
      const cell = document.createElement("td");
      cell.textContent = text;
      return cell;
    });
    cells[1].className = "size";
    const actions = document.createElement("td");
    const save = document.createElement("button");
    save.textContent = "Download";
    save.setAttribute("aria-label", "Download " + name);
    save.addEventListener("click", () => download(name, new Blob([FS.readFile(path)])));
    const remove = document.createElement("button");
    remove.textContent = "Delete";
    remove.setAttribute("aria-label", "Delete " + name);
    remove.addEventListener("click", () => {
      FS.unlink(path);
      listFiles();
    });
    actions.append(save, remove);
    row.append(...cells, actions);
    return row;
  });
  fileList.replaceChildren(...rows);
}

// The user's own files go into the folder under their names, or under the
// name of a file already there that differs only in case, which the
// programs' lookup finds first in any case.
async function addFiles(files) {
  if (!filesModule) {
    return;
  }
  const FS = filesModule.FS;
  for (const file of files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const same = filesInFolder(FS).find(name => name.toUpperCase() === file.name.toUpperCase());
    try {
      FS.writeFile(filesDir + "/" + (same || file.name), bytes);
    } catch (error) {
      show("Cannot add " + file.name + ": " + (error.message || error));
    }
  }
  listFiles();
}

filesButton.addEventListener("click", () => {
  filesPanel.hidden = !filesPanel.hidden;
  filesButton.setAttribute("aria-expanded", String(!filesPanel.hidden));
  listFiles();
});
filePicker.addEventListener("change", () => {
  addFiles([...filePicker.files]).then(() => { filePicker.value = ""; });
});
document.addEventListener("dragover", event => {
  event.preventDefault();
  document.body.classList.add("dropping");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
document.addEventListener("drop", event => {
  event.preventDefault();
  document.body.classList.remove("dropping");
  addFiles([...event.dataTransfer.files]);
});

function escapeHtml(text) {
  return text.replace(/[&<>]/g, c => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;" })[c]);
}

// The printout as HTML pages on the paper: the native PDF printer's pages,
// each line where it lays it, greenbar with its bands.
function printDocument(view, paper) {
  const sheet = view.sheets[paper];
  const pt = value => value.toFixed(2) + "pt";
  const bands = paper !== "greenbar" ? "" :
    `.bands { position: absolute; left: ${pt(view.strip)}; right: ${pt(view.strip)};
              top: ${pt(sheet.top)}; height: ${pt(66 * view.line)};
              background: repeating-linear-gradient(#d6edd6 0 ${pt(view.bands * view.line)},
                transparent ${pt(view.bands * view.line)} ${pt(2 * view.bands * view.line)}); }`;
  const pages = view.pages.map(lines =>
    `<div class="sheet">${bands ? '<div class="bands"></div>' : ""}<div class="form">` +
    lines.map(line => `<div>${escapeHtml(line)}</div>`).join("") + "</div></div>").join("");
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Printout</title><style>
    @page { size: ${pt(sheet.width)} ${pt(sheet.height)}; margin: 0; }
    body { margin: 0; }
    .sheet { position: relative; width: ${pt(sheet.width)}; height: ${pt(sheet.height)};
             overflow: hidden; break-after: page; }
    .form { position: absolute; left: ${pt(sheet.left)}; top: ${pt(sheet.top)};
            transform: scale(${sheet.scale}); transform-origin: 0 0;
            font: ${pt(view.font)} monospace; color: #1a1a24; }
    .form div { height: ${pt(view.line)}; line-height: ${pt(view.line)}; white-space: pre; }
    ${bands}
    </style></head><body>${pages}</body></html>`;
}

// Opens the printout's pages in a frame of the page and the browser's print
// dialog on them, where the user picks a printer or "Save as PDF".
// (Called straight: ccall would wait for the run to end.)
function printPrintout(module, path) {
  const size = module.lengthBytesUTF8(path) + 1;
  const name = module._malloc(size);
  module.stringToUTF8(path, name, size);
  const text = module._pv_print_view(name);
  module._free(name);
  if (!text) {
    show("The printout " + path + " is too large to view; download it instead.");
    return;
  }
  const view = JSON.parse(module.UTF8ToString(text));
  module._free(text);
  let frame = document.getElementById("print-frame");
  if (!frame) {
    frame = document.createElement("iframe");
    frame.id = "print-frame";
    frame.className = "unseen";
    frame.title = "Printout";
    document.body.appendChild(frame);
  }
  frame.onload = () => frame.contentWindow.print();
  frame.srcdoc = printDocument(view, document.getElementById("paper").value);
}

// The Print button of the run's printout, with the paper to lay it on.
function offerPrint(module, path) {
  if (document.getElementById("paper")) {
    return;
  }
  const paper = document.createElement("select");
  paper.id = "paper";
  paper.setAttribute("aria-label", "Paper");
  for (const [value, label] of [["letter", "Letter"], ["a4", "A4"], ["greenbar", "Greenbar"]]) {
    paper.add(new Option(label, value));
  }
  const button = document.createElement("button");
  button.id = "print";
  button.textContent = "Print";
  button.addEventListener("click", () => printPrintout(module, path));
  const line = document.createElement("div");
  line.append(paper, button);
  downloads.appendChild(line);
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
  // The browser keeps its own keys (reload, developer tools, fullscreen).
  if (["F5", "F11", "F12"].includes(event.code)) {
    return;
  }
  // A run that has ended: a key starts the menu again, as its button does.
  if (!current && !ending.hidden &&
      !["Shift", "Control", "Alt", "Meta", "Tab"].includes(event.key)) {
    event.preventDefault();
    startMenu();
    return;
  }
  // The page's buttons, the paper's choice and the Files panel keep their keys.
  if (!current || event.target.closest("button, select, input, #files")) {
    return;
  }
  event.preventDefault();
  typeKey(event.code, event.key, modifiers(event));
});

// A key for the running program: the physical key (KeyboardEvent.code) and
// the layout's key (KeyboardEvent.key), whose one character it types.
function typeKey(code, key, keyModifiers) {
  const points = [...key];
  current.pvKeys.push({
    code,
    character: points.length === 1 ? points[0].codePointAt(0) : 0,
    modifiers: keyModifiers,
  });
  if (current.pvWake) {
    current.pvWake();
  }
}

// The on-screen PC keyboard of touch screens: the keys the programs use, a
// tap a key, held for repeat as the PC's keyboard repeats.
const touchRows = [
  ["Escape:ESC", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"],
  [..."1234567890"].map(d => "Digit" + d + ":" + d).concat(["NumpadSubtract:-:-",
                                                             "NumpadAdd:+:+",
                                                             "Backspace:\u2190 BS"]),
  [..."QWERTYUIOP"].map(c => "Key" + c + ":" + c),
  [..."ASDFGHJKL"].map(c => "Key" + c + ":" + c).concat(["Enter:ENTER"]),
  [..."ZXCVBNM"].map(c => "Key" + c + ":" + c).concat(["PageUp:PgUp", "ArrowUp:\u2191",
                                                        "PageDown:PgDn"]),
  ["Space:SPACE: ", "ArrowLeft:\u2190", "ArrowDown:\u2193", "ArrowRight:\u2192"],
];
const touchKeys = document.getElementById("touch-keys");
const touchToggle = document.getElementById("touch-toggle");
const repeatDelayMs = 500;
const repeatIntervalMs = 100;

function makeTouchKeys() {
  for (const row of touchRows) {
    const line = document.createElement("div");
    for (const entry of row) {
      const [code, label, typed] = entry.split(":");
      // Letters type their capital's small letter, as the PC does without Shift.
      const key = typed !== undefined ? typed
                  : label && label.length === 1 ? label.toLowerCase() : code;
      const button = document.createElement("button");
      button.textContent = label || code;
      button.dataset.code = code;
      button.tabIndex = -1;
      let repeat = null;
      const stop = () => {
        clearTimeout(repeat);
        clearInterval(repeat);
        repeat = null;
      };
      button.addEventListener("pointerdown", event => {
        event.preventDefault();
        audio.start();
        if (!current) {
          startMenu();
          return;
        }
        typeKey(code, key, 0);
        stop();
        repeat = setTimeout(() => {
          repeat = setInterval(() => current && typeKey(code, key, 0), repeatIntervalMs);
        }, repeatDelayMs);
      });
      for (const end of ["pointerup", "pointercancel", "pointerleave"]) {
        button.addEventListener(end, stop);
      }
      line.appendChild(button);
    }
    touchKeys.appendChild(line);
  }
}

// Shown only where the main pointer is a finger, and hideable.
const coarse = matchMedia("(pointer: coarse)");
function showTouchKeys() {
  touchToggle.hidden = !coarse.matches;
  touchKeys.hidden = !coarse.matches || touchToggle.getAttribute("aria-pressed") === "false";
  if (current) {
    current.pvResized = true;
    if (current.pvWake) {
      current.pvWake();
    }
  }
}
touchToggle.addEventListener("click", () => {
  touchToggle.setAttribute("aria-pressed",
                           String(touchToggle.getAttribute("aria-pressed") === "false"));
  showTouchKeys();
});
coarse.addEventListener("change", showTouchKeys);
makeTouchKeys();
showTouchKeys();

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

// The run has ended: the page says so over the canvas, keeps the printouts
// to download, and starts the menu again in a fresh module at its button or
// any key.
function ended(title, status, lastError) {
  current = null;
  syncFiles(filesModule);
  window.pvLastExit = { program: window.pvProgram, status };
  layOut({ x: 0, y: 0, width: 0, height: 0 }, { x: 0, y: 0, width: 0, height: 0 }, false);
  canvas.style.cssText = "";
  show("");
  endingText.textContent = (status !== 0 && lastError ? lastError + "\n" : "") + title +
                           " has ended.";
  ending.hidden = false;
  canvas.classList.add("ended");
  endingButton.focus();
}

function startMenu() {
  if (ending.hidden) {
    return;
  }
  start(["navihome"], { env: {}, files: {} }).catch(error => show(String(error)));
}

endingButton.addEventListener("click", startMenu);

// One run: the module's main with the program's name and its arguments; the
// programs it starts run in the same module.
async function start(args, setup) {
  show("");
  ending.hidden = true;
  canvas.classList.remove("ended");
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
    pvOfferFile: path => {
      offerFile(module, path);
      offerPrint(module, path);
    },
    pvProgramStarted: (name, programTitle) => {
      window.pvProgram = name;
      title = programTitle;
      document.title = programTitle;
      canvas.setAttribute("aria-label", programTitle);
    },
    pvScreenText: showScreenText,
    pvMessage: (messageTitle, text) => show(messageTitle + ": " + text),
    pvLayOut: layOut,
    pvReservedHeight: () => touchKeys.hidden ? 0 : touchKeys.offsetHeight,
    preRun: [m => mountFiles(m), m => prepareFiles(m, setup)],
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
  filesModule = current;
  listFiles();
  window.pvModule = current;
  current.pvStarted = performance.now();
  current.callMain(args);
}

// The site offline after the first visit (sw.js).
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js")
    .catch(error => console.warn("no offline copy of the site: " + error));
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
