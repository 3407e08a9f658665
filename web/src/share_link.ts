// A share link carries a design file in the page's address, after
// "#design=", in base64url (RFC 4648 §5: '-' and '_' for '+' and '/'),
// its '=' padding optional. Two forms are read:
//   #design=<base64url of the file>          the first form, as written
//   #design=z1.<base64url of raw DEFLATE>    the compact one: the file's JSON
//                                            without indentation, deflated
// Share writes the compact form; '.' is no base64url, so the forms never meet.

import { Inflate, deflateSync } from 'fflate';

export const kDesignHash = '#design=';
const kCompact = 'z1.';

// Chromium opens no address longer than 2 MiB (its url::kMaxURLChars), so
// no longer link is handed out.
export const kMaxLinkChars = 2 * 1024 * 1024;

const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

export function toBase64Url(bytes: Uint8Array): string {
  let text = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const chunk = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    const characters = Math.min(4, Math.ceil(((bytes.length - i) * 8) / 6));
    for (let c = 0; c < characters; c++) text += alphabet[(chunk >> (18 - 6 * c)) & 63];
  }
  return text;
}

// The bytes, or null when the text is not base64url: another character, or
// a length no bytes have (one character past a whole group of four).
export function fromBase64Url(text: string): Uint8Array | null {
  const unpadded = text.replace(/={1,2}$/, '');
  if (unpadded.length % 4 === 1) return null;
  const bytes = new Uint8Array(Math.floor((unpadded.length * 6) / 8));
  let bits = 0;
  let value = 0;
  let at = 0;
  for (const character of unpadded) {
    const digit = alphabet.indexOf(character);
    if (digit < 0) return null;
    value = (value << 6) | digit;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes[at++] = (value >> bits) & 0xff;
    }
  }
  return bytes;
}

// The inflated bytes, or null when the data is no whole DEFLATE stream or
// inflates past maxBytes. Fed in small pieces, so a link that would inflate
// to gigabytes stops at the limit instead of filling the memory.
function inflated(data: Uint8Array, maxBytes: number): Uint8Array | null {
  if (!data.length) return null;
  const pieces: Uint8Array[] = [];
  let total = 0;
  const inflate = new Inflate((piece) => {
    total += piece.length;
    if (total <= maxBytes) pieces.push(piece);
  });
  try {
    const step = 1024;
    for (let at = 0; at < data.length; at += step) {
      inflate.push(data.subarray(at, at + step), at + step >= data.length);
      if (total > maxBytes) return null;
    }
  } catch {
    return null;
  }
  const bytes = new Uint8Array(total);
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.length;
  }
  return bytes;
}

export type HashFault = 'notBase64' | 'notDeflate';

// The design's bytes in an address's hash, or null when it holds none; a
// damaged one gives no bytes and what is wrong. maxBytes bounds what a
// compact link may inflate to (the core takes no larger file anyway).
export function designInHash(hash: string, maxBytes = Infinity): { bytes: Uint8Array } | { bytes: null; fault: HashFault } | null {
  if (!hash.startsWith(kDesignHash)) return null;
  // Padding may come escaped ("%3D"); a broken escape is no base64url either.
  let text: string;
  try {
    text = decodeURIComponent(hash.slice(kDesignHash.length));
  } catch {
    return { bytes: null, fault: 'notBase64' };
  }
  const compact = text.startsWith(kCompact);
  const decoded = fromBase64Url(compact ? text.slice(kCompact.length) : text);
  if (!decoded) return { bytes: null, fault: 'notBase64' };
  if (!compact) return { bytes: decoded };
  const bytes = inflated(decoded, maxBytes);
  return bytes ? { bytes } : { bytes: null, fault: 'notDeflate' };
}

// A link in the first form: the file's bytes as they are.
export function shareLink(base: string, design: Uint8Array): string {
  return base.replace(/#.*$/, '') + kDesignHash + toBase64Url(design);
}

// A link in the compact form. The file is JSON: parsed and written again
// without indentation it is the same design, a third or less of the size.
export function compactShareLink(base: string, designText: string): string {
  const minified = new TextEncoder().encode(JSON.stringify(JSON.parse(designText)));
  return base.replace(/#.*$/, '') + kDesignHash + kCompact + toBase64Url(deflateSync(minified, { level: 9 }));
}
