// The web site in headless Chromium: key scripts given in the address give
// the canvas the pixels of the native headless screenshots of the same
// scripts and random tapes; the menu starts each program and comes back in
// the one module; the printout of a run through several programs downloads
// whole; a printout typed by the user's keys is offered; however a run ends,
// the page says so over the canvas and a key starts the menu again; the
// screen-reader text is the text dump; what the programs write and the files
// the user adds are kept in the browser; touch screens get a keyboard of
// their own; the site starts offline after a first visit; the browser's
// console shows no errors.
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
  // From the menu through three programs, the script going on in each.
  { program: "navihome",
    keys: "2x13RLOST{ENTER}Y{ENTER}N{SNAP menu}4{WAIT 1500}{SNAP trotting}{WAIT 250}{ESC}3",
    frames: ["menu", "trotting", "end"] },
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

// The menu prints LEDGERSCOPE's report, goes back to the menu, prints the
// Z44 Sampler's order form, and ends.
const printingRun = "2x13RLOST{ENTER}Y{ENTER}N4{WAIT 300}{ENTER}{WAIT 3000}{ESC}{ESC}";

// The native headless run of the whole session, as the page runs it; the
// status it must end with (3: the script ran out while a program waited).
function runNative(work, { program, args, keys }, status = 3) {
  fs.writeFileSync(path.join(work, "keys.txt"), keys);
  fs.writeFileSync(path.join(work, "random.txt"), tape);
  try {
    execFileSync(path.join(binDir, program),
                 ["--headless", "--session", "--keys", "keys.txt", "--random", "random.txt",
                  "--screenshot", "end.png", "--textdump", "end.txt",
                  ...(args ? args.split(" ") : [])],
                 { cwd: work, stdio: "pipe" });
    assert.equal(0, status, program + " ended with 0");
  } catch (error) {
    if (error.status === undefined) {
      throw error;
    }
    assert.equal(error.status, status, program + " ended with " + error.status);
  }
}

function addressOf(base, { program, args, keys }) {
  return base + "?" + new URLSearchParams({ program, args: args || "", keys, random: tape });
}

// The file the browser downloads into the folder, once it is complete.
async function downloaded(folder, name) {
  const file = path.join(folder, name);
  for (let waited = 0; waited < 10000; waited += 50) {
    if (fs.existsSync(file) && !fs.readdirSync(folder).some(n => n.endsWith(".crdownload"))) {
      return fs.readFileSync(file);
    }
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  throw new Error("nothing downloaded as " + name);
}

async function downloadButtons(page) {
  return page.$$eval("#downloads button[data-path]", buttons => buttons.map(b => b.textContent));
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

async function waitForEnd(page) {
  await page.waitForFunction(() => window.pvLastExit, { timeout: 60000 });
  return page.evaluate(() => ({ ...window.pvLastExit,
                                message: document.getElementById("ending-text").textContent }));
}

// The page's screen-reader text of the screen, once it shows the program's
// screen waiting for a key, as a text dump writes it.
async function screenText(page, program) {
  await waitForProgram(page, program);
  await page.waitForFunction(() => document.getElementById("screen-text").children.length > 0,
                             { timeout: 30000 });
  return page.evaluate(() => [...document.getElementById("screen-text").children]
    .map(row => row.textContent + "\n").join(""));
}

// What the page's end says, and whether it is what a person sees first: the
// element at the middle of the page belongs to it.
async function endShown(page) {
  return page.evaluate(() => {
    const ending = document.getElementById("ending");
    const middle = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    return ending.contains(middle) && document.activeElement === ending.querySelector("button");
  });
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
  async function check(name, body, context = browser) {
    const page = await context.newPage();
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
        runNative(folder, run);
        await page.goto(addressOf(base, run));
        await page.waitForFunction(() => window.pvModule && window.pvModule.pvFrames.end,
                                   { timeout: 60000 });
        for (const frame of run.frames) {
          const png = fs.readFileSync(path.join(folder, frame + ".png"));
          assert.equal(await compare(page, frame, png), "", frame);
        }
      });
    }
    await check("the menu starts each program and comes back, in the one module", async page => {
      const loaded = [];
      page.on("request", request => loaded.push(new URL(request.url()).pathname));
      await page.goto(base);
      await waitForProgram(page, "navihome");
      await page.evaluate(() => { window.pvRun = window.pvModule; });
      for (const entry of fromMenu) {
        console.log("  menu: " + entry.program);
        await press(page, [entry.key, ...(entry.extra || [])]);
        await waitForProgram(page, entry.program);
        await press(page, entry.back);
        await waitForProgram(page, "navihome");
        assert.ok(await page.evaluate(() => window.pvModule === window.pvRun && !window.pvLastExit),
                  entry.program + " ran in a module of its own");
      }
      // The web app manifest and its icons aside, which the browser fetches as it likes.
      const installing = name => name === "/manifest.webmanifest" || name.startsWith("/icons/");
      assert.deepEqual([...new Set(loaded)].filter(name => !installing(name)).sort(),
                       ["/", "/pellanorvixam.data", "/pellanorvixam.js", "/pellanorvixam.wasm",
                        "/site.js"]);
    });
    const downloads = fs.mkdtempSync(path.join(work, "downloads-"));
    const downloading = await browser.createBrowserContext({
      downloadBehavior: { policy: "allow", downloadPath: downloads } });
    await check("one printout for the run: the report and the order form, in order", async page => {
      const run = { program: "navihome", keys: printingRun };
      const folder = fs.mkdtempSync(path.join(work, "printing-"));
      runNative(folder, run, 0);
      const printout = fs.readFileSync(path.join(folder, "PRINTER.TXT"));
      const report = printout.indexOf("LOST");
      assert.ok(report >= 0 && printout.indexOf("Order form for Z44") > report,
                "the native run printed the report and then the order form");
      await page.goto(addressOf(base, run));
      const end = await waitForEnd(page);
      assert.equal(end.status, 0);
      assert.deepEqual(await downloadButtons(page), ["Download the printout PRINTER.TXT"]);
      await page.click("#downloads button[data-path]");
      assert.ok((await downloaded(downloads, "PRINTER.TXT")).equals(printout),
                "the download differs from the native run's printout");
    }, downloading);
    // However a run ends, the page says so where a person looks, and a key
    // starts the menu again.
    for (const { address, program, keys } of [
      { address: "", program: "navihome", keys: ["Escape"] },
      { address: "?program=trotwell", program: "trotwell", keys: ["Escape"] },
      { address: "?program=puzlmakr", program: "puzlmakr", keys: ["Escape"] }]) {
      await check(`the end of ${program} started alone leaves the page usable`, async page => {
        await page.goto(base + address);
        await waitForProgram(page, program);
        await page.evaluate(() => { window.pvRun = window.pvModule; });
        await press(page, keys);
        const end = await waitForEnd(page);
        assert.match(end.message, /has ended/);
        assert.ok(await endShown(page), "the end is not shown over the canvas");
        await page.keyboard.press("1");
        await page.waitForFunction(() => window.pvModule !== window.pvRun, { timeout: 30000 });
        await waitForProgram(page, "navihome");
        assert.ok(!(await endShown(page)), "the end is still shown");
        await press(page, ["4"]);
        await waitForProgram(page, "trotwell");
      });
    }
    // A printout typed by the user's keys: its button and where it went.
    for (const { program, keys } of [
      { program: "trotwell", keys: ["Enter"] },
      { program: "ledgerly", keys: ["x", "1", "3", "R", "L", "O", "S", "T", "Enter", "Y", "Enter"] }]) {
      await check(`${program}'s printout is offered once printed`, async page => {
        await page.goto(base + "?program=" + program);
        await waitForProgram(page, program);
        await press(page, keys);
        await page.waitForFunction(
          () => document.querySelectorAll("#downloads button").length > 0 &&
                /Printed to PRINTER.TXT/.test(document.getElementById("message").textContent),
          { timeout: 30000 });
        assert.deepEqual(await downloadButtons(page), ["Download the printout PRINTER.TXT"]);
      });
    }
    await check("the screen-reader text is the text dump; puzlmakr opens the shipped library",
                async page => {
      for (const program of ["navihome", "puzlmakr"]) {
        const folder = fs.mkdtempSync(path.join(work, program + "-text-"));
        runNative(folder, { program, keys: "" });
        // Only the folder the library was found in differs.
        const rows = text => text.split("\n").filter(row => !row.includes("Library:"));
        const expected = fs.readFileSync(path.join(folder, "end.txt"), "utf8");
        await page.goto(base + "?program=" + program);
        assert.deepEqual(rows(await screenText(page, program)), rows(expected), program);
      }
    });
    await check("the on-screen keyboard: shown only on touch screens, its 3 and ENTER start " +
                "Cragscape", async page => {
      await page.goto(base);
      await waitForProgram(page, "navihome");
      assert.ok(await page.$eval("#touch-keys", keys => keys.hidden), "shown without touch");
      await page.setViewport({ width: 800, height: 1000, hasTouch: true, isMobile: true });
      await page.goto(base);
      await waitForProgram(page, "navihome");
      assert.ok(await page.$eval("#touch-keys", keys => !keys.hidden), "not shown on touch");
      // The canvas keeps 4:3 above the keys.
      const [canvas, keys] = await Promise.all(["#screen", "#touch-keys"].map(async selector =>
        (await page.$(selector)).boundingBox()));
      assert.ok(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01 &&
                canvas.y + canvas.height <= keys.y, JSON.stringify({ canvas, keys }));
      await page.tap("#touch-keys button[data-code='Digit3']");
      await page.tap("#touch-keys button[data-code='Enter']");
      await waitForProgram(page, "cragmire");
    }, await browser.createBrowserContext());
    await check("after a first visit, the site starts every program with the network off",
                async page => {
      await page.goto(base);
      await waitForProgram(page, "navihome");
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.setOfflineMode(true);
      await page.reload();
      await waitForProgram(page, "navihome");
      await press(page, ["3"]);
      await waitForProgram(page, "cragmire");
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    }, await browser.createBrowserContext());
    await check("the print view has the native PDF printer's pages of LEDGERSCOPE's report",
                async page => {
      const run = { program: "ledgerly", keys: "x13RLOST{ENTER}Y{ENTER}" };
      const folder = fs.mkdtempSync(path.join(work, "print-view-"));
      runNative(folder, { ...run, args: "--printer=report.pdf" });
      // Each page's lines as the reader sees them (pdftotext lays out the
      // blanks between words its own way).
      const pages = texts => texts.map(text => text.split("\n")
        .map(line => line.trim().replace(/\s+/g, " ")).filter(Boolean));
      const native = pages(execFileSync("pdftotext", ["-layout", path.join(folder, "report.pdf"),
                                                      "-"]).toString().split("\f")
                                   .filter(text => text.trim()));
      await page.goto(addressOf(base, run));
      await page.waitForFunction(() => window.pvModule && window.pvModule.pvFrames.end,
                                 { timeout: 60000 });
      await page.waitForSelector("#print", { timeout: 60000 });
      await page.select("#paper", "greenbar");
      await page.click("#print");
      const frame = await (await page.waitForSelector("#print-frame")).contentFrame();
      await frame.waitForSelector(".sheet .bands");
      assert.deepEqual(pages(await frame.$$eval(".sheet", sheets => sheets.map(s => s.innerText))),
                       native);
    }, await browser.createBrowserContext());
    // The programs' folder is kept in the browser: each of these in a context
    // of its own, so that what they keep stays out of the other tests.
    await check("a puzzle saved in the maker is there after a reload, and LEXORAMA counts it",
                async page => {
      const save = { program: "puzlmakr", keys: "Afloppy disk drive{ENTER}THING{ENTER}{ENTER}S{ESC}" };
      const count = { program: "quibblo", keys: "x{SNAP welcome}" };
      const folder = fs.mkdtempSync(path.join(work, "kept-"));
      runNative(folder, save, 0);
      runNative(folder, count);
      await page.goto(addressOf(base, save));
      assert.equal((await waitForEnd(page)).status, 0);
      await page.waitForFunction(() => !window.pvFilesSyncing);
      await page.goto(addressOf(base, count));
      await page.waitForFunction(() => window.pvModule && window.pvModule.pvFrames.end,
                                 { timeout: 60000 });
      assert.equal(await compare(page, "welcome", fs.readFileSync(path.join(folder, "welcome.png"))),
                   "");
    }, await browser.createBrowserContext());
    await check("files added through the picker are listed, kept and found case-blind; a deleted " +
                "one is gone after a reload", async page => {
      const folder = fs.mkdtempSync(path.join(work, "added-"));
      // Named in other cases than the program asks for.
      const added = [["SAMPLE.DAT", "MyArt.Dat"], ["SAMPLE.NAM", "myart.nam"]].map(([from, to]) => {
        fs.copyFileSync(path.join(binDir, "..", "data", from), path.join(folder, to));
        return path.join(folder, to);
      });
      const run = { program: "glyphory", args: "MYART", keys: "{SNAP first} " };
      runNative(folder, run);
      const listed = async () => {
        await page.click("#files-button");
        return page.$$eval("#file-list tr",
                           rows => rows.map(row => [...row.cells].slice(0, 2).map(c => c.textContent)));
      };
      await page.goto(base);
      await waitForProgram(page, "navihome");
      assert.deepEqual(await listed(), []);
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#file-picker")]);
      await chooser.accept(added);
      await page.waitForFunction(() => document.getElementById("file-list").children.length === 2);
      assert.deepEqual(await page.$$eval("#file-list tr", rows => rows.map(row =>
        [...row.cells].slice(0, 2).map(c => c.textContent))),
        added.map(file => [path.basename(file),
                           fs.statSync(file).size.toLocaleString("en") + " bytes"]));
      await page.waitForFunction(() => !window.pvFilesSyncing);
      await page.goto(addressOf(base, run));
      await page.waitForFunction(() => window.pvModule && window.pvModule.pvFrames.end,
                                 { timeout: 60000 });
      assert.equal(await compare(page, "first", fs.readFileSync(path.join(folder, "first.png"))), "");
      await listed();
      await page.click("#file-list button[aria-label='Delete MyArt.Dat']");
      await page.waitForFunction(() => !window.pvFilesSyncing &&
                                       document.getElementById("file-list").children.length === 1);
      await page.goto(base);
      await waitForProgram(page, "navihome");
      assert.deepEqual((await listed()).map(row => row[0]), ["myart.nam"]);
    }, await browser.createBrowserContext());
    await check("a run ended at the menu starts the menu anew", async page => {
      await page.goto(addressOf(base, { program: "navihome", keys: "2x13RLOST{ENTER}Y{ENTER}N" }));
      await waitForProgram(page, "navihome");
      await page.waitForFunction(() => window.pvModule.pvFrames.end, { timeout: 60000 });
      await page.evaluate(() => { window.pvRun = window.pvModule; });
      await press(page, ["Escape"]);
      const end = await waitForEnd(page);
      assert.equal(end.status, 0);
      assert.match(end.message, /has ended/);
      await page.click("#ending-button");
      await page.waitForFunction(() => window.pvModule !== window.pvRun, { timeout: 30000 });
      await waitForProgram(page, "navihome");
      assert.deepEqual(await downloadButtons(page), []);
      await press(page, ["4"]);
      await waitForProgram(page, "trotwell");
      await press(page, ["Escape"]);
      await waitForProgram(page, "navihome");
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
