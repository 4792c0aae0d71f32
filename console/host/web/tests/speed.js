// Speed figures of the web site in headless Chromium (a benchmark, not a
// test): the menu's first frame; the processor time of every process of the
// browser (its process tree, from /proc) while the menu waits for a key and
// while the Z44 Sampler's horse trots, beside the native window's trotting
// on a virtual X server in the same run; Cragscape's seven levels; and the
// site's download, compressed too.
//   node speed.js SITE_DIR NATIVE_BIN_DIR
"use strict";

const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const [siteDir, binDir] = process.argv.slice(2).map(dir => path.resolve(dir));
const levels = "xY7{ENTER}";
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://x").pathname;
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const clockTicks = Number(execFileSync("getconf", ["CLK_TCK"]).toString());
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The processor time of the processes and all their descendants, in clock
// ticks, each process by its id (fields 14 and 15 of /proc/PID/stat: its
// threads, ended ones included).
function treeTicks(roots) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch (error) {
      // ended meanwhile
    }
  }
  const inTree = pid => roots.includes(pid) || (parents.has(pid) && pid > 1 &&
                                                inTree(parents.get(pid)));
  return new Map([...ticks].filter(([pid]) => inTree(pid)));
}

// Percent of one core that the process trees used over the seconds, counting
// the processes that lived through the whole of it.
async function busy(roots, seconds) {
  const before = treeTicks(roots);
  await sleep(seconds * 1000);
  const after = treeTicks(roots);
  let used = 0;
  for (const [pid, ticks] of after) {
    used += ticks - (before.get(pid) || 0);
  }
  return { percent: 100 * used / (seconds * clockTicks), processes: after.size,
           resolution: 100 / (seconds * clockTicks) };
}

function figure({ percent, processes, resolution }) {
  return `${percent.toFixed(2)} % of a core (${processes} processes, ` +
         `resolution ${resolution.toFixed(2)} %)`;
}

// The native window's trotting horse on a virtual X server, or why not.
async function nativeTrotting(seconds) {
  const displayFile = path.join(os.tmpdir(), `pv-speed-display-${process.pid}`);
  const xvfb = spawn("sh", ["-c", `exec Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp ` +
                            `3>"${displayFile}"`], { stdio: "ignore" });
  try {
    for (let waited = 0; !fs.existsSync(displayFile) || !fs.readFileSync(displayFile, "utf8");
         waited += 50) {
      if (waited > 10000) {
        return "no Xvfb";
      }
      await sleep(50);
    }
    const display = ":" + fs.readFileSync(displayFile, "utf8").trim();
    const env = { ...process.env, DISPLAY: display };
    for (const name of ["PV_HEADLESS", "PV_KEYS", "PV_WINDOW", "SDL_RENDER_DRIVER"]) {
      delete env[name];
    }
    const program = spawn(path.join(binDir, "trotwell"), [], { env, stdio: "ignore",
                                                              cwd: os.tmpdir() });
    await sleep(3000);
    const result = await busy([program.pid], seconds);
    program.kill();
    return figure(result);
  } finally {
    xvfb.kill();
    fs.rmSync(displayFile, { force: true });
  }
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pv-web-speed-"));
  const server = await serve(siteDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + path.join(work, "profile")];
  if (process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({ executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(), headless: true, args });
  try {
    const page = await browser.newPage();
    const chromium = browser.process().pid;
    await sleep(3000);
    console.log(`the browser with an empty page, over 20 s: ${figure(await busy([chromium], 20))}`);
    await page.goto(base);
    await page.waitForFunction(() => window.pvModule && window.pvModule.pvDrawn > 0);
    const first = await page.evaluate(() => window.pvModule.pvFirstDrawn);
    console.log(`menu's first frame: ${first.toFixed(0)} ms after the page's start`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => window.pvModule && window.pvModule.pvDrawn > 0);
    const cached = await page.evaluate(() => window.pvModule.pvFirstDrawn);
    console.log(`menu's first frame after a reload from the offline cache: ${cached.toFixed(0)} ms`);
    await sleep(3000);
    console.log(`the browser while the menu waits for a key, over 20 s: ` +
                figure(await busy([chromium], 20)));

    await page.goto(base + "?program=trotwell");
    await page.waitForFunction(() => window.pvModule && window.pvModule.pvDrawn > 0);
    await sleep(3000);
    const drawnBefore = await page.evaluate(() => window.pvModule.pvDrawn);
    const trotting = await busy([chromium], 10);
    const drawn = (await page.evaluate(() => window.pvModule.pvDrawn)) - drawnBefore;
    console.log(`the browser while the Z44's horse trots, over 10 s: ${figure(trotting)}, ` +
                `the canvas drawn ${(drawn / 10).toFixed(1)} times a second`);
    console.log(`the native window while the Z44's horse trots, over 10 s: ` +
                await nativeTrotting(10));

    const runs = [];
    for (let i = 0; i < 5; ++i) {
      const query = new URLSearchParams({ program: "cragmire", keys: levels });
      await page.goto(base + "?" + query);
      await page.waitForFunction(() => window.pvModule && window.pvModule.pvFrames.end,
                                 { timeout: 60000 });
      runs.push(await page.evaluate(() => window.pvModule.pvScriptMs));
    }
    fs.writeFileSync(path.join(work, "keys.txt"), levels);
    const native = [];
    for (let i = 0; i < 5; ++i) {
      const start = process.hrtime.bigint();
      try {
        execFileSync(path.join(binDir, "cragmire"), ["--headless", "--keys", "keys.txt"],
                     { cwd: work, stdio: "ignore" });
      } catch (error) {
        // the script runs out: status 3
      }
      native.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    const best = list => Math.min(...list).toFixed(0);
    console.log(`Cragscape's seven levels: web ${best(runs)} ms, native ${best(native)} ms ` +
                `(best of 5, the whole scripted run)`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  // The page loads every file of the site, once for the menu and all the
  // programs it starts; the icons (a folder) only an installing browser.
  let total = 0;
  let compressed = 0;
  for (const name of fs.readdirSync(siteDir).sort()) {
    const file = path.join(siteDir, name);
    if (!fs.statSync(file).isFile()) {
      continue;
    }
    const bytes = fs.readFileSync(file);
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    compressed += gzipped;
    console.log(`${name}: ${bytes.length} bytes, ${gzipped} compressed (gzip -9)`);
  }
  console.log(`the site's download: ${total} bytes, ${compressed} compressed (gzip -9)`);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
