// Starts the game in the page: sound unlocked by the first touch and
// suspended while the page is hidden, full screen on request, the offline
// cache, and page options (?replay= is fetched from this site only).
(function () {
  'use strict';
  var body = document.body;
  var note = document.getElementById('note');
  var params = new URLSearchParams(window.location.search);
  var page = {
    // What the game printed (its debug log) and its errors, for tests and bug reports.
    output: [],
    errors: [],
    firstFrameMs: null,
    stillTaken: false,
    ended: false,
    unlocked: false,
    soundPaused: false,
    context: null,
    // Set by the game's sound, called with the first touch.
    onUnlock: null,
    firstFrame: function () {
      page.firstFrameMs = performance.now();
      body.classList.add('playing');
    },
    still: function () {
      page.stillTaken = true;
      body.classList.add('still');
    },
    thanks: 'Thank you for playing! Tap to play again.',
    // The game's language, from the game.
    speak: function (code, rightToLeft, title, fullScreen, thanks) {
      document.documentElement.lang = code.replace('_', '-');
      document.title = title;
      document.documentElement.dir = rightToLeft ? 'rtl' : 'ltr';
      var button = document.getElementById('full-screen');
      if (button) button.setAttribute('aria-label', fullScreen);
      page.thanks = thanks;
    },
    quit: function () {
      page.ended = true;
      note.textContent = page.thanks;
      body.classList.add('ended');
      note.addEventListener('click', function () { window.location.reload(); });
    },
    audio: function (context) {
      page.context = context;
      page.resumeSound();
    },
    resumeSound: function () {
      if (page.context && page.unlocked && !page.soundPaused && document.visibilityState === 'visible')
        page.context.resume().catch(function () {});
    },
    pauseSound: function (paused) {
      page.soundPaused = paused;
      if (!page.context) return;
      if (paused) page.context.suspend().catch(function () {});
      else page.resumeSound();
    },
    // The game's own view of itself (src/web/WebGame.h): 'scene', or 'object'
    // and 'point' of a replay target such as 'LevelSelection.ThinkingBubble[1]'.
    inspect: function (what, target) {
      return window.Module.ccall('tb_inspect', 'string', ['string', 'string'], [what, target || '']);
    },
    fullScreen: function (on) {
      var root = document.documentElement;
      if (on && !document.fullscreenElement && root.requestFullscreen) {
        root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () {});
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(function () {});
      }
    },
  };
  window.tinyBistroPage = page;

  // Browsers play sound only after a touch, a click or a key.
  function unlock() {
    page.unlocked = true;
    if (page.onUnlock) page.onUnlock();
    page.resumeSound();
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlock, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && page.context) page.context.suspend().catch(function () {});
    else page.resumeSound();
  });

  var button = document.getElementById('full-screen');
  if (!document.documentElement.requestFullscreen) body.classList.add('no-full-screen');
  if (window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches)
    body.classList.add('installed');
  button.addEventListener('click', function () { page.fullScreen(!document.fullscreenElement); });

  // Cached on the first visit, so that the game plays without a connection afterwards.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('No offline copy: ' + e); });
  }

  // A replay script from this site only: an address cannot make the page fetch from elsewhere.
  function replayScript() {
    var path = params.get('replay');
    if (path === null) return Promise.resolve(null);
    var url = new URL(path, window.location.href);
    if (url.origin !== window.location.origin) return Promise.reject(new Error('a replay must come from this site'));
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error('no replay at ' + url.pathname + ' (' + response.status + ')');
      return response.text();
    });
  }

  window.Module = {
    canvas: document.getElementById('game'),
    print: function (line) { page.output.push(line); console.log(line); },
    printErr: function (line) {
      page.errors.push(line);
      console.error(line);
      // Before the game shows, the page is all there is to say it on.
      if (page.firstFrameMs === null) note.textContent = line;
    },
    preRun: [],
  };
  replayScript().then(function (text) {
    if (text !== null) window.Module.preRun.push(function () { window.Module.FS.writeFile('/replay.txt', text); });
    var script = document.createElement('script');
    script.src = 'tinybistro.js';
    document.body.appendChild(script);
  }, function (e) {
    page.errors.push(String(e.message || e));
    console.error('Tiny Bistro: ' + (e.message || e));
    note.textContent = 'Tiny Bistro could not start: ' + (e.message || e);
  });
})();
