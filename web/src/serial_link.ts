// Live preview over Web Serial to the bridge firmware (docs/bridge-protocol.md):
// the same protocol and the same waits as the desktop's serial link.
//
//   connect(): open at 115200 baud, hello every 250 ms until a greeting of
//              protocol 1 comes back, for at most 4 s
//   send(load): one load frame, its OK awaited for 500 ms; after an error
//              or no answer, 100 ms of quiet and the load again, 3 tries
//
// The frames are made and read by the core (the desktop link's code); this
// is only the line and its timing.

import type { BridgeReplies, BridgeReply, Core } from './core';

export interface SerialPortLike {
  open(options: { baudRate: number }): Promise<void>;
  close(): Promise<void>;
  readonly readable: ReadableStream<Uint8Array> | null;
  readonly writable: WritableStream<Uint8Array> | null;
}

export const kBaudRate = 115200;
const kHelloEvery = 250;
const kConnectTime = 4000;
const kReplyTime = 500;
const kQuietAfterError = 100;
const kTries = 3;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export class BridgeError extends Error {}

export class BridgeLink {
  private readonly replies: BridgeReplies;
  private reader: ReadableStreamDefaultReader<Uint8Array> | null = null;
  private writer: WritableStreamDefaultWriter<Uint8Array> | null = null;
  private seq = 0;
  private waiting: ((reply: BridgeReply) => void) | null = null;
  private closed = false;

  constructor(
    private readonly core: Core,
    private readonly port: SerialPortLike,
  ) {
    this.replies = new core.BridgeReplies();
  }

  async connect(): Promise<void> {
    await this.port.open({ baudRate: kBaudRate });
    this.reader = this.port.readable!.getReader();
    this.writer = this.port.writable!.getWriter();
    void this.read();
    // An Uno restarts when its port opens: its bootloader takes up to a
    // second before the firmware answers.
    const until = Date.now() + kConnectTime;
    while (Date.now() < until) {
      const reply = await this.request(this.core.bridgeHello, new Uint8Array(), kHelloEvery);
      if (reply?.greeting) {
        if (reply.greeting.version !== this.core.bridgeVersion)
          throw new BridgeError(`the bridge speaks protocol ${reply.greeting.version}; this page speaks ${this.core.bridgeVersion}`);
        return;
      }
    }
    throw new BridgeError('the device does not answer as a bridge');
  }

  async send(load: number[]): Promise<void> {
    let why = '';
    for (let attempt = 0; attempt < kTries; attempt++) {
      if (attempt > 0) {
        await sleep(kQuietAfterError);
        this.replies.clear();
      }
      const reply = await this.request(this.core.bridgeLoad, Uint8Array.from(load), kReplyTime);
      if (reply && reply.code === this.core.bridgeOk) return;
      why = reply ? this.core.bridgeReplyName(reply.code) : 'no answer';
    }
    throw new BridgeError(`a load failed ${kTries} times: ${why}`);
  }

  async close(): Promise<void> {
    this.closed = true;
    try {
      await this.reader?.cancel();
      this.reader?.releaseLock();
      await this.writer?.close();
    } catch {
      // a port that went away closes as it can
    }
    await this.port.close().catch(() => undefined);
    this.replies.delete();
  }

  // One frame, and the reply with its seq; null when none came in time.
  private async request(kind: number, payload: Uint8Array, wait: number): Promise<BridgeReply | null> {
    this.seq = (this.seq + 1) & 0xff;
    const seq = this.seq;
    const reply = new Promise<BridgeReply | null>((resolve) => {
      const timer = setTimeout(() => {
        this.waiting = null;
        resolve(null);
      }, wait);
      this.waiting = (got) => {
        if (got.seq !== seq) return; // a late answer to an earlier frame
        clearTimeout(timer);
        this.waiting = null;
        resolve(got);
      };
    });
    await this.writer!.write(this.core.bridgeRequest(kind, seq, payload));
    return reply;
  }

  private async read(): Promise<void> {
    while (!this.closed && this.reader) {
      let chunk: ReadableStreamReadResult<Uint8Array>;
      try {
        chunk = await this.reader.read();
      } catch {
        return;
      }
      if (chunk.done) return;
      this.replies.feed(chunk.value);
      for (let text = this.replies.next(); text; text = this.replies.next()) this.waiting?.(JSON.parse(text) as BridgeReply);
    }
  }
}
