// Live preview over Web Serial: "Connect" asks for the port, greets the
// bridge and sends the core's start-up sequence; after each edit (told by
// the workbench's Preview notice) the workbench gives only what changed,
// sent one load at a time, the newest state winning. The line under the toolbar says the link's state and its last
// error (the browser's own reason quoted), or that the browser has no Web Serial. Again: disconnect, at once: the
// port is closed without waiting for a write it never finishes.

import type { Core, Session } from './core';
import { Labels, element } from './elements';
import { BridgeError, BridgeLink, type SerialPortLike } from './serial_link';
import { type Language, type Word, say } from './texts';

interface SerialLike {
  requestPort(): Promise<SerialPortLike>;
}

export class LivePreview {
  readonly button: HTMLButtonElement;
  readonly line: HTMLElement;
  private link: BridgeLink | null = null;
  private linkReady = false;
  private pumping = false;
  private said: { word: Word; detail: string; quoted: boolean }; // quoted: the browser's words, not the page's

  constructor(
    private readonly core: Core,
    private readonly session: Session,
    labels: Labels,
    private readonly language: () => Language,
  ) {
    this.button = labels.button('connect', () => void this.toggle(), 'connect');
    this.line = element('p', { class: 'link', role: 'status', 'aria-live': 'polite', id: 'link-state' });
    this.said = { word: this.serial() ? 'linkIdle' : 'noSerial', detail: '', quoted: false };
    this.translate();
  }

  // Whether the chips take loads now.
  get ready(): boolean {
    return this.linkReady;
  }

  translate(): void {
    const { word, detail, quoted } = this.said;
    this.line.textContent = say(this.language(), word, quoted ? say(this.language(), 'quoted', detail) : detail);
    this.line.dataset.state = word;
    this.button.textContent = say(this.language(), this.link ? 'disconnect' : 'connect');
  }

  // The loads waiting, one at a time; the newest state wins while one is on its way.
  async pump(): Promise<void> {
    if (this.pumping || !this.link || !this.linkReady) return;
    this.pumping = true;
    try {
      const link = this.link; // a link dropped meanwhile takes no more
      while (this.link === link && (await link.sendNext(this.session)));
    } catch (error) {
      await this.fail(error);
    } finally {
      this.pumping = false;
    }
  }

  private serial(): SerialLike | undefined {
    return (navigator as unknown as { serial?: SerialLike }).serial;
  }

  private show(word: Word, detail = '', quoted = false): void {
    this.said = { word, detail, quoted };
    this.translate();
  }

  private async toggle(): Promise<void> {
    if (this.link) {
      const closed = this.drop();
      this.show('linkIdle');
      return closed;
    }
    const serial = this.serial();
    if (!serial) {
      this.show('noSerial');
      return;
    }
    let port: SerialPortLike;
    try {
      port = await serial.requestPort();
    } catch {
      return; // no port chosen
    }
    const link = (this.link = new BridgeLink(this.core, port));
    this.show('linkOpening');
    this.session.linkOpened();
    try {
      await link.connect();
    } catch (error) {
      if (this.link === link) await this.fail(error); // not one disconnected meanwhile
      return;
    }
    this.session.linkReady();
    this.linkReady = true;
    this.show('linkReady');
    void this.pump();
  }

  private async fail(error: unknown): Promise<void> {
    this.session.linkFailed();
    const closed = this.drop();
    this.show('linkFailed', error instanceof Error ? error.message : String(error), !(error instanceof BridgeError));
    await closed;
  }

  private async drop(): Promise<void> {
    const link = this.link;
    this.link = null;
    this.linkReady = false;
    this.session.linkClosed();
    await link?.close();
  }
}
