// The core, built to WebAssembly (web/binding/), as the page sees it: the
// lists it reads its controls from, and the workbench it drives.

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
  file: string; // the name it was opened or saved as, "" for none
  playing: boolean;
  canPlay: boolean; // more than one frame, or a scrolling one
  problems: string[];
  digits?: DigitState[];
  matrix?: MatrixState;
}

// What a change touched (workbench/workbench.h's WorkbenchChange).
export type ChangePart = 'frames' | 'current' | 'layout' | 'history' | 'file' | 'preview' | 'player' | 'finder';

// What changed since the page last asked (Session.changes).
export interface Changes {
  parts: ChangePart[];
  frames?: [number, number]; // with 'frames': the rows from..to-1 may read otherwise
  stale: string[]; // the output tabs to write again: 'registers' and the formats' names
}

// WebSession's methods (web/binding/web_session.h), named as the
// workbench's. An edit returns what to say of it, or "". What the session
// says is worded in the language set last.
export interface Session {
  setLanguage(language: string): void;
  // What the page reads: what changed since it last asked, and what a change named.
  changes(): string; // Changes as JSON
  state(): string; // SessionState as JSON
  frameTitle(frame: number): string; // "1.  HELLO  ✎", as the window's list
  registers(): string; // the frame shown's RegisterTable as JSON
  digit(position: number): string; // a SelectedDigit as JSON
  output(format: string): string;
  writesAside(format: string): boolean; // written by a Web Worker from the file text
  // Edits, each one of the workbench's.
  typeText(text: string): string;
  drawSegment(position: number, bit: number): string;
  drawPixel(row: number, column: number, lit: boolean): string;
  beginStroke(row: number, column: number, lit: boolean): string; // a drag: one step, its gaps filled
  strokeTo(row: number, column: number): string;
  endStroke(): void;
  clearDrawing(): string;
  applyTool(tool: string): string;
  setScrolling(scrolling: boolean): string;
  setFrameTime(frames: number[], milliseconds: number): string; // 0: the design's interval
  setMatrix(type: string): string; // a module type's name, "" for digits
  setDecodeAt(position: number, decoded: boolean): string;
  setSetting(name: string, value: string): string;
  setFrameMilliseconds(milliseconds: number): string;
  setColour(name: string): string;
  addFrame(): string;
  duplicateFrame(): string;
  // Several frames as one step (the frames picked in the list).
  deleteFrames(frames: number[]): string;
  moveFrames(frames: number[], by: number): string;
  undo(): void;
  redo(): void;
  // Not edits.
  showFrame(frame: number): void;
  newDesign(): void;
  play(): number; // how many ms the frame shown stays
  playNext(): number; // shows what comes next; how many ms it stays, 0 once stopped
  stop(): void;
  open(bytes: Uint8Array, name: string): string;
  fileText(): string;
  saveRefusal(): string;
  saved(name: string): void;
  linkOpened(): void;
  linkReady(): void;
  linkFailed(): void;
  linkClosed(): void;
  sendNextLoad(link: BridgeConversation): boolean; // the next load handed to the link's conversation; false: none waits
  nextLoad(): string; // the next load as a JSON list of bytes, or "null"
  // The module-type finder: where it stands (a FinderState as JSON, "null"
  // when closed, told by the 'finder' part), and its steps; apply gives
  // what to say of the edit.
  finder(): string;
  finderStart(): void;
  finderPick(row: number, column: number): void;
  finderNothingLit(): void;
  finderRestart(): void;
  finderApply(): string;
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
  // The outputs' policy: the shown tab is written this long after the last edit of a burst.
  outputSettleMilliseconds: number;
}

export type CreateCore = (options: { wasmBinary?: Uint8Array; locateFile?: (path: string) => string }) => Promise<Core>;
