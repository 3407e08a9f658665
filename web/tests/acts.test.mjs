// The table of acts (tests/acts/acts.json) on the page in Debian's Chromium:
// each case opens its design as a chosen file in a fresh page, does its
// acts as a user would (real drags over the canvas at the LEDs' centres,
// clicks on the digits' segments, the text typed, the frame buttons, Play),
// and reads what the page then shows against `expect`.
//
// Usage: node --test web/tests/acts.test.mjs  (after bash scripts/web --build;
// CHROMIUM: the browser, /usr/bin/chromium)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const repository = join(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(repository, 'build/web');
const table = JSON.parse(readFileSync(join(repository, 'tests/acts/acts.json'), 'utf8'));
const work = mkdtempSync(join(tmpdir(), 'quorvel-acts-'));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };

let server;
let origin;
let browser;

before(async () => {
  server = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(site) || !existsSync(file)) return void response.writeHead(404).end();
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

const stateOf = (page) => page.evaluate(() => JSON.parse(window.quorvelPage.session.state()));

// A fresh page in English, its storage empty, with the case's design opened from the file chooser.
async function openCase(index, design) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['en-US'] }));
  await page.goto(`${origin}/`);
  await page.waitForSelector('#quorvel[data-ready=true]');
  const name = `case-${index}.json`;
  writeFileSync(join(work, name), JSON.stringify(design));
  await (await page.$('input[type=file]')).uploadFile(join(work, name));
  await page.waitForFunction((opened) => JSON.parse(window.quorvelPage.session.state()).file === opened, {}, name);
  return page;
}

// Where an LED's centre is on the screen: modules of 8 LEDs 14 px apart, 10 px between modules, as the page draws them.
async function ledCentre(page, [row, column]) {
  const { width } = (await stateOf(page)).matrix;
  const box = await (await page.$('.display canvas')).boundingBox();
  const spot = (i) => i * 14 + Math.floor(i / 8) * 10 + 5 + 7;
  const scale = box.width / (spot(width - 1) + 7 + 5);
  return [box.x + spot(column) * scale, box.y + spot(row) * scale];
}

const acts = {
  async type(page, text) {
    await page.focus('#text');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type(text);
  },
  async drag(page, leds) {
    const [first, ...others] = leds;
    await page.mouse.move(...(await ledCentre(page, first)));
    await page.mouse.down();
    for (const led of others) await page.mouse.move(...(await ledCentre(page, led)));
    await page.mouse.up();
  },
  async segment(page, [position, bit]) {
    await page.click(`.display svg [data-position="${position}"][data-bit="${bit}"]`);
  },
  // A click beside the segments picks the digit.
  async select(page, position) {
    const box = await (await page.$(`.display svg rect[data-position="${position}"]`)).boundingBox();
    await page.mouse.click(box.x + 2, box.y + 2);
  },
  addFrame: (page) => page.click('#add-frame'),
  showFrame: (page, frame) => page.click(`#frame-row-${frame}`),
  play: (page) => page.click('#play'),
};

const popcount = (byte) => [...byte.toString(2)].filter((bit) => bit === '1').length;

// What the page shows, in the table's order: Undo is pressed last.
const reads = {
  async frameTitles(page) {
    const rows = () => page.$$eval('#frame-list [role=option]', (list) => list.map((row) => row.textContent));
    const titles = { en: await rows() };
    await page.click('#language');
    await page.waitForFunction(() => document.documentElement.lang === 'ru');
    titles.ru = await rows();
    return titles;
  },
  codeBEnabled: (page) => page.$eval('#decode-here', (box) => !box.disabled),
  playing: (page) => page.$eval('#play', (button) => button.getAttribute('aria-pressed') === 'true'),
  async lit(page) {
    const state = await stateOf(page);
    if (state.matrix) return [...state.matrix.lit].filter((led) => led === '1').length;
    return state.digits.reduce((sum, digit) => sum + popcount(digit.segments), 0);
  },
  async undoSteps(page) {
    let steps = 0;
    while (!(await page.$eval('#undo', (button) => button.disabled))) {
      await page.click('#undo');
      steps++;
    }
    return steps;
  },
};

table.cases.forEach((entry, index) => {
  test(entry.name, async (t) => {
    const page = await openCase(index, entry.design);
    try {
      for (const act of entry.acts) {
        const [name, value] = Object.entries(act)[0];
        assert.ok(acts[name], `an act the runner knows: ${name}`);
        await acts[name](page, value);
      }
      for (const [name, read] of Object.entries(reads)) {
        if (!(name in entry.expect)) continue;
        const shown = await read(page);
        await t.test(name, () => assert.deepEqual(shown, entry.expect[name]));
      }
    } finally {
      await page.browserContext().close();
    }
  });
});
