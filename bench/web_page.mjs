// The web page's speed in Debian's headless Chromium, served from
// build/web/ on loopback (build it first: bash scripts/web --build):
//   first paint      navigation start to the first contentful paint, cold (a new profile each run)
//   core ready       navigation start to the page built over the loaded core
//   keystroke        a key typed into the text of 64 FC-16 modules (8 rows): the work
//                    done before the next frame (the edit, the display drawn, the
//                    shown tab written), median of 40; and real keys from their event
//                    to the end of the frame that draws them, median and slowest of 40
//   10,000 frames   64 FC-16 modules × 10,000 frames, opened from a file: real keys
//                    from their event to the end of the frame that draws them, with
//                    each output tab shown in turn (the Sketch tab written by the
//                    page's Web Worker), median and slowest of 20 a tab; the page's
//                    longest task meanwhile; the frame list's elements; how long the
//                    worker takes to write the sketch, and the longest task while its
//                    megabytes are shown and scrolled
//   wasm, page       the .wasm and the whole page, gzipped
// Usage: node bench/web_page.mjs [RUNS]   (from the repository; default 7 cold runs)
import { createServer } from 'node:http';
import { readFileSync, existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const repository = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = join(repository, 'build/web');
const puppeteer = createRequire(join(repository, 'web/package.json'))('puppeteer-core');
const runs = Number(process.argv[2] ?? 7);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };

const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
  if (!file.startsWith(site) || !existsSync(file)) return void response.writeHead(404).end();
  response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

const paints = [];
const readies = [];
let keys = [];
let onScreen = [];
let many = null;

// Real keys typed into the text, 30–70 ms apart so that they fall anywhere
// in a frame: from each key's event to the end of the frame that draws it
// (a task queued from that frame's animation callback runs once it is painted).
async function keysToScreen(page, count, letters) {
  await page.evaluate(() => {
    window.keyToScreen = [];
    if (window.keyWatched) return;
    window.keyWatched = true;
    document.querySelector('#text').addEventListener('keydown', (event) => {
      const start = event.timeStamp;
      requestAnimationFrame(() => setTimeout(() => window.keyToScreen.push(performance.now() - start), 0));
    }, { capture: true });
  });
  await page.focus('#text');
  for (let i = 0; i < count; i++) {
    await page.keyboard.press(letters[i % letters.length]);
    await new Promise((resolve) => setTimeout(resolve, 30 + Math.random() * 40));
  }
  await new Promise((resolve) => setTimeout(resolve, 100));
  return page.evaluate(() => window.keyToScreen);
}

// The page's longest stall since the last call, in ms: the widest gap
// between the beats of a 4 ms timer, which waits while the main thread is busy.
async function longestTask(page) {
  return page.evaluate(() => {
    const longest = window.longestTask ?? 0;
    window.longestTask = 0;
    return longest;
  });
}

// 64 FC-16 modules in 8 rows, 10,000 frames of a text each: the keys with
// every tab shown in turn, the frame list, and the sketch's megabytes.
async function tenThousandFrames(page) {
  const file = join(mkdtempSync(join(tmpdir(), 'quorvel-bench-')), 'frames.json');
  const frames = Array.from({ length: 10000 }, (_, i) => ({ text: `F${i}` }));
  writeFileSync(file, JSON.stringify({ format: 'quorvel-display-design', version: 2, 'frame-milliseconds': 500, colour: 'red',
    layout: { matrix: 'fc16', drivers: 64, rows: 8, chain: 'right', align: 'left', intensity: 8, serpentine: false }, frames }));
  await (await page.$('input[type=file]')).uploadFile(file);
  await page.waitForFunction(() => JSON.parse(window.quorvelPage.session.state()).frames === 10000, { timeout: 60000 });
  await page.evaluate(() => {
    window.longestTask = 0;
    let beat = performance.now();
    setInterval(() => {
      const now = performance.now();
      window.longestTask = Math.max(window.longestTask, now - beat);
      beat = now;
    }, 4);
  });
  const elements = await page.evaluate(() => [document.querySelectorAll('#frame-list *').length, document.getElementsByTagName('*').length]);
  const tabs = {};
  for (const title of ['Registers', 'SPI', 'HEX', 'C', 'BIN', 'Arduino', 'Sketch', 'MicroPython', 'PBM']) {
    await (await page.waitForSelector(`::-p-aria([name="${title}"][role="tab"])`)).click();
    await page.evaluate(() => window.quorvelPage.writeOutput());
    await longestTask(page);
    const times = await keysToScreen(page, 20, 'abcdefghij');
    tabs[title] = { times, longest: await longestTask(page) };
  }
  // The sketch of every frame, written by the worker from the file text, then shown and scrolled.
  await (await page.waitForSelector('::-p-aria([name="Sketch"][role="tab"])')).click();
  await page.evaluate(() => window.quorvelPage.writeOutput());
  await page.type('#text', 'Z');
  const written = await page.evaluate(async () => {
    const start = performance.now();
    await window.quorvelPage.writeOutput();
    return performance.now() - start;
  });
  await longestTask(page);
  const scrolled = await page.evaluate(async () => {
    const code = document.querySelector('[role=tabpanel]:not([hidden]) .code');
    for (let i = 1; i <= 20; i++) {
      code.scrollTop = (code.scrollHeight * i) / 20;
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    }
    return { lines: code.querySelector('pre').textContent.split('\n').length };
  });
  const sketchLongest = await longestTask(page);
  return { elements, tabs, written, sketchLongest, shownLines: scrolled.lines };
}
for (let run = 0; run < runs; run++) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu'],
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(url);
  await page.waitForSelector('#quorvel[data-ready=true]');
  const [paint, ready] = await page.evaluate(() => [
    performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    performance.getEntriesByName('quorvel-ready')[0]?.startTime ?? NaN,
  ]);
  paints.push(paint);
  readies.push(ready);
  if (run === 0) {
    await page.select('#setting-kind', 'matrix');
    await page.select('#setting-matrix', 'fc16');
    for (const [name, value] of [['drivers', '64'], ['rows', '8']]) {
      await page.$eval(`#setting-${name}`, (input, v) => { input.value = v; input.dispatchEvent(new Event('change')); }, value);
    }
    keys = await page.evaluate(async () => {
      const text = document.querySelector('#text');
      const times = [];
      for (let i = 0; i < 40; i++) {
        // The key's work before the next frame: the session's edit, the
        // display drawn again, and the shown tab's text (written at the frame).
        const start = performance.now();
        text.value += 'ABCDEFGHIJ'[i % 10];
        text.dispatchEvent(new Event('input'));
        window.quorvelPage.writeOutput();
        times.push(performance.now() - start);
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      }
      return times;
    });
    onScreen = await keysToScreen(page, 40, 'KLMNOPQRST');
    many = await tenThousandFrames(page);
  }
  await browser.close();
}
server.close();

const gzip = (name) => gzipSync(readFileSync(join(site, name))).length;
const page = ['index.html', 'style.css', 'quorvel.js', 'quorvel-core.js', 'quorvel-core.wasm'].reduce((sum, name) => sum + gzip(name), 0);
const row = (figure, value, target) => console.log(`${figure.padEnd(36)} ${value.padStart(10)}   ${target}`);
row('web first paint, cold (ms)', median(paints).toFixed(0), 'at most 500');
row('web core ready, cold (ms)', median(readies).toFixed(0), 'at most 1000');
row('web keystroke, 64 modules (ms)', median(keys).toFixed(1), 'at most 16');
row('web key to screen, 64 modules (ms)', `${median(onScreen).toFixed(1)} (${Math.max(...onScreen).toFixed(1)} max)`, 'at most 16');
const slowest = (values) => Math.max(...values).toFixed(1);
for (const [title, { times, longest }] of Object.entries(many.tabs))
  row(`web 10,000 frames, ${title} tab (ms)`, `${median(times).toFixed(1)} (${slowest(times)} max)`, `at most 16; longest stall ${longest.toFixed(0)} ms`);
row('web 10,000 frames: frame list elements', String(many.elements[0]), `the page: ${many.elements[1]}`);
row('web 10,000 frames: sketch by the worker (ms)', many.written.toFixed(0), `longest stall shown and scrolled: ${many.sketchLongest.toFixed(0)} ms, ${many.shownLines} lines in the <pre>`);
row('web .wasm gzipped (KB)', (gzip('quorvel-core.wasm') / 1024).toFixed(0), '');
row('web page gzipped (KB)', (page / 1024).toFixed(0), '');
