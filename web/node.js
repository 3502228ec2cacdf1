// Node's flavour runs on the host's files (NODERAWFS) and takes the host's environment, as the
// native game does: HOME and XDG_DATA_HOME for the data folder, the analytics keys.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.keys(process.env).forEach(function (name) { ENV[name] = process.env[name]; });
});
// Node 18 and later have fetch, which this start-up code would take for the browser's and hand a
// file path: the wasm file is read from beside this script instead.
Module.wasmBinary = require('fs').readFileSync(require('path').join(__dirname, 'blastback.wasm'));
