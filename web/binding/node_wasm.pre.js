// Under node, this emscripten's loader fetches the .wasm by a path, which
// node's fetch refuses: hand it the file's bytes instead.
if (typeof process === 'object' && typeof require === 'function' && !Module['wasmBinary']) {
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'quorvel-segments.wasm'));
}
