// The frames: the list (several picked with Shift or Ctrl for delete, move
// and their time), add, copy, delete, move, play, the design's interval and
// the picked frames' own time.
//
// The list is a listbox that holds only the rows in sight, however many
// frames there are: a sizer as tall as every row, and the rows placed in it
// as it scrolls. A title is made when its row comes into sight, and made
// again only when the frames notice names its frame.
//
//   #frame-list (role listbox, scrolls) ── sizer ── [role=option] #frame-row-N, the rows in sight
//   click, Shift/Ctrl+click, arrows, Home/End, PageUp/PageDown ──▶ picked; the shown frame follows
//   Play ──▶ play(), then playNext() when the time it gave has passed, until the Player notice says stopped

import type { ChangePart, Session, SessionState, Vocabulary } from './core';
import { Labels, element } from './elements';
import { type Language, say } from './texts';

export interface FramesHost {
  // An act on the workbench, then the page drawn again; what it says is told.
  edit(act: () => string): void;
  // The page drawn from what the workbench told (after an act that is no edit).
  refresh(): void;
}

// As style.css's `#frame-list [role=option]`.
const kRowHeight = 24;
const kRowsShown = 6;
// Rows made beyond those in sight, either side.
const kOverscan = 4;

const range = (from: number, to: number) => Array.from({ length: Math.max(0, to - from) }, (_, i) => from + i);

export class FramesPanel {
  readonly element: HTMLElement;
  private readonly list: HTMLElement;
  private readonly sizer: HTMLElement;
  private readonly interval: HTMLInputElement;
  private readonly frameTime: HTMLInputElement;
  private readonly play: HTMLButtonElement;
  private readonly rows = new Map<number, HTMLElement>(); // the rows in the list now, by frame
  private readonly titles = new Map<number, string>(); // the titles made, by frame
  private state: SessionState | null = null;
  private count = 0;
  private picked = new Set<number>(); // picked in the list with the shown frame
  private anchor = 0; // where a Shift pick runs from
  private playing: number | null = null; // the player's timer
  private pending = false;

  constructor(
    private readonly session: Session,
    limits: Vocabulary['limits'],
    private readonly labels: Labels,
    private readonly language: () => Language,
    private readonly host: FramesHost,
  ) {
    this.element = element('section', { class: 'frames' });
    this.list = labels.word(element('div', { id: 'frame-list', role: 'listbox', 'aria-multiselectable': 'true', tabindex: '0' }), 'frames', 'aria-label');
    this.list.style.height = `${kRowsShown * kRowHeight + 2}px`; // and its border
    this.sizer = element('div', { class: 'sizer', role: 'presentation' });
    this.list.append(this.sizer);
    this.list.addEventListener('scroll', () => this.schedule());
    this.list.addEventListener('mousedown', (event) => this.click(event));
    this.list.addEventListener('keydown', (event) => this.key(event));
    this.interval = element('input', { id: 'interval', type: 'number', min: String(limits.minFrameMilliseconds), max: String(limits.maxFrameMilliseconds) });
    this.interval.addEventListener('change', () => host.edit(() => session.setFrameMilliseconds(Number(this.interval.value))));
    this.frameTime = element('input', { id: 'frame-time', type: 'number', min: '0', max: String(limits.maxFrameMilliseconds) });
    this.frameTime.addEventListener('change', () => host.edit(() => session.setFrameTime(this.pickedFrames(), Number(this.frameTime.value) || 0)));
    this.play = labels.button('play', () => this.togglePlay(), 'play');
    this.play.setAttribute('aria-pressed', 'false');
    const buttons = element('div', { class: 'buttons' });
    buttons.append(
      labels.button('addFrame', () => host.edit(() => session.addFrame()), 'add-frame'),
      labels.button('duplicateFrame', () => host.edit(() => session.duplicateFrame()), 'duplicate-frame'),
      labels.button('deleteFrame', () => host.edit(() => this.deleteFrames()), 'delete-frame'),
      labels.button('moveUp', () => host.edit(() => this.moveFrames(-1)), 'move-up'),
      labels.button('moveDown', () => host.edit(() => this.moveFrames(1)), 'move-down'),
      this.play,
      labels.word(element('label', { for: 'interval' }), 'interval'),
      this.interval,
      labels.word(element('label', { for: 'frame-time' }), 'frameTime'),
      this.frameTime,
    );
    this.element.append(labels.word(element('h2'), 'frames'), this.list, buttons);
  }

  // Every title made again: another language.
  titlesStale(): void {
    this.titles.clear();
    for (const [frame, row] of this.rows) row.textContent = this.titleOf(frame);
  }

  // What the workbench told: `frames`, the rows from..to-1 that may read otherwise.
  show(state: SessionState, told: Set<ChangePart>, frames?: [number, number]): void {
    this.state = state;
    if (told.has('layout') && document.activeElement !== this.interval) this.interval.value = String(state.interval);
    if (told.has('current') || told.has('frames')) {
      if (document.activeElement !== this.frameTime) this.frameTime.value = state.frameTime ? String(state.frameTime) : '';
      this.frameTime.placeholder = say(this.language(), 'frameTimeDefault');
    }
    if (told.has('frames') && frames) {
      const [from, to] = frames;
      for (const frame of [...this.titles.keys()]) if ((frame >= from && frame < to) || frame >= state.frames) this.titles.delete(frame);
      for (const [frame, row] of this.rows) if (frame >= from && frame < to) row.textContent = this.titleOf(frame);
    }
    if (this.count !== state.frames) {
      this.count = state.frames;
      this.sizer.style.height = `${this.count * kRowHeight}px`;
      for (const row of this.rows.values()) row.setAttribute('aria-setsize', String(this.count));
    }
    if (told.has('current') || told.has('frames')) {
      if (!this.picked.has(state.frame)) this.pickOnly(state.frame);
      for (const frame of this.picked) if (frame >= state.frames) this.picked.delete(frame);
      this.list.setAttribute('aria-activedescendant', `frame-row-${state.frame}`);
      this.scrollTo(state.frame);
    }
    this.render();
    if (told.has('player') || told.has('frames') || told.has('current')) this.showPlayer(state);
  }

  // A frame's row: its title as the display window's list words it (workbench/frame_title.h).
  private titleOf(i: number): string {
    let text = this.titles.get(i);
    if (text !== undefined) return text;
    text = this.session.frameTitle(i);
    this.titles.set(i, text);
    return text;
  }

  // The rows in sight, and a few either side, and the shown frame's, which
  // the listbox names as its active one; rows out of sight go.
  private render(): void {
    const top = this.list.scrollTop;
    const height = this.list.clientHeight || kRowsShown * kRowHeight;
    const first = Math.max(0, Math.floor(top / kRowHeight) - kOverscan);
    const last = Math.min(this.count, Math.ceil((top + height) / kRowHeight) + kOverscan);
    const shown = this.state && this.state.frame < this.count ? this.state.frame : first;
    const wanted = (frame: number) => (frame >= first && frame < last) || frame === shown;
    for (const [frame, row] of this.rows) {
      if (wanted(frame)) continue;
      row.remove();
      this.rows.delete(frame);
    }
    for (const frame of shown < first || shown >= last ? [shown, ...range(first, last)] : range(first, last)) {
      let row = this.rows.get(frame);
      if (!row) {
        row = element('div', { role: 'option', id: `frame-row-${frame}`, 'aria-posinset': String(frame + 1), 'aria-setsize': String(this.count) }, this.titleOf(frame));
        row.dataset.frame = String(frame);
        row.style.top = `${frame * kRowHeight}px`;
        this.rows.set(frame, row);
        this.sizer.append(row);
      }
      const picked = this.picked.has(frame);
      if (row.getAttribute('aria-selected') !== String(picked)) row.setAttribute('aria-selected', String(picked));
      row.classList.toggle('shown', frame === this.state?.frame);
    }
  }

  private schedule(): void {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.render();
    });
  }

  // The shown frame's row in sight.
  private scrollTo(frame: number): void {
    const top = frame * kRowHeight;
    const height = this.list.clientHeight || kRowsShown * kRowHeight;
    if (top < this.list.scrollTop) this.list.scrollTop = top;
    else if (top + kRowHeight > this.list.scrollTop + height) this.list.scrollTop = top + kRowHeight - height;
  }

  private pickOnly(frame: number): void {
    this.picked = new Set([frame]);
    this.anchor = frame;
  }

  // A click picks the frame alone, Ctrl adds or takes it, Shift picks the
  // frames from the last one picked.
  private click(event: MouseEvent): void {
    const row = (event.target as HTMLElement).closest<HTMLElement>('[role=option]');
    if (!row || event.button !== 0) return;
    const frame = Number(row.dataset.frame);
    if (event.shiftKey) {
      this.pickRange(frame);
    } else if (event.ctrlKey || event.metaKey) {
      if (this.picked.has(frame) && this.picked.size > 1) this.picked.delete(frame);
      else this.picked.add(frame);
      this.anchor = frame;
    } else {
      this.pickOnly(frame);
    }
    this.picks(this.picked.has(frame) ? frame : Math.max(...this.picked));
  }

  // The arrows, Home, End and the page keys move the frame shown, picking it
  // alone, or with Shift every frame from the last one picked; Ctrl+A picks all.
  private key(event: KeyboardEvent): void {
    const state = this.state;
    if (!state || event.altKey) return;
    if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a') {
      this.picked = new Set(range(0, this.count));
      event.preventDefault();
      this.picks(state.frame);
      return;
    }
    const page = kRowsShown - 1;
    const moves: Record<string, number> = { ArrowUp: -1, ArrowDown: 1, PageUp: -page, PageDown: page, Home: -this.count, End: this.count };
    if (!(event.key in moves) || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    const frame = Math.max(0, Math.min(this.count - 1, state.frame + moves[event.key]));
    if (event.shiftKey) this.pickRange(frame);
    else this.pickOnly(frame);
    if (frame !== state.frame) this.session.showFrame(frame);
    this.picks(frame);
  }

  private pickRange(frame: number): void {
    this.picked = new Set();
    for (let i = Math.min(this.anchor, frame); i <= Math.max(this.anchor, frame); i++) this.picked.add(i);
  }

  // The frames picked: the shown one stays if it is among them, else `frame` is shown.
  private picks(frame: number): void {
    const state = this.state!;
    if (!this.picked.has(state.frame)) this.session.showFrame(frame);
    this.render();
    this.host.refresh();
  }

  private pickedFrames(): number[] {
    const shown = this.state!.frame;
    return this.picked.has(shown) ? [...this.picked].sort((a, b) => a - b) : [shown];
  }

  private deleteFrames(): string {
    const said = this.session.deleteFrames(this.pickedFrames());
    this.picked = new Set();
    return said;
  }

  // The picked frames stay picked where they went.
  private moveFrames(by: number): string {
    const frames = this.pickedFrames();
    const from = this.state!.frame;
    const said = this.session.moveFrames(frames, by);
    const moved = (JSON.parse(this.session.state()) as SessionState).frame !== from;
    if (moved) {
      this.picked = new Set(frames.map((frame) => frame + by));
      this.anchor += by;
    }
    return said;
  }

  // The workbench plays: Play shows the frame and says how long it stays,
  // playNext what comes next (a scrolling text's every step, each frame for
  // its time); any edit stops it, and the Player notice says so.
  private togglePlay(): void {
    if (this.state?.playing) {
      this.session.stop();
    } else {
      const stays = this.session.play();
      this.playNext(stays);
    }
    this.host.refresh();
  }

  private playNext(stays: number): void {
    this.playing = window.setTimeout(() => {
      this.playing = null;
      const next = this.session.playNext();
      if (next > 0) this.playNext(next);
      this.host.refresh();
    }, stays);
  }

  private showPlayer(state: SessionState): void {
    if (!state.playing && this.playing !== null) {
      clearTimeout(this.playing);
      this.playing = null;
    }
    this.labels.word(this.play, state.playing ? 'stop' : 'play');
    this.play.setAttribute('aria-pressed', String(state.playing));
    this.play.disabled = !state.playing && !state.canPlay;
  }
}
