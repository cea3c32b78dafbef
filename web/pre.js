// The page's side of the game: the data folder kept in IndexedDB, the sound queue the game
// fills each frame, played through Web Audio once the player first touches the page, and
// the page's own few words (the portrait card, the full-screen button) in the game's
// language.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('conquista-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('conquista: the saved data could not be loaded:', error);
    Module.conquistaPageLanguage();
    removeRunDependency('conquista-data');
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

// The sound: blocks of interleaved stereo at 48 kHz, pulled by a ScriptProcessor.
(function () {
  var kRate = 48000, kBlock = 1024;
  var blocks = [], offset = 0, queued = 0, played = 0, context = null;
  function play(event) {
    window.conquista.soundPlayed = played;
    var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
    for (var i = 0; i < left.length; ++i) {
      if (blocks.length === 0) { left[i] = right[i] = 0; continue; }
      var block = blocks[0];
      left[i] = block[offset];
      right[i] = block[offset + 1];
      offset += 2;
      --queued;
      ++played;
      if (offset >= block.length) { blocks.shift(); offset = 0; }
    }
  }
  function start() {
    if (context) { if (context.state !== 'running') context.resume(); return; }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context({ sampleRate: kRate });
    var processor = context.createScriptProcessor(kBlock, 0, 2);
    processor.onaudioprocess = play;
    processor.connect(context.destination);
    context.resume();
  }
  // Browsers let a page start sound only from a gesture.
  window.addEventListener('touchend', start, true);
  window.addEventListener('mousedown', start, true);
  Module.conquistaSound = {
    // -1 while the browser holds the sound back: the game then just moves its mixer on.
    queued: function () { return context && context.state === 'running' ? queued : -1; },
    push: function (samples) {
      var block = new Float32Array(samples), peak = window.conquista.soundPeak || 0;
      for (var i = 0; i < block.length; ++i) peak = Math.max(peak, Math.abs(block[i]));
      window.conquista.soundPeak = peak;  // what the tests listen for
      blocks.push(block);
      queued += block.length / 2;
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
  function chosenInOptions() {
    try {
      var index = JSON.parse(FS.readFile('/data/preferences.json', { encoding: 'utf8' })).Language;
      return codes[index] || null;
    } catch (error) {
      return null;  // no choice made yet
    }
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
