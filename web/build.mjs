// Builds the page around the core's WebAssembly (built before by
// scripts/web into build/web-wasm/):
//   build/web/          static files for any web server, with a service worker
//   build/web-single/   quorvel.html: one file, the scripts and the .wasm inside,
//                       that also works opened from file://
// With --tests, builds the unit tests of web/tests/*.test.ts into web/build-tests/.
import { build } from 'esbuild';
import { zipSync } from 'fflate';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const repository = join(web, '..');
const wasm = join(repository, 'build/web-wasm');
const out = join(repository, 'build/web');
const single = join(repository, 'build/web-single');

if (process.argv.includes('--tests')) {
  const tests = readdirSync(join(web, 'tests')).filter((name) => name.endsWith('.test.ts'));
  rmSync(join(web, 'build-tests'), { recursive: true, force: true });
  await build({
    entryPoints: tests.map((name) => join(web, 'tests', name)),
    outdir: join(web, 'build-tests'),
    outExtension: { '.js': '.mjs' },
    bundle: true,
    platform: 'node',
    format: 'esm',
    target: 'node18',
    loader: { '.html': 'text' },
    logLevel: 'warning',
  });
  process.exit(0);
}

// The Web Worker that writes long programs, bundled apart: the page makes
// it from a Blob of the core's loader and this text.
const target = ['chrome89', 'firefox90', 'safari15'];
const worker = await build({
  entryPoints: [join(web, 'src/output_worker.ts')],
  bundle: true,
  format: 'iife',
  target,
  minify: true,
  write: false,
  logLevel: 'warning',
});
const bundled = await build({
  entryPoints: [join(web, 'src/main.ts')],
  bundle: true,
  format: 'iife',
  target,
  minify: true,
  loader: { '.html': 'text' },
  define: { QUORVEL_OUTPUT_WORKER: JSON.stringify(worker.outputFiles[0].text) },
  write: false,
  logLevel: 'warning',
});
const script = bundled.outputFiles[0].text;

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
writeFileSync(join(out, 'quorvel.js'), script);
for (const name of ['quorvel-core.js', 'quorvel-core.wasm']) copyFileSync(join(wasm, name), join(out, name));
const statics = ['index.html', 'style.css', 'manifest.webmanifest', 'icon.svg'];
for (const name of statics) copyFileSync(join(web, 'static', name), join(out, name));

// The bridge sketch, for the help's download: its folder as the Arduino IDE
// wants it, the .ino named as the folder. The times are fixed, so the same
// sources give the same zip.
const bridge = join(repository, 'firmware/quorvel_bridge');
const fixedTime = { mtime: new Date('2026-01-01T00:00:00Z') };
const bridgeZip = zipSync(
  Object.fromEntries(readdirSync(bridge).sort().map((name) => [`quorvel_bridge/${name}`, [readFileSync(join(bridge, name)), fixedTime]])),
  { level: 9 },
);
writeFileSync(join(out, 'quorvel_bridge.zip'), bridgeZip);

// The service worker keeps every file; its cache is named for their contents.
const files = ['./', ...statics, 'quorvel.js', 'quorvel-core.js', 'quorvel-core.wasm', 'quorvel_bridge.zip'];
const hash = createHash('sha256');
for (const name of files.slice(1)) hash.update(readFileSync(join(out, name)));
writeFileSync(
  join(out, 'service-worker.js'),
  readFileSync(join(web, 'static/service-worker.js'), 'utf8')
    .replace('__VERSION__', hash.digest('hex').slice(0, 12))
    .replace('__FILES__', JSON.stringify(files)),
);

// One file for file://: Chromium does not load module scripts or fetch a
// .wasm there, so the loader, the page's script and the .wasm (base64) are
// inline classic scripts.
const inline = (text) => text.replace(/<\/script/gi, '<\\/script');
const wasmBase64 = readFileSync(join(wasm, 'quorvel-core.wasm')).toString('base64');
const page = readFileSync(join(web, 'static/index.html'), 'utf8')
  .replace('<link rel="manifest" href="manifest.webmanifest">\n', '')
  .replace('<link rel="icon" href="icon.svg" type="image/svg+xml">',
    `<link rel="icon" href="data:image/svg+xml;base64,${readFileSync(join(web, 'static/icon.svg')).toString('base64')}">`)
  .replace('<link rel="stylesheet" href="style.css">', () => `<style>\n${readFileSync(join(web, 'static/style.css'), 'utf8')}</style>`)
  .replace('<script id="quorvel-core" src="quorvel-core.js"></script>', () =>
    `<script>var quorvelWasm = "${wasmBase64}";\nvar quorvelBridgeZip = "${Buffer.from(bridgeZip).toString('base64')}";</script>\n<script id="quorvel-core">${inline(readFileSync(join(wasm, 'quorvel-core.js'), 'utf8'))}</script>`)
  .replace('<script src="quorvel.js"></script>', () => `<script>${inline(script)}</script>`);
rmSync(single, { recursive: true, force: true });
mkdirSync(single, { recursive: true });
writeFileSync(join(single, 'quorvel.html'), page);
console.log(`web: the page in build/web/ and build/web-single/quorvel.html (${Math.round(page.length / 1024)} KB)`);
