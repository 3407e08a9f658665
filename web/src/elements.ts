// Making the page's nodes, and keeping the words on them: a node whose text
// (or one attribute) is one of the page's words is said again when the
// language changes.

import { type Language, type Word, say } from './texts';

export function element<K extends keyof HTMLElementTagNameMap>(tag: K, attributes: Record<string, string> = {}, text?: string): HTMLElementTagNameMap[K] {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  if (text !== undefined) made.textContent = text;
  return made;
}

export class Labels {
  private readonly labelled = new Map<HTMLElement, { word: Word | string; attribute?: string }>();

  constructor(private readonly language: () => Language) {}

  // The node says the word now and in every language after.
  word<T extends HTMLElement>(node: T, word: Word | string, attribute?: string): T {
    this.labelled.set(node, { word, attribute });
    this.show(node);
    return node;
  }

  button(word: Word | string, act: () => void, id?: string): HTMLButtonElement {
    const made = this.word(element('button', { type: 'button', ...(id ? { id } : {}) }), word);
    made.addEventListener('click', act);
    return made;
  }

  translate(): void {
    for (const node of this.labelled.keys()) this.show(node);
  }

  private show(node: HTMLElement): void {
    const { word, attribute } = this.labelled.get(node)!;
    const text = say(this.language(), word);
    if (attribute) node.setAttribute(attribute, text);
    else node.textContent = text;
  }
}
