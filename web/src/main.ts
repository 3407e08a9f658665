// The page's start: the core loaded, the language chosen, the page built.
//
// quorvel-core.js (emscripten's loader, a classic script, #quorvel-core)
// defines createQuorvelCore. The single-file build holds the loader inline
// and the .wasm in the page itself, base64, as quorvelWasm. A Web Worker
// that writes long programs gets both, to run its own copy of the core.

import type { CreateCore } from './core';
import { type CoreFiles, Page, kStoredLanguage } from './page';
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

// The loader's text and the .wasm's bytes, from the page or fetched as the page got them.
function coreFiles(wasmBinary: Uint8Array | undefined): CoreFiles {
  return async () => {
    const script = document.getElementById('quorvel-core') as HTMLScriptElement;
    const loader = script.src ? await (await fetch(script.src)).text() : script.textContent ?? '';
    const wasm = wasmBinary ?? new Uint8Array(await (await fetch(new URL('quorvel-core.wasm', location.href))).arrayBuffer());
    return { loader, wasm };
  };
}

async function start(): Promise<void> {
  const root = document.getElementById('quorvel')!;
  const language = languageFor(navigator.languages ?? [navigator.language], localStorage.getItem(kStoredLanguage));
  const wasmBinary = inlinedWasm();
  const core = await createQuorvelCore(wasmBinary ? { wasmBinary } : {});
  const page = new Page(core, language, root, coreFiles(wasmBinary));
  root.setAttribute('data-ready', 'true');
  performance.mark('quorvel-ready');
  (window as unknown as { quorvelPage: Page }).quorvelPage = page;
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) watchForNewVersion(page);
}

// The service worker registered; a newer one that comes while an older one
// keeps this page's files means the page here is the older version.
function watchForNewVersion(page: Page): void {
  const older = navigator.serviceWorker.controller;
  const heard = (worker: ServiceWorker | null) => {
    if (!older || !worker || worker === older) return;
    if (worker.state === 'installed' || worker.state === 'activating' || worker.state === 'activated') page.tellNewVersion();
    else worker.addEventListener('statechange', () => heard(worker), { once: true });
  };
  navigator.serviceWorker.register('service-worker.js').then((registration) => {
    heard(registration.waiting ?? registration.installing ?? registration.active);
    registration.addEventListener('updatefound', () => heard(registration.installing));
  }).catch(() => undefined);
}

void start();
