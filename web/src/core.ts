// The core, built to WebAssembly (web/binding/), as the page sees it: the
// lists it reads its controls from, and the design session it drives.

export interface SettingEntry {
  name: string; // the command line's --NAME and the design file's key: "per-driver"
  kind: 'number' | 'choice' | 'flag' | 'wiring' | 'decode' | 'module';
  applies: 'both' | 'digits' | 'matrix';
  what: string;
  low?: number;
  high?: number;
  choices: string[]; // the default first
}

export interface FormatEntry {
  name: string; // --format=NAME
  title: string; // its tab: "SPI"
  aboutEnglish: string;
  aboutRussian: string;
  forMatrix: boolean;
  program: boolean; // a program that plays every frame (the sketch)
}

export interface Vocabulary {
  settings: SettingEntry[];
  formats: FormatEntry[];
  moduleTypes: { name: string; properties: string }[];
  colours: string[];
  kinds: string[]; // the kinds of display: "digits", "matrix"
  tools: string[]; // the picture tools, in the buttons' order: "clear", "shift-left"…
  words: Record<string, [string, string]>; // the controls' words, [English, Russian], by "setting:drivers", "choice:align:left"…
  limits: { frames: number; frameTextBytes: number; fileBytes: number; minFrameMilliseconds: number; maxFrameMilliseconds: number };
}

export interface DigitState {
  segments: number; // lit on the simulated chips: D7 = P, D6..D0 = A..G
  intensity: number;
  wanted: number; // what the design asks for
}

// The digit picked on the display, worded by the core as the window words
// it (Session.digit).
export interface SelectedDigit {
  selected: boolean; // a digit is picked; else `place` is the hint and the texts empty
  place: string; // "Digit 3 of 8: driver 0, register 5 (DIG4)"
  dec: string;
  hex: string;
  bin: string;
  character: string; // "Character: 4"
  codeB: string; // "In Code B mode: 3"
  decoded: boolean;
  canSetCodeB: boolean; // Code B can be switched for it alone
}

// The register table, as the window's: a column a register, a row of hex
// bytes a driver (Session.registers).
export interface RegisterTable {
  columns: { address: string; heading: string; meaning: string }[]; // "09", "Code B", its tip
  rows: string[][];
}

export interface MatrixState {
  width: number;
  height: number;
  rows: number;
  lit: string; // '0'/'1' a pixel, row by row, as the simulated chips show it
  wanted: string;
}

export interface SessionState {
  version: number;
  frame: number;
  frames: number;
  text: string;
  kind: 'digits' | 'matrix';
  settings: Record<string, string | number | boolean>;
  colour: string;
  interval: number;
  frameTime: number; // the frame's own time, 0 when it plays at the interval
  scrolling: boolean; // the frame's text scrolls as a ticker
  steps: number; // what the design plays, scrolling texts' steps counted
  canUndo: boolean;
  canRedo: boolean;
  modified: boolean;
  problems: string[];
  digits?: DigitState[];
  matrix?: MatrixState;
}

// WebSession's methods (web/binding/web_session.h); an edit returns what
// to say of it, or "".
export interface Session {
  state(language: string): string;
  frameTitle(frame: number, language: string): string; // "1.  HELLO  ✎", as the window's list
  typeText(text: string, language: string): string;
  drawSegment(position: number, bit: number, language: string): string;
  drawPixel(row: number, column: number, lit: boolean, language: string): string;
  applyTool(tool: string, language: string): string;
  clearDrawing(language: string): string;
  setDecodeAt(position: number, decoded: boolean, language: string): string;
  setScrolling(scrolling: boolean, language: string): string;
  setFrameTime(frames: number[], milliseconds: number, language: string): string; // 0: the design's interval
  playStep(): number; // shows what a player shows next; how many ms it stays
  setSetting(name: string, value: string, language: string): string;
  setColour(name: string, language: string): string;
  setInterval(milliseconds: number, language: string): string;
  addFrame(language: string): string;
  duplicateFrame(language: string): string;
  // Several frames as one step (the frames picked in the list).
  deleteFrames(frames: number[], language: string): string;
  moveFrames(frames: number[], by: number, language: string): string;
  showFrame(frame: number): void;
  newDesign(): void;
  undo(): void;
  redo(): void;
  output(format: string): string;
  registers(language: string): string; // the frame shown's RegisterTable as JSON
  digit(position: number, language: string): string; // a SelectedDigit as JSON
  open(bytes: Uint8Array, name: string, language: string): string;
  fileText(): string;
  saveRefusal(language: string): string;
  saved(name: string): void;
  linkOpened(): void;
  linkReady(): void;
  linkFailed(): void;
  linkClosed(): void;
  takeLoad(): string;
  takeLoads(): string;
  // The module-type finder: each gives its state as JSON (a FinderState),
  // "null" when none is open; apply gives what to say of the edit.
  finderStart(language: string): string;
  finderPick(row: number, column: number, language: string): string;
  finderNothingLit(language: string): string;
  finderRestart(language: string): string;
  finderApply(language: string): string;
  finderClose(): void;
  delete(): void;
}

// The serial bridge's conversation, the core's own (core/link/bridge_conversation.h):
// the page feeds it what the port reads, writes what it gives, and tells it
// the time that passed.
export interface BridgeConversation {
  begin(): void;
  send(load: Uint8Array): void;
  feed(bytes: Uint8Array): void;
  pass(ms: number): void;
  takeOutput(): Uint8Array;
  takeEvent(): string; // a BridgeEvent as JSON, or "null"
  dueIn(): number | null; // ms until it needs the time, null while nothing is awaited
  delete(): void;
}

export type BridgeFailure =
  | { kind: 'noGreeting'; seconds: number }
  | { kind: 'otherVersion'; theirs: number; ours: number }
  | { kind: 'loadRefused'; tries: number; lastReply: string | null }; // null: no answer

export type BridgeEvent = { kind: 'greeted' } | { kind: 'loadDone' } | { kind: 'failed'; failure: BridgeFailure };

export interface Core {
  vocabulary(): string;
  Session: new () => Session;
  BridgeConversation: new () => BridgeConversation;
}

export type CreateCore = (options: { wasmBinary?: Uint8Array; locateFile?: (path: string) => string }) => Promise<Core>;
