// «Find the module type» over the live preview: the chips light one
// register bit at a time and the user clicks where it lit. The steps, the
// probes sent and every sentence are the workbench's (finderStart,
// finderPick…); this is the dialog around them: the board to click,
// Nothing lit, Start again, Apply and Cancel, drawn again when the Finder
// notice says the finder moved on.
//
//   open() ──finderStart──▶ the first probe on the chips
//   a click / arrows + Space ──finderPick──▶ refused and said why, or the next probe
//   Apply ──finderApply──▶ the type (and the chain's end) in the design, one step
//   Cancel, Escape ──finderClose──▶ the design as it was
//   either way the chips get the design again.

import type { MatrixState, Session } from './core';
import { DisplayView } from './display_view';
import { Labels, element } from './elements';

export interface FinderState {
  usable: boolean;
  rows: number;
  width: number;
  height: number;
  done: boolean;
  found: boolean;
  clicks: [number, number][];
  captions: string[];
  intro: string;
  prompt: string;
  outcome: string;
}

export interface FinderHost {
  readonly session: Session;
  readonly labels: Labels;
  colour(): string;
  connected(): boolean;
  // After each step: the page drawn from what the workbench told (the
  // finder, the loads for the chips).
  refresh(): void;
  // The dialog closed: what the session said of the edit ("" when none).
  closed(said: string): void;
}

export class ModuleFinderView {
  readonly element: HTMLDialogElement;
  private readonly board: DisplayView;
  private readonly intro: HTMLParagraphElement;
  private readonly noLink: HTMLParagraphElement;
  private readonly prompt: HTMLParagraphElement;
  private readonly outcome: HTMLParagraphElement;
  private readonly nothing: HTMLButtonElement;
  private readonly apply: HTMLButtonElement;
  private state: FinderState | null = null;

  constructor(private readonly host: FinderHost) {
    const labels = host.labels;
    this.element = element('dialog', { class: 'finder', id: 'finder', 'aria-labelledby': 'finder-title' });
    const title = labels.word(element('h2', { id: 'finder-title' }), 'finderTitle');
    this.intro = element('p');
    this.noLink = labels.word(element('p', { class: 'finder-no-link' }), 'finderNoLink');
    this.prompt = element('p', { class: 'finder-prompt', role: 'status' });
    this.board = new DisplayView(
      { onSegment: () => undefined, onPixel: (row, column) => this.step(() => this.host.session.finderPick(row, column)) },
      true,
    );
    labels.word(this.board.element, 'finderBoard', 'aria-label');
    this.outcome = element('p', { class: 'finder-outcome', 'aria-live': 'polite' });
    this.nothing = labels.button('finderNothingLit', () => this.step(() => this.host.session.finderNothingLit()), 'finder-nothing');
    const restart = labels.button('finderRestart', () => this.step(() => this.host.session.finderRestart()), 'finder-restart');
    this.apply = labels.button('finderApply', () => this.close(true), 'finder-apply');
    const cancel = labels.button('finderCancel', () => this.close(false), 'finder-cancel');
    const steps = element('div', { class: 'buttons' });
    steps.append(this.nothing, restart);
    const answer = element('div', { class: 'buttons answer' });
    answer.append(this.apply, cancel);
    this.element.append(title, this.intro, this.noLink, this.prompt, this.board.element, this.outcome, steps, answer);
    // Escape closes a modal dialog by itself: as Cancel.
    this.element.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.close(false);
    });
  }

  open(): void {
    if (this.element.open) return;
    this.element.showModal();
    this.step(() => this.host.session.finderStart());
    this.board.element.focus();
  }

  // Where the finder stands now, told by the Finder notice (or the language).
  changed(): void {
    if (!this.element.open) return;
    const text = this.host.session.finder();
    if (text !== 'null') this.state = JSON.parse(text) as FinderState;
    this.show();
  }

  private step(act: () => void): void {
    act();
    this.host.refresh();
  }

  private show(): void {
    const state = this.state;
    if (!state) return;
    this.intro.textContent = state.intro;
    this.noLink.hidden = this.host.connected();
    this.prompt.textContent = state.prompt;
    this.outcome.textContent = state.outcome;
    const lit = new Array<string>(state.width * state.height).fill('0');
    // Each click marked on the board.
    for (const [row, column] of state.clicks) if (row < state.height && column < state.width) lit[row * state.width + column] = '1';
    const matrix: MatrixState = { width: state.width, height: state.height, rows: state.rows, lit: lit.join(''), wanted: '' };
    this.board.element.hidden = !state.usable;
    this.board.show({ kind: 'matrix', colour: this.host.colour(), matrix }, state.captions);
    this.nothing.disabled = state.done;
    this.apply.disabled = !state.found;
    if (state.found) this.apply.focus();
  }

  private close(applied: boolean): void {
    if (!this.element.open) return;
    let said = '';
    if (applied && this.state?.found) said = this.host.session.finderApply();
    else this.host.session.finderClose();
    this.state = null;
    this.element.close();
    this.host.closed(said);
  }
}
