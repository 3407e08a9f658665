// The page's start: the core loaded, the language chosen, the page built.
//
// quorvel-core.js (emscripten's loader, a classic script) defines
// createQuorvelCore. The single-file build holds the .wasm in the page
// itself, base64, as quorvelWasm.

import type { CreateCore } from './core';
import { Page, kStoredLanguage } from './page';
import { languageFor } from './texts';

declare const createQuorvelCore: CreateCore;
declare const quorvelWasm: string | undefined;

function inlinedWasm(): Uint8Array | undefined {
  if (typeof quorvelWasm !== 'string') return undefined;
  const binary = atob(quorvelWasm);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function start(): Promise<void> {
  const root = document.getElementById('quorvel')!;
  const language = languageFor(navigator.languages ?? [navigator.language], localStorage.getItem(kStoredLanguage));
  const wasmBinary = inlinedWasm();
  const core = await createQuorvelCore(wasmBinary ? { wasmBinary } : {});
  const page = new Page(core, language, root);
  root.setAttribute('data-ready', 'true');
  performance.mark('quorvel-ready');
  (window as unknown as { quorvelPage: Page }).quorvelPage = page;
  if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
    navigator.serviceWorker.register('service-worker.js').catch(() => undefined);
}

void start();
