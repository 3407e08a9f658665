// The outputs: the register table first, as in the display window, then a
// tab for each of the core's formats, titled by the format and holding its
// text with a Copy button. The policy is the workbench's
// (workbench/output_policy.h): a change makes the tabs it names stale; only
// the tab shown is written, once a burst of edits has settled; a long
// program is written by a Web Worker, the newest request winning.
//
//   stale(["spi", …]) ──the shown one──▶ settle ms after the last ──▶ written
//        writesAside(format) ──▶ AsideWriter: the worker's copy of the core writes it

import { AsideWriter } from './aside_writer';
import { CodeView } from './code_view';
import type { FormatEntry, RegisterTable, Session, SessionState } from './core';
import { Labels, element } from './elements';
import type { CoreFiles } from './page';
import { type Language, say, tabTitle } from './texts';

interface Tab {
  format: FormatEntry | null; // null: the registers
  name: string;
  tab: HTMLButtonElement;
  panel: HTMLElement;
  body: HTMLElement; // the registers' table
  code: CodeView | null; // a format's text
  stale: boolean;
}

export interface OutputsHost {
  session: Session;
  settle: number; // ms after the last edit of a burst
  coreFiles: CoreFiles;
}

export class OutputTabs {
  readonly element: HTMLElement;
  private readonly session: Session;
  private readonly tabs: Tab[] = [];
  private readonly aside: AsideWriter;
  private shown = 1; // the first format's tab
  private settling: number | null = null;
  private writing: Promise<void> = Promise.resolve();

  constructor(
    private readonly host: OutputsHost,
    formats: FormatEntry[],
    private readonly labels: Labels,
    private readonly language: () => Language,
    private readonly tell: (message: string) => void,
  ) {
    this.session = host.session;
    this.aside = new AsideWriter(host.coreFiles);
    this.element = element('section', { class: 'outputs' });
    const tablist = labels.word(element('div', { role: 'tablist' }), 'outputs', 'aria-label');
    this.element.append(tablist);
    for (const format of [null, ...formats]) {
      const name = format?.name ?? 'registers';
      const tab = element('button', { type: 'button', role: 'tab', id: `tab-${name}`, 'aria-controls': `panel-${name}` });
      const panel = element('div', { role: 'tabpanel', id: `panel-${name}`, 'aria-labelledby': tab.id, hidden: '' });
      const about = element('p', { class: 'about' });
      let body: HTMLElement;
      let code: CodeView | null = null;
      if (format) {
        code = new CodeView();
        body = code.element;
        const shownCode = code;
        panel.append(about, labels.button('copy', () => void this.copy(format, shownCode.text()), `copy-${name}`), body);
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
      this.tabs.push({ format, name, tab, panel, body, code, stale: true });
    }
    this.select(this.shown);
    this.translate();
  }

  // The layout as it now is: the matrix formats' tabs shown only for a matrix.
  show(state: SessionState): void {
    for (const entry of this.tabs) entry.tab.hidden = !!entry.format?.forMatrix && state.kind !== 'matrix';
    if (this.tabs[this.shown].tab.hidden) this.showTab(1);
  }

  // The tabs a change made stale (the binding's changes().stale): the shown
  // one is written once the burst settles.
  stale(names: string[]): void {
    if (names.length === 0) return;
    for (const entry of this.tabs) if (names.includes(entry.name)) entry.stale = true;
    if (!this.tabs[this.shown].stale) return;
    this.tabs[this.shown].panel.setAttribute('aria-busy', 'true');
    if (this.settling !== null) clearTimeout(this.settling);
    this.settling = window.setTimeout(() => void this.writeOutput(), this.host.settle);
  }

  // The shown tab written now, when it is stale; done once its text is shown.
  writeOutput(): Promise<void> {
    if (this.settling !== null) clearTimeout(this.settling);
    this.settling = null;
    const entry = this.tabs[this.shown];
    if (entry.stale) {
      entry.stale = false;
      this.writing = this.write(entry);
    }
    return this.writing;
  }

  // The formats' titles and texts in the language now.
  translate(): void {
    for (const { format, tab, panel } of this.tabs) {
      if (!format) continue;
      tab.textContent = tabTitle(this.language(), format.name, format.title);
      panel.querySelector('.about')!.textContent = this.language() === 'ru' ? format.aboutRussian : format.aboutEnglish;
    }
    this.stale(['registers']); // its heading is worded too
  }

  private async write(entry: Tab): Promise<void> {
    if (!entry.format) {
      this.writeRegisters(entry.body);
    } else if (this.session.writesAside(entry.format.name)) {
      // The worker opens the design's file: a design too large to be a file,
      // or a page that cannot start a worker, writes it here.
      let file = '';
      const outcome = await this.aside.write(entry.format.name, () => (file = this.session.fileText()));
      // A newer request took its place: that one shows.
      if (!outcome) return;
      if ('failed' in outcome || !file) entry.code!.show(this.session.output(entry.format.name));
      else entry.code!.showWritten(outcome);
    } else {
      entry.code!.show(this.session.output(entry.format.name));
    }
    if (!entry.stale) entry.panel.removeAttribute('aria-busy');
  }

  // Another tab is no edit: written at once, when stale.
  private showTab(index: number): void {
    this.select(index);
    void this.writeOutput();
  }

  private select(index: number): void {
    this.shown = index;
    this.tabs.forEach((entry, i) => {
      entry.tab.setAttribute('aria-selected', String(i === index));
      entry.tab.tabIndex = i === index ? 0 : -1;
      entry.panel.hidden = i !== index;
    });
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

  // A row a driver, a column a register, as the core's register table has
  // them. The table is made again only when its shape or its words change;
  // otherwise only the cells whose byte changed are touched, so that 64
  // drivers cost a key no more than the registers it changed.
  private writeRegisters(body: HTMLElement): void {
    const registers = JSON.parse(this.session.registers()) as RegisterTable;
    const heading = [say(this.language(), 'driver'), ...registers.columns.map((column) => `${column.address} ${column.heading}`)].join('|');
    let table = body.firstElementChild as HTMLTableElement | null;
    if (!table || table.dataset.heading !== heading || table.rows.length !== registers.rows.length + 1) {
      table = element('table');
      table.dataset.heading = heading;
      const head = element('tr');
      head.append(element('th', { scope: 'col' }, say(this.language(), 'driver')));
      for (const column of registers.columns)
        head.append(element('th', { scope: 'col', title: column.meaning }, `${column.address} ${column.heading}`));
      table.append(head);
      registers.rows.forEach((bytes, driver) => {
        const row = element('tr');
        row.append(element('th', { scope: 'row' }, String(driver)));
        for (const byte of bytes) row.append(element('td', {}, byte));
        table!.append(row);
      });
      body.replaceChildren(table);
      return;
    }
    registers.rows.forEach((bytes, driver) => {
      const cells = table!.rows[driver + 1].cells;
      bytes.forEach((byte, i) => {
        if (cells[i + 1].textContent !== byte) cells[i + 1].textContent = byte;
      });
    });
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
