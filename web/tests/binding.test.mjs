// The page's binding to the core, under node: the session it drives writes
// what the native quorvel-segments writes for the same design, opens and
// refuses design files as the desktop does, and hands the live preview the
// loads the desktop's policy sends.
//
// Usage: node --test web/tests/binding.test.mjs  (QUORVEL_SEGMENTS: the native
// program; QUORVEL_WEB_WASM: the folder with quorvel-core.js, build/web-wasm)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const repository = join(here, '../..');
const wasmFolder = resolve(process.env.QUORVEL_WEB_WASM ?? join(repository, 'build/web-wasm'));
const native = resolve(process.env.QUORVEL_SEGMENTS ?? join(repository, 'build/app/quorvel-segments'));
const corpus = join(repository, 'fuzz/corpus/design_file');

const createQuorvelCore = createRequire(import.meta.url)(join(wasmFolder, 'quorvel-core.js'));
const core = await createQuorvelCore({ wasmBinary: readFileSync(join(wasmFolder, 'quorvel-core.wasm')) });
const vocabulary = JSON.parse(core.vocabulary());
const work = mkdtempSync(join(tmpdir(), 'quorvel-binding-'));

function segments(...args) {
  return execFileSync(native, args, { encoding: 'latin1' });
}

// The session's design, saved and run through the native program.
function nativeOutput(session, format) {
  const file = join(work, 'design.json');
  writeFileSync(file, session.fileText());
  return segments(`--design=${file}`, '-f', format);
}

// Every load the workbench keeps for the link, taken one after another as the page does.
function takeLoads(session) {
  const loads = [];
  for (let load = JSON.parse(session.nextLoad()); load; load = JSON.parse(session.nextLoad())) loads.push(load);
  return loads;
}

function loadsOf(spi) {
  return spi.trim().split('\n').map((line) => line.split(' ').map((byte) => parseInt(byte, 16)));
}

test('every format writes what the native program writes for the same design', () => {
  const designs = [
    (s) => { s.setSetting('drivers', '2'); s.typeText('12.5 HELP 42'); },
    (s) => { s.setSetting('common-anode', 'true'); s.setSetting('wiring', 'gfedcba'); s.typeText('dEAd'); },
    (s) => { s.setSetting('matrix', 'fc16'); s.setSetting('drivers', '4'); s.typeText('Hi!'); },
    (s) => {
      s.setSetting('matrix', 'parola'); s.setSetting('drivers', '4'); s.setSetting('rows', '2');
      s.setSetting('serpentine', 'true'); s.typeText('AB'); s.drawPixel(15, 0, true);
      s.addFrame(); s.typeText('C');
    },
  ];
  for (const make of designs) {
    const session = new core.Session();
    make(session);
    const state = JSON.parse(session.state());
    for (const format of vocabulary.formats) {
      if (format.forMatrix && state.kind !== 'matrix') continue;
      // A format of one frame writes the frame shown: the design's last.
      const expected = format.program || state.frames === 1 || format.name === 'spi' || format.name === 'pbm'
        ? nativeOutput(session, format.name) : null;
      if (expected === null) continue;
      if (!format.program && state.frames > 1) continue;
      assert.equal(session.output(format.name), expected, `${format.name} of ${session.fileText()}`);
    }
    session.delete();
  }
});

test('design files open as the desktop opens them, and damaged ones are refused in its words', () => {
  for (const file of readdirSync(corpus).sort()) {
    const bytes = readFileSync(join(corpus, file));
    const session = new core.Session();
    const error = session.open(new Uint8Array(bytes), file);
    const desktop = spawnSync(native, [`--design=${join(corpus, file)}`, '-f', 'c'], { encoding: 'utf8' });
    if (desktop.stderr.includes("cannot be used: ")) {
      assert.notEqual(error, '', file);
      assert.ok(desktop.stderr.includes(`cannot be used: ${error}\n`), `${file}: ${error} | ${desktop.stderr}`);
    } else {
      assert.equal(error, '', file);
      assert.equal(JSON.parse(session.state()).modified, false, file);
    }
    session.delete();
  }
});

test('undo and redo step through the edits, and a save marks the design saved', () => {
  const session = new core.Session();
  session.typeText('12');
  session.addFrame();
  session.typeText('34');
  const state = () => JSON.parse(session.state());
  assert.deepEqual([state().frames, state().text, state().modified], [2, '34', true]);
  session.undo();
  session.undo();
  assert.deepEqual([state().frames, state().text], [1, '12']);
  session.redo();
  assert.equal(state().frames, 2);
  session.saved('design.json');
  assert.equal(state().modified, false);
  session.delete();
});

test('the live preview sends the start-up on connect, then only what changed', () => {
  const session = new core.Session();
  session.setSetting('drivers', '2');
  session.typeText('1234');
  assert.deepEqual(takeLoads(session), [], 'nothing goes before a link is open');
  session.linkOpened();
  const file = join(work, 'preview.json');
  writeFileSync(file, session.fileText());
  assert.deepEqual(takeLoads(session), loadsOf(segments(`--design=${file}`, '-f', 'spi')));
  session.linkReady();
  session.typeText('1235');
  const changed = takeLoads(session);
  assert.equal(changed.length, 1, JSON.stringify(changed));
  session.linkFailed();
  session.typeText('1236');
  assert.deepEqual(takeLoads(session), [], 'nothing goes to a failed link');
  session.linkReady();
  session.typeText('1237');
  writeFileSync(file, session.fileText());
  assert.deepEqual(takeLoads(session), loadsOf(segments(`--design=${file}`, '-f', 'spi')),
    'a link that comes back gets the whole image');
  session.delete();
});

// The bridge's conversation as the page holds it: the frames of the
// protocol's own examples (docs/bridge-protocol.md), and the ways it gives up
// as the page words them.
test('the bridge conversation writes the protocol\'s frames and says why it gives up', () => {
  const hex = (bytes) => Array.from(bytes, (byte) => byte.toString(16).toUpperCase().padStart(2, '0')).join(' ');
  const bytes = (text) => Uint8Array.from(text.split(' '), (byte) => parseInt(byte, 16));
  const reply = (code, seq, payload = []) => {
    const body = [code, seq, payload.length, ...payload];
    let crc = 0xffff;
    for (const byte of body) {
      crc ^= byte << 8;
      for (let bit = 0; bit < 8; bit++) crc = crc & 0x8000 ? ((crc << 1) ^ 0x1021) & 0xffff : (crc << 1) & 0xffff;
    }
    return Uint8Array.from([0x5a, ...body, crc >> 8, crc & 0xff]);
  };
  const events = (talk) => {
    const all = [];
    for (let event; (event = JSON.parse(talk.takeEvent())); ) all.push(event);
    return all;
  };
  const untilDone = (talk) => {
    for (let due = talk.dueIn(); due !== null; due = talk.dueIn()) talk.pass(due);
  };

  const talk = new core.BridgeConversation();
  assert.equal(talk.dueIn(), null);
  talk.begin();
  assert.equal(hex(talk.takeOutput()), 'A5 48 01 00 4B A1');
  talk.feed(bytes('5A 00 01 06 51 56 42 01 80 0A 1D 11'));
  assert.deepEqual(events(talk), [{ kind: 'greeted' }]);
  talk.send(bytes('0F 00 0F 00'));
  assert.equal(hex(talk.takeOutput()), 'A5 4C 02 04 0F 00 0F 00 B8 DF');
  talk.feed(bytes('5A 00 02 00 AA FE'));
  assert.deepEqual(events(talk), [{ kind: 'loadDone' }]);
  talk.send(bytes('0F 00 0F 00'));
  for (const [code, seq] of [[0x01, 3], [0x03, 4], [0x01, 5]]) {
    talk.feed(reply(code, seq));
    talk.pass(talk.dueIn());
  }
  assert.deepEqual(events(talk), [{ kind: 'failed', failure: { kind: 'loadRefused', tries: 3, lastReply: 'checksum' } }]);
  talk.delete();

  const cases = [
    [(t) => untilDone(t), { kind: 'noGreeting', seconds: 4 }],
    [(t) => t.feed(reply(0x00, 1, [0x51, 0x56, 0x42, 2, 128, 10])), { kind: 'otherVersion', theirs: 2, ours: 1 }],
    [(t) => { t.feed(reply(0x00, 1, [0x51, 0x56, 0x42, 1, 128, 10])); t.send(bytes('01 30')); untilDone(t); },
      { kind: 'loadRefused', tries: 3, lastReply: null }],
  ];
  for (const [act, failure] of cases) {
    const conversation = new core.BridgeConversation();
    conversation.begin();
    act(conversation);
    assert.deepEqual(events(conversation).at(-1), { kind: 'failed', failure });
    assert.equal(conversation.dueIn(), null);
    conversation.delete();
  }
});

test('the notices name what changed since the page last asked: the parts, the frames touched, the stale tabs', () => {
  const session = new core.Session();
  for (const text of ['A', 'B', 'C', 'D']) {
    if (text !== 'A') session.addFrame();
    session.typeText(text);
  }
  session.changes();
  const told = (act) => {
    act();
    return JSON.parse(session.changes());
  };
  const cases = [
    // [what, the act, parts told, the frames' range, a tab written from the frame shown stale, the sketch stale]
    ['typing into frame 2', () => (session.showFrame(1), session.typeText('BB')), ['frames', 'current', 'history', 'file'], [1, 2], true, true],
    ['two frames edited before the page asks', () => (session.typeText('B'), session.showFrame(3), session.typeText('DD')), ['frames', 'current', 'history', 'file'], [1, 4], true, true],
    ['another frame shown', () => session.showFrame(0), ['current'], undefined, true, false],
    ['a frame added after frame 1: the rest move down', () => session.addFrame(), ['frames', 'current', 'history', 'file'], [1, 5], true, true],
    ['an edit, then a frame gone before it', () => (session.typeText('E'), session.deleteFrames([0])), ['frames', 'current', 'history', 'file'], [0, 4], true, true],
    ['the interval', () => session.setFrameMilliseconds(250), ['current', 'layout', 'history', 'file'], undefined, true, true],
    ['a saved design', () => session.saved('design.json'), ['file'], undefined, false, false],
    ['nothing', () => undefined, [], undefined, false, false],
    ['a new design: every frame', () => session.newDesign(), ['frames', 'current', 'layout', 'history', 'file'], [0, 1], true, true],
  ];
  for (const [what, act, parts, frames, shownStale, sketchStale] of cases) {
    const changes = told(act);
    assert.deepEqual(changes.parts, parts, what);
    assert.deepEqual(changes.frames, frames, what);
    assert.equal(changes.stale.includes('spi'), shownStale, what);
    assert.equal(changes.stale.includes('registers'), shownStale, what);
    assert.equal(changes.stale.includes('sketch'), sketchStale, what);
  }
  session.delete();
});

test('a long program is written aside, from the file text alone, as the page writes it', () => {
  const session = new core.Session();
  session.setMatrix('fc16');
  session.setSetting('drivers', '2');
  session.typeText('Hello');
  session.beginStroke(0, 0, true);
  session.strokeTo(7, 7);
  session.endStroke();
  session.setScrolling(true);
  session.addFrame();
  session.typeText('AB');
  session.setFrameTime([1], 750);
  // A short program is written on the page's thread; so is every frame's own format.
  assert.equal(session.writesAside('sketch'), false);
  for (let i = 0; JSON.parse(session.state()).steps <= 100; i++) session.duplicateFrame();
  assert.equal(session.writesAside('sketch'), true);
  assert.equal(session.writesAside('micropython'), true);
  assert.equal(session.writesAside('spi'), false);
  // What the worker does: a session of its own, opened from the file text.
  const aside = new core.Session();
  assert.equal(aside.open(new TextEncoder().encode(session.fileText()), ''), '');
  for (const format of ['sketch', 'micropython']) assert.equal(aside.output(format), session.output(format), format);
  aside.delete();
  session.delete();
});

test('the vocabularies are the core lists, not the page', () => {
  assert.deepEqual(vocabulary.formats.map((f) => f.title), ['SPI', 'HEX', 'C', 'BIN', 'Arduino', 'Sketch', 'MicroPython', 'PBM']);
  const help = segments('--help');
  for (const setting of vocabulary.settings) assert.ok(help.includes(`--${setting.name}`), setting.name);
  for (const type of vocabulary.moduleTypes.slice(0, 4)) assert.ok(help.includes(type.name), type.name);
});

test('a refused setting and a frame\'s title read as the desktop words them, in the page\'s language', () => {
  const session = new core.Session();
  const refused = spawnSync(native, ['--digits=up', '8'], { encoding: 'utf8' });
  session.setLanguage('en');
  assert.equal(`quorvel-segments: ${session.setSetting('digits', 'up')}`, refused.stderr.split('\n')[0]);
  session.setLanguage('ru');
  assert.equal(session.setSetting('digits', 'up'), "'up' — не порядок разрядов (right, left)");
  assert.equal(session.frameTitle(0), '1.  (пусто)');
  session.drawSegment(0, 6);
  assert.equal(session.frameTitle(0), '1.  (рисунок)', 'a frame holding only a drawing is not blank');
  assert.equal(session.frameTitle(1), '');
  const registers = JSON.parse(session.registers());
  assert.deepEqual(registers.columns.slice(8).map((column) => `${column.address} ${column.heading}`),
    ['09 Code B', '0A Ярк.', '0B Скан.', '0C Вкл.', '0F Тест']);
  // The digit drawn, the leftmost, is DIG7's: the driver's register 1 drives its right digit.
  assert.deepEqual(registers.rows, [['00', '00', '00', '00', '00', '00', '00', '40', '00', '08', '07', '01', '00']]);
  session.delete();
});
