// The page's side of the game, run before the generated start-up code: the command line from the
// URL query, a canvas that fills a portrait screen at the device's pixel ratio, stdout and stderr
// to the console, audio resumed on the first touch or click, and the data folder kept in
// IndexedDB so that progress survives a reload.

// "?level=3&autoplay&until=end&json" is "--level 3 --autoplay --until end --json"; a value with
// spaces ("until=level%205") gives one argument per word.
function blastbackArguments(query) {
  var args = [];
  new URLSearchParams(query).forEach(function (value, key) {
    if (!/^[a-z][a-z0-9-]*$/.test(key)) {
      console.warn('blastback: ignored the query key "' + key + '"');
      return;
    }
    args.push('--' + key);
    value.split(/\s+/).filter(function (word) { return word.length > 0; }).forEach(function (word) { args.push(word); });
  });
  return args;
}

// The canvas's size on the page (CSS pixels) and in device pixels: the whole height, and at most
// 9:16 of it wide, so a desktop window shows a phone-shaped column.
function blastbackCanvasSize() {
  var cssHeight = window.innerHeight;
  var cssWidth = Math.min(window.innerWidth, Math.round(cssHeight * 9 / 16));
  var ratio = window.devicePixelRatio || 1;
  return { cssWidth: cssWidth, cssHeight: cssHeight,
           width: Math.max(16, Math.round(cssWidth * ratio)), height: Math.max(16, Math.round(cssHeight * ratio)) };
}

// The canvas's box on the page; the game gives its window that box at the pixel ratio, every frame
// (engine/platform: GlContext::FollowPageCanvas), so this is all a resize or a turn of the phone
// needs. A size asked for in the URL (--window) stays as asked.
function blastbackFitCanvas() {
  var size = blastbackCanvasSize();
  Module.canvas.style.width = size.cssWidth + 'px';
  Module.canvas.style.height = size.cssHeight + 'px';
  return size;
}

Module.arguments = blastbackArguments(window.location.search);
if (Module.arguments.indexOf('--window') < 0) {
  var blastbackSize = blastbackFitCanvas();
  Module.arguments.push('--window', blastbackSize.width + 'x' + blastbackSize.height);
  window.addEventListener('resize', blastbackFitCanvas);
  window.addEventListener('orientationchange', blastbackFitCanvas);
}

// What the game tells the page (engine::TellPage): the latest value of each note, and whoever
// listens. "levelFrame" is the level's own frame that just ran, "nextLevelFrame" the one the coming
// frame will be (0: it will not count), "shot" the level frame of a shot.
Module.gameNotes = {};
Module.noteListeners = [];
Module.onGameNote = function (name, value) {
  Module.gameNotes[name] = value;
  Module.noteListeners.forEach(function (listener) { listener(name, value); });
};

// What the game prints goes to the console, and to whoever listens on the page (tests, tools).
Module.outputListeners = [];
Module.print = function (line) {
  console.log(line);
  Module.outputListeners.forEach(function (listener) { listener('stdout', line); });
};
Module.printErr = function (line) {
  console.info(line);
  Module.outputListeners.forEach(function (listener) { listener('stderr', line); });
};
Module.setStatus = function (text) {
  var status = document.getElementById('status');
  if (status) status.textContent = text;
};
Module.onRuntimeInitialized = function () { Module.setStatus(''); };

// Browsers start audio suspended until the player touches the page. SDL's audio hands its context
// to this (a helper that newer emscripten releases have and Debian's has not), which resumes it on
// the first touch, click or key.
function autoResumeAudioContext(context) {
  var gestures = ['touchend', 'mousedown', 'keydown'];
  function resume() {
    if (context.state === 'suspended') context.resume();
    gestures.forEach(function (type) { document.removeEventListener(type, resume, true); });
  }
  if (context.state !== 'suspended') return;
  gestures.forEach(function (type) { document.addEventListener(type, resume, true); });
}

// The data folder (/data) lives in memory and is copied to IndexedDB after every flush of the
// store; it is read back from IndexedDB before the game starts. One copy runs at a time: a flush
// during a copy is copied right after it.
Module.storedFiles = { copying: false, again: false, copies: 0, error: null };
Module.syncStoredFiles = function () {
  var state = Module.storedFiles;
  if (state.copying) {
    state.again = true;
    return;
  }
  state.copying = true;
  FS.syncfs(false, function (error) {
    state.copying = false;
    if (error) {
      state.error = String(error);
      console.error('blastback: the data folder could not be stored in the browser: ' + error);
    } else {
      state.copies++;
    }
    if (state.again) {
      state.again = false;
      Module.syncStoredFiles();
    }
  });
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game's environment settings (the analytics address and keys) come from whoever hosts the
  // page: an object window.blastbackEnvironment set before this script, never the URL.
  var environment = window.blastbackEnvironment || {};
  Object.keys(environment).forEach(function (name) { ENV[name] = String(environment[name]); });
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('blastback-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('blastback: the stored data could not be read from the browser: ' + error);
    removeRunDependency('blastback-data');
  });
});
