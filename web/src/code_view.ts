// A format's text in its tab. A short one stands whole in a <pre>; a long
// one (a program of thousands of frames runs to megabytes) shows only the
// lines in sight, made again as it scrolls, so that neither its coming nor
// the keys after it wait for the browser to lay out megabytes. Copy takes
// the whole text either way.
//
//   .code (scrolls) ─┬─ short: <pre> the text
//                    └─ long:  .sizer, as tall as every line ── <pre> the lines in sight, placed where they stand

import type { Written } from './aside_writer';

// As style.css's `.code pre`.
const kLineHeight = 16;
// Up to this many lines, and bytes, a text stands whole.
const kWholeLines = 2000;
const kWholeBytes = 200_000;
// Lines made beyond those in sight, either side.
const kOverscan = 40;

// A long text, cut into lines without copying it.
interface Lines {
  count: number;
  widest: number;
  line(from: number, to: number): string; // lines from..to-1, joined as they are
  all(): string;
}

function stringLines(text: string): Lines {
  const starts = [0];
  for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) starts.push(at + 1);
  starts.push(text.length + 1);
  let widest = 0;
  for (let i = 1; i < starts.length; i++) widest = Math.max(widest, starts[i] - starts[i - 1] - 1);
  return { count: starts.length - 1, widest, line: (from, to) => text.slice(starts[from], starts[to] - 1), all: () => text };
}

function byteLines({ bytes, lines, widest }: Written): Lines {
  const decoder = new TextDecoder();
  let whole: string | null = null;
  return {
    count: lines.length - 1,
    widest,
    line: (from, to) => decoder.decode(bytes.subarray(lines[from], lines[to])),
    all: () => (whole ??= decoder.decode(bytes)),
  };
}

export class CodeView {
  readonly element: HTMLElement;
  private readonly sizer: HTMLElement;
  private readonly pre: HTMLPreElement;
  private long: Lines | null = null;
  private whole = '';
  private shown: [number, number] = [0, 0];
  private pending = false;

  constructor() {
    this.element = document.createElement('div');
    this.element.className = 'code';
    this.element.tabIndex = 0;
    this.sizer = document.createElement('div');
    this.sizer.className = 'sizer';
    this.pre = document.createElement('pre');
    this.element.append(this.pre);
    this.element.addEventListener('scroll', () => this.schedule());
  }

  show(text: string): void {
    if (text.length > kWholeBytes || countLines(text) > kWholeLines) this.showLong(stringLines(text));
    else this.showWhole(text);
  }

  // A text the worker wrote: decoded whole only when short.
  showWritten(written: Written): void {
    if (written.bytes.length <= kWholeBytes && written.lines.length - 1 <= kWholeLines) this.showWhole(new TextDecoder().decode(written.bytes));
    else this.showLong(byteLines(written));
  }

  // All of it, as Copy takes it.
  text(): string {
    return this.long ? this.long.all() : this.whole;
  }

  private showWhole(text: string): void {
    this.long = null;
    this.whole = text;
    this.element.classList.remove('long');
    if (this.pre.parentElement !== this.element) this.element.replaceChildren(this.pre);
    this.pre.style.top = '';
    if (this.pre.textContent !== text) this.pre.textContent = text;
  }

  private showLong(lines: Lines): void {
    this.long = lines;
    this.whole = '';
    this.element.classList.add('long');
    if (this.pre.parentElement !== this.sizer) {
      this.sizer.replaceChildren(this.pre);
      this.element.replaceChildren(this.sizer);
    }
    this.sizer.style.height = `${lines.count * kLineHeight}px`;
    this.sizer.style.width = `${lines.widest + 2}ch`;
    this.shown = [0, 0];
    this.render();
  }

  private schedule(): void {
    if (!this.long || this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.render();
    });
  }

  // The lines in sight, and some either side.
  private render(): void {
    const lines = this.long;
    if (!lines) return;
    const height = this.element.clientHeight || 28 * kLineHeight;
    const first = Math.max(0, Math.floor(this.element.scrollTop / kLineHeight) - kOverscan);
    const last = Math.min(lines.count, Math.ceil((this.element.scrollTop + height) / kLineHeight) + kOverscan);
    if (this.shown[0] === first && this.shown[1] === last) return;
    this.shown = [first, last];
    this.pre.style.top = `${first * kLineHeight}px`;
    this.pre.textContent = lines.line(first, last);
  }
}

function countLines(text: string): number {
  let count = 1;
  for (let at = text.indexOf('\n'); at >= 0 && count <= kWholeLines; at = text.indexOf('\n', at + 1)) count++;
  return count;
}
