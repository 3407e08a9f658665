// The outputs: the register table first, as in the display window, then a
// tab for each of the core's formats, titled by the format and holding its
// text with a Copy button. Only the tab shown is written, and no more often
// than the screen shows it: a burst of keys writes it once.

import type { FormatEntry, RegisterTable, Session, SessionState } from './core';
import { Labels, element } from './elements';
import { type Language, say, tabTitle } from './texts';

interface Tab {
  format: FormatEntry | null; // null: the registers
  tab: HTMLButtonElement;
  panel: HTMLElement;
  body: HTMLElement; // the format's <pre>, or the registers' table
}

export class OutputTabs {
  readonly element: HTMLElement;
  private readonly tabs: Tab[] = [];
  private shown = 1; // the first format's tab
  private state: SessionState | null = null;
  private written = -1; // the state's version the shown tab was written for, or -1
  private pending = false;

  constructor(
    private readonly session: Session,
    formats: FormatEntry[],
    private readonly labels: Labels,
    private readonly language: () => Language,
    private readonly tell: (message: string) => void,
  ) {
    this.element = element('section', { class: 'outputs' });
    const tablist = labels.word(element('div', { role: 'tablist' }), 'outputs', 'aria-label');
    this.element.append(tablist);
    for (const format of [null, ...formats]) {
      const name = format?.name ?? 'registers';
      const tab = element('button', { type: 'button', role: 'tab', id: `tab-${name}`, 'aria-controls': `panel-${name}` });
      const panel = element('div', { role: 'tabpanel', id: `panel-${name}`, 'aria-labelledby': tab.id, hidden: '' });
      const about = element('p', { class: 'about' });
      let body: HTMLElement;
      if (format) {
        body = element('pre', { class: 'code', tabindex: '0' });
        panel.append(about, labels.button('copy', () => void this.copy(format, body.textContent ?? ''), `copy-${name}`), body);
      } else {
        labels.word(tab, 'registers');
        labels.word(about, 'registersAbout');
        body = element('div', { class: 'registers', tabindex: '0' });
        panel.append(about, body);
      }
      const index = this.tabs.length;
      tab.addEventListener('click', () => this.showTab(index));
      tab.addEventListener('keydown', (event) => this.arrow(event, index));
      tablist.append(tab);
      this.element.append(panel);
      this.tabs.push({ format, tab, panel, body });
    }
    this.translate();
  }

  // The design as it now is: the matrix formats' tabs shown only for a matrix.
  show(state: SessionState): void {
    this.state = state;
    for (const entry of this.tabs) entry.tab.hidden = !!entry.format?.forMatrix && state.kind !== 'matrix';
    if (this.tabs[this.shown].tab.hidden) this.shown = 1;
    this.showTab(this.shown);
  }

  // The shown tab's text, now, if the design changed since it was written.
  writeOutput(): void {
    this.pending = false;
    const state = this.state;
    if (!state || this.written === state.version) return;
    const entry = this.tabs[this.shown];
    if (entry.format) entry.body.textContent = this.session.output(entry.format.name);
    else this.writeRegisters(entry.body);
    this.written = state.version;
  }

  // The formats' titles and texts in the language now.
  translate(): void {
    for (const { format, tab, panel } of this.tabs) {
      if (!format) continue;
      tab.textContent = tabTitle(this.language(), format.name, format.title);
      panel.querySelector('.about')!.textContent = this.language() === 'ru' ? format.aboutRussian : format.aboutEnglish;
    }
    this.written = -1; // the registers' heading is worded too
    if (this.state) this.schedule();
  }

  private showTab(index: number): void {
    this.shown = index;
    this.tabs.forEach((entry, i) => {
      entry.tab.setAttribute('aria-selected', String(i === index));
      entry.tab.tabIndex = i === index ? 0 : -1;
      entry.panel.hidden = i !== index;
    });
    this.written = -1;
    this.schedule();
  }

  // Left and right go through the tabs shown, round.
  private arrow(event: KeyboardEvent, index: number): void {
    const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
    if (!step) return;
    let next = index;
    do next = (next + step + this.tabs.length) % this.tabs.length;
    while (this.tabs[next].tab.hidden);
    this.showTab(next);
    this.tabs[next].tab.focus();
  }

  private schedule(): void {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => this.writeOutput());
  }

  // A row a driver, a column a register, as the core's register table has them.
  private writeRegisters(body: HTMLElement): void {
    const registers = JSON.parse(this.session.registers(this.language())) as RegisterTable;
    const table = element('table');
    const head = element('tr');
    head.append(element('th', { scope: 'col' }, say(this.language(), 'driver')));
    for (const column of registers.columns)
      head.append(element('th', { scope: 'col', title: column.meaning }, `${column.address} ${column.heading}`));
    table.append(head);
    registers.rows.forEach((bytes, driver) => {
      const row = element('tr');
      row.append(element('th', { scope: 'row' }, String(driver)));
      for (const byte of bytes) row.append(element('td', {}, byte));
      table.append(row);
    });
    body.replaceChildren(table);
  }

  private async copy(format: FormatEntry, text: string): Promise<void> {
    try {
      await navigator.clipboard.writeText(text);
      this.tell(say(this.language(), 'copied', tabTitle(this.language(), format.name, format.title)));
    } catch (error) {
      this.tell(String(error));
    }
  }
}
