// Starts the game in the page: the download shown as a pot filling, the game
// placed in the window clear of the full-screen button, the sound device made
// while it downloads and unlocked by the first touch and suspended while the page is hidden, the browser's back
// as the game's back key, full screen on request, the offline cache, and
// page options (?replay= is fetched from this site only, ?log prints the
// game's debug log on the console).
(function () {
  'use strict';
  var body = document.body;
  var note = document.getElementById('note');
  var canvas = document.getElementById('game');
  var button = document.getElementById('full-screen');
  var soup = document.getElementById('soup');
  var params = new URLSearchParams(window.location.search);
  // The site's files and their sizes, written in by the build (scripts/web).
  var SIZES = {/*@SIZES@*/};
  var page = {
    // What the game printed (its debug log) and its errors, for tests and bug reports.
    output: [],
    errors: [],
    firstFrameMs: null,
    // False when another tab holds the game's storage (see storageLock).
    storageOwner: true,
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
    // The game's sound pauses itself, with a fade, when the page is hidden.
    gameSound: false,
    audio: function (context, fadesItself) {
      page.context = context;
      page.gameSound = !!fadesItself;
      page.resumeSound();
    },
    // The sound device costs a slow phone tens of milliseconds to make: it is made while the
    // game downloads, silent until the first touch resumes it (as iOS wants, in the touch itself).
    makeSound: function () {
      if (page.context) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        page.context = new Context();
      } catch (e) {
        return;
      }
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
    // The game's own view of itself (src/web/WebGame.h): 'scene', 'drawn', or 'object'
    // and 'point' of a replay target such as 'LevelSelection.ThinkingBubble[1]'.
    // The grown-ups' line at the top, as the desktop window shows it.
    noticeShown: '',
    notice: function (text, seconds) {
      var band = document.getElementById('grownups');
      band.textContent = text;
      page.noticeShown = text;
      setTimeout(function () { band.textContent = ''; }, seconds * 1000);
    },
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

  if (params.has('at')) body.classList.add('still');
  if (!document.documentElement.requestFullscreen) body.classList.add('no-full-screen');
  if (window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches)
    body.classList.add('installed');
  button.addEventListener('click', function () { page.fullScreen(!document.fullscreenElement); });

  // The game as large as the window allows at 16:9, centred, in whole device
  // pixels. The full-screen button sits in the top right corner: in a bar
  // beside or above the game when one is wide enough, otherwise the game
  // leaves a strip for it.
  var ASPECT = 16 / 9, ROOM = 52;
  function fit(w, h) {
    var width = Math.max(1, Math.min(w, h * ASPECT));
    return { w: width, h: width / ASPECT };
  }
  function place() {
    var W = window.innerWidth, H = window.innerHeight, ratio = window.devicePixelRatio || 1;
    var room = getComputedStyle(button).display === 'none' ? 0 : ROOM;
    var game = fit(W, H), x = (W - game.w) / 2, y = (H - game.h) / 2;
    if (room && x < room && y < room) {
      var beside = fit(W - room, H), below = fit(W, H - room);
      if (beside.w >= below.w) {
        game = beside; x = (W - room - game.w) / 2; y = (H - game.h) / 2;
      } else {
        game = below; x = (W - game.w) / 2; y = room + (H - room - game.h) / 2;
      }
    }
    var px = function (v) { return Math.floor(v * ratio) / ratio + 'px'; };
    canvas.style.left = px(x);
    canvas.style.top = px(y);
    canvas.style.width = px(game.w);
    canvas.style.height = px(game.h);
  }
  place();
  ['resize', 'orientationchange'].forEach(function (type) { window.addEventListener(type, place); });
  document.addEventListener('fullscreenchange', place);

  // After the page's first paint, so that the pot shows first.
  requestAnimationFrame(function () { setTimeout(page.makeSound, 0); });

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
    if (document.visibilityState !== 'hidden') page.resumeSound();
    else if (page.context && !page.gameSound) page.context.suspend().catch(function () {});
  });

  // The browser's back (and Android's) is the game's back key while the game
  // plays: a page of history stands in front of the game's, and each back
  // puts it there again, as an installed app keeps back inside itself. It is
  // added with a touch, the browser's sign that a person is there.
  var backHeld = false;
  function holdBack() {
    if (backHeld || page.ended || page.stillTaken || page.firstFrameMs === null) return;
    backHeld = true;
    history.pushState({ tinyBistro: 'game' }, '');
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, holdBack, { capture: true, passive: true });
  });
  window.addEventListener('popstate', function () {
    if (!backHeld) return;
    backHeld = false;
    if (page.ended) return;
    window.Module.ccall('tb_back_key', null, [], []);
    holdBack();
  });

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

  // The game's three big files, fetched here so that the pot shows how far they are.
  var total = 0, loaded = {};
  Object.keys(SIZES).forEach(function (name) { total += SIZES[name]; });
  function progress() {
    var sum = 0;
    Object.keys(loaded).forEach(function (name) { sum += loaded[name]; });
    var share = total > 0 ? Math.min(1, sum / total) : 0;
    soup.style.transform = 'translateY(' + (80 * (1 - (0.06 + 0.94 * share))).toFixed(1) + 'px)';
  }
  function download(name) {
    loaded[name] = 0;
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error('no ' + name + ' (' + response.status + ')');
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          length += step.value.length;
          loaded[name] = length;
          progress();
          return next();
        });
      }
      return next().then(function () {
        var whole = new Uint8Array(length), at = 0;
        parts.forEach(function (part) { whole.set(part, at); at += part.length; });
        return whole.buffer;
      });
    });
  }
  progress();

  // One tab at a time keeps the game's progress, as one window does on the
  // desktop: a second tab plays with what it read and saves nothing, so coins
  // never go down because of it. The lock is held for the page's life.
  function storageLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request('tinybistro-prefs', { ifAvailable: true }, function (lock) {
        resolve(lock !== null);
        return lock ? new Promise(function () {}) : undefined;
      }).catch(function () { resolve(true); });
    });
  }

  var log = params.has('log');
  window.Module = {
    canvas: canvas,
    print: function (line) {
      page.output.push(line);
      if (log) console.log(line);
    },
    printErr: function (line) {
      page.errors.push(line);
      console.error(line);
      // Before the game shows, the page is all there is to say it on.
      if (page.firstFrameMs === null) note.textContent = line;
    },
    preRun: [],
  };
  Promise.all([replayScript(), download('tinybistro.js'), download('tinybistro.wasm'), download('tinybistro.data'),
    storageLock()])
    .then(function (files) {
      body.classList.add('downloaded');
      page.storageOwner = files[4];
      var text = files[0];
      if (text !== null) window.Module.preRun.push(function () { window.Module.FS.writeFile('/replay.txt', text); });
      window.Module.wasmBinary = files[2];
      window.Module.getPreloadedPackage = function () { return files[3]; };
      var script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([files[1]], { type: 'text/javascript' }));
      document.body.appendChild(script);
    }, function (e) {
      page.errors.push(String(e.message || e));
      console.error('Tiny Bistro: ' + (e.message || e));
      note.textContent = 'Tiny Bistro could not start: ' + (e.message || e);
    });
})();
