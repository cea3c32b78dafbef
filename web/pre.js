// The page's side of the game: the data folder kept in IndexedDB, and the sound queue the
// game fills each frame, played through Web Audio once the player first touches the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('conquista-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('conquista: the saved data could not be loaded:', error);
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
