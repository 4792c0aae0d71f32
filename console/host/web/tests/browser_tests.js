// The web site in headless Chromium: key scripts given in the address give
// the canvas the pixels of the native headless screenshots of the same
// scripts and random tapes; the menu starts each program and comes back;
// the browser's console shows no errors.
//   node browser_tests.js SITE_DIR NATIVE_BIN_DIR
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const [siteDir, binDir] = process.argv.slice(2).map(dir => path.resolve(dir));
const tape = "0.12\n0.57\n0.91\n0.33\n0.72\n0.05\n0.64\n0.28\n";

// Each script's snapshots and its end are compared.
const scripted = [
  { program: "quibblo", keys: "xx1{ENTER}ANN{ENTER}{SNAP board}S", frames: ["board", "end"] },
  { program: "ledgerly", keys: "x2{ENTER}3{ENTER}{SNAP assumptions}{ENTER}R",
    frames: ["assumptions", "end"] },
  { program: "cragmire", keys: "xY7{ENTER}", frames: ["end"] },
  { program: "glyphory", args: "SAMPLE", keys: "{SNAP first} ", frames: ["first", "end"] },
  { program: "trotwell", keys: "{WAIT 1500}{SNAP trotting}{WAIT 250}{QUIT}",
    frames: ["trotting", "end"] },
];

// The menu's key for each program, and the user's keys that go back to it.
const fromMenu = [
  { key: "1", program: "quibblo", back: ["x", "x", "1", "Enter", "A", "N", "N", "Enter", "Q", "Y", "N"] },
  { key: "2", program: "ledgerly", back: ["x", "2", "3", "Escape"] },
  { key: "3", program: "cragmire", back: ["x", "Y", "1", "Enter", "Escape"] },
  { key: "4", program: "trotwell", back: ["Escape"] },
  { key: "5", program: "glyphory", extra: ["Enter"], back: ["Escape"] },
];

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "text/plain" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (dir && fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error("no chromium on PATH");
}

// The native headless run's screenshots: SNAP.png for each snapshot, end.png.
function nativeFrames(work, { program, args, keys }) {
  fs.writeFileSync(path.join(work, "keys.txt"), keys);
  fs.writeFileSync(path.join(work, "random.txt"), tape);
  try {
    execFileSync(path.join(binDir, program),
                 ["--headless", "--keys", "keys.txt", "--random", "random.txt", "--screenshot",
                  "end.png", ...(args ? args.split(" ") : [])], { cwd: work, stdio: "pipe" });
  } catch (error) {
    assert.equal(error.status, 3, program + " ended with " + error.status);
  }
}

// Differences between a frame the page kept and a PNG: the size, or the
// number of pixels that differ and the first of them.
async function compare(page, name, png) {
  return page.evaluate(async (frameName, base64) => {
    const frame = window.pvModule.pvFrames[frameName];
    const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const expected = context.getImageData(0, 0, bitmap.width, bitmap.height);
    if (frame.width !== expected.width || frame.height !== expected.height) {
      return `${frame.width}x${frame.height}, not ${expected.width}x${expected.height}`;
    }
    let differing = 0;
    let first = -1;
    for (let i = 0; i < frame.data.length; i += 4) {
      if (frame.data[i] !== expected.data[i] || frame.data[i + 1] !== expected.data[i + 1] ||
          frame.data[i + 2] !== expected.data[i + 2]) {
        differing += 1;
        first = first < 0 ? i / 4 : first;
      }
    }
    return differing === 0 ? "" :
      `${differing} pixels differ, the first at (${first % frame.width}, ` +
      `${Math.floor(first / frame.width)})`;
  }, name, png.toString("base64"));
}

async function waitForProgram(page, program) {
  await page.waitForFunction(
    name => window.pvProgram === name && window.pvModule && window.pvModule.pvDrawn > 0,
    { timeout: 30000 }, program);
}

// Presses the keys one by one, each once the screen has been still a while
// (or has gone on moving for a while), as a person answers what the program
// shows.
async function press(page, keys) {
  for (const key of keys) {
    await page.evaluate(() => { window.pvStill = undefined; });
    await page.waitForFunction(() => {
      const drawn = window.pvModule ? window.pvModule.pvDrawn : 0;
      const now = performance.now();
      if (window.pvStill === undefined) {
        window.pvStill = { drawn, since: now, start: now };
      } else if (window.pvStill.drawn !== drawn) {
        window.pvStill.drawn = drawn;
        window.pvStill.since = now;
      }
      return now - window.pvStill.since > 400 || now - window.pvStill.start > 2000;
    }, { polling: 50, timeout: 30000 });
    await page.keyboard.press(key);
  }
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pv-web-tests-"));
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + path.join(work, "profile")];
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({
    executablePath: findOnPath(["chromium", "chromium-browser"]), headless: true, args });
  const errors = [];
  let failures = 0;
  async function check(name, body) {
    const page = await browser.newPage();
    page.on("console", message => {
      if (message.type() === "error") {
        errors.push(`${name}: ${message.text()}`);
      }
    });
    page.on("pageerror", error => errors.push(`${name}: ${error.message}`));
    try {
      await body(page);
      console.log("ok   " + name);
    } catch (error) {
      failures += 1;
      const state = await page.evaluate(() =>
        `running ${window.pvProgram}; page says "${document.getElementById("message")?.textContent}"`);
      console.log("FAIL " + name + ": " + error.message + " (" + state + ")");
    } finally {
      await page.close();
    }
  }
  try {
    for (const run of scripted) {
      await check(`${run.program} ${run.keys}`, async page => {
        const folder = fs.mkdtempSync(path.join(work, run.program + "-"));
        nativeFrames(folder, run);
        const query = new URLSearchParams({ program: run.program, args: run.args || "",
                                            keys: run.keys, random: tape });
        await page.goto(base + "?" + query);
        await page.waitForFunction(() => window.pvModule && window.pvModule.pvFrames.end,
                                   { timeout: 60000 });
        for (const frame of run.frames) {
          const png = fs.readFileSync(path.join(folder, frame + ".png"));
          assert.equal(await compare(page, frame, png), "", frame);
        }
      });
    }
    await check("the menu starts each program and comes back", async page => {
      await page.goto(base);
      await waitForProgram(page, "navihome");
      for (const entry of fromMenu) {
        console.log("  menu: " + entry.program);
        await press(page, [entry.key, ...(entry.extra || [])]);
        await waitForProgram(page, entry.program);
        await press(page, entry.back);
        await waitForProgram(page, "navihome");
      }
    });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  for (const error of errors) {
    console.log("console error: " + error);
  }
  if (failures > 0 || errors.length > 0) {
    process.exit(1);
  }
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
