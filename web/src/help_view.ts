// The page's help, in English and Russian: how to design, frames, files
// and links, and the live preview with the bridge sketch to download. The
// texts are in the build (web/help/), so they open offline and from the
// single file too.

import helpEnglish from '../help/help.en.html';
import helpRussian from '../help/help.ru.html';
import { Labels, element } from './elements';
import type { Language } from './texts';

// The single-file build carries the bridge sketch's zip inside, base64.
declare const quorvelBridgeZip: string | undefined;

export class HelpView {
  readonly element: HTMLDialogElement;
  private readonly body: HTMLElement;
  private readonly close: HTMLButtonElement;

  constructor(labels: Labels, private readonly language: () => Language) {
    this.element = element('dialog', { class: 'help', id: 'help', 'aria-labelledby': 'help-title' });
    this.body = element('div');
    this.close = labels.button('close', () => this.element.close(), 'help-close');
    const buttons = element('div', { class: 'buttons answer' });
    buttons.append(this.close);
    this.element.append(this.body, buttons);
  }

  open(): void {
    this.body.innerHTML = this.language() === 'ru' ? helpRussian : helpEnglish;
    if (typeof quorvelBridgeZip === 'string')
      this.body.querySelector('#bridge-download')?.setAttribute('href', `data:application/zip;base64,${quorvelBridgeZip}`);
    this.element.showModal();
    // At its top: the Close button below the text takes the focus, not the view.
    this.close.focus({ preventScroll: true });
    this.element.scrollTop = 0;
    this.body.scrollTop = 0;
  }
}
