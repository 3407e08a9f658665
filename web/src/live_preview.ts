// Live preview over Web Serial: "Connect" asks for the port, greets the
// bridge and sends the core's start-up sequence; after each edit (told by
// the workbench's Preview notice) the workbench gives only what changed,
// sent one load at a time, the newest state winning. The line under the toolbar says the link's state and its last
// error, or that the browser has no Web Serial. Again: disconnect.

import type { Core, Session } from './core';
import { Labels, element } from './elements';
import { BridgeLink, type SerialPortLike } from './serial_link';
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
  private said: { word: Word; detail: string };

  constructor(
    private readonly core: Core,
    private readonly session: Session,
    labels: Labels,
    private readonly language: () => Language,
  ) {
    this.button = labels.button('connect', () => void this.toggle(), 'connect');
    this.line = element('p', { class: 'link', role: 'status', 'aria-live': 'polite', id: 'link-state' });
    this.said = { word: this.serial() ? 'linkIdle' : 'noSerial', detail: '' };
    this.translate();
  }

  // Whether the chips take loads now.
  get ready(): boolean {
    return this.linkReady;
  }

  translate(): void {
    this.line.textContent = say(this.language(), this.said.word, this.said.detail);
    this.line.dataset.state = this.said.word;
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

  private show(word: Word, detail = ''): void {
    this.said = { word, detail };
    this.translate();
  }

  private async toggle(): Promise<void> {
    if (this.link) {
      await this.drop();
      this.show('linkIdle');
      return;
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
    this.link = new BridgeLink(this.core, port);
    this.show('linkOpening');
    this.session.linkOpened();
    try {
      await this.link.connect();
    } catch (error) {
      await this.fail(error);
      return;
    }
    this.session.linkReady();
    this.linkReady = true;
    this.show('linkReady');
    void this.pump();
  }

  private async fail(error: unknown): Promise<void> {
    this.session.linkFailed();
    await this.drop();
    this.show('linkFailed', error instanceof Error ? error.message : String(error));
  }

  private async drop(): Promise<void> {
    const link = this.link;
    this.link = null;
    this.linkReady = false;
    this.session.linkClosed();
    await link?.close();
  }
}
