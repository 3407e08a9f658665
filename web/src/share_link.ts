// A share link carries a design file in the page's address, after
// "#design=", in base64url (RFC 4648 §5: '-' and '_' for '+' and '/'),
// its '=' padding optional.

export const kDesignHash = '#design=';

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

// The design's bytes in an address's hash, or null when it holds none.
export function designInHash(hash: string): { bytes: Uint8Array | null } | null {
  if (!hash.startsWith(kDesignHash)) return null;
  // Padding may come escaped ("%3D"); a broken escape is no base64url either.
  let text: string;
  try {
    text = decodeURIComponent(hash.slice(kDesignHash.length));
  } catch {
    return { bytes: null };
  }
  return { bytes: fromBase64Url(text) };
}

export function shareLink(base: string, design: Uint8Array): string {
  return base.replace(/#.*$/, '') + kDesignHash + toBase64Url(design);
}
