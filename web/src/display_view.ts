// The display as the chips show it: seven-segment digits drawn in SVG, or
// the LEDs of 8×8 modules on a canvas; a click, a drag or the keyboard draws.
//
//   state.digits / state.matrix ──render()──▶ the picture
//   click, arrows + Space ──onSegment(position, bit) / onPixel(row, column, lit)──▶ the workbench
//   press, move, release on the LEDs ──onStroke.begin / to / end──▶ one step, its gaps filled
//
// A board that only picks (the module-type finder's) takes one LED a press
// or a Space, never paints by dragging, and shows its square only once an
// arrow placed it.

import type { SessionState } from './core';

// What the view draws: a session's state, or any picture of the same shape.
export type DisplayPicture = Pick<SessionState, 'kind' | 'colour' | 'digits' | 'matrix'>;

// How a lit LED of each colour looks, and an unlit one.
const kLit: Record<string, string> = {
  red: '#ff3b2f',
  green: '#3dff5a',
  amber: '#ffb31a',
  blue: '#4d9bff',
  white: '#f5f5ff',
};
const kDark = '#3a2624';
const kBoard = '#161616';

// Segment shapes in a 60×100 digit, by register bit (D7 = P, D6..D0 = A..G).
const kSegments: [number, string][] = [
  [6, '12,6 48,6 42,12 18,12'], // A
  [5, '49,8 49,47 43,43 43,14'], // B
  [4, '49,53 49,92 43,86 43,57'], // C
  [3, '12,94 48,94 42,88 18,88'], // D
  [2, '11,53 11,92 17,86 17,57'], // E
  [1, '11,8 11,47 17,43 17,14'], // F
  [0, '13,50 19,46 41,46 47,50 41,54 19,54'], // G
];
const kPoint = 7;

// A drag over the LEDs: the one pressed, each the pointer reaches, the release.
export interface StrokeHandlers {
  begin(row: number, column: number, lit: boolean): void;
  to(row: number, column: number): void;
  end(): void;
}

export interface DisplayHandlers {
  onSegment(position: number, bit: number): void;
  onPixel(row: number, column: number, lit: boolean): void;
  onStroke?: StrokeHandlers;
  // A digit picked by a click or the arrows.
  onSelect?(position: number): void;
}

// The keys that switch a digit's segments, as on the display window.
const kSegmentKeys: Record<string, number> = { a: 6, b: 5, c: 4, d: 3, e: 2, f: 1, g: 0, '.': 7 };

export class DisplayView {
  readonly element: HTMLElement;
  private state: DisplayPicture | null = null;
  private captions: string[] = [];
  private cursor = { row: 0, column: 0, position: 0, segment: 0 };
  private cursorShown = false;
  private selected = -1; // the digit picked, or -1
  private drawing: { row: number; column: number } | null = null; // while dragging: the LED last reached
  private readonly canvas: HTMLCanvasElement;
  private readonly svg: SVGSVGElement;
  // An LED drawn once per colour and state, at the screen's scale, and
  // stamped where it lights: a key redraws only the LEDs that change.
  private readonly sprites = new Map<string, HTMLCanvasElement>();
  private drawn: { key: string; lit: string } | null = null; // what the canvas holds

  constructor(
    private readonly handlers: DisplayHandlers,
    private readonly picksOnly = false,
  ) {
    this.element = document.createElement('div');
    this.element.className = 'display';
    this.element.tabIndex = 0;
    this.element.setAttribute('role', 'application');
    this.canvas = document.createElement('canvas');
    this.svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    this.element.append(this.canvas, this.svg);
    this.element.addEventListener('keydown', (event) => this.key(event));
    this.element.addEventListener('focus', () => this.render());
    this.element.addEventListener('blur', () => {
      this.cursorShown = false;
      this.render();
    });
    this.canvas.addEventListener('pointerdown', (event) => this.pointer(event, true));
    this.canvas.addEventListener('pointermove', (event) => this.pointer(event, false));
    const release = () => {
      if (this.drawing === null) return;
      this.drawing = null;
      this.handlers.onStroke?.end();
    };
    window.addEventListener('pointerup', release);
    window.addEventListener('pointercancel', release);
    this.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    // On the press: the focus it brings draws the digits again before a click would land.
    this.svg.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      const target = event.target as Element;
      const position = target.getAttribute('data-position');
      const bit = target.getAttribute('data-bit');
      if (position === null) return;
      // A click on a digit picks it; on a segment, also switches the segment.
      this.cursor.position = Number(position);
      this.select(this.cursor.position);
      if (bit === null) {
        this.render();
        return;
      }
      this.cursor.segment = Number(bit);
      this.handlers.onSegment(Number(position), Number(bit));
    });
  }

  // `captions`: a word over each module, in reading order (matrices only).
  show(state: DisplayPicture, captions: string[] = []): void {
    this.state = state;
    this.captions = captions;
    this.render();
  }

  private render(): void {
    const state = this.state;
    if (!state) return;
    const lit = kLit[state.colour] ?? kLit.red;
    if (state.kind === 'matrix' && state.matrix) {
      this.svg.style.display = 'none';
      this.canvas.style.display = '';
      this.renderMatrix(state, lit);
    } else {
      this.canvas.style.display = 'none';
      this.svg.style.display = '';
      this.renderDigits(state, lit);
    }
  }

  // A pixel's spot: modules 8 LEDs square, a gap between modules.
  private static readonly kPitch = 14;
  private static readonly kGap = 10;
  private spot(index: number): number {
    return index * DisplayView.kPitch + Math.floor(index / 8) * DisplayView.kGap + DisplayView.kGap / 2;
  }

  private sprite(colour: string, scale: number): HTMLCanvasElement {
    const name = `${colour}@${scale}`;
    let made = this.sprites.get(name);
    if (made) return made;
    made = document.createElement('canvas');
    made.width = made.height = Math.ceil(DisplayView.kPitch * scale);
    const context = made.getContext('2d')!;
    context.scale(scale, scale);
    context.fillStyle = kBoard;
    context.fillRect(0, 0, DisplayView.kPitch, DisplayView.kPitch);
    context.beginPath();
    context.arc(DisplayView.kPitch / 2, DisplayView.kPitch / 2, DisplayView.kPitch * 0.4, 0, 2 * Math.PI);
    context.fillStyle = colour;
    if (colour !== kDark) {
      context.shadowColor = colour;
      context.shadowBlur = 4;
    }
    context.fill();
    this.sprites.set(name, made);
    return made;
  }

  private renderMatrix(state: DisplayPicture, lit: string): void {
    const matrix = state.matrix!;
    const width = this.spot(matrix.width - 1) + DisplayView.kPitch + DisplayView.kGap / 2;
    const height = this.spot(matrix.height - 1) + DisplayView.kPitch + DisplayView.kGap / 2;
    const scale = window.devicePixelRatio || 1;
    const context = this.canvas.getContext('2d');
    if (!context) return;
    const on = this.sprite(lit, scale);
    const off = this.sprite(kDark, scale);
    const stamp = (index: number) => {
      const row = Math.floor(index / matrix.width);
      const column = index % matrix.width;
      context.drawImage(matrix.lit[index] === '1' ? on : off, this.spot(column), this.spot(row), DisplayView.kPitch, DisplayView.kPitch);
    };
    // Only the LEDs that changed, when nothing else did: no captions or
    // square over them, the same size and colour.
    const key = `${matrix.width}x${matrix.height}:${lit}:${scale}`;
    const plain = this.captions.length === 0 && !this.cursorShown;
    if (plain && this.drawn?.key === key) {
      const before = this.drawn.lit;
      for (let index = 0; index < matrix.lit.length; index++) if (matrix.lit[index] !== before[index]) stamp(index);
      this.drawn.lit = matrix.lit;
      return;
    }
    if (this.canvas.width !== Math.round(width * scale) || this.canvas.height !== Math.round(height * scale)) {
      this.canvas.width = Math.round(width * scale);
      this.canvas.height = Math.round(height * scale);
      this.canvas.style.width = `${width}px`;
      this.canvas.style.aspectRatio = `${width} / ${height}`;
    }
    context.setTransform(scale, 0, 0, scale, 0, 0);
    context.fillStyle = kBoard;
    context.fillRect(0, 0, width, height);
    for (let index = 0; index < matrix.lit.length; index++) stamp(index);
    this.drawn = plain ? { key, lit: matrix.lit } : null;
    if (this.captions.length) {
      context.font = '11px system-ui, sans-serif';
      context.textBaseline = 'top';
      const perRow = matrix.width / 8;
      this.captions.forEach((caption, module) => {
        const x = this.spot(8 * (module % perRow));
        const y = this.spot(8 * Math.floor(module / perRow));
        context.fillStyle = 'rgba(0, 0, 0, 0.7)';
        context.fillRect(x, y, context.measureText(caption).width + 6, 15);
        context.fillStyle = '#ffffff';
        context.fillText(caption, x + 3, y + 2);
      });
    }
    if (this.cursorShown) {
      context.strokeStyle = '#ffffff';
      context.lineWidth = 2;
      context.strokeRect(this.spot(this.cursor.column) - 1, this.spot(this.cursor.row) - 1, DisplayView.kPitch + 2, DisplayView.kPitch + 2);
    }
  }

  private renderDigits(state: DisplayPicture, lit: string): void {
    const digits = state.digits ?? [];
    const width = 64 * digits.length + 8;
    this.svg.setAttribute('viewBox', `0 0 ${width} 110`);
    this.svg.style.width = `${Math.min(width, 64 * 16)}px`;
    const parts: string[] = [`<rect width="${width}" height="110" fill="${kBoard}"/>`];
    digits.forEach((digit, position) => {
      const x = 8 + position * 64;
      const outline = position === this.selected ? ' stroke="#8a8a8a" stroke-width="1.5"' : '';
      parts.push(`<rect x="${x - 3}" y="1" width="64" height="108" rx="4" fill="${kBoard}" data-position="${position}"${outline}/>`);
      const cursorHere = this.cursorShown && this.cursor.position === position;
      for (const [bit, points] of kSegments) {
        const on = (digit.segments >> bit) & 1;
        const stroke = cursorHere && this.cursor.segment === bit ? ' stroke="#fff" stroke-width="2"' : '';
        parts.push(`<polygon transform="translate(${x},4)" points="${points}" fill="${on ? lit : kDark}" data-position="${position}" data-bit="${bit}"${stroke}/>`);
      }
      const point = (digit.segments >> kPoint) & 1;
      const stroke = cursorHere && this.cursor.segment === kPoint ? ' stroke="#fff" stroke-width="2"' : '';
      parts.push(`<circle cx="${x + 55}" cy="97" r="4" fill="${point ? lit : kDark}" data-position="${position}" data-bit="${kPoint}"${stroke}/>`);
    });
    this.svg.innerHTML = parts.join('');
  }

  private pixelAt(event: PointerEvent): { row: number; column: number } | null {
    const matrix = this.state?.matrix;
    if (!matrix) return null;
    const box = this.canvas.getBoundingClientRect();
    const x = ((event.clientX - box.left) / box.width) * (this.canvas.width / (window.devicePixelRatio || 1));
    const y = ((event.clientY - box.top) / box.height) * (this.canvas.height / (window.devicePixelRatio || 1));
    const index = (at: number) => {
      for (let i = 0; ; i++) {
        if (at < this.spot(i)) return -1;
        if (at < this.spot(i) + DisplayView.kPitch) return i;
      }
    };
    const row = index(y);
    const column = index(x);
    if (row < 0 || column < 0 || row >= matrix.height || column >= matrix.width) return null;
    return { row, column };
  }

  private pointer(event: PointerEvent, down: boolean): void {
    const pixel = this.pixelAt(event);
    const matrix = this.state?.matrix;
    if (!pixel || !matrix) return;
    if (this.picksOnly) {
      if (down && event.button === 0) {
        this.cursorShown = false;
        this.handlers.onPixel(pixel.row, pixel.column, true);
      }
      return;
    }
    if (!down && (!this.drawing || (this.drawing.row === pixel.row && this.drawing.column === pixel.column))) return;
    this.cursor.row = pixel.row;
    this.cursor.column = pixel.column;
    if (down) {
      // The press lights an unlit LED and puts out a lit one; the right button puts out.
      const on = matrix.lit[pixel.row * matrix.width + pixel.column] === '1';
      this.drawing = pixel;
      this.canvas.setPointerCapture?.(event.pointerId);
      this.handlers.onStroke?.begin(pixel.row, pixel.column, event.button !== 2 && !on);
    } else {
      this.drawing = pixel;
      this.handlers.onStroke?.to(pixel.row, pixel.column);
    }
  }

  private key(event: KeyboardEvent): void {
    const state = this.state;
    if (!state) return;
    const moves: Record<string, [number, number]> = {
      ArrowUp: [-1, 0],
      ArrowDown: [1, 0],
      ArrowLeft: [0, -1],
      ArrowRight: [0, 1],
    };
    const move = moves[event.key];
    const segmentKey = state.kind === 'digits' && !event.ctrlKey && !event.metaKey && !event.altKey ? kSegmentKeys[event.key.toLowerCase()] : undefined;
    if (!move && event.key !== ' ' && segmentKey === undefined) return;
    event.preventDefault();
    // Space before any arrow places the square rather than answering for
    // the corner it starts in.
    if (this.picksOnly && !move && !this.cursorShown) {
      this.cursorShown = true;
      this.render();
      return;
    }
    this.cursorShown = true;
    if (state.kind === 'matrix' && state.matrix) {
      const matrix = state.matrix;
      if (move) {
        this.cursor.row = Math.max(0, Math.min(matrix.height - 1, this.cursor.row + move[0]));
        this.cursor.column = Math.max(0, Math.min(matrix.width - 1, this.cursor.column + move[1]));
        this.render();
      } else {
        const on = matrix.lit[this.cursor.row * matrix.width + this.cursor.column] === '1';
        this.handlers.onPixel(this.cursor.row, this.cursor.column, this.picksOnly || !on);
      }
      return;
    }
    const count = state.digits?.length ?? 0;
    // Left and right go through the digits, up and down through a digit's
    // segments A..G and the point.
    const order = [6, 5, 4, 3, 2, 1, 0, 7];
    if (segmentKey !== undefined) {
      this.cursor.segment = segmentKey;
      this.select(this.cursor.position);
      this.handlers.onSegment(this.cursor.position, segmentKey);
      return;
    }
    if (move) {
      if (move[1]) this.cursor.position = Math.max(0, Math.min(count - 1, this.cursor.position + move[1]));
      this.select(this.cursor.position);
      if (move[0]) {
        const at = (order.indexOf(this.cursor.segment) + move[0] + order.length) % order.length;
        this.cursor.segment = order[at];
      }
      this.render();
    } else {
      this.select(this.cursor.position);
      this.handlers.onSegment(this.cursor.position, this.cursor.segment);
    }
  }

  private select(position: number): void {
    if (position === this.selected) return;
    this.selected = position;
    this.handlers.onSelect?.(position);
  }
}
