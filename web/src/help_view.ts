// The page's help, in English and Russian: how to design, frames, files
// and links, and the live preview with the bridge sketch to download. The
// texts are in the build (web/help/), so they open offline and from the
// single file too.

import helpEnglish from '../help/help.en.html';
import helpRussian from '../help/help.ru.html';
import { type Language, say } from './texts';

// The single-file build carries the bridge sketch's zip inside, base64.
declare const quorvelBridgeZip: string | undefined;

export class HelpView {
  readonly element: HTMLDialogElement;
  private readonly body: HTMLElement;
  private readonly close: HTMLButtonElement;

  constructor(private readonly language: () => Language) {
    this.element = document.createElement('dialog');
    this.element.className = 'help';
    this.element.id = 'help';
    this.element.setAttribute('aria-labelledby', 'help-title');
    this.body = document.createElement('div');
    this.close = document.createElement('button');
    this.close.type = 'button';
    this.close.id = 'help-close';
    this.close.addEventListener('click', () => this.element.close());
    const buttons = document.createElement('div');
    buttons.className = 'buttons answer';
    buttons.append(this.close);
    this.element.append(this.body, buttons);
    this.translate();
  }

  translate(): void {
    this.close.textContent = say(this.language(), 'close');
  }

  open(): void {
    this.body.innerHTML = this.language() === 'ru' ? helpRussian : helpEnglish;
    if (typeof quorvelBridgeZip === 'string')
      this.body.querySelector('#bridge-download')?.setAttribute('href', `data:application/zip;base64,${quorvelBridgeZip}`);
    this.translate();
    this.element.showModal();
    this.close.focus();
  }
}
