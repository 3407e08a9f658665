// The Web Worker that writes a long program (the Sketch tab of thousands of
// frames) off the page's thread, with a copy of the core of its own. The
// page makes it from a Blob: emscripten's loader, then this script
// (bundled apart by web/build.mjs), so that it runs from file:// as well.
//
//   page ──{wasm}──▶ the core started
//   page ──{id, file, format}──▶ the design's file opened, the format written
//   page ◀──{id, bytes, lines}── its UTF-8 bytes and where each line starts, both handed over
//
// The page sends one request at a time, the newest it has.

import type { CreateCore, Core } from './core';

declare const createQuorvelCore: CreateCore;

export interface OutputRequest {
  id: number;
  file: string;
  format: string;
}

export interface OutputReply {
  id: number;
  bytes: Uint8Array;
  lines: Uint32Array; // the offset of each line's first byte, and the text's length last
  widest: number; // the longest line's length in bytes
}

interface WorkerScope {
  onmessage: ((event: MessageEvent) => void) | null;
  postMessage(message: unknown, transfer: Transferable[]): void;
}

// Where each line of the text starts, and its length last.
function lineStarts(bytes: Uint8Array): { lines: Uint32Array; widest: number } {
  let count = 1;
  for (let i = 0; i < bytes.length; i++) if (bytes[i] === 10) count++;
  const lines = new Uint32Array(count + 1);
  let line = 1;
  let widest = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] !== 10) continue;
    widest = Math.max(widest, i - lines[line - 1]);
    lines[line++] = i + 1;
  }
  lines[count] = bytes.length;
  widest = Math.max(widest, bytes.length - lines[count - 1]);
  return { lines, widest };
}

const scope = self as unknown as WorkerScope;
let core: Promise<Core> | null = null;

scope.onmessage = async (event: MessageEvent) => {
  if (event.data.wasm) {
    core = createQuorvelCore({ wasmBinary: event.data.wasm as Uint8Array });
    return;
  }
  const request = event.data as OutputRequest;
  const session = new (await core!).Session();
  const refused = session.open(new TextEncoder().encode(request.file), '');
  const bytes = new TextEncoder().encode(refused ? '' : session.output(request.format));
  session.delete();
  const { lines, widest } = lineStarts(bytes);
  const reply: OutputReply = { id: request.id, bytes, lines, widest };
  scope.postMessage(reply, [bytes.buffer, lines.buffer]);
};
