// The WebAssembly core against the native one: quorvel-segments built by
// emscripten and run under node must print what the native program prints,
// byte for byte, with the same exit code, for every case of the table:
// every format, digits and matrices, errors, design files and show.
//
// Usage: node web/tests/parity.mjs NATIVE_QUORVEL_SEGMENTS WASM_QUORVEL_SEGMENTS_JS
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [native, wasm] = process.argv.slice(2);
if (!native || !wasm) {
  console.error('usage: parity.mjs NATIVE_QUORVEL_SEGMENTS WASM_QUORVEL_SEGMENTS_JS');
  process.exit(1);
}
const corpus = join(dirname(fileURLToPath(import.meta.url)), '../../fuzz/corpus/design_file');

const formats = ['hex', 'c', 'bin', 'spi', 'arduino', 'sketch', 'micropython'];
const cases = [
  { args: ['12.5 HELP'] },
  { args: ['--help'] },
  { args: ['--version'] },
  ...formats.map((f) => ({ args: ['-f', f, '-n', '2', '12.5 HELP 42'] })),
  ...[...formats, 'pbm'].map((f) => ({ args: ['--matrix=fc16', '-f', f, 'Hi!'] })),
  { args: ['--matrix=parola', '--rows=2', '--drivers=4', '--serpentine', '-f', 'c', 'AB'] },
  { args: ['--matrix=DR1CR1RR0', '--chain=left', '-f', 'spi', 'Привет'] },
  { args: ['--matrix=icstation', '-f', 'pbm', '--align=centre', '--drivers=2', 'ok'] },
  { args: ['--common-anode', '--wiring=gfedcba', '-f', 'c', '-n', '2', '--per-driver=4', 'dEAd bEEF'] },
  { args: ['--decode=auto', '-f', 'spi', '-n', '1', '--per-driver=4', '0123'] },
  { args: ['--intensity=3', '--digits=left', '-f', 'arduino', '42'] },
  { args: ['--matrix=fc16', '--pixels=-', '-f', 'spi'], stdin: 'P1 8 8\n' + '10000001\n'.repeat(8) },
  // Errors: each a message and an exit code.
  { args: ['HOW'] },
  { args: ['\u00A0x'] },
  { args: ['--colour', '1'] },
  { args: [] },
  { args: ['-f', 'pbm', '1'] },
  { args: ['--matrix=fc16', '€'] },
  { args: ['--matrix=fc16', '-n', '4', '1'] },
  { args: ['--matrix=fc17', 'A'] },
  { args: ['--drivers=65', '1'] },
  { args: ['--per-driver=9', '1'] },
  { args: ['--decode=0,9', '-n', '1', '1'] },
  { args: ['123456789'] },
  { args: ['--matrix=fc16', '--pixels=-'], stdin: 'P1 9 8\n' },
  // show: loads back to what the chips show.
  { args: ['show', '0C 01', '01 3F', '0F 00'] },
  { args: ['show', '--matrix=fc16', '-'], stdin: '0C 01\n0B 07\n01 81\n08 FF\n' },
  { args: ['show', 'ZZ'] },
  // Design files, good and damaged, in several formats.
  ...readdirSync(corpus).sort().flatMap((file) => [
    { args: [`--design=${join(corpus, file)}`] },
    { args: [`--design=${join(corpus, file)}`, '-f', 'sketch'] },
    { args: [`--design=${join(corpus, file)}`, '-f', 'c'] },
  ]),
  { args: ['--design=/nonexistent/design.json'] },
];

function run(command, args, stdin) {
  const result = spawnSync(command[0], [...command.slice(1), ...args], {
    input: stdin ?? '',
    maxBuffer: 64 << 20,
    env: { ...process.env, LC_ALL: 'C.UTF-8' },
  });
  return { status: result.status, stdout: result.stdout.toString('latin1'), stderr: result.stderr.toString('latin1') };
}

let failed = 0;
for (const { args, stdin } of cases) {
  const expected = run([native], args, stdin);
  const got = run([process.execPath, wasm], args, stdin);
  for (const part of ['status', 'stdout', 'stderr']) {
    if (expected[part] !== got[part]) {
      failed += 1;
      console.error(`parity: ${JSON.stringify(args)}: ${part} differs`);
      console.error(`  native: ${JSON.stringify(expected[part]).slice(0, 400)}`);
      console.error(`  wasm:   ${JSON.stringify(got[part]).slice(0, 400)}`);
      break;
    }
  }
}
console.log(`parity: ${cases.length - failed} of ${cases.length} cases the same`);
process.exit(failed ? 1 : 0);
