// The page: the toolbar and the files, the text and the display with the
// digit picked on it, the layout, and its parts (the frames, the outputs,
// the live preview, the finder, the help), all views of the core's
// workbench. Every act goes to the workbench; what its notices name is
// drawn again, and only that:
//
//   act ──session.typeText, beginStroke, addFrame…──▶ the workbench
//   refresh() ◀──session.changes(): the parts told──┬─ current, layout ─▶ the display, the text, the digit
//                                                    ├─ frames ─▶ the frame list's touched rows
//                                                    ├─ history ─▶ Undo and Redo; file ─▶ the title
//                                                    ├─ preview ─▶ the link's loads; player ─▶ Play
//                                                    └─ stale tabs ─▶ the outputs, once a burst settles

import type { ChangePart, Changes, Core, SelectedDigit, Session, SessionState, SettingEntry, Vocabulary } from './core';
import { DisplayView } from './display_view';
import { Labels, element } from './elements';
import { FramesPanel } from './frames_panel';
import { HelpView } from './help_view';
import { LivePreview } from './live_preview';
import { ModuleFinderView } from './module_finder_view';
import { OutputTabs } from './output_tabs';
import { compactShareLink, designInHash, kMaxLinkChars } from './share_link';
import { type Language, say, useCoreWords } from './texts';

const kStoredDesign = 'quorvel.design';
export const kStoredLanguage = 'quorvel.language';
const kEveryPart: ChangePart[] = ['frames', 'current', 'layout', 'history', 'file', 'preview', 'player', 'finder'];

// What a Web Worker needs to run its own copy of the core: emscripten's
// loader as text, and the .wasm's bytes.
export type CoreFiles = () => Promise<{ loader: string; wasm: Uint8Array }>;

export class Page {
  readonly session: Session;
  private readonly vocabulary: Vocabulary;
  private readonly labels = new Labels(() => this.language);
  private state!: SessionState;
  private readonly display: DisplayView;
  private readonly frames: FramesPanel;
  private readonly outputs: OutputTabs;
  private readonly preview: LivePreview;
  private readonly finder: ModuleFinderView;
  private readonly help: HelpView;
  private readonly settingControls = new Map<string, { row: HTMLElement; input: HTMLInputElement | HTMLSelectElement }>();
  private keepPending: number | null = null;
  private text!: HTMLInputElement;
  private problems!: HTMLElement;
  private status!: HTMLElement;
  private undoButton!: HTMLButtonElement;
  private redoButton!: HTMLButtonElement;
  private scrollBox!: HTMLInputElement;
  private colourSelect!: HTMLSelectElement;
  private pictureTools!: HTMLElement;
  private drawHint!: HTMLElement;
  private findTypeRow!: HTMLElement;
  private selectedDigit = -1;
  private digitPanel!: { section: HTMLElement; place: HTMLElement; byte: HTMLElement; decode: HTMLInputElement };

  constructor(core: Core, private language: Language, private readonly root: HTMLElement, coreFiles: CoreFiles) {
    this.vocabulary = JSON.parse(core.vocabulary()) as Vocabulary;
    useCoreWords(this.vocabulary.words);
    this.session = new core.Session();
    this.session.setLanguage(language);
    const languageNow = () => this.language;
    this.display = new DisplayView({
      onSegment: (position, bit) => this.edit(() => this.session.drawSegment(position, bit)),
      onPixel: (row, column, lit) => this.edit(() => this.session.drawPixel(row, column, lit)),
      onStroke: {
        begin: (row, column, lit) => this.edit(() => this.session.beginStroke(row, column, lit)),
        to: (row, column) => this.edit(() => this.session.strokeTo(row, column)),
        end: () => this.session.endStroke(),
      },
      onSelect: (position) => {
        this.selectedDigit = position;
        this.showDigit();
      },
    });
    this.frames = new FramesPanel(this.session, this.vocabulary.limits, this.labels, languageNow, {
      edit: (act) => this.edit(act),
      refresh: () => this.refresh(),
    });
    this.outputs = new OutputTabs(
      { session: this.session, settle: core.outputSettleMilliseconds, coreFiles },
      this.vocabulary.formats,
      this.labels,
      languageNow,
      (message) => this.tell(message),
    );
    this.preview = new LivePreview(core, this.session, this.labels, languageNow);
    this.finder = new ModuleFinderView({
      session: this.session,
      labels: this.labels,
      colour: () => this.state.colour,
      connected: () => this.preview.ready,
      refresh: () => this.refresh(),
      closed: (said) => this.edit(() => said),
    });
    this.help = new HelpView(this.labels, languageNow);
    this.build();
    this.restore();
    window.addEventListener('hashchange', () => this.openHash());
  }

  // The shown output tab written now, when it is stale (the tests read it
  // right after an edit); a long program once the worker has written it.
  writeOutput(): Promise<void> {
    return this.outputs.writeOutput();
  }

  private build(): void {
    this.root.replaceChildren();
    const labels = this.labels;
    const toolbar = element('header', { class: 'toolbar', role: 'toolbar' });
    const fileInput = element('input', { type: 'file', accept: '.json,application/json', hidden: '' });
    fileInput.addEventListener('change', () => {
      const file = fileInput.files?.[0];
      if (file) void this.openFile(file);
      fileInput.value = '';
    });
    this.undoButton = labels.button('undo', () => this.edit(() => (this.session.undo(), '')), 'undo');
    this.redoButton = labels.button('redo', () => this.edit(() => (this.session.redo(), '')), 'redo');
    toolbar.append(
      labels.word(element('h1'), 'Quorvel'),
      labels.button('newDesign', () => this.newDesign(), 'new-design'),
      labels.button('open', () => fileInput.click(), 'open'),
      labels.button('save', () => this.save(), 'save'),
      labels.button('share', () => void this.share(), 'share'),
      this.undoButton,
      this.redoButton,
      this.preview.button,
      labels.button('language', () => this.switchLanguage(), 'language'),
      labels.button('help', () => this.help.open(), 'help-button'),
      fileInput,
    );

    const main = element('main');
    const side = element('aside');
    side.append(this.buildLayout(), this.frames.element);
    main.append(this.buildEditor(), side, this.outputs.element);
    this.status = element('p', { class: 'status', role: 'status', 'aria-live': 'polite' });
    this.root.append(toolbar, this.preview.line, main, this.status, this.finder.element, this.help.element);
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
    document.documentElement.lang = this.language;
  }

  // The text, the display, its problems, the picture tools, and the digit picked.
  private buildEditor(): HTMLElement {
    const labels = this.labels;
    const editor = element('section', { class: 'editor' });
    this.text = element('input', { id: 'text', type: 'text', autocomplete: 'off', spellcheck: 'false' });
    this.text.addEventListener('input', () => this.edit(() => this.session.typeText(this.text.value)));
    const textRow = element('div', { class: 'text-row' });
    textRow.append(
      labels.word(element('label', { for: 'text' }), 'text'),
      this.text,
      labels.button('clearDrawing', () => this.edit(() => this.session.clearDrawing()), 'clear-drawing'),
    );
    labels.word(this.display.element, 'display', 'aria-label');
    this.drawHint = element('p', { class: 'hint' });
    this.problems = element('p', { class: 'problems', role: 'status', 'aria-live': 'polite' });
    this.pictureTools = element('div', { class: 'tools', role: 'group' });
    for (const tool of this.vocabulary.tools)
      this.pictureTools.append(labels.button(`tool:${tool}`, () => this.edit(() => this.session.applyTool(tool))));
    this.scrollBox = element('input', { type: 'checkbox', id: 'scrolling' });
    this.scrollBox.addEventListener('change', () => this.edit(() => this.session.setScrolling(this.scrollBox.checked)));
    const scroll = element('span', { class: 'scroll' });
    scroll.append(this.scrollBox, labels.word(element('label', { for: 'scrolling' }), 'scroll'));
    this.pictureTools.append(scroll);

    // The digit picked on the display: where it lives, its byte, and Code B for it alone.
    const section = element('section', { class: 'digit', 'aria-labelledby': 'digit-title' });
    const place = element('p', { class: 'place' });
    const byte = element('p', { class: 'byte' });
    const decode = element('input', { type: 'checkbox', id: 'decode-here' });
    decode.addEventListener('change', () => this.edit(() => this.session.setDecodeAt(this.selectedDigit, decode.checked)));
    const decodeRow = element('span', { class: 'flag' });
    decodeRow.append(decode, labels.word(element('label', { for: 'decode-here' }), 'decodeHere'));
    section.append(labels.word(element('h2', { id: 'digit-title' }), 'selectedDigit'), place, byte, decodeRow);
    this.digitPanel = { section, place, byte, decode };

    editor.append(textRow, this.display.element, this.drawHint, this.problems, this.pictureTools, section);
    return editor;
  }

  // The layout, from the core's list of settings.
  private buildLayout(): HTMLElement {
    const labels = this.labels;
    const layout = element('section', { class: 'layout' });
    layout.append(labels.word(element('h2'), 'layout'));
    const kind = this.settingRow('kind', element('select', { id: 'setting-kind' }));
    for (const name of this.vocabulary.kinds) kind.append(labels.word(element('option', { value: name }), `kind:${name}`));
    // A new matrix is of FC-16 modules, the commonest board, as in the display window.
    kind.addEventListener('change', () => this.edit(() => this.session.setMatrix(kind.value === 'matrix' ? 'fc16' : '')));
    layout.append(this.settingControls.get('kind')!.row);
    for (const setting of this.vocabulary.settings) layout.append(this.settingControl(setting));
    // Beside the module type, as in the display window: the finder, for a matrix.
    this.findTypeRow = element('div', { class: 'setting find-type' });
    this.findTypeRow.append(labels.button('findType', () => this.finder.open(), 'find-type'));
    this.settingControls.get('matrix')?.row.after(this.findTypeRow);
    this.colourSelect = this.settingRow('colour', element('select', { id: 'setting-colour' }));
    for (const colour of this.vocabulary.colours) this.colourSelect.append(labels.word(element('option', { value: colour }), `colour:${colour}`));
    this.colourSelect.addEventListener('change', () => this.edit(() => this.session.setColour(this.colourSelect.value)));
    layout.append(this.settingControls.get('colour')!.row);
    return layout;
  }

  // A labelled row of the layout; its control's accessible name is its label.
  private settingRow<T extends HTMLInputElement | HTMLSelectElement>(name: string, input: T): T {
    const row = element('div', { class: 'setting' });
    input.id = `setting-${name}`;
    const label = this.labels.word(element('label', { for: input.id }), `setting:${name}`);
    if (input instanceof HTMLInputElement && input.type === 'checkbox') {
      row.classList.add('flag');
      row.append(input, label);
    } else {
      row.append(label, input);
    }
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
      for (const choice of setting.choices) input.append(this.labels.word(element('option', { value: choice }), `choice:${setting.name}:${choice}`));
    }
    this.settingRow(setting.name, input);
    input.addEventListener('change', () => {
      const value = input instanceof HTMLInputElement && input.type === 'checkbox' ? String(input.checked) : input.value;
      this.edit(() => this.session.setSetting(setting.name, value));
    });
    return this.settingControls.get(setting.name)!.row;
  }

  // An act on the workbench, then the page drawn from what it told, and
  // what it said of the act told in the status line.
  private edit(act: () => string): void {
    const said = act();
    this.refresh();
    this.tell(said);
  }

  // Said in the status line when a newer version of the page took over its
  // files: this one runs on until a reload.
  tellNewVersion(): void {
    this.tell(say(this.language, 'newVersion'));
  }

  private tell(message: string): void {
    this.status.textContent = message;
  }

  // What the workbench told since the page last asked, drawn; `all`: the
  // whole page (the start, another language).
  private refresh(all = false): void {
    const changes = JSON.parse(this.session.changes()) as Changes;
    const told = new Set<ChangePart>(all ? kEveryPart : changes.parts);
    if (told.size === 0) return;
    this.state = JSON.parse(this.session.state()) as SessionState;
    const state = this.state;
    const matrix = state.kind === 'matrix';
    const shown = told.has('current') || told.has('layout');
    if (shown) {
      this.display.show(state);
      if (this.text.value !== state.text) this.text.value = state.text;
      this.problems.textContent = state.problems.join('. ');
      this.scrollBox.checked = state.scrolling;
      if (!matrix) this.showDigit();
    }
    if (told.has('layout')) this.showLayout(state);
    if (told.has('history')) {
      this.undoButton.disabled = !state.canUndo;
      this.redoButton.disabled = !state.canRedo;
    }
    if (told.has('file') || told.has('history')) document.title = (state.modified ? '* ' : '') + say(this.language, 'title');
    if (told.has('file')) this.scheduleKeep();
    this.frames.show(state, told, all ? [0, state.frames] : changes.frames);
    if (told.has('layout')) this.outputs.show(state);
    this.outputs.stale(all ? ['registers', ...this.vocabulary.formats.map((format) => format.name)] : changes.stale);
    if (told.has('finder')) this.finder.changed();
    if (told.has('preview')) void this.preview.pump();
  }

  // The layout's controls, the parts only one kind of display has, and the words that follow the kind.
  private showLayout(state: SessionState): void {
    const matrix = state.kind === 'matrix';
    this.text.placeholder = say(this.language, matrix ? 'textHintMatrix' : 'textHintDigits');
    this.pictureTools.hidden = !matrix;
    this.drawHint.textContent = say(this.language, matrix ? 'drawHintMatrix' : 'drawHintDigits');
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
    this.findTypeRow.hidden = !matrix;
    this.digitPanel.section.hidden = matrix;
  }

  // The digit picked: "Digit 3 of 8: driver 0, register 5 (DIG4)", its byte
  // in DEC, HEX and BIN, and whether the driver decodes it, as the core words it.
  private showDigit(): void {
    const panel = this.digitPanel;
    const digit = JSON.parse(this.session.digit(this.selectedDigit)) as SelectedDigit;
    panel.decode.disabled = !digit.canSetCodeB;
    panel.decode.checked = digit.decoded;
    panel.place.textContent = digit.place;
    panel.byte.textContent = digit.selected ? `DEC ${digit.dec} · HEX ${digit.hex} · BIN ${digit.bin}` : '';
  }

  private switchLanguage(): void {
    this.language = this.language === 'ru' ? 'en' : 'ru';
    this.session.setLanguage(this.language);
    localStorage.setItem(kStoredLanguage, this.language);
    document.documentElement.lang = this.language;
    this.labels.translate();
    this.preview.translate();
    this.outputs.translate();
    this.frames.titlesStale();
    this.refresh(true);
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
      if (kept) this.session.open(new TextEncoder().encode(kept), '');
    }
    this.refresh(true);
  }

  // A share link's design, when the address holds one.
  private openHash(): boolean {
    const found = designInHash(location.hash, this.vocabulary.limits.fileBytes);
    if (!found) return false;
    const error = found.bytes ? this.session.open(found.bytes, '') : say(this.language, found.fault);
    this.refresh();
    if (error) this.tell(say(this.language, 'badLink', error));
    history.replaceState(null, '', location.pathname + location.search);
    return true;
  }

  private async openFile(file: File): Promise<void> {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const error = this.session.open(bytes, file.name);
    this.refresh();
    this.tell(error ? say(this.language, 'cannotOpen', file.name, error) : '');
  }

  private newDesign(): void {
    if (this.state.modified && !confirm(say(this.language, 'unsaved'))) return;
    this.session.newDesign();
    this.refresh();
  }

  private save(): void {
    const text = this.session.fileText();
    if (!text) {
      this.tell(this.session.saveRefusal());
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
      this.tell(this.session.saveRefusal());
      return;
    }
    const link = compactShareLink(location.href, text);
    if (link.length > kMaxLinkChars) {
      this.tell(say(this.language, 'tooLargeForLink'));
      return;
    }
    try {
      await navigator.clipboard.writeText(link);
      this.tell(say(this.language, 'linkCopied'));
    } catch {
      this.tell(link);
    }
  }
}
