// Long programs written off the page's thread: a Web Worker made from a
// Blob (emscripten's loader, then output_worker.ts, which web/build.mjs
// bundles apart and hands this file as QUORVEL_OUTPUT_WORKER), so that it
// starts in the served page and in the single file opened from file:// alike.
//
//   write(format, fileText) ──▶ waits while the worker is busy; a newer request takes its place
//        the worker free: fileText() read then, posted ──▶ the worker writes it
//        ◀── the text's bytes and lines, or null for a request a newer one replaced
//
// The file text is read only when the worker takes the request, so that a
// burst of edits while a long program is written costs the page no more
// than one file text.

import type { CoreFiles } from './page';
import type { OutputReply, OutputRequest } from './output_worker';

declare const QUORVEL_OUTPUT_WORKER: string;

export type Written = Omit<OutputReply, 'id'>;
// What a request came to: the text written, null when a newer request took
// its place, or why the worker could not write it.
export type Outcome = Written | null | { failed: string };

interface Waiting {
  format: string;
  fileText: () => string;
  done: (outcome: Outcome) => void;
}

export class AsideWriter {
  private worker: Promise<Worker> | null = null;
  private next = 1;
  private busy: (Waiting & { id: number }) | null = null;
  private waiting: Waiting | null = null;

  constructor(private readonly coreFiles: CoreFiles) {}

  // The format's text for the design that fileText() gives when the worker
  // takes it; null when a newer request came first.
  write(format: string, fileText: () => string): Promise<Outcome> {
    return new Promise((done) => {
      this.waiting?.done(null);
      this.waiting = { format, fileText, done };
      void this.send();
    });
  }

  // Whether a request is being written or waits.
  get pending(): boolean {
    return this.busy !== null || this.waiting !== null;
  }

  private async send(): Promise<void> {
    if (this.busy || !this.waiting) return;
    const request = { ...this.waiting, id: this.next++ };
    this.waiting = null;
    this.busy = request;
    try {
      const worker = await this.start();
      const message: OutputRequest = { id: request.id, file: request.fileText(), format: request.format };
      worker.postMessage(message);
    } catch (error) {
      this.worker = null;
      this.failed(String(error));
    }
  }

  private failed(why: string): void {
    const request = this.busy;
    this.busy = null;
    request?.done({ failed: why });
    void this.send();
  }

  private start(): Promise<Worker> {
    this.worker ??= this.coreFiles().then(({ loader, wasm }) => {
      const source = URL.createObjectURL(new Blob([loader, '\n;', QUORVEL_OUTPUT_WORKER], { type: 'text/javascript' }));
      const worker = new Worker(source);
      worker.addEventListener('message', (event: MessageEvent<OutputReply>) => this.replied(event.data));
      // A worker that fails hands its request back, and the next request starts another.
      worker.addEventListener('error', (event) => {
        this.worker = null;
        worker.terminate();
        this.failed(event.message || 'the worker failed');
      });
      worker.postMessage({ wasm });
      return worker;
    });
    return this.worker;
  }

  private replied(reply: OutputReply): void {
    const request = this.busy;
    if (!request || request.id !== reply.id) return;
    this.busy = null;
    // Written for a design a newer request has replaced: only the newest is shown.
    request.done(this.waiting ? null : { bytes: reply.bytes, lines: reply.lines, widest: reply.widest });
    void this.send();
  }
}
