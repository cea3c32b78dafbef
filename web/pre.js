// The page's side of the game: the data folder kept in IndexedDB, the sound queue the game
// fills each frame, played through Web Audio once the player first touches the page, and
// the page's own few words (the portrait card, the full-screen button) in the game's
// language.
// The start-up's stages begin with this script's arrival (see window.conquista.startUp).
(window.conquista.startUp = window.conquista.startUp || []).push(['code', performance.now()]);
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('conquista-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('conquista: the saved data could not be loaded:', error);
    window.conquista.startUp.push(['data folder', performance.now()]);
    // Whatever the folder holds, the game starts: it reports a damaged file itself.
    try {
      Module.conquistaPageLanguage();
    } finally {
      removeRunDependency('conquista-data');
    }
  });
});

// Writes reach IndexedDB here, called by the game after each file it writes and when the
// tab hides: a sync that fails is logged and tried again a second later, and one asked for
// while another runs follows it, so a save is never dropped silently.
(function () {
  var syncing = false, again = false;
  Module.conquistaSyncData = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('conquista: the saved data could not be written:', error);
      else window.conquista.synced = (window.conquista.synced || 0) + 1;  // the tests wait on it
      Module.conquistaPageLanguage();  // the player may have chosen another
      if (error) setTimeout(Module.conquistaSyncData, 1000);
      else if (again) Module.conquistaSyncData();
      again = false;
    });
  };
})();

// The sound: blocks of interleaved stereo at 48 kHz, played by an AudioWorklet off the
// page's thread, or where there is none by a ScriptProcessor on it. Both play the same way:
// block after block, silence when the game falls behind.
(function () {
  var kRate = 48000, kBlock = 1024;
  var pushed = 0, played = 0, context = null, player = null;
  // The blocks' reader, shared by both players: fills `left` and `right` from `queue`.
  function drain(queue, left, right) {
    for (var i = 0; i < left.length; ++i) {
      if (queue.blocks.length === 0) { left[i] = right[i] = 0; continue; }
      var block = queue.blocks[0];
      left[i] = block[queue.offset];
      right[i] = block[queue.offset + 1];
      queue.offset += 2;
      ++queue.played;
      if (queue.offset >= block.length) { queue.blocks.shift(); queue.offset = 0; }
    }
  }
  function heard(count) {
    played = count;
    window.conquista.soundPlayed = count;
  }
  var workletSource =
    'var drain = ' + drain.toString() + ';\n' +
    'class ConquistaPlayer extends AudioWorkletProcessor {\n' +
    '  constructor() {\n' +
    '    super();\n' +
    '    this.queue = { blocks: [], offset: 0, played: 0 };\n' +
    '    this.told = 0;\n' +
    '    this.port.onmessage = (event) => this.queue.blocks.push(event.data);\n' +
    '  }\n' +
    '  process(inputs, outputs) {\n' +
    '    drain(this.queue, outputs[0][0], outputs[0][1]);\n' +
    // Told a few times a block, not every 128 frames: the game only needs the queue's length.
    '    if (this.queue.played - this.told >= 512) {\n' +
    '      this.told = this.queue.played;\n' +
    '      this.port.postMessage(this.told);\n' +
    '    }\n' +
    '    return true;\n' +
    '  }\n' +
    '}\n' +
    'registerProcessor("conquista-player", ConquistaPlayer);\n';
  function startWorklet() {
    var url = URL.createObjectURL(new Blob([workletSource], { type: 'text/javascript' }));
    return context.audioWorklet.addModule(url).then(function () {
      var node = new AudioWorkletNode(context, 'conquista-player',
                                      { numberOfInputs: 0, outputChannelCount: [2] });
      node.port.onmessage = function (event) { heard(event.data); };
      node.connect(context.destination);
      player = { name: 'AudioWorklet', push: function (block) { node.port.postMessage(block, [block.buffer]); } };
    });
  }
  function startScriptProcessor() {
    var queue = { blocks: [], offset: 0, played: 0 };
    var processor = context.createScriptProcessor(kBlock, 0, 2);
    processor.onaudioprocess = function (event) {
      drain(queue, event.outputBuffer.getChannelData(0), event.outputBuffer.getChannelData(1));
      heard(queue.played);
    };
    processor.connect(context.destination);
    player = { name: 'ScriptProcessor', push: function (block) { queue.blocks.push(block); } };
  }
  function start() {
    if (context) { if (context.state !== 'running') context.resume(); return; }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context({ sampleRate: kRate });
    var worklet = window.AudioWorkletNode && context.audioWorklet ? startWorklet()
                                                                  : Promise.reject(new Error('none here'));
    worklet.catch(function (error) {
      console.warn('conquista: no AudioWorklet (' + error + '), a ScriptProcessor plays instead');
      startScriptProcessor();
    }).then(function () { window.conquista.soundPlayer = player.name; });
    context.resume();
  }
  // Browsers let a page start sound only from a gesture.
  window.addEventListener('touchend', start, true);
  window.addEventListener('mousedown', start, true);
  Module.conquistaSound = {
    // -1 while the browser holds the sound back or the player is not ready: the game then
    // just moves its mixer on.
    queued: function () {
      return player && context.state === 'running' ? pushed - played : -1;
    },
    push: function (samples) {
      var block = new Float32Array(samples), peak = window.conquista.soundPeak || 0;
      for (var i = 0; i < block.length; ++i) peak = Math.max(peak, Math.abs(block[i]));
      window.conquista.soundPeak = peak;  // what the tests listen for
      pushed += block.length / 2;
      player.push(block);
    }
  };
})();

// The page's words in the game's six languages, chosen as the game chooses: the address's
// --language, else the language picked in the options, else the browser's first language;
// English for any other.
(function () {
  var codes = ['es', 'fr', 'en', 'de', 'it', 'pt'];  // the game's language indices
  var names = ['spanish', 'french', 'english', 'german', 'italian', 'portuguese'];
  var words = {
    es: { rotate: 'Gira el teléfono', fullscreen: 'Pantalla completa' },
    fr: { rotate: 'Tournez le téléphone', fullscreen: 'Plein écran' },
    en: { rotate: 'Turn your phone', fullscreen: 'Full screen' },
    de: { rotate: 'Dreh dein Handy', fullscreen: 'Vollbild' },
    it: { rotate: 'Ruota il telefono', fullscreen: 'Schermo intero' },
    pt: { rotate: 'Gire o telefone', fullscreen: 'Tela cheia' }
  };
  // "pt-BR", "de_DE.UTF-8" or "German" to "pt", "de"; null for another language.
  function codeOf(text) {
    var language = String(text || '').toLowerCase().split(/[-_.@]/)[0];
    if (codes.indexOf(language) >= 0) return language;
    var named = names.indexOf(language);
    return named >= 0 ? codes[named] : null;
  }
  // As the game reads it: the preferences count only as an object of numbers within a
  // float's range, and the language only as a whole number 0 to 5 (as a float); null for
  // no choice, a missing file or a damaged one.
  function chosenInOptions() {
    var stored;
    try {
      stored = JSON.parse(FS.readFile('/data/preferences.json', { encoding: 'utf8' }));
    } catch (error) {
      return null;
    }
    if (stored === null || typeof stored !== 'object' || Array.isArray(stored)) return null;
    var keys = Object.keys(stored);
    for (var i = 0; i < keys.length; ++i) {
      var value = stored[keys[i]];
      if (typeof value !== 'number' || !isFinite(Math.fround(value))) return null;
    }
    if (!Object.prototype.hasOwnProperty.call(stored, 'Language')) return null;
    var index = Math.fround(stored.Language);
    return Number.isInteger(index) && index >= 0 && index < codes.length ? codes[index] : null;
  }
  function language() {
    var asked = new URLSearchParams(location.search).get('language');
    if (asked) return codeOf(asked) || 'en';
    var browser = (navigator.languages && navigator.languages[0]) || navigator.language;
    return chosenInOptions() || codeOf(browser) || 'en';
  }
  Module.conquistaPageLanguage = function () {
    var code = language(), text = words[code];
    document.documentElement.lang = code;
    document.getElementById('rotate-text').textContent = text.rotate;
    document.getElementById('fullscreen').setAttribute('aria-label', text.fullscreen);
    window.conquista.pageLanguage = code;
  };
})();

// Full screen is only granted to a gesture: the button shows from the first touch, goes
// while the page is full screen, and full screen locks the phone sideways where it can.
(function () {
  var button = document.getElementById('fullscreen');
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  function fullscreen() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function offer() { button.hidden = !request || !!fullscreen(); }
  window.addEventListener('touchend', function () { if (button.hidden) offer(); }, true);
  button.addEventListener('click', function () {
    var asked = request.call(root, { navigationUI: 'hide' });
    if (asked && asked.catch) asked.catch(function (error) { console.warn('conquista: no full screen:', error); });
  });
  function changed() {
    if (!fullscreen()) { offer(); return; }
    button.hidden = true;
    // Many browsers lock only in full screen, some never: the portrait card stays then.
    if (screen.orientation && screen.orientation.lock)
      screen.orientation.lock('landscape').catch(function () {});
  }
  document.addEventListener('fullscreenchange', changed);
  document.addEventListener('webkitfullscreenchange', changed);
})();

// A level's link the game shared shows at the bottom, selected, until closed: where the
// browser has neither a share sheet nor a clipboard it allows, the player copies it by hand.
(function () {
  var box = document.getElementById('shared-link');
  if (!box) return;
  var text = document.getElementById('shared-link-text');
  document.getElementById('shared-link-close').addEventListener('click', function () { box.hidden = true; });
  Module.conquistaShowLink = function (url) {
    text.value = url;
    box.hidden = false;
    text.select();
  };
})();

// Typing into the game's text fields. A phone brings its keyboard up only for an input
// focused inside the tap's own event handler, and the game hears of a tap only at its next
// frame: so the game tells the page after each frame where its fields are, and a touch that
// ends over one focuses the hidden input at once (one the game then does not take for an
// edit has it blurred again a few frames later). While a field is edited the input holds
// its text, so that a phone's keyboard has something to erase and its word suggestions
// something to replace; each change becomes characters erased ('\b' each) and typed, which
// the game takes at its next frame. Hardware keys type into the same input; Enter and
// Escape stay the game's.
(function () {
  var entry = document.getElementById('text-entry');
  var canvas = document.getElementById('canvas');
  var fields = [], editing = false, held = '', pending = '', composing = false;
  function fieldAt(x, y) {
    var area = canvas.getBoundingClientRect();
    x -= area.left;
    y -= area.top;
    for (var i = 0; i < fields.length; ++i) {
      var box = fields[i];
      if (x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height) return box;
    }
    return null;
  }
  function placeOver(box) {
    var area = canvas.getBoundingClientRect();
    entry.style.left = area.left + box.x + 'px';
    entry.style.top = area.top + box.y + 'px';
    entry.style.width = Math.max(1, box.width) + 'px';
    entry.style.height = Math.max(1, box.height) + 'px';
  }
  function bringKeyboard(x, y) {
    var box = fieldAt(x, y);
    if (!box) return;
    placeOver(box);
    // Blurred first, so that a keyboard the player put away comes back with this tap.
    if (document.activeElement === entry) entry.blur();
    entry.focus({ preventScroll: true });
    if (!editing) dropUnlessTaken(window.conquista.frames);
  }
  // A tap the game does not take for an edit within a few frames (another widget lay over
  // the field, the finger slid off it) puts the keyboard away again.
  function dropUnlessTaken(since) {
    requestAnimationFrame(function () {
      if (editing || document.activeElement !== entry) return;
      if (window.conquista.frames < since + 3) dropUnlessTaken(since);
      else entry.blur();
    });
  }
  window.addEventListener('touchend', function (event) {
    for (var i = 0; i < event.changedTouches.length; ++i)
      bringKeyboard(event.changedTouches[i].clientX, event.changedTouches[i].clientY);
  }, true);
  window.addEventListener('mouseup', function (event) {
    if (event.button === 0) bringKeyboard(event.clientX, event.clientY);
  }, true);
  entry.addEventListener('compositionstart', function () { composing = true; });
  entry.addEventListener('compositionend', function () { composing = false; });
  // By characters, not UTF-16 units: an erased emoji is one character erased.
  entry.addEventListener('input', function () {
    var before = Array.from(held), after = Array.from(entry.value), same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) ++same;
    pending += '\b'.repeat(before.length - same) + after.slice(same).join('');
    held = entry.value;
  });
  function hold(text) {
    entry.value = text;
    held = text;
  }
  Module.conquistaText = {
    // After each frame while a field is edited (`edited` its index, `text` its text), and
    // whenever the fields move.
    tell: function (boxes, edited, text) {
      fields = boxes;
      if (edited < 0) {
        // An edit ended; a tap's focus that no edit took up yet is left to dropUnlessTaken.
        if (editing && document.activeElement === entry) entry.blur();
        editing = false;
        pending = '';
        hold('');
        return;
      }
      placeOver(boxes[edited]);
      // The field refused part of what the input took (a character it cannot show, its cap):
      // the input follows it, unless a word is being composed (its end is told again).
      if (!editing || (!composing && text !== held)) hold(text);
      editing = true;
      if (document.activeElement !== entry) entry.focus({ preventScroll: true });
    },
    take: function () {
      var typed = pending;
      pending = '';
      return typed;
    }
  };
})();
