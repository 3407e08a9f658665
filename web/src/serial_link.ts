// Live preview over Web Serial to the bridge, the conversation the core's as the desktop's (core/link/bridge_conversation.h):
// each step tells it the time passed and what came, writes what it gives, settles connect() or sendNext(), times its DueIn().

import type { BridgeConversation, BridgeEvent, BridgeFailure, Core, Session } from './core';

export interface SerialPortLike {
  open(options: { baudRate: number }): Promise<void>;
  close(): Promise<void>;
  readonly readable: ReadableStream<Uint8Array> | null;
  readonly writable: WritableStream<Uint8Array> | null;
}

export class BridgeError extends Error {}
const say = (failure: BridgeFailure): string =>
  failure.kind === 'noGreeting' ? 'the device does not answer as a bridge'
  : failure.kind === 'otherVersion' ? `the bridge speaks protocol ${failure.theirs}; this page speaks ${failure.ours}`
  : `a load failed ${failure.tries} times: ${failure.lastReply ?? 'no answer'}`;

export class BridgeLink {
  private readonly stop = new AbortController(); // the reading pipe's option: close() ends it, and every step
  private reading: Promise<unknown> = Promise.resolve();
  private writer?: WritableStreamDefaultWriter<Uint8Array>;
  private settle?: (error: unknown) => void; // how connect() or send() ends: null when well
  private timer?: ReturnType<typeof setTimeout>;
  private told = performance.now(); // when the conversation was last told the time

  constructor(core: Core, private readonly port: SerialPortLike, private readonly talk: BridgeConversation = new core.BridgeConversation()) {}

  async connect(): Promise<void> {
    await this.port.open({ baudRate: 115200 });
    const read = new WritableStream<Uint8Array>({ write: (bytes) => this.step(() => this.talk.feed(bytes)) });
    [this.reading, this.writer] = [this.port.readable!.pipeTo(read, this.stop).catch((error) => this.settle?.(error)), this.port.writable!.getWriter()];
    await this.until(() => this.talk.begin());
    if (this.stop.signal.aborted) throw new BridgeError('the link was closed');
  }

  // The session's next load, handed to the conversation inside the core; false when none waits.
  async sendNext(session: Session, sent = false): Promise<boolean> {
    return this.until(() => (sent = session.sendNextLoad(this.talk)) || this.settle?.(null)).then(() => sent);
  }

  async close(): Promise<void> {
    this.stop.abort();
    this.settle?.(null); // a load on the way goes no further
    this.writer?.abort().catch(() => undefined); // not awaited: it waits for a write the port may never finish
    this.writer?.releaseLock();
    this.talk.delete();
    await this.reading.then(() => this.port.close()).catch(() => undefined); // a port gone closes as it can
  }

  // Ends as the conversation says, never on a write: one the port never finishes is its to time (no reply, no greeting).
  private until(tell: () => void): Promise<void> {
    return new Promise<void>((done, fail) => ((this.settle = (error) => (error === null ? done() : fail(error))), this.step(tell)));
  }

  // The time passed, then `tell`; then its bytes written, what happened settled, the clock set again.
  private step(tell = () => {}): void {
    if (this.stop.signal.aborted) return this.settle?.(null);
    const passed = Math.floor(performance.now() - this.told);
    this.told += passed;
    this.talk.pass(passed);
    tell();
    const bytes = this.talk.takeOutput();
    if (bytes.length) this.writer!.write(bytes).catch((error) => this.settle?.(error));
    for (let event; (event = JSON.parse(this.talk.takeEvent()) as BridgeEvent | null); ) this.settle?.(event.kind === 'failed' ? new BridgeError(say(event.failure)) : null);
    clearTimeout(this.timer);
    const due = this.talk.dueIn();
    if (due !== null) this.timer = setTimeout(() => this.step(), due);
  }
}
