// The page in Debian's Chromium, driven by puppeteer-core as a user would:
// typing, drawing, frames, undo, files, the share link, both languages, a
// reload, the service worker (offline, and a new version taken past the HTTP
// cache), and the single-file build from file:// (in Firefox too). What the
// page writes is checked against the native quorvel-segments for the same design.
//
// Usage: node --test web/tests/e2e.test.mjs  (after bash scripts/web --build;
// QUORVEL_SEGMENTS: the native program; CHROMIUM: the browser, /usr/bin/chromium;
// FIREFOX: the one the single file is also opened in, /usr/bin/firefox-esr)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { cpSync, mkdtempSync, readFileSync, readdirSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { unzipSync } from 'fflate';

const repository = join(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(repository, 'build/web');
const native = resolve(process.env.QUORVEL_SEGMENTS ?? join(repository, 'build/app/quorvel-segments'));
const work = mkdtempSync(join(tmpdir(), 'quorvel-e2e-'));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };

let server;
let origin;
let browser;

// build/web/ (or `folder`) served on a free loopback port, each answer with `headers` too.
async function serve(folder = site, headers = {}) {
  const made = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { ...headers, 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
  });
  await new Promise((resolve) => made.listen(0, '127.0.0.1', resolve));
  return made;
}

before(async () => {
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu'],
    dumpio: !!process.env.DUMPIO,
  });
  await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh page in the language given, its storage empty; `prepare` runs in
// it before the page's own scripts (a fake Web Serial port, say).
async function openPage(languages = ['en-US'], url = `${origin}/`, prepare = null) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
    Object.defineProperty(navigator, 'language', { get: () => list[0] });
  }, languages);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  await page.waitForSelector('#quorvel[data-ready=true]');
  return page;
}

// A layout setting typed into its box, as a user leaving the box does.
async function setSetting(page, name, value) {
  await page.$eval(`#setting-${name}`, (input, typed) => {
    input.value = typed;
    input.dispatchEvent(new Event('change'));
  }, value);
}

async function stateOf(page) {
  return page.evaluate(() => JSON.parse(window.quorvelPage.session.state()));
}

async function designOf(page) {
  return page.evaluate(() => window.quorvelPage.session.fileText());
}

// The native program's output for the page's design.
function nativeOutput(design, format) {
  const file = join(work, 'design.json');
  writeFileSync(file, design);
  return execFileSync(native, [`--design=${file}`, '-f', format], { encoding: 'utf8' });
}

async function tabText(page, title) {
  const tab = await page.waitForSelector(`::-p-aria([name="${title}"][role="tab"])`);
  await tab.click();
  await page.evaluate(() => window.quorvelPage.writeOutput());
  return page.$eval('[role=tabpanel]:not([hidden]) pre', (pre) => pre.textContent);
}

test('typing shows the text, and every tab holds what quorvel-segments writes', async () => {
  const page = await openPage();
  const text = await page.waitForSelector('::-p-aria([name="Text"][role="textbox"])');
  await text.type('12.5 HELP');
  assert.equal((await stateOf(page)).text, '12.5 HELP');
  const design = await designOf(page);
  for (const [title, format] of [['SPI', 'spi'], ['HEX', 'hex'], ['C', 'c'], ['Arduino', 'arduino'], ['Sketch', 'sketch'], ['MicroPython', 'micropython']])
    assert.equal(await tabText(page, title), nativeOutput(design, format), title);
  // The register table: a row a driver, its digit registers the bytes the hex output writes.
  await (await page.waitForSelector('::-p-aria([name="Registers"][role="tab"])')).click();
  await page.evaluate(() => window.quorvelPage.writeOutput());
  const cells = await page.$$eval('.registers tr:nth-child(2) td', (tds) => tds.map((td) => td.textContent));
  assert.equal(cells.length, 13);
  const hexBytes = nativeOutput(design, 'hex').trim().split(', ').map((byte) => byte.slice(2));
  assert.deepEqual(cells.slice(0, 8).sort(), hexBytes.sort());
  // Typed on, the table shown is the new text's: its cells written in place.
  await text.press('Backspace');
  await page.evaluate(() => window.quorvelPage.writeOutput());
  const after = await page.$$eval('.registers tr:nth-child(2) td', (tds) => tds.map((td) => td.textContent));
  const typedOn = nativeOutput(await designOf(page), 'hex').trim().split(', ').map((byte) => byte.slice(2));
  assert.deepEqual(after.slice(0, 8).sort(), typedOn.sort());
  assert.notDeepEqual(after, cells);
  await page.browserContext().close();
});

test('a matrix: pixels drawn by click and keyboard, frames, undo and redo', async () => {
  const page = await openPage();
  await page.select('#setting-kind', 'matrix');
  assert.equal((await stateOf(page)).kind, 'matrix');
  await page.select('#setting-matrix', 'fc16');
  const canvas = await page.$('.display canvas');
  const box = await canvas.boundingBox();
  await page.mouse.click(box.x + 12, box.y + 12); // the top left LED
  let state = await stateOf(page);
  assert.equal(state.matrix.lit[0], '1');
  // The keyboard: Space lights the LED under the square, arrows move it.
  await page.focus('.display');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  state = await stateOf(page);
  assert.equal(state.matrix.lit.slice(0, 2), '11');
  assert.equal(await tabText(page, 'PBM'), nativeOutput(await designOf(page), 'pbm'));
  await page.click('#add-frame');
  await page.type('#text', 'Hi');
  state = await stateOf(page);
  assert.deepEqual([state.frames, state.frame, state.text], [2, 1, 'Hi']);
  assert.equal(await page.$$eval('#frame-list [role=option]', (rows) => rows.length), 2);
  await page.click('#undo'); // the typing
  await page.click('#undo'); // the new frame
  state = await stateOf(page);
  assert.deepEqual([state.frames, state.matrix.lit.slice(0, 2)], [1, '11']);
  await page.click('#redo');
  assert.equal((await stateOf(page)).frames, 2);
  // A scrolling text: one frame, its steps played and written by the core.
  await page.click('#redo');
  await page.click('#text', { clickCount: 3 });
  await page.type('#text', 'Hello, world');
  await page.click('#scrolling');
  state = await stateOf(page);
  assert.deepEqual([state.frames, state.scrolling], [2, true]);
  assert.ok(state.steps > 32, String(state.steps));
  assert.match(await page.$eval('#frame-row-1', (row) => row.textContent), /^2\.  Scrolling text: Hello, world$/);
  assert.equal(await tabText(page, 'Sketch'), nativeOutput(await designOf(page), 'sketch'));
  await page.browserContext().close();
});

test('several frames picked in the list are moved, timed and deleted together, each as one step', async () => {
  const page = await openPage();
  for (const text of ['A', 'B', 'C']) {
    if (text !== 'A') await page.click('#add-frame');
    await page.type('#text', text);
  }
  const titles = () => page.$$eval('#frame-list [role=option]', (rows) => rows.map((row) => row.textContent));
  // Frames 1 and 2 picked: a click, then a Shift+click.
  const options = await page.$$('#frame-list [role=option]');
  await options[0].click();
  await page.keyboard.down('Shift');
  await options[1].click();
  await page.keyboard.up('Shift');
  await page.click('#move-down');
  assert.deepEqual(await titles(), ['1.  C', '2.  A', '3.  B']);
  assert.deepEqual(await page.$$eval('#frame-list [aria-selected=true]', (picked) => picked.map((row) => row.textContent)), ['2.  A', '3.  B']);
  await page.$eval('#frame-time', (input) => { input.value = '250'; input.dispatchEvent(new Event('change')); });
  assert.deepEqual(JSON.parse(await designOf(page)).frames.map((frame) => frame.milliseconds ?? null), [null, 250, 250]);
  await page.click('#delete-frame');
  assert.deepEqual(await titles(), ['1.  C']);
  await page.click('#undo');
  assert.deepEqual(await titles(), ['1.  C', '2.  A  (250 ms)', '3.  B  (250 ms)']);
  await page.click('#undo'); // the time
  await page.click('#undo'); // the move
  assert.deepEqual(await titles(), ['1.  A', '2.  B', '3.  C']);
  await page.browserContext().close();
});

test('Code B in the chosen digits: a digit picked on the display, decoded alone', async () => {
  const page = await openPage();
  await page.type('#text', '12345678');
  await page.select('#setting-decode', 'positions');
  assert.equal(await page.$eval('#decode-here', (box) => box.disabled), true, 'no digit picked yet');
  // A click beside the segments picks the digit and changes nothing.
  const digit = (await page.$$('.display svg rect[data-position]'))[2];
  const box = await digit.boundingBox();
  await page.mouse.click(box.x + 2, box.y + 2);
  assert.match(await page.$eval('.digit .place', (p) => p.textContent), /^Digit 2 of 8: driver 0, register \d \(DIG\d\)$/);
  assert.equal((await stateOf(page)).canUndo, true);
  const before = await designOf(page);
  await page.click('#decode-here');
  const design = await designOf(page);
  assert.deepEqual(JSON.parse(design).layout.decode, [2]);
  assert.notEqual(design, before);
  assert.equal(await tabText(page, 'SPI'), nativeOutput(design, 'spi'));
  // The arrows pick the next digit, and its letter keys switch its segments.
  await page.focus('.display');
  await page.keyboard.press('ArrowRight');
  assert.match(await page.$eval('.digit .place', (p) => p.textContent), /^Digit 3 of 8/);
  assert.equal(await page.$eval('#decode-here', (box) => box.checked), false);
  const g = (await stateOf(page)).digits[3].segments & 1;
  await page.keyboard.press('g');
  assert.equal((await stateOf(page)).digits[3].segments & 1, g ^ 1);
  assert.match(await page.$eval('.digit .place', (p) => p.textContent), /drawn by hand$/);
  await page.browserContext().close();
});

// A design of `count` frames of a text each, on `drivers` FC-16 modules in a row, as a file to open.
function framesFile(name, count, drivers) {
  const file = join(work, name);
  const frames = Array.from({ length: count }, (_, i) => ({ text: `F${i}` }));
  writeFileSync(file, JSON.stringify({ format: 'quorvel-display-design', version: 2, 'frame-milliseconds': 500, colour: 'red',
    layout: { matrix: 'fc16', drivers, rows: 1, chain: 'right', align: 'left', intensity: 8, serpentine: false }, frames }));
  return file;
}

async function openFrames(page, file, count) {
  await (await page.$('input[type=file]')).uploadFile(file);
  await page.waitForFunction((frames) => JSON.parse(window.quorvelPage.session.state()).frames === frames, {}, count);
}

// Counts the Web Workers the page makes.
function countWorkers() {
  const Made = window.Worker;
  window.workersMade = 0;
  window.Worker = class extends Made {
    constructor(...args) {
      super(...args);
      window.workersMade++;
    }
  };
}

test('a long program is written by a Web Worker, shown in part, and copied whole, from the server and from file://', async () => {
  const file = framesFile('long.json', 300, 8);
  const sketch = execFileSync(native, [`--design=${file}`, '-f', 'sketch'], { encoding: 'utf8' });
  const served = await openPage(['en-US'], `${origin}/`, countWorkers);
  await openFrames(served, file, 300);
  const shown = await tabText(served, 'Sketch');
  assert.equal(await served.evaluate(() => window.workersMade), 1);
  // Only the lines in sight, and some either side, stand in the page; they are the text's first.
  const lines = shown.split('\n').length;
  assert.ok(lines > 20 && lines < sketch.split('\n').length / 4, String(lines));
  assert.ok(sketch.startsWith(shown), shown.slice(0, 200));
  await served.click('#copy-sketch');
  await served.waitForFunction(() => document.querySelector('.status').textContent.startsWith('Copied'));
  assert.equal(await served.evaluate(() => navigator.clipboard.readText()), sketch);
  // An edit writes it again, the newest design winning.
  await served.type('#text', 'X');
  await served.evaluate(() => window.quorvelPage.writeOutput());
  await served.click('#copy-sketch');
  await served.waitForFunction(() => document.querySelector('.status').textContent.startsWith('Copied'));
  assert.equal(await served.evaluate(() => navigator.clipboard.readText()), nativeOutput(await designOf(served), 'sketch'));
  await served.browserContext().close();

  const single = await browser.newPage();
  await single.evaluateOnNewDocument(countWorkers);
  await single.goto(pathToFileURL(join(repository, 'build/web-single/quorvel.html')).href);
  await single.waitForSelector('#quorvel[data-ready=true]');
  await openFrames(single, file, 300);
  assert.ok(sketch.startsWith(await tabText(single, 'Sketch')));
  assert.equal(await single.evaluate(() => window.workersMade), 1);
  await single.close();
});

test('the frame list of a thousand frames holds only the rows in sight, and is used from the keyboard', async () => {
  const page = await openPage();
  await openFrames(page, framesFile('thousand.json', 1000, 1), 1000);
  const rows = () => page.$$eval('#frame-list [role=option]', (list) => list.length);
  assert.ok((await rows()) < 30, String(await rows()));
  const picked = () => page.$$eval('#frame-list [aria-selected=true]', (list) => list.map((row) => row.textContent));
  await page.focus('#frame-list');
  await page.keyboard.press('End');
  assert.equal((await stateOf(page)).frame, 999);
  assert.deepEqual(await picked(), ['1000.  F999']);
  assert.equal(await page.$eval('#frame-row-999', (row) => row.getAttribute('aria-setsize')), '1000');
  assert.equal(await page.$eval('#frame-list', (list) => list.getAttribute('aria-activedescendant')), 'frame-row-999');
  await page.keyboard.down('Shift');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.up('Shift');
  assert.deepEqual(await picked(), ['998.  F997', '999.  F998', '1000.  F999']);
  await page.click('#delete-frame');
  assert.equal((await stateOf(page)).frames, 997);
  assert.equal(await page.$eval('#frame-row-996', (row) => row.textContent), '997.  F996');
  await page.focus('#frame-list');
  await page.keyboard.press('Home');
  assert.equal((await stateOf(page)).frame, 0);
  assert.deepEqual(await picked(), ['1.  F0']);
  assert.ok((await rows()) < 30, String(await rows()));
  await page.browserContext().close();
});

test('design files: opened by the chooser, refused in the desktop\'s words, saved', async () => {
  const corpus = join(repository, 'fuzz/corpus/design_file');
  const page = await openPage();
  const chooser = await page.$('input[type=file]');
  await chooser.uploadFile(join(corpus, 'animation.json'));
  await page.waitForFunction(() => JSON.parse(window.quorvelPage.session.state()).frames > 1);
  assert.equal(JSON.parse(await designOf(page)).frames.length, JSON.parse(readFileSync(join(corpus, 'animation.json'), 'utf8')).frames.length);
  await chooser.uploadFile(join(corpus, 'damaged-choice.json'));
  await page.waitForFunction(() => document.querySelector('.status').textContent.includes('cannot be opened'));
  const said = await page.$eval('.status', (status) => status.textContent);
  assert.ok(said.includes('layout.chain must be "left" or "right"'), said);

  const downloads = mkdtempSync(join(tmpdir(), 'quorvel-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id });
  await page.type('#text', '42');
  assert.equal((await stateOf(page)).modified, true);
  await page.click('#save');
  await page.waitForFunction(() => !JSON.parse(window.quorvelPage.session.state()).modified);
  const saved = join(downloads, 'design.json');
  for (let i = 0; i < 50 && !existsSync(saved); i++) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(readFileSync(saved, 'utf8'), await designOf(page));
  await page.browserContext().close();
});

test('a share link carries the design, and a damaged one is refused', async () => {
  const page = await openPage();
  await page.type('#text', 'SHARE');
  await page.click('#share');
  await page.waitForFunction(() => document.querySelector('.status').textContent !== '');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.startsWith(`${origin}/#design=`), link);
  const opened = await openPage(['en-US'], link);
  assert.equal((await stateOf(opened)).text, 'SHARE');
  await opened.browserContext().close();
  // A link made from a design file elsewhere, without padding: the page
  // shows that design, and its SPI tab is what the native program prints.
  for (const name of ['decode-list.json', 'matrix-scroll.json']) {
    const file = join(repository, 'fuzz/corpus/design_file', name);
    const shared = await openPage(['en-US'], `${origin}/index.html#design=${readFileSync(file).toString('base64url')}`);
    assert.equal(await tabText(shared, 'SPI'), execFileSync(native, [`--design=${file}`, '-f', 'spi'], { encoding: 'utf8' }), name);
    await shared.browserContext().close();
  }
  const damaged = await openPage(['en-US'], `${origin}/#design=e30`); // "{}"
  const said = await damaged.$eval('.status', (status) => status.textContent);
  assert.ok(said.startsWith('The link holds no design that can be opened: not a design file'), said);
  await damaged.browserContext().close();
  // In Russian, the core's words are Russian too.
  const russian = await openPage(['ru-RU'], `${origin}/#design=e30`);
  const saidInRussian = await russian.$eval('.status', (status) => status.textContent);
  assert.match(saidInRussian, /^По ссылке нет проекта, который можно открыть: [^a-z]*[а-я]/, saidInRussian);
  await russian.browserContext().close();
  await page.browserContext().close();
});

// A design file of `count` frames of `chars` random printable characters
// each: text no compression makes much shorter.
function noisyFile(name, count, chars) {
  let seed = 12345;
  const random = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 16) % 95;
  const frames = Array.from({ length: count }, () => ({ text: Array.from({ length: chars }, () => String.fromCharCode(32 + random())).join('') }));
  const file = join(work, name);
  writeFileSync(file, JSON.stringify({ format: 'quorvel-display-design', version: 2, layout: { matrix: 'fc16', drivers: 4, rows: 1 }, frames }));
  return file;
}

async function shareNow(page) {
  await page.evaluate(() => {
    document.querySelector('.status').textContent = '';
    return navigator.clipboard.writeText('nothing shared');
  });
  await page.click('#share');
  await page.waitForFunction(() => document.querySelector('.status').textContent !== '', { timeout: 60000 });
  return [await page.$eval('.status', (status) => status.textContent), await page.evaluate(() => navigator.clipboard.readText())];
}

test('a design of many frames gets a short link that opens it, and one too large for a link gets none', async () => {
  const page = await openPage();
  await openFrames(page, framesFile('shared-frames.json', 2000, 4), 2000);
  const design = await designOf(page);
  const [said, link] = await shareNow(page);
  assert.equal(said, 'The share link was copied.');
  const oldLink = `${origin}/#design=${Buffer.from(design).toString('base64url')}`;
  assert.ok(link.startsWith(`${origin}/#design=z1.`) && link.length * 5 < oldLink.length, `${link.length} against ${oldLink.length}`);
  for (const shared of [link, oldLink]) {
    const opened = await openPage(['en-US'], shared);
    assert.equal(await designOf(opened), design);
    await opened.browserContext().close();
  }
  // Over 2 MiB even deflated: nothing copied, and the user told to save a file.
  await openFrames(page, noisyFile('noisy.json', 1200, 2000), 1200);
  const [tooLarge, clipboard] = await shareNow(page);
  assert.equal(tooLarge, 'The design is too large for a link: save it as a file and share that.');
  assert.equal(clipboard, 'nothing shared');
  await page.click('#language');
  assert.deepEqual(await shareNow(page), ['Проект слишком велик для ссылки: сохраните его в файл и поделитесь файлом.', 'nothing shared']);
  // A compact link damaged on the way is refused as any damaged link is.
  const damaged = await openPage(['en-US'], link.slice(0, link.length >> 1));
  const refused = await damaged.$eval('.status', (status) => status.textContent);
  assert.equal(refused, 'The link holds no design that can be opened: its compressed data is damaged');
  assert.equal((await stateOf(damaged)).frames, 1);
  await damaged.browserContext().close();
  await page.browserContext().close();
});

test('Russian from the browser, the switch kept, and the design kept over a reload', async () => {
  const page = await openPage(['ru-RU', 'ru']);
  await page.waitForSelector('::-p-aria([name="Текст"][role="textbox"])');
  await page.waitForSelector('::-p-aria([name="Скетч"][role="tab"])');
  await page.type('#text', 'ПРИВЕТ');
  assert.ok((await stateOf(page)).problems.length > 0);
  const problem = await page.$eval('.problems', (line) => line.textContent);
  assert.match(problem, /^[А-ЯЁ]/, problem);
  await page.click('#language');
  await page.waitForSelector('::-p-aria([name="Text"][role="textbox"])');
  await new Promise((resolve) => setTimeout(resolve, 400)); // the design is kept once the edits pause
  await page.reload();
  await page.waitForSelector('#quorvel[data-ready=true]');
  await page.waitForSelector('::-p-aria([name="Text"][role="textbox"])');
  assert.equal((await stateOf(page)).text, 'ПРИВЕТ');
  await page.browserContext().close();
});

test('every control is named by its label, and the page works from the keyboard', async () => {
  const page = await openPage();
  const unnamed = await page.evaluate(() =>
    [...document.querySelectorAll('button, input:not([type=file]), select, [role=listbox], [role=option]')]
      .filter((control) => !control.closest('[hidden]'))
      .filter((control) => {
        const label = control.id && document.querySelector(`label[for="${control.id}"]`);
        const name = control.getAttribute('aria-label') || (label && label.textContent) || control.textContent;
        return !name || !name.trim();
      })
      .map((control) => control.outerHTML.slice(0, 80)),
  );
  assert.deepEqual(unnamed, []);
  // Tab to the text field and type; Tab on to the display and draw.
  await page.focus('#share');
  for (let i = 0; i < 20 && !(await page.evaluate(() => document.activeElement.id === 'text')); i++) await page.keyboard.press('Tab');
  await page.keyboard.type('8');
  await page.keyboard.press('Tab'); // the clear button
  await page.keyboard.press('Tab'); // the display
  await page.keyboard.press('Space');
  const state = await stateOf(page);
  assert.equal(state.text, '8');
  assert.equal(state.digits[0].segments, 0x7e, 'Space put out the segment under the square: G of the 8');
  await page.browserContext().close();
});

// The files the help's download of the bridge sketch holds, as the page fetches it.
async function bridgeDownload(page) {
  await page.click('#help-button');
  await page.waitForSelector('#help[open]');
  const bytes = await page.$eval('#bridge-download', async (link) => Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer())));
  await page.keyboard.press('Escape');
  await page.waitForSelector('#help:not([open])');
  return unzipSync(Uint8Array.from(bytes));
}

function assertTheBridgeSketch(files) {
  const folder = join(repository, 'firmware/quorvel_bridge');
  assert.deepEqual(Object.keys(files).sort(), readdirSync(folder).sort().map((name) => `quorvel_bridge/${name}`));
  for (const name of readdirSync(folder))
    assert.ok(Buffer.from(files[`quorvel_bridge/${name}`]).equals(readFileSync(join(folder, name))), name);
}

test('the help opens in the page\'s language and hands over the bridge sketch', async () => {
  const page = await openPage(['ru-RU']);
  await page.click('#help-button');
  assert.equal(await page.$eval('#help-title', (title) => title.textContent), 'Справка');
  // It opens at its top, its title in sight, though the focus is on Close at its end.
  assert.ok(await page.$eval('#help-title', (title) => {
    const box = title.getBoundingClientRect();
    const view = document.querySelector('#help').getBoundingClientRect();
    return box.top >= view.top && box.bottom <= view.bottom;
  }), 'the help\'s title is in sight');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'help-close');
  await page.click('#help-close');
  assertTheBridgeSketch(await bridgeDownload(page));
  await page.browserContext().close();
});

test('the single-file build works from file://', async () => {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(join(repository, 'build/web-single/quorvel.html')).href);
  await page.waitForSelector('#quorvel[data-ready=true]');
  await page.type('#text', '7');
  assert.equal((await stateOf(page)).text, '7');
  assertTheBridgeSketch(await bridgeDownload(page));
  await page.close();
});

test('the page installs, and after one visit opens with no network, from its service worker', async () => {
  const own = await serve();
  const address = `http://127.0.0.1:${own.address().port}/`;
  // The browser's own profile: a private one is never installable.
  const page = await browser.newPage();
  await page.goto(address);
  await page.waitForSelector('#quorvel[data-ready=true]');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  });
  // Chromium would offer to install it as an app.
  const { installabilityErrors } = await (await page.createCDPSession()).send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  // The server gone: nothing answers on its port any more.
  own.closeAllConnections();
  await new Promise((resolve) => own.close(resolve));
  await page.reload();
  await page.waitForSelector('#quorvel[data-ready=true]');
  await page.type('#text', '42');
  assert.equal((await stateOf(page)).text, '42');
  assert.match(await page.$eval('[role=tabpanel]:not([hidden]) pre', (pre) => pre.textContent), /\S/);
  await page.close();
});

test('a new version on a host that lets the browser keep files is told in the status line and taken on reload', async () => {
  // build/web/ published as version `mark`: the page's script marks the
  // window with it, the worker's cache is named for it.
  const folder = join(work, 'versions');
  const publish = (mark) => {
    cpSync(site, folder, { recursive: true });
    writeFileSync(join(folder, 'quorvel.js'), `${readFileSync(join(site, 'quorvel.js'), 'utf8')}\nwindow.quorvelVersion = '${mark}';\n`);
    const worker = readFileSync(join(site, 'service-worker.js'), 'utf8');
    const marked = worker.replace(/'quorvel-([0-9a-f]+)'/, `'quorvel-$1-${mark}'`);
    assert.notEqual(marked, worker);
    writeFileSync(join(folder, 'service-worker.js'), marked);
  };
  publish('A');
  const own = await serve(folder, { 'cache-control': 'max-age=3600' });
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['ru-RU'] }));
    const version = () => page.evaluate(() => window.quorvelVersion);
    await page.goto(`http://127.0.0.1:${own.address().port}/`);
    await page.waitForSelector('#quorvel[data-ready=true]');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    });
    assert.equal(await version(), 'A');
    // B published; the browser still holds A's files in its HTTP cache. The
    // reload opens A from the worker and finds B's worker.
    publish('B');
    await page.reload();
    await page.waitForSelector('#quorvel[data-ready=true]');
    await page.waitForFunction(() => document.querySelector('.status').textContent === 'Готова новая версия: перезагрузите страницу.');
    assert.equal(await version(), 'A');
    for (let reloads = 0; reloads < 3 && (await version()) !== 'B'; reloads++) {
      await page.reload();
      await page.waitForSelector('#quorvel[data-ready=true]');
    }
    assert.equal(await version(), 'B');
  } finally {
    await context.close();
    own.closeAllConnections();
    own.close();
  }
});

test('the single-file build works from file:// in Firefox too', async () => {
  const firefox = await puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr', headless: true });
  try {
    const page = await firefox.newPage();
    await page.goto(pathToFileURL(join(repository, 'build/web-single/quorvel.html')).href);
    await page.waitForSelector('#quorvel[data-ready=true]');
    await page.type('#text', '12.5 HELP');
    assert.equal(await tabText(page, 'SPI'), nativeOutput(await designOf(page), 'spi'));
  } finally {
    await firefox.close();
  }
});

// A Web Serial port that answers as the bridge firmware does: it reads the
// host's frames (A5 type seq len payload CRC), greets a hello with protocol
// `version`, and takes a load with OK, keeping it as the chips would get it;
// while window.fakeBridgeRefusal is a reply code it refuses loads with it,
// while it is -1 it leaves them unanswered. Once it holds `stallAfter` loads
// it stops reading, as a board that hung does: no write finishes any more.
// open() fails with `openError`, a DOMException's message, when given; each
// open() gives new streams, as a real port does; window.fakeBridgeCloses
// counts the close() calls.
function fakeBridge(version = 1, refusal = 0, stallAfter = Infinity, openError = '') {
  const crc = (bytes) => {
    let value = 0xffff;
    for (const byte of bytes) {
      value ^= byte << 8;
      for (let bit = 0; bit < 8; bit++) value = value & 0x8000 ? ((value << 1) ^ 0x1021) & 0xffff : (value << 1) & 0xffff;
    }
    return value;
  };
  const loads = [];
  let answer;
  const reply = (code, seq, payload) => {
    const body = [code, seq, payload.length, ...payload];
    const check = crc(body);
    answer([0x5a, ...body, check >> 8, check & 0xff]);
  };
  let held = [];
  const write = (chunk) => {
    if (loads.length >= stallAfter) return new Promise(() => {});
    held.push(...chunk);
    while (held.length) {
      const start = held.indexOf(0xa5);
      if (start < 0) { held = []; return; }
      held = held.slice(start);
      if (held.length < 4 || held.length < 6 + held[3]) return;
      const frame = held.slice(0, 6 + held[3]);
      held = held.slice(frame.length);
      const [, type, seq, length] = frame;
      const payload = frame.slice(4, 4 + length);
      const refusing = window.fakeBridgeRefusal;
      if (crc(frame.slice(1, 4 + length)) !== ((frame[4 + length] << 8) | frame[5 + length])) reply(0x01, seq, []);
      else if (type === 0x48) reply(0x00, seq, [0x51, 0x56, 0x42, version, 0x80, 0x0a]);
      else if (type === 0x4c && refusing > 0) reply(refusing, seq, []);
      else if (type === 0x4c && refusing === 0) { loads.push(payload); reply(0x00, seq, []); }
      else if (type !== 0x4c) reply(0x04, seq, []);
    }
  };
  let readable = null;
  let writable = null;
  const port = {
    open: async () => {
      if (openError) throw new DOMException(openError, 'NetworkError');
      held = [];
      readable = new ReadableStream({ start: (controller) => (answer = (bytes) => controller.enqueue(Uint8Array.from(bytes))) });
      writable = new WritableStream({ write });
    },
    close: async () => void window.fakeBridgeCloses++,
    get readable() { return readable; },
    get writable() { return writable; },
  };
  Object.defineProperty(navigator, 'serial', { value: { requestPort: async () => port, getPorts: async () => [port] } });
  window.fakeBridgeLoads = loads;
  window.fakeBridgeRefusal = refusal;
  window.fakeBridgeCloses = 0;
}

const hex = (loads) => loads.map((load) => load.map((byte) => byte.toString(16).toUpperCase().padStart(2, '0')).join(' ')).join('\n');

test('live preview over Web Serial: the start-up the native program writes, then only what changed', async () => {
  const page = await openPage(['en-US'], `${origin}/`, fakeBridge);
  await setSetting(page, 'drivers', '2');
  await page.type('#text', '1234');
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkReady]');
  const startUp = nativeOutput(await designOf(page), 'spi').trim();
  await page.waitForFunction((count) => window.fakeBridgeLoads.length >= count, {}, startUp.split('\n').length);
  assert.equal(hex(await page.evaluate(() => window.fakeBridgeLoads)), startUp);
  const before = await page.evaluate(() => window.fakeBridgeLoads.length);
  await page.type('#text', '5');
  await page.waitForFunction((count) => window.fakeBridgeLoads.length > count, {}, before);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const sent = await page.evaluate((count) => window.fakeBridgeLoads.slice(count), before);
  assert.equal(sent.length, 1, hex(sent));
  // The one load writes the changed register as the native program's start-up
  // does, and no-ops (00 00) to the drivers whose register stays.
  const words = (line) => line.split(' ').reduce((list, byte, i) => (i % 2 ? list[list.length - 1].push(byte) : list.push([byte]), list), []).map((w) => w.join(' '));
  const now = nativeOutput(await designOf(page), 'spi').trim().split('\n').map(words);
  const written = words(hex(sent));
  assert.ok(written.some((word) => word !== '00 00'), hex(sent));
  assert.ok(now.some((line) => line.length === written.length && written.every((word, i) => word === '00 00' || word === line[i])),
    `${hex(sent)} writes none of the start-up's loads`);
  // Playing the frames: the chips follow the player, with no edit.
  await page.click('#add-frame');
  await page.type('#text', '9');
  const beforePlaying = (await settled(page)).length;
  await page.click('#play');
  await page.waitForFunction((count) => window.fakeBridgeLoads.length > count, {}, beforePlaying);
  await page.click('#play');
  await page.click('#connect'); // disconnect
  await page.waitForSelector('#link-state[data-state=linkIdle]');
  await page.browserContext().close();
});

// What chips of `layout` (quorvel-segments options) show after every load
// the fake bridge took, as quorvel-segments show draws it.
function shown(loads, layout) {
  return execFileSync(native, ['show', ...layout, ...loads.map((load) => load.map((byte) => byte.toString(16).padStart(2, '0')).join(''))], { encoding: 'utf8' });
}

// Until the page has sent what it had to: no load for 200 ms.
async function settled(page) {
  for (let count = -1; ; ) {
    const now = await page.evaluate(() => window.fakeBridgeLoads.length);
    if (now === count) return page.evaluate(() => window.fakeBridgeLoads);
    count = now;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

test('the module-type finder over Web Serial names the modules the chips really are', async () => {
  const page = await openPage(['en-US'], `${origin}/`, fakeBridge);
  await page.select('#setting-kind', 'matrix');
  await page.select('#setting-matrix', 'fc16');
  await setSetting(page, 'drivers', '2');
  await page.type('#text', 'Hi');
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkReady]');
  // The real modules: generic, the chain entering from the left.
  const truth = ['--matrix=generic', '--drivers=2', '--chain=left'];
  await page.click('#find-type');
  await page.waitForSelector('#finder[open]');
  const board = await page.$('#finder .display canvas');
  const clickLed = async (row, column) => {
    const box = await board.boundingBox();
    const spot = (i) => i * 14 + Math.floor(i / 8) * 10 + 5 + 7;
    const width = spot(15) + 7 + 5;
    await page.mouse.click(box.x + (spot(column) * box.width) / width, box.y + (spot(row) * box.width) / width);
  };
  // A click inside a module is refused at once; the step stays.
  await clickLed(3, 3);
  assert.match(await page.$eval('.finder-outcome', (p) => p.textContent), /can't have lit there/);
  assert.match(await page.$eval('.finder-prompt', (p) => p.textContent), /^Step 1 of 4/);
  for (let step = 1; step <= 4; step++) {
    const lit = shown(await settled(page), truth).trim().split('\n');
    const row = lit.findIndex((line) => line.includes('#'));
    assert.equal(lit.join('').split('#').length - 1, 1, `probe ${step} lights one LED:\n${lit.join('\n')}`);
    await clickLed(row, lit[row].indexOf('#'));
  }
  const outcome = await page.$eval('.finder-outcome', (p) => p.textContent);
  assert.match(outcome, /^Module type: generic \(dr0cr1rr0\)\. The chain enters the top row on the left\./, outcome);
  await page.click('#finder-apply');
  await page.waitForSelector('#finder:not([open])');
  const state = await stateOf(page);
  assert.equal(state.settings.matrix, 'generic');
  assert.equal(state.settings.chain, 'left');
  // The chips got the design again: they read back as the native program's start-up for it.
  const design = nativeOutput(await designOf(page), 'spi').trim().split('\n').map((line) => line.split(' ').map((byte) => parseInt(byte, 16)));
  assert.equal(shown(await settled(page), truth), shown(design, truth));
  // Undo takes the type back as one step.
  await page.click('#undo');
  assert.equal((await stateOf(page)).settings.matrix, 'fc16');
  await page.browserContext().close();
});

test('a live preview link says why it failed, and one closed while a load waits connects again', async () => {
  const cases = [
    ['a bridge of another protocol', 2, 0, 'The link failed: the bridge speaks protocol 2; this page speaks 1'],
    ['loads refused every time', 1, 0x01, 'The link failed: a load failed 3 times: checksum'],
  ];
  for (const [name, version, refusal, message] of cases) {
    const page = await openPage(['en-US'], `${origin}/`, `(${fakeBridge})(${version}, ${refusal})`);
    await page.click('#connect');
    await page.waitForSelector('#link-state[data-state=linkFailed]');
    assert.equal(await page.$eval('#link-state', (line) => line.textContent), message, name);
    await page.browserContext().close();
  }
  // Disconnected while the first load waits for its answer, which is no
  // failure; then the bridge answers, and the next link gets the whole start-up.
  const page = await openPage(['en-US'], `${origin}/`, `(${fakeBridge})(1, -1)`);
  await watchLinkStates(page);
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkReady]');
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkIdle]');
  await page.evaluate(() => (window.fakeBridgeRefusal = 0));
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkReady]');
  assert.equal(hex(await settled(page)), nativeOutput(await designOf(page), 'spi').trim());
  assert.equal(await page.$eval('#link-state', (line) => line.dataset.state), 'linkReady');
  assert.deepEqual(await page.evaluate(() => window.linkStates),
    ['linkIdle', 'linkOpening', 'linkReady', 'linkIdle', 'linkOpening']);
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkIdle]');
  await page.browserContext().close();
});

// The line's states, each as it is left, in window.linkStates.
async function watchLinkStates(page) {
  await page.evaluate(() => {
    const line = document.querySelector('#link-state');
    window.linkStates = [];
    new MutationObserver((records) => window.linkStates.push(...records.map((record) => record.oldValue)))
      .observe(line, { attributeFilter: ['data-state'], attributeOldValue: true });
  });
}

test('a port that stops taking writes fails the link in the conversation\'s words, and Disconnect waits for no write', async () => {
  // The conversation's own limits: three tries of a load, each its reply
  // time and a quiet time; the greeting's 4 s. Slack on top of each.
  const cases = [
    ['stalled after two loads', 2, 'linkReady', 'The link failed: a load failed 3 times: no answer', 6000],
    ['stalled from the first hello', 0, 'linkOpening', 'The link failed: the device does not answer as a bridge', 7000],
  ];
  for (const [name, stallAfter, reached, message, within] of cases) {
    const page = await openPage(['en-US'], `${origin}/`, `(${fakeBridge})(1, 0, ${stallAfter})`);
    await page.click('#connect');
    await page.waitForSelector(`#link-state[data-state=${reached}]`);
    await page.waitForSelector('#link-state[data-state=linkFailed]', { timeout: within });
    assert.equal(await page.$eval('#link-state', (line) => line.textContent), message, name);
    assert.equal(await page.$eval('#connect', (button) => button.textContent), 'Connect', name);
    await page.waitForFunction(() => window.fakeBridgeCloses === 1);
    await page.browserContext().close();
  }
  // Disconnected while the hello is never written: not connected, no
  // failure, the port closed.
  const page = await openPage(['en-US'], `${origin}/`, `(${fakeBridge})(1, 0, 0)`);
  await watchLinkStates(page);
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkOpening]');
  await page.click('#connect');
  await page.waitForSelector('#link-state[data-state=linkIdle]', { timeout: 2000 });
  await page.waitForFunction(() => window.fakeBridgeCloses === 1, { timeout: 2000 });
  assert.equal(await page.$eval('#connect', (button) => button.textContent), 'Connect');
  assert.deepEqual(await page.evaluate(() => window.linkStates), ['linkIdle', 'linkOpening']);
  await page.browserContext().close();
});

test('the browser\'s own reason a link failed is quoted in the page\'s language', async () => {
  const cases = [
    [['en-US'], 'The link failed: “Failed to open serial port.”', 'Connect'],
    [['ru-RU'], 'Связь прервалась: «Failed to open serial port.»', 'Подключить'],
  ];
  for (const [languages, message, button] of cases) {
    const page = await openPage(languages, `${origin}/`, `(${fakeBridge})(1, 0, Infinity, 'Failed to open serial port.')`);
    await page.click('#connect');
    await page.waitForSelector('#link-state[data-state=linkFailed]');
    assert.equal(await page.$eval('#link-state', (line) => line.textContent), message, languages[0]);
    assert.equal(await page.$eval('#connect', (button) => button.textContent), button, languages[0]);
    await page.browserContext().close();
  }
});

test('a browser without Web Serial says so', async () => {
  const page = await openPage(['en-US'], `${origin}/`, () => delete Object.getPrototypeOf(navigator).serial);
  const said = await page.$eval('#link-state', (line) => line.textContent);
  assert.ok(said.includes('no Web Serial'), said);
  await page.browserContext().close();
});
