// Under node, this emscripten's loader fetches the .wasm by a path, which
// node's fetch refuses: hand it the file's bytes instead (the .wasm beside
// the script, of the same name).
if (typeof process === 'object' && typeof require === 'function' && !Module['wasmBinary']) {
  Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
}
