import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateSync } from 'fflate';
import { compactShareLink, designInHash, fromBase64Url, shareLink, toBase64Url } from '../src/share_link';

const bytes = (...values: number[]) => new Uint8Array(values);

test('base64url both ways, padding optional', () => {
  const cases: [Uint8Array, string][] = [
    [bytes(), ''],
    [bytes(0xfb), '-w'],
    [bytes(0xfb, 0xff), '-_8'],
    [bytes(0xfb, 0xff, 0xbf), '-_-_'],
    [new TextEncoder().encode('{"format":"quorvel-display-design"}'), 'eyJmb3JtYXQiOiJxdW9ydmVsLWRpc3BsYXktZGVzaWduIn0'],
  ];
  for (const [raw, text] of cases) {
    assert.equal(toBase64Url(raw), text);
    assert.deepEqual(fromBase64Url(text), raw);
    assert.deepEqual(fromBase64Url(text + '='.repeat((4 - (text.length % 4)) % 4)), raw, `${text} padded`);
  }
  const every = Uint8Array.from({ length: 256 }, (_, i) => i);
  assert.deepEqual(fromBase64Url(toBase64Url(every)), every);
});

test('text that is not base64url is refused', () => {
  for (const text of ['a', 'ab+c', 'ab/c', 'a b', 'abcde', '€']) assert.equal(fromBase64Url(text), null, text);
});

test('a share link puts the design after #design=, and the hash gives it back', () => {
  const design = new TextEncoder().encode('{"x": "ü"}');
  const link = shareLink('https://example.org/quorvel/#design=old', design);
  assert.ok(link.startsWith('https://example.org/quorvel/#design='), link);
  assert.deepEqual(designInHash(new URL(link).hash)?.bytes, design);
  assert.equal(designInHash('#other'), null);
  assert.equal(designInHash('#design=%%%')?.bytes ?? null, null);
});

// A design file as the core writes it: indented, and long with many frames.
const designText = JSON.stringify(
  {
    format: 'quorvel-display-design',
    version: 2,
    layout: { matrix: 'fc16', drivers: 4, rows: 1 },
    frames: Array.from({ length: 200 }, (_, i) => ({ text: `Кадр ${i}`, pixels: ['#..#', ' ## '] })),
  },
  null,
  2,
);

test('a compact link carries the design without indentation, deflated, and far shorter', () => {
  const link = compactShareLink('https://example.org/quorvel/#design=old', designText);
  assert.ok(link.startsWith('https://example.org/quorvel/#design=z1.'), link.slice(0, 60));
  const found = designInHash(new URL(link).hash);
  assert.equal(new TextDecoder().decode(found!.bytes!), JSON.stringify(JSON.parse(designText)));
  const plain = shareLink('https://example.org/quorvel/', new TextEncoder().encode(designText));
  assert.ok(link.length * 10 < plain.length, `${link.length} against ${plain.length}`);
  // The first form is still read as it was.
  assert.equal(new TextDecoder().decode(designInHash(new URL(plain).hash)!.bytes!), designText);
});

test('a damaged compact link gives no design, and says what is wrong', () => {
  const good = new URL(compactShareLink('https://example.org/', designText)).hash;
  const data = good.slice('#design=z1.'.length);
  const minified = new TextEncoder().encode(JSON.stringify(JSON.parse(designText)));
  const cases: [string, string, string][] = [
    ['not base64url', '#design=z1.ab+c', 'notBase64'],
    ['a broken escape', '#design=z1.%E0', 'notBase64'],
    ['cut short', `#design=z1.${data.slice(0, data.length >> 1)}`, 'notDeflate'],
    ['no DEFLATE at all', `#design=z1.${toBase64Url(bytes(0xff, 0xff, 0xff, 0xff, 0xff, 0xff))}`, 'notDeflate'],
    ['nothing', '#design=z1.', 'notDeflate'],
  ];
  for (const [name, hash, fault] of cases) assert.deepEqual(designInHash(hash), { bytes: null, fault }, name);
  // Past the largest file the core takes, a link inflates no further.
  assert.deepEqual(designInHash(good, minified.length - 1), { bytes: null, fault: 'notDeflate' });
  assert.equal(designInHash(good, minified.length)?.bytes?.length, minified.length);
  const bomb = '#design=z1.' + toBase64Url(deflateSync(new Uint8Array(8 << 20)));
  assert.deepEqual(designInHash(bomb, 1 << 20), { bytes: null, fault: 'notDeflate' });
});
