// Speed figures of the web site in headless Chromium (a benchmark, not a
// test): the menu's first frame, the page's CPU while the menu waits for a
// key, Cragscape's seven levels, and the site's download, compressed too.
//   node speed.js SITE_DIR NATIVE_BIN_DIR
"use strict";

const { execFileSync } = require("node:child_process");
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
    await page.goto(base);
    await page.waitForFunction(() => window.pvModule && window.pvModule.pvDrawn > 0);
    const first = await page.evaluate(() => window.pvModule.pvFirstDrawn);
    console.log(`menu's first frame: ${first.toFixed(0)} ms after the page's start`);
    await new Promise(resolve => setTimeout(resolve, 2000));
    const before = await page.metrics();
    await new Promise(resolve => setTimeout(resolve, 10000));
    const after = await page.metrics();
    const share = (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
    console.log(`CPU while the menu waits for a key: ${(100 * share).toFixed(2)} % of a core`);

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
  // programs it starts.
  let total = 0;
  let compressed = 0;
  for (const name of fs.readdirSync(siteDir).sort()) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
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
