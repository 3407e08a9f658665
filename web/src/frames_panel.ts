// The frames: the list (several picked with Shift or Ctrl for delete, move
// and their time), add, copy, delete, move, play, the design's interval and
// the picked frames' own time. The list's titles are made again only for
// the frame an edit changed, or all of them when frames come, go or move.

import type { Session, SessionState, Vocabulary } from './core';
import { Labels, element } from './elements';
import { type Language, say } from './texts';

export interface FramesHost {
  // An act on the session, then the page drawn again; what it says is told.
  edit(act: () => string): void;
  // The page drawn again after the player moved on.
  played(): void;
}

export class FramesPanel {
  readonly element: HTMLElement;
  private readonly list: HTMLSelectElement;
  private readonly interval: HTMLInputElement;
  private readonly frameTime: HTMLInputElement;
  private readonly play: HTMLButtonElement;
  private state: SessionState | null = null;
  private stale = true; // every title to be made again
  private picked = new Set<number>(); // picked in the list with the shown frame
  private marked = new Set<number>(); // those the list marks now
  private playing: number | null = null;

  constructor(
    private readonly session: Session,
    limits: Vocabulary['limits'],
    private readonly labels: Labels,
    private readonly language: () => Language,
    private readonly host: FramesHost,
  ) {
    this.element = element('section', { class: 'frames' });
    this.list = labels.word(element('select', { id: 'frame-list', size: '6', multiple: '' }), 'frames', 'aria-label');
    this.list.addEventListener('change', () => this.pick());
    this.interval = element('input', { id: 'interval', type: 'number', min: String(limits.minFrameMilliseconds), max: String(limits.maxFrameMilliseconds) });
    this.interval.addEventListener('change', () => host.edit(() => session.setInterval(Number(this.interval.value), language())));
    this.frameTime = element('input', { id: 'frame-time', type: 'number', min: '0', max: String(limits.maxFrameMilliseconds) });
    this.frameTime.addEventListener('change', () =>
      host.edit(() => session.setFrameTime(this.pickedFrames(), Number(this.frameTime.value) || 0, language())),
    );
    this.play = labels.button('play', () => this.togglePlay(), 'play');
    const buttons = element('div', { class: 'buttons' });
    buttons.append(
      labels.button('addFrame', () => host.edit(() => session.addFrame(language())), 'add-frame'),
      labels.button('duplicateFrame', () => host.edit(() => session.duplicateFrame(language())), 'duplicate-frame'),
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

  // Every title made again at the next show: another design, an undo, another language.
  titlesStale(): void {
    this.stale = true;
  }

  show(state: SessionState): void {
    this.state = state;
    if (document.activeElement !== this.interval) this.interval.value = String(state.interval);
    if (document.activeElement !== this.frameTime) this.frameTime.value = state.frameTime ? String(state.frameTime) : '';
    this.frameTime.placeholder = say(this.language(), 'frameTimeDefault');
    this.showTitles(state);
    this.showPicked(state);
  }

  private showTitles(state: SessionState): void {
    const list = this.list;
    const whole = this.stale || list.options.length !== state.frames;
    this.stale = false;
    while (list.options.length > state.frames) list.remove(list.options.length - 1);
    for (let i = whole ? 0 : state.frame; i < (whole ? state.frames : state.frame + 1); i++) {
      const text = this.session.frameTitle(i, this.language());
      if (i < list.options.length) {
        if (list.options[i].textContent !== text) list.options[i].textContent = text;
      } else {
        list.append(element('option', { value: String(i) }, text));
      }
    }
  }

  // The picked frames, the shown one among them; only the options whose
  // mark changes are touched, however long the list.
  private showPicked(state: SessionState): void {
    const options = this.list.options;
    if (!this.picked.has(state.frame)) this.picked = new Set([state.frame]);
    for (const frame of this.marked) if (!this.picked.has(frame) && frame < options.length) options[frame].selected = false;
    for (const frame of this.picked) if (frame < options.length) options[frame].selected = true;
    this.marked = new Set(this.picked);
  }

  // Frames picked in the list: the shown one stays if it is among them.
  private pick(): void {
    const chosen = [...this.list.selectedOptions].map((option) => Number(option.value));
    this.picked = new Set(chosen);
    this.host.edit(() => {
      if (chosen.length && !chosen.includes(this.state!.frame)) this.session.showFrame(chosen[chosen.length - 1]);
      return '';
    });
  }

  private pickedFrames(): number[] {
    const shown = this.state!.frame;
    return this.picked.has(shown) ? [...this.picked].sort((a, b) => a - b) : [shown];
  }

  private deleteFrames(): string {
    this.stale = true;
    const said = this.session.deleteFrames(this.pickedFrames(), this.language());
    this.picked = new Set();
    return said;
  }

  // The picked frames stay picked where they went.
  private moveFrames(by: number): string {
    const frames = this.pickedFrames();
    const from = this.state!.frame;
    this.stale = true;
    const said = this.session.moveFrames(frames, by, this.language());
    const moved = (JSON.parse(this.session.state(this.language())) as SessionState).frame !== from;
    if (moved) this.picked = new Set(frames.map((frame) => frame + by));
    return said;
  }

  // The core says what a player shows next and for how long: a scrolling
  // text's every step, each frame for its time.
  private togglePlay(): void {
    if (this.playing !== null) {
      clearTimeout(this.playing);
      this.playing = null;
      this.labels.word(this.play, 'play');
      return;
    }
    this.labels.word(this.play, 'stop');
    const next = () => {
      const stays = this.session.playStep();
      this.host.played();
      this.playing = window.setTimeout(next, stays);
    };
    next();
  }
}
