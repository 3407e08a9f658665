import { test } from 'node:test';
import assert from 'node:assert/strict';
import { designInHash, fromBase64Url, shareLink, toBase64Url } from '../src/share_link';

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
