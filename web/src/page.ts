// The page: the display, the text, the layout, the frames, the outputs and
// the files, all views of the core's session. Every act goes to the
// session; what it then holds is drawn again.

import type { Core, DigitPlace, FormatEntry, Session, SessionState, SettingEntry, Vocabulary } from './core';
import { DisplayView } from './display_view';
import { HelpView } from './help_view';
import { ModuleFinderView } from './module_finder_view';
import { BridgeLink, type SerialPortLike } from './serial_link';
import { designInHash, kDesignHash, shareLink } from './share_link';
import { type Language, type Word, say, tabTitle } from './texts';

const kStoredDesign = 'quorvel.design';
const kStoredLanguage = 'quorvel.language';

function element<K extends keyof HTMLElementTagNameMap>(tag: K, attributes: Record<string, string> = {}, text?: string): HTMLElementTagNameMap[K] {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  if (text !== undefined) made.textContent = text;
  return made;
}

export class Page {
  private readonly session: Session;
  private readonly vocabulary: Vocabulary;
  private state!: SessionState;
  private readonly display: DisplayView;
  private readonly labelled: { node: HTMLElement; word: Word | string; attribute?: string }[] = [];
  private readonly settingControls = new Map<string, { row: HTMLElement; input: HTMLInputElement | HTMLSelectElement }>();
  private readonly tabs: { format: FormatEntry; tab: HTMLButtonElement; panel: HTMLElement; text: HTMLPreElement }[] = [];
  private shownTab = 0; // an output's index, or -1 for the registers
  private registersTab!: { tab: HTMLButtonElement; panel: HTMLElement };
  private outputWritten = -1; // the state's version the shown tab was written for, or -1
  private outputPending = false;
  private keepPending: number | null = null;
  private playing: number | null = null;
  private framesStale = true; // every frame's title to be made again
  private frameList!: HTMLSelectElement;
  private picked = new Set<number>(); // frames picked in the list with the shown one
  private markedFrames = new Set<number>(); // those the list marks now
  private text!: HTMLInputElement;
  private problems!: HTMLElement;
  private status!: HTMLElement;
  private undoButton!: HTMLButtonElement;
  private redoButton!: HTMLButtonElement;
  private intervalInput!: HTMLInputElement;
  private frameTimeInput!: HTMLInputElement;
  private scrollBox!: HTMLInputElement;
  private colourSelect!: HTMLSelectElement;
  private pictureTools!: HTMLElement;
  private drawHint!: HTMLElement;
  private selectedDigit = -1;
  private digitPanel!: { section: HTMLElement; place: HTMLElement; byte: HTMLElement; decode: HTMLInputElement };
  private connectButton!: HTMLButtonElement;
  private finder!: ModuleFinderView;
  private findTypeRow!: HTMLElement;
  private readonly help = new HelpView(() => this.language);
  private linkLine!: HTMLElement;
  private link: BridgeLink | null = null;
  private linkReady = false;
  private pumping = false;

  constructor(private readonly core: Core, private language: Language, private readonly root: HTMLElement) {
    this.vocabulary = JSON.parse(core.vocabulary()) as Vocabulary;
    this.session = new core.Session();
    this.display = new DisplayView({
      onSegment: (position, bit) => this.edit(() => this.session.drawSegment(position, bit, this.language)),
      onPixel: (row, column, lit) => this.edit(() => this.session.drawPixel(row, column, lit, this.language)),
      onSelect: (position) => {
        this.selectedDigit = position;
        this.refreshDigit();
      },
    });
    this.build();
    this.restore();
    window.addEventListener('hashchange', () => this.openHash());
  }

  // A node whose text (or attribute) is a word, said again when the language changes.
  private word<T extends HTMLElement>(node: T, word: Word | string, attribute?: string): T {
    this.labelled.push({ node, word, attribute });
    return node;
  }

  private button(word: Word | string, act: () => void, id?: string): HTMLButtonElement {
    const made = this.word(element('button', { type: 'button', ...(id ? { id } : {}) }), word);
    made.addEventListener('click', act);
    return made;
  }

  private build(): void {
    this.root.replaceChildren();
    const toolbar = element('header', { class: 'toolbar', role: 'toolbar' });
    const fileInput = element('input', { type: 'file', accept: '.json,application/json', hidden: '' });
    fileInput.addEventListener('change', () => {
      const file = fileInput.files?.[0];
      if (file) void this.openFile(file);
      fileInput.value = '';
    });
    this.undoButton = this.button('undo', () => this.edit(() => (this.session.undo(), (this.framesStale = true), '')), 'undo');
    this.redoButton = this.button('redo', () => this.edit(() => (this.session.redo(), (this.framesStale = true), '')), 'redo');
    toolbar.append(
      this.word(element('h1'), 'Quorvel'),
      this.button('newDesign', () => this.newDesign(), 'new-design'),
      this.button('open', () => fileInput.click(), 'open'),
      this.button('save', () => this.save(), 'save'),
      this.button('share', () => void this.share(), 'share'),
      this.undoButton,
      this.redoButton,
      (this.connectButton = this.button('connect', () => void this.toggleLink(), 'connect')),
      this.button('language', () => this.switchLanguage(), 'language'),
      this.button('help', () => this.help.open(), 'help-button'),
      fileInput,
    );
    this.linkLine = element('p', { class: 'link', role: 'status', 'aria-live': 'polite', id: 'link-state' });

    // The text, the display, its problems and the picture tools.
    const editor = element('section', { class: 'editor' });
    const textLabel = this.word(element('label', { for: 'text' }), 'text');
    this.text = element('input', { id: 'text', type: 'text', autocomplete: 'off', spellcheck: 'false' });
    this.text.addEventListener('input', () => this.edit(() => this.session.typeText(this.text.value, this.language)));
    this.drawHint = element('p', { class: 'hint' });
    this.problems = element('p', { class: 'problems', role: 'status', 'aria-live': 'polite' });
    this.pictureTools = element('div', { class: 'tools', role: 'group' });
    for (const tool of ['clear', 'invert', 'shift-left', 'shift-right', 'shift-up', 'shift-down', 'flip-horizontal', 'flip-vertical'])
      this.pictureTools.append(this.button(`tool:${tool}`, () => this.edit(() => this.session.applyTool(tool, this.language))));
    this.scrollBox = element('input', { type: 'checkbox', id: 'scrolling' });
    this.scrollBox.addEventListener('change', () => this.edit(() => this.session.setScrolling(this.scrollBox.checked, this.language)));
    const scroll = element('span', { class: 'scroll' });
    scroll.append(this.scrollBox, this.word(element('label', { for: 'scrolling' }), 'scroll'));
    this.pictureTools.append(scroll);
    // The digit picked on the display: where it lives, its byte, and Code B for it alone.
    {
      const section = element('section', { class: 'digit', 'aria-labelledby': 'digit-title' });
      const place = element('p', { class: 'place' });
      const byte = element('p', { class: 'byte' });
      const decode = element('input', { type: 'checkbox', id: 'decode-here' });
      decode.addEventListener('change', () => this.edit(() => this.session.setDecodeAt(this.selectedDigit, decode.checked, this.language)));
      const decodeRow = element('span', { class: 'flag' });
      decodeRow.append(decode, this.word(element('label', { for: 'decode-here' }), 'decodeHere'));
      section.append(this.word(element('h2', { id: 'digit-title' }), 'selectedDigit'), place, byte, decodeRow);
      this.digitPanel = { section, place, byte, decode };
    }
    const clear = this.button('clearDrawing', () => this.edit(() => this.session.clearDrawing(this.language)), 'clear-drawing');
    editor.append(element('div', { class: 'text-row' }), this.display.element, this.drawHint, this.problems, this.pictureTools, this.digitPanel.section);
    editor.firstElementChild!.append(textLabel, this.text, clear);
    this.word(this.display.element, 'display', 'aria-label');

    // The layout, from the core's list of settings.
    const layout = element('section', { class: 'layout' });
    layout.append(this.word(element('h2'), 'layout'));
    const kind = this.settingRow('kind', element('select', { id: 'setting-kind' }));
    for (const name of ['digits', 'matrix']) kind.append(this.word(element('option', { value: name }), `kind:${name}`));
    kind.addEventListener('change', () =>
      this.edit(() => this.session.setSetting('matrix', kind.value === 'matrix' ? this.vocabulary.moduleTypes[1].name : '', this.language)),
    );
    layout.append(this.settingControls.get('kind')!.row);
    for (const setting of this.vocabulary.settings) layout.append(this.settingControl(setting));
    // Beside the module type, as in the display window: the finder, for a matrix.
    this.findTypeRow = element('div', { class: 'setting find-type' });
    this.findTypeRow.append(this.button('findType', () => this.finder.open(), 'find-type'));
    this.settingControls.get('matrix')?.row.after(this.findTypeRow);
    this.colourSelect = this.settingRow('colour', element('select', { id: 'setting-colour' }));
    for (const colour of this.vocabulary.colours) this.colourSelect.append(this.word(element('option', { value: colour }), `colour:${colour}`));
    this.colourSelect.addEventListener('change', () => this.edit(() => this.session.setColour(this.colourSelect.value, this.language)));
    layout.append(this.settingControls.get('colour')!.row);

    // The frames.
    const frames = element('section', { class: 'frames' });
    // Several frames may be picked (Shift, Ctrl) for delete, move and their time.
    this.frameList = element('select', { id: 'frame-list', size: '6', multiple: '' });
    this.word(this.frameList, 'frames', 'aria-label');
    this.frameList.addEventListener('change', () => {
      const chosen = [...this.frameList.selectedOptions].map((option) => Number(option.value));
      this.picked = new Set(chosen);
      this.edit(() => {
        if (chosen.length && !chosen.includes(this.state.frame)) this.session.showFrame(chosen[chosen.length - 1]);
        return '';
      });
    });
    this.intervalInput = element('input', { id: 'interval', type: 'number', min: String(this.vocabulary.limits.minFrameMilliseconds), max: String(this.vocabulary.limits.maxFrameMilliseconds) });
    this.intervalInput.addEventListener('change', () => this.edit(() => this.session.setInterval(Number(this.intervalInput.value), this.language)));
    const limits = this.vocabulary.limits;
    this.frameTimeInput = element('input', { id: 'frame-time', type: 'number', min: '0', max: String(limits.maxFrameMilliseconds) });
    this.frameTimeInput.addEventListener('change', () =>
      this.edit(() => this.session.setFrameTime(this.pickedFrames(), Number(this.frameTimeInput.value) || 0, this.language)),
    );
    const play = this.button('play', () => this.togglePlay(play), 'play');
    frames.append(
      this.word(element('h2'), 'frames'),
      this.frameList,
      element('div', { class: 'buttons' }),
    );
    frames.lastElementChild!.append(
      this.button('addFrame', () => this.edit(() => this.session.addFrame(this.language)), 'add-frame'),
      this.button('duplicateFrame', () => this.edit(() => this.session.duplicateFrame(this.language)), 'duplicate-frame'),
      this.button('deleteFrame', () => this.edit(() => this.deleteFrames()), 'delete-frame'),
      this.button('moveUp', () => this.edit(() => this.moveFrames(-1)), 'move-up'),
      this.button('moveDown', () => this.edit(() => this.moveFrames(1)), 'move-down'),
      play,
      this.word(element('label', { for: 'interval' }), 'interval'),
      this.intervalInput,
      this.word(element('label', { for: 'frame-time' }), 'frameTime'),
      this.frameTimeInput,
    );

    // The outputs: a tab each, by the core's list.
    const outputs = element('section', { class: 'outputs' });
    const tablist = element('div', { role: 'tablist' });
    this.word(tablist, 'outputs', 'aria-label');
    outputs.append(tablist);
    // The registers first, as in the display window; then the formats.
    {
      const tab = element('button', { type: 'button', role: 'tab', id: 'tab-registers', 'aria-controls': 'panel-registers' });
      this.word(tab, 'registers');
      const panel = element('div', { role: 'tabpanel', id: 'panel-registers', 'aria-labelledby': 'tab-registers', hidden: '' });
      panel.append(this.word(element('p', { class: 'about' }), 'registersAbout'), element('div', { class: 'registers', tabindex: '0' }));
      tab.addEventListener('click', () => this.showTab(-1));
      tablist.append(tab);
      outputs.append(panel);
      this.registersTab = { tab, panel };
    }
    this.vocabulary.formats.forEach((format, index) => {
      const tab = element('button', { type: 'button', role: 'tab', id: `tab-${format.name}`, 'aria-controls': `panel-${format.name}` });
      const panel = element('div', { role: 'tabpanel', id: `panel-${format.name}`, 'aria-labelledby': `tab-${format.name}`, hidden: '' });
      const text = element('pre', { class: 'code', tabindex: '0' });
      const copy = this.button('copy', () => void this.copy(format, text.textContent ?? ''), `copy-${format.name}`);
      const about = element('p', { class: 'about' });
      panel.append(about, copy, text);
      tab.addEventListener('click', () => this.showTab(index));
      tab.addEventListener('keydown', (event) => {
        const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
        if (!step) return;
        let next = index;
        do next = (next + step + this.tabs.length) % this.tabs.length;
        while (this.tabs[next].tab.hidden);
        this.showTab(next);
        this.tabs[next].tab.focus();
      });
      tablist.append(tab);
      outputs.append(panel);
      this.tabs.push({ format, tab, panel, text });
    });

    this.status = element('p', { class: 'status', role: 'status', 'aria-live': 'polite' });
    const main = element('main');
    const side = element('aside');
    side.append(layout, frames);
    main.append(editor, side, outputs);
    this.finder = new ModuleFinderView({
      session: this.session,
      language: () => this.language,
      colour: () => this.state.colour,
      connected: () => this.linkReady,
      sendLoads: () => void this.pump(),
      closed: (said) => this.edit(() => said),
    });
    this.root.append(toolbar, this.linkLine, main, this.status, this.finder.element, this.help.element);
    this.root.addEventListener('dragover', (event) => event.preventDefault());
    this.root.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer?.files[0];
      if (file) void this.openFile(file);
    });
    document.addEventListener('keydown', (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.target === this.text) return;
      if (event.key === 'z' && !event.shiftKey) this.undoButton.click();
      else if (event.key === 'y' || (event.key === 'Z' && event.shiftKey)) this.redoButton.click();
      else return;
      event.preventDefault();
    });
    this.translate();
  }

  // A labelled row of the layout; its control's accessible name is its label.
  private settingRow<T extends HTMLInputElement | HTMLSelectElement>(name: string, input: T): T {
    const row = element('div', { class: 'setting' });
    input.id = `setting-${name}`;
    const label = this.word(element('label', { for: input.id }), `setting:${name}`);
    if (input instanceof HTMLInputElement && input.type === 'checkbox') {
      row.classList.add('flag');
      row.append(input, label);
    }
    else row.append(label, input);
    this.settingControls.set(name, { row, input });
    return input;
  }

  private settingControl(setting: SettingEntry): HTMLElement {
    let input: HTMLInputElement | HTMLSelectElement;
    if (setting.kind === 'number') {
      input = element('input', { type: 'number', min: String(setting.low), max: String(setting.high) });
    } else if (setting.kind === 'flag') {
      input = element('input', { type: 'checkbox' });
    } else if (setting.kind === 'module') {
      input = element('select');
      for (const type of this.vocabulary.moduleTypes) input.append(element('option', { value: type.name }, `${type.name}${type.properties && type.properties !== type.name ? ` (${type.properties})` : ''}`));
    } else if (setting.kind === 'wiring') {
      input = element('input', { type: 'text', spellcheck: 'false' });
    } else {
      input = element('select');
      for (const choice of setting.choices) {
        input.append(this.word(element('option', { value: choice }), `choice:${setting.name}:${choice}`));
      }
    }
    this.settingRow(setting.name, input);
    input.addEventListener('change', () => {
      const value = input instanceof HTMLInputElement && input.type === 'checkbox' ? String(input.checked) : input.value;
      this.edit(() => this.session.setSetting(setting.name, value, this.language));
    });
    return this.settingControls.get(setting.name)!.row;
  }

  // An act on the session, then the page drawn from what it holds, and
  // the chips sent what changed.
  private edit(act: () => string): void {
    const said = act();
    this.refresh();
    this.tell(said);
    void this.pump();
  }

  private serial(): { requestPort(): Promise<SerialPortLike> } | undefined {
    return (navigator as unknown as { serial?: { requestPort(): Promise<SerialPortLike> } }).serial;
  }

  private showLink(word: Word, detail = ''): void {
    this.linkLine.textContent = say(this.language, word, detail);
    this.linkLine.dataset.state = word;
    this.connectButton.textContent = say(this.language, this.link ? 'disconnect' : 'connect');
  }

  // Connect: the browser asks for the port; the bridge's greeting; then the
  // start-up sequence and, after each edit, what changed. Again: disconnect.
  private async toggleLink(): Promise<void> {
    if (this.link) {
      await this.dropLink();
      this.showLink('linkIdle');
      return;
    }
    const serial = this.serial();
    if (!serial) {
      this.showLink('noSerial');
      return;
    }
    let port: SerialPortLike;
    try {
      port = await serial.requestPort();
    } catch {
      return; // no port chosen
    }
    this.link = new BridgeLink(this.core, port);
    this.showLink('linkOpening');
    this.session.linkOpened();
    try {
      await this.link.connect();
    } catch (error) {
      await this.failLink(error);
      return;
    }
    this.session.linkReady();
    this.linkReady = true;
    this.showLink('linkReady');
    void this.pump();
  }

  // The loads waiting, one at a time; the newest state wins while one is on its way.
  private async pump(): Promise<void> {
    if (this.pumping || !this.link || !this.linkReady) return;
    this.pumping = true;
    try {
      for (let load = JSON.parse(this.session.takeLoad()) as number[] | null; load; load = JSON.parse(this.session.takeLoad()))
        await this.link.send(load);
    } catch (error) {
      await this.failLink(error);
    } finally {
      this.pumping = false;
    }
  }

  private async failLink(error: unknown): Promise<void> {
    this.session.linkFailed();
    await this.dropLink();
    this.showLink('linkFailed', error instanceof Error ? error.message : String(error));
  }

  private async dropLink(): Promise<void> {
    const link = this.link;
    this.link = null;
    this.linkReady = false;
    this.session.linkClosed();
    await link?.close();
  }

  private tell(message: string): void {
    this.status.textContent = message;
  }

  private refresh(): void {
    this.state = JSON.parse(this.session.state(this.language)) as SessionState;
    const state = this.state;
    this.display.show(state);
    if (this.text.value !== state.text) this.text.value = state.text;
    this.problems.textContent = state.problems.join('. ');
    this.undoButton.disabled = !state.canUndo;
    this.redoButton.disabled = !state.canRedo;
    const matrix = state.kind === 'matrix';
    this.pictureTools.hidden = !matrix;
    this.drawHint.textContent = say(this.language, matrix ? 'drawHintMatrix' : 'drawHintDigits');
    this.text.placeholder = say(this.language, matrix ? 'textHintMatrix' : 'textHintDigits');
    (this.settingControls.get('kind')!.input as HTMLSelectElement).value = state.kind;
    for (const setting of this.vocabulary.settings) {
      const control = this.settingControls.get(setting.name)!;
      const value = state.settings[setting.name];
      control.row.hidden = value === undefined;
      if (value === undefined) continue;
      if (control.input instanceof HTMLInputElement && control.input.type === 'checkbox') control.input.checked = value === true;
      else if (document.activeElement !== control.input) control.input.value = String(value);
    }
    this.colourSelect.value = state.colour;
    if (document.activeElement !== this.intervalInput) this.intervalInput.value = String(state.interval);
    if (document.activeElement !== this.frameTimeInput) this.frameTimeInput.value = state.frameTime ? String(state.frameTime) : '';
    this.frameTimeInput.placeholder = say(this.language, 'frameTimeDefault');
    this.scrollBox.checked = state.scrolling;
    this.digitPanel.section.hidden = matrix;
    this.findTypeRow.hidden = !matrix;
    if (!matrix) this.refreshDigit();
    this.refreshFrames();
    for (const entry of this.tabs) entry.tab.hidden = entry.format.forMatrix && !matrix;
    if (this.shownTab >= 0 && this.tabs[this.shownTab].tab.hidden) this.shownTab = 0;
    this.showTab(this.shownTab);
    this.scheduleKeep();
    document.title = (state.modified ? '* ' : '') + say(this.language, 'title');
  }

  // The digit picked: "Digit 3 of 8: driver 0, register 4 (DIG3)", its byte
  // in DEC, HEX and BIN, and whether the driver decodes it.
  private refreshDigit(): void {
    const panel = this.digitPanel;
    const digit = JSON.parse(this.session.digit(this.selectedDigit)) as DigitPlace | null;
    panel.decode.disabled = !digit?.canDecode;
    panel.decode.checked = digit?.decoded ?? false;
    if (!digit) {
      panel.place.textContent = say(this.language, 'digitHint');
      panel.byte.textContent = '';
      return;
    }
    panel.place.textContent =
      (digit.commonAnode
        ? say(this.language, 'digitPlaceAnode', digit.position, digit.positions, digit.driver, digit.bit)
        : say(this.language, 'digitPlace', digit.position, digit.positions, digit.driver, digit.register, digit.register - 1)) +
      (digit.drawn ? say(this.language, 'digitDrawn') : '');
    panel.byte.textContent = `DEC ${digit.byte} · HEX ${digit.byte.toString(16).toUpperCase().padStart(2, '0')} · BIN ${digit.byte.toString(2).padStart(8, '0')}`;
  }

  // The list's titles: only the shown frame's after an edit of it, every
  // one when frames come, go or move, or the design is another.
  // The frames picked in the list: the shown one, and those picked with it.
  private pickedFrames(): number[] {
    return this.picked.has(this.state.frame) ? [...this.picked].sort((a, b) => a - b) : [this.state.frame];
  }

  private deleteFrames(): string {
    this.framesStale = true;
    const said = this.session.deleteFrames(this.pickedFrames(), this.language);
    this.picked = new Set();
    return said;
  }

  // The picked frames stay picked where they went.
  private moveFrames(by: number): string {
    const frames = this.pickedFrames();
    const from = this.state.frame;
    this.framesStale = true;
    const said = this.session.moveFrames(frames, by, this.language);
    const moved = (JSON.parse(this.session.state(this.language)) as SessionState).frame !== from;
    if (moved) this.picked = new Set(frames.map((frame) => frame + by));
    return said;
  }

  private refreshFrames(): void {
    const state = this.state;
    const list = this.frameList;
    const whole = this.framesStale || list.options.length !== state.frames;
    this.framesStale = false;
    while (list.options.length > state.frames) list.remove(list.options.length - 1);
    for (let i = whole ? 0 : state.frame; i < (whole ? state.frames : state.frame + 1); i++) {
      const title = JSON.parse(this.session.frameTitle(i)) as { text: string; scrolling: boolean };
      const shown = title.text || say(this.language, 'frameBlank');
      const text = `${i + 1}. ${title.scrolling ? say(this.language, 'frameScrolls', shown) : shown}`;
      if (i < list.options.length) {
        if (list.options[i].text !== text) list.options[i].text = text;
      } else {
        list.append(element('option', { value: String(i) }, text));
      }
    }
    // The picked frames, the shown one among them; only the options whose
    // mark changes are touched, however long the list.
    if (!this.picked.has(state.frame)) this.picked = new Set([state.frame]);
    for (const frame of this.markedFrames) if (!this.picked.has(frame) && frame < list.options.length) list.options[frame].selected = false;
    for (const frame of this.picked) if (frame < list.options.length) list.options[frame].selected = true;
    this.markedFrames = new Set(this.picked);
  }

  private showTab(index: number): void {
    this.shownTab = index;
    const all = [{ ...this.registersTab, index: -1 }, ...this.tabs.map((entry, i) => ({ ...entry, index: i }))];
    for (const entry of all) {
      const shown = entry.index === index;
      entry.tab.setAttribute('aria-selected', String(shown));
      entry.tab.tabIndex = shown ? 0 : -1;
      entry.panel.hidden = !shown;
    }
    this.outputWritten = -1;
    this.scheduleOutput();
  }

  // Only the tab shown is written, and no more often than the screen shows
  // it: a burst of keys writes it once.
  private scheduleOutput(): void {
    if (this.outputPending) return;
    this.outputPending = true;
    requestAnimationFrame(() => this.writeOutput());
  }

  writeOutput(): void {
    this.outputPending = false;
    if (this.outputWritten === this.state.version) return;
    if (this.shownTab < 0) this.writeRegisters();
    else this.tabs[this.shownTab].text.textContent = this.session.output(this.tabs[this.shownTab].format.name);
    this.outputWritten = this.state.version;
  }

  // A row a driver, a column a register: DIG0..DIG7, then the control registers.
  private writeRegisters(): void {
    const image = JSON.parse(this.session.registers()) as number[][];
    const addresses = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15];
    const names = ['DIG0', 'DIG1', 'DIG2', 'DIG3', 'DIG4', 'DIG5', 'DIG6', 'DIG7', 'Decode', 'Intensity', 'Scan limit', 'Shutdown', 'Test'];
    const table = element('table');
    const head = element('tr');
    head.append(element('th', { scope: 'col' }, say(this.language, 'driver')));
    addresses.forEach((address, i) => head.append(element('th', { scope: 'col' }, `${address.toString(16).toUpperCase().padStart(2, '0')} ${names[i]}`)));
    table.append(head);
    image.forEach((registers, driver) => {
      const row = element('tr');
      row.append(element('th', { scope: 'row' }, String(driver)));
      for (const address of addresses) row.append(element('td', {}, registers[address].toString(16).toUpperCase().padStart(2, '0')));
      table.append(row);
    });
    this.registersTab.panel.querySelector('.registers')!.replaceChildren(table);
  }

  private translate(): void {
    document.documentElement.lang = this.language;
    this.framesStale = true;
    if (this.linkLine) {
      const state = (this.linkLine.dataset.state as Word | undefined) ?? (this.serial() ? 'linkIdle' : 'noSerial');
      this.showLink(state, state === 'linkFailed' ? this.linkLine.textContent?.replace(/^[^:]*: /, '') ?? '' : '');
    }
    for (const { node, word, attribute } of this.labelled) {
      const text = say(this.language, word);
      if (attribute) node.setAttribute(attribute, text);
      else node.textContent = text;
    }
    this.finder.translate();
    this.help.translate();
    for (const entry of this.tabs) {
      entry.tab.textContent = tabTitle(this.language, entry.format.name, entry.format.title);
      entry.panel.querySelector('.about')!.textContent = this.language === 'ru' ? entry.format.aboutRussian : entry.format.aboutEnglish;
    }
  }

  private switchLanguage(): void {
    this.language = this.language === 'ru' ? 'en' : 'ru';
    localStorage.setItem(kStoredLanguage, this.language);
    this.translate();
    this.refresh();
  }

  // The design kept in the browser's storage, so that a reload loses
  // nothing: once the edits pause, not on every key.
  private scheduleKeep(): void {
    if (this.keepPending !== null) clearTimeout(this.keepPending);
    this.keepPending = window.setTimeout(() => this.keep(), 300);
  }

  keep(): void {
    if (this.keepPending !== null) clearTimeout(this.keepPending);
    this.keepPending = null;
    const text = this.session.fileText();
    if (text) localStorage.setItem(kStoredDesign, text);
  }

  private restore(): void {
    if (!this.openHash()) {
      const kept = localStorage.getItem(kStoredDesign);
      if (kept) this.session.open(new TextEncoder().encode(kept), '', this.language);
      this.refresh();
    }
  }

  // A share link's design, when the address holds one.
  private openHash(): boolean {
    const found = designInHash(location.hash);
    if (!found) return false;
    this.framesStale = true;
    const error = found.bytes ? this.session.open(found.bytes, '', this.language) : say(this.language, 'notBase64');
    this.refresh();
    if (error) this.tell(say(this.language, 'badLink', error));
    history.replaceState(null, '', location.pathname + location.search);
    return true;
  }

  private async openFile(file: File): Promise<void> {
    const bytes = new Uint8Array(await file.arrayBuffer());
    this.framesStale = true;
    const error = this.session.open(bytes, file.name, this.language);
    this.refresh();
    this.tell(error ? say(this.language, 'cannotOpen', file.name, error) : '');
  }

  private newDesign(): void {
    if (this.state.modified && !confirm(say(this.language, 'unsaved'))) return;
    this.framesStale = true;
    this.session.newDesign();
    this.refresh();
  }

  private save(): void {
    const text = this.session.fileText();
    if (!text) {
      this.tell(this.session.saveRefusal(this.language));
      return;
    }
    const name = 'design.json';
    const link = element('a', { href: URL.createObjectURL(new Blob([text], { type: 'application/json' })), download: name });
    link.click();
    URL.revokeObjectURL(link.href);
    this.session.saved(name);
    this.refresh();
    this.tell(say(this.language, 'saved', name));
  }

  private async share(): Promise<void> {
    const text = this.session.fileText();
    if (!text) {
      this.tell(this.session.saveRefusal(this.language));
      return;
    }
    const link = shareLink(location.href, new TextEncoder().encode(text));
    try {
      await navigator.clipboard.writeText(link);
      this.tell(say(this.language, 'linkCopied'));
    } catch {
      this.tell(link);
    }
  }

  private async copy(format: FormatEntry, text: string): Promise<void> {
    try {
      await navigator.clipboard.writeText(text);
      this.tell(say(this.language, 'copied', tabTitle(this.language, format.name, format.title)));
    } catch (error) {
      this.tell(String(error));
    }
  }

  private togglePlay(button: HTMLButtonElement): void {
    if (this.playing !== null) {
      clearTimeout(this.playing);
      this.playing = null;
      button.textContent = say(this.language, 'play');
      return;
    }
    button.textContent = say(this.language, 'stop');
    // The core says what a player shows next and for how long: a scrolling
    // text's every step, each frame for its time.
    const next = () => {
      const stays = this.session.playStep();
      this.refresh();
      this.playing = window.setTimeout(next, stays);
    };
    next();
  }
}

export { kDesignHash, kStoredLanguage };
