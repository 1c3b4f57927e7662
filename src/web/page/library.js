// The browser's side of the web backend (src/web/PageBridge.h): canvas 2D,
// Web Audio, local storage, links and full screen. Linked into the game's
// JavaScript with emcc --js-library.
mergeInto(LibraryManager.library, {
  $TB__deps: ['malloc'],
  // Built when the script runs: the library's own text keeps no Map.
  $TB__postset: 'TB.texts = new Map(); TB.voices = new Map(); TB.blurred = new Map();' +
    'if (window.tinyBistroPage) window.tinyBistroPage.onUnlock = function () { TB.openAudio(); };',
  $TB: {
    canvas: null,
    ctx: null,
    // Pictures by handle: an SVG image with its rasters by size and tint, or a text line.
    sources: [null],
    texts: null,
    fontPending: 0,
    frame: 0,
    audio: null,
    master: null,
    clips: [null],
    voices: null,
    volume: 1,
    paused: false,
    // The desktop's headroom and fades (src/platform/audio/MixChain.h).
    headroom: 0.5,
    fadeIn: 0.005,
    fadeOut: 0.012,
    pauseToken: 0,
    // A raster not drawn for this many frames is dropped, as on the desktop.
    unusedFrames: 120,
    largerServes: 1.35,
    madeAhead: 1.3,
    // Sharp rasters are made while the frame so far has taken less than this (ms); past it a
    // picture is drawn from a smaller raster of itself, and made sharp in a later frame. A frame
    // that moves to a new scene would otherwise rasterise all of its pictures at once.
    frameBudget: 10,
    frameStart: 0,
    // Frames in a row that had stand-ins waiting and made nothing sharp: past two, one is made anyway.
    starved: 0,
    madeSharp: 0,
    // The rasters drawn from a stand-in for now, by key: made sharp at the start of later frames.
    blurred: null,
    // Pictures made sharp and not yet drawn again, by handle, since frame sharpSince.
    sharp: [],
    sharpSince: 0,
    sharpWaits: 60,
    // A stand-in made on the spot: this much smaller on each side than the sharp raster.
    standInShrink: 3,
    // Made ahead in idle time for each picture decoded ahead: at most this many pixels a side.
    previewSide: 480,
    // A picture stretched further than this over its own size (a plain square over the
    // kitchen, a shade over the menu) is rasterised at this many times its size and scaled:
    // it looks the same, and a raster as large as the screen costs a slow phone 20 ms or more.
    mostOverOwnSize: 4,
    // Canvases this large cost a slow phone milliseconds just to make: those of dropped rasters
    // are kept (this many at most) for the next large raster, and only the part used is cleared.
    poolFrom: 400000,
    poolMost: 4,
    pool: [],

    string: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var at = _malloc(size);
      stringToUTF8(text, at, size);
      return at;
    },
    context: function () {
      if (!TB.ctx) {
        TB.canvas = document.getElementById('game');
        TB.ctx = TB.canvas.getContext('2d', { alpha: false });
      }
      return TB.ctx;
    },
    // The sound device: the page's own, made while the game loads (boot.js), or made now
    // once a touch allows it where the page could not make one.
    openAudio: function () {
      var page = window.tinyBistroPage;
      if (TB.audio || !page) return;
      if (!page.context && page.unlocked) page.makeSound();
      if (!page.context) return;
      TB.audio = page.context;
      TB.master = TB.audio.createGain();
      TB.master.gain.value = TB.volume;
      // As on the desktop (src/platform/audio/MixChain.h): every voice under
      // the mix headroom, and a limiter before the speaker, so that a cheer,
      // a voice and the coin started together never clip.
      var headroom = TB.audio.createGain();
      headroom.gain.value = TB.headroom;
      var limiter = TB.audio.createDynamicsCompressor();
      limiter.threshold.value = -6;
      limiter.knee.value = 4;
      limiter.ratio.value = 20;
      limiter.attack.value = 0.002;
      limiter.release.value = 0.08;
      TB.master.connect(headroom);
      headroom.connect(limiter);
      limiter.connect(TB.audio.destination);
      page.audio(TB.audio, true);
    },
    // A level glided from `from` to `to` over `seconds`, whatever it was
    // gliding to before: a step in level clicks as a cut does.
    glide: function (param, from, to, seconds) {
      var now = TB.audio.currentTime;
      param.cancelScheduledValues(now);
      param.setValueAtTime(from, now);
      if (seconds > 0) param.linearRampToValueAtTime(to, now + seconds);
    },
    // Fades a playing source out and lets it go then, instead of a cut.
    fadeAway: function (playing) {
      playing.source.onended = null;
      TB.glide(playing.gain.gain, playing.gain.gain.value, 0, TB.fadeOut);
      try { playing.source.stop(TB.audio.currentTime + TB.fadeOut); } catch (e) {}
    },
    start: function (voice, clip, volume, loop, offset) {
      var source = TB.audio.createBufferSource();
      source.buffer = TB.clips[clip];
      source.loop = !!loop;
      var gain = TB.audio.createGain();
      // Faded in: a loop, or a voice going on from a pause, may start far from zero.
      TB.glide(gain.gain, 0, volume, TB.fadeIn);
      source.connect(gain);
      gain.connect(TB.master);
      var playing = { source: source, gain: gain, clip: clip, volume: volume, loop: loop, startedAt: TB.audio.currentTime - (offset || 0) };
      source.onended = function () { if (TB.voices.get(voice) === playing) TB.voices.delete(voice); };
      TB.voices.set(voice, playing);
      source.start(0, offset || 0);
    },
    // Pictures for later decode one at a time while the page has time to spare:
    // a large one takes a slow phone several milliseconds.
    ahead: [],
    decodingAhead: false,
    decode: function (source, done) {
      if (typeof source.svg !== 'string') return;
      var url = URL.createObjectURL(new Blob([source.svg], { type: 'image/svg+xml' }));
      source.svg = null;
      var settled = function (state) {
        source.state = state;
        URL.revokeObjectURL(url);
        if (done) done();
      };
      source.image.onload = function () { settled(1); };
      source.image.onerror = function () { settled(2); };
      source.image.src = url;
    },
    decodeAhead: function () {
      if (TB.decodingAhead) return;
      TB.decodingAhead = true;
      var idle = window.requestIdleCallback || function (f) { return setTimeout(function () { f({ timeRemaining: function () { return 50; } }); }, 50); };
      // Starting one costs little (the browser reads the picture in a task of its own): two at a time.
      var inFlight = 0;
      idle(function next(deadline) {
        while (TB.ahead.length && typeof TB.ahead[0].svg !== 'string') TB.ahead.shift();
        if (!TB.ahead.length) { if (!inFlight) TB.decodingAhead = false; return; }
        if (deadline.timeRemaining() < 2 || inFlight >= 2) { if (inFlight < 2) idle(next); return; }
        var source = TB.ahead.shift();
        inFlight++;
        TB.decode(source, function () {
          // Its stand-in, so that the scene that shows it first has something to draw at once.
          idle(function made(later) {
            if (later.timeRemaining() < 6) { idle(made); return; }
            TB.preview(source);
            inFlight--;
            idle(next);
          });
        });
        idle(next);
      });
    },
    preview: function (source) {
      var iw = source.image.naturalWidth, ih = source.image.naturalHeight;
      if (source.state !== 1 || source.standIn || !(iw > 0 && ih > 0)) return;
      var k = Math.min(0.5, TB.previewSide / Math.max(iw, ih));
      source.standIn = TB.make(source, Math.max(1, Math.round(iw * k)), Math.max(1, Math.round(ih * k)), 1, 1, 1, false);
      source.standIn.kept = true;
    },
    overBudget: function () {
      return TB.frameStart > 0 && performance.now() - TB.frameStart > TB.frameBudget &&
        !(TB.starved >= 2 && TB.madeSharp === 0);
    },
    // What a picture not yet rasterised at this size is drawn from for now: a raster of it at
    // another size, its preview, or a small one made now.
    standIn: function (source, w, h, r, g, b, tint) {
      var best = null;
      source.rasters.forEach(function (other) {
        if (other.tint === tint && other.image && (!best || other.w > best.w)) best = other;
      });
      if (!best && source.standIn && source.standIn.tint === tint) best = source.standIn;
      if (!best) {
        best = TB.make(source, Math.max(1, Math.ceil(w / TB.standInShrink)), Math.max(1, Math.ceil(h / TB.standInShrink)),
          r, g, b, false);
        if (!source.standIn) source.standIn = best;
      }
      var key = source.handle + ' ' + TB.rasterKey(source, w, h, r, g, b);
      if (!TB.blurred.has(key)) TB.blurred.set(key, { source: source, w: w, h: h, r: r, g: g, b: b });
      return best;
    },
    // A canvas at least w x h, its w x h clear: a kept one where one fits without wasting much.
    blank: function (w, h) {
      if (w * h >= TB.poolFrom) {
        var best = -1;
        TB.pool.forEach(function (c, i) {
          if (c.width >= w && c.height >= h && c.width * c.height <= 2.5 * w * h &&
              (best < 0 || c.width * c.height < TB.pool[best].width * TB.pool[best].height)) best = i;
        });
        if (best >= 0) {
          var kept = TB.pool.splice(best, 1)[0];
          var x = kept.getContext('2d');
          x.setTransform(1, 0, 0, 1, 0, 0);
          x.globalAlpha = 1;
          x.globalCompositeOperation = 'source-over';
          x.clearRect(0, 0, w, h);
          return kept;
        }
      }
      var c = document.createElement('canvas');
      c.width = w; c.height = h;
      return c;
    },
    // A dropped raster's canvas, kept when it is large.
    release: function (made) {
      var c = made.image;
      if (made.kept || !c || !c.getContext || c.width * c.height < TB.poolFrom) return;
      TB.pool.push(c);
      if (TB.pool.length > TB.poolMost) TB.pool.shift();
    },
    // The source drawn at w x h (in the top left of its canvas) and multiplied by the tint.
    make: function (source, w, h, r, g, b, ahead) {
      var plain = r >= 1 && g >= 1 && b >= 1;
      var c = TB.blank(w, h);
      var x = c.getContext('2d');
      x.drawImage(source.image, 0, 0, w, h);
      if (!plain) {
        // Multiply keeps the picture's shading; the second pass gives it back its own alpha.
        x.globalCompositeOperation = 'multiply';
        x.fillStyle = TB.colour(r, g, b, 1);
        x.fillRect(0, 0, w, h);
        x.globalCompositeOperation = 'destination-in';
        x.drawImage(source.image, 0, 0, w, h);
        x.globalCompositeOperation = 'source-over';
      }
      // Rasterised now, not when it is first drawn: its cost falls where it is counted.
      x.getImageData(0, 0, 1, 1);
      return { image: c, w: w, h: h, tint: plain ? '' : TB.colour(r, g, b, 1), ahead: ahead };
    },
    colour: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    // The size a picture asked for at w x h is rasterised at: [w, h] but for a stretched one.
    rasterSize: function (source, w, h) {
      if (source.text) return [source.image.width, source.image.height];
      var iw = source.image.naturalWidth, ih = source.image.naturalHeight;
      if (!(iw > 0 && ih > 0)) return [w, h];
      return [Math.min(w, Math.ceil(iw * TB.mostOverOwnSize)), Math.min(h, Math.ceil(ih * TB.mostOverOwnSize))];
    },
    rasterKey: function (source, w, h, r, g, b) {
      var size = TB.rasterSize(source, w, h);
      return size[0] + 'x' + size[1] + (r >= 1 && g >= 1 && b >= 1 ? '' : ':' + TB.colour(r, g, b, 1));
    },
    // A piece's values from at: picture, state, raster w, h, tint r, g, b, alpha, then its own.
    ready: function (f, at) {
      var source = f[at] ? TB.sources[f[at]] : null;
      return source && source.state === 1 ? source : null;
    },
    // An item left as it is: its raster stays.
    keep: function (f, at) {
      var source = TB.ready(f, at);
      if (!source) return;
      var made = source.rasters.get(TB.rasterKey(source, f[at + 2], f[at + 3], f[at + 4], f[at + 5], f[at + 6]));
      if (made) made.used = TB.frame;
      source.used = TB.frame;
    },
    // The part sx..sx+sw, sy..sy+sh of a picture (0..1 from its top left) through the transform m.
    piece: function (ctx, f, at) {
      ctx.setTransform(f[at + 12], f[at + 13], f[at + 14], f[at + 15], f[at + 16], f[at + 17]);
      ctx.globalAlpha = f[at + 7];
      var sx = f[at + 8], sy = f[at + 9], sw = f[at + 10], sh = f[at + 11];
      if (!f[at]) {
        ctx.fillStyle = TB.colour(f[at + 4], f[at + 5], f[at + 6], 1);
        ctx.fillRect(sx, sy, sw, sh);
        return;
      }
      var source = TB.ready(f, at);
      if (!source) return;
      var made = TB.raster(source, f[at + 2], f[at + 3], f[at + 4], f[at + 5], f[at + 6]);
      var iw = made.w, ih = made.h;
      if (sx === 0 && sy === 0 && sw === 1 && sh === 1 && f[at + 13] === 0 && f[at + 14] === 0 &&
          Math.abs(f[at + 12] - iw) < 0.5 && Math.abs(f[at + 15] - ih) < 0.5) {
        // Upright at its raster's own size: copied at whole pixels, the fastest a canvas draws.
        ctx.setTransform(1, 0, 0, 1, Math.round(f[at + 16]), Math.round(f[at + 17]));
        ctx.drawImage(made.image, 0, 0, iw, ih, 0, 0, iw, ih);
        return;
      }
      ctx.drawImage(made.image, sx * iw, sy * ih, sw * iw, sh * ih, sx, sy, sw, sh);
    },
    // The whole picture cut to triangles given in texture units.
    triangles: function (ctx, f, at, count) {
      var source = TB.ready(f, at);
      if (f[at] && !source) return;
      ctx.save();
      ctx.setTransform(f[at + 8], f[at + 9], f[at + 10], f[at + 11], f[at + 12], f[at + 13]);
      ctx.beginPath();
      for (var t = 0, p = at + 15; t + 2 < count; t += 3, p += 6) {
        ctx.moveTo(f[p], f[p + 1]);
        ctx.lineTo(f[p + 2], f[p + 3]);
        ctx.lineTo(f[p + 4], f[p + 5]);
        ctx.closePath();
      }
      ctx.clip();
      ctx.globalAlpha = f[at + 7];
      if (source) {
        var made = TB.raster(source, f[at + 2], f[at + 3], f[at + 4], f[at + 5], f[at + 6]);
        ctx.drawImage(made.image, 0, 0, made.w, made.h, 0, 0, 1, 1);
      } else {
        ctx.fillStyle = TB.colour(f[at + 4], f[at + 5], f[at + 6], 1);
        ctx.fillRect(0, 0, 1, 1);
      }
      ctx.restore();
    },
    // The source drawn at w x h and multiplied by the tint, kept for later frames.
    raster: function (source, w, h, r, g, b) {
      var plain = r >= 1 && g >= 1 && b >= 1;
      var size = TB.rasterSize(source, w, h);
      w = size[0]; h = size[1];
      var key = TB.rasterKey(source, w, h, r, g, b);
      var made = source.rasters.get(key);
      if (!made && !source.text) {
        // A picture tweening its size: a raster a little larger of the same tint serves (drawn a
        // little smaller), and a new one is made larger ahead, so that a growing picture is not
        // rasterised again at every step of the ladder. One made ahead also serves the sizes below
        // the one it was made for: a wobble squashes one side while it stretches the other, and
        // would otherwise rasterise a large picture anew at every swing.
        var tint = plain ? '' : TB.colour(r, g, b, 1), tweening = false;
        source.rasters.forEach(function (other) {
          if (other.tint !== tint) return;
          tweening = true;
          var serves = other.ahead ? TB.largerServes * TB.madeAhead : TB.largerServes;
          if (other.w >= w && other.h >= h && other.w <= w * serves && other.h <= h * serves &&
              (!made || other.w < made.w)) made = other;
        });
        if (!made && tweening) {
          w = Math.min(4096, Math.ceil(w * TB.madeAhead));
          h = Math.min(4096, Math.ceil(h * TB.madeAhead));
        }
        if (made) source.rasters.set(key, made);
      }
      if (!made) {
        if (plain && source.text) {
          made = { image: source.image, w: source.image.width, h: source.image.height };
        } else if (!source.text && TB.overBudget()) {
          var standIn = TB.standIn(source, w, h, r, g, b, plain ? '' : TB.colour(r, g, b, 1));
          standIn.used = TB.frame;
          source.used = TB.frame;
          return standIn;
        } else {
          made = TB.make(source, w, h, r, g, b, tweening);
          TB.madeSharp++;
        }
        source.rasters.set(key, made);
      }
      made.used = TB.frame;
      source.used = TB.frame;
      return made;
    },
  },

  tb_canvas_layout__deps: ['$TB'],
  tb_canvas_layout: function (out) {
    TB.context();
    var canvas = TB.canvas;
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(box.width * ratio)), h = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    HEAPF32[(out >> 2) + 0] = w;
    HEAPF32[(out >> 2) + 1] = h;
    HEAPF32[(out >> 2) + 2] = box.left;
    HEAPF32[(out >> 2) + 3] = box.top;
    HEAPF32[(out >> 2) + 4] = w / Math.max(1, box.width);
    // Held upright: the page shows the turn picture over the game.
    HEAPF32[(out >> 2) + 5] = window.innerHeight > window.innerWidth ? 1 : 0;
  },

  // A frame's commands (CanvasRenderer.cpp): the regions it draws on, then
  // the items, each with the clip it stays in; items after a keep are not
  // drawn, but their rasters are kept as in use.
  tb_canvas_draw__deps: ['$TB'],
  tb_canvas_draw: function (commands, length) {
    var ctx = TB.context();
    var f = HEAPF32, i = commands >> 2, end = i + length;
    var drawing = true, clipped = false, clip = [NaN, NaN, NaN, NaN];
    ctx.save();
    while (i < end) {
      var command = f[i];
      if (command === 1) {
        if (drawing) {
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.globalAlpha = 1;
          ctx.fillStyle = TB.colour(f[i + 5], f[i + 6], f[i + 7], f[i + 8]);
          ctx.fillRect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
        }
        i += 9;
      } else if (command === 2) {
        if (drawing) TB.piece(ctx, f, i + 1); else TB.keep(f, i + 1);
        i += 19;
      } else if (command === 3) {
        var count = f[i + 15];
        if (drawing) TB.triangles(ctx, f, i + 1, count); else TB.keep(f, i + 1);
        i += 16 + 2 * count;
      } else if (command === 4) {
        if (drawing && (clip[0] !== f[i + 1] || clip[1] !== f[i + 2] || clip[2] !== f[i + 3] || clip[3] !== f[i + 4])) {
          if (clipped) ctx.restore();
          ctx.save();
          clipped = true;
          clip = [f[i + 1], f[i + 2], f[i + 3], f[i + 4]];
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.beginPath();
          ctx.rect(clip[0], clip[1], Math.max(0, clip[2] - clip[0]), Math.max(0, clip[3] - clip[1]));
          ctx.clip();
        }
        i += 5;
      } else if (command === 5) {
        var regions = f[i + 1];
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.beginPath();
        for (var r = 0, at = i + 2; r < regions; r++, at += 4) ctx.rect(f[at], f[at + 1], f[at + 2] - f[at], f[at + 3] - f[at + 1]);
        ctx.clip();
        i += 2 + 4 * regions;
      } else if (command === 6 || command === 7) {
        drawing = command === 7;
        i += 1;
      } else {
        break;
      }
    }
    if (clipped) ctx.restore();
    ctx.restore();
  },

  tb_canvas_end_frame__deps: ['$TB'],
  tb_canvas_end_frame: function () {
    TB.frame++;
    TB.starved = TB.blurred.size && !TB.madeSharp ? TB.starved + 1 : 0;
    TB.madeSharp = 0;
    TB.frameStart = 0;
    if (TB.frame % 30) return;
    var dropped = new Set();
    TB.sources.forEach(function (source) {
      if (!source) return;
      source.rasters.forEach(function (made, key) {
        if (TB.frame - made.used > TB.unusedFrames) { source.rasters.delete(key); dropped.add(made); }
      });
    });
    // A raster serves several sizes under their keys; all are dropped together, as they share its use.
    dropped.forEach(TB.release);
    TB.texts.forEach(function (handle, key) {
      var source = TB.sources[handle];
      if (TB.frame - source.used > TB.unusedFrames) { TB.texts.delete(key); TB.sources[handle] = null; }
    });
  },

  tb_frame_begin__deps: ['$TB'],
  tb_frame_begin: function () { TB.frameStart = performance.now(); },

  // Stand-ins made sharp while the frame has time, back to front. Their pictures are drawn
  // again together once all are sharp (or the first has waited a second): each drawing again
  // of a new scene's pictures is most of the canvas. Those pictures into out (at most most of
  // them); their count.
  tb_canvas_stand_ins__deps: ['$TB'],
  tb_canvas_stand_ins: function (out, most) {
    var done = [];
    TB.blurred.forEach(function (wanted, key) {
      if (TB.overBudget()) return;
      done.push(key);
      var source = wanted.source;
      if (source !== TB.sources[source.handle] || source.state !== 1) return;
      TB.raster(source, wanted.w, wanted.h, wanted.r, wanted.g, wanted.b);
      if (!TB.sharp.length) TB.sharpSince = TB.frame;
      if (TB.sharp.indexOf(source.handle) < 0) TB.sharp.push(source.handle);
    });
    done.forEach(function (key) { TB.blurred.delete(key); });
    if (TB.blurred.size && TB.frame - TB.sharpSince < TB.sharpWaits) return 0;
    var count = Math.min(most, TB.sharp.length);
    for (var i = 0; i < count; i++) HEAP32[(out >> 2) + i] = TB.sharp[i];
    TB.sharp = TB.sharp.slice(count);
    return count;
  },

  tb_picture_add__deps: ['$TB'],
  tb_picture_add: function (svg, length, ahead) {
    var source = { image: new Image(), svg: UTF8ToString(svg, length), state: 0, rasters: new Map(), used: 0 };
    var handle = TB.sources.length;
    source.handle = handle;
    TB.sources.push(source);
    if (ahead) {
      TB.ahead.push(source);
      TB.decodeAhead();
    } else {
      TB.decode(source);
    }
    return handle;
  },

  tb_picture_state__deps: ['$TB'],
  tb_picture_state: function (picture) {
    var source = TB.sources[picture];
    // Asked about: it is wanted now, ahead of its turn.
    if (source && typeof source.svg === 'string') TB.decode(source);
    return source ? source.state : 2;
  },

  tb_font_ready__deps: ['$TB'],
  tb_font_ready: function () { return TB.fontPending > 0 ? 0 : 1; },

  tb_font_load__deps: ["$TB", "$FS"],
  tb_font_load: function (path, family) {
    var file = UTF8ToString(path);
    var name = UTF8ToString(family);
    try {
      var face = new FontFace(name, FS.readFile(file));
      document.fonts.add(face);
      TB.fontPending = (TB.fontPending || 0) + 1;
      face.load().then(function () { if (name === 'TinyBistroText') TB.font = true; }, function (e) {
        console.error('The font ' + file + ' cannot be used (' + e + '); text is not drawn');
      }).finally(function () { TB.fontPending--; });
    } catch (e) {
      console.error('No font at ' + file + ' (' + e + '); text is not drawn');
    }
  },

  // The font for a line's letters (the canvas shapes Arabic itself), and its direction.
  $TB_lineStyle: function (line, pixels) {
    if (/[\u0600-\u06FF\uFB50-\uFEFF]/.test(line))
      return { font: 'bold ' + pixels + 'px TinyBistroArabic, TinyBistroText', direction: 'rtl' };
    if (/[\u3000-\u9FFF\uFF00-\uFFEF]/.test(line))
      return { font: 'bold ' + pixels + 'px TinyBistroJapanese, TinyBistroText', direction: 'ltr' };
    return { font: 'bold ' + pixels + 'px TinyBistroText', direction: 'ltr' };
  },

  $TB_lineMetrics__deps: ['$TB', '$TB_lineStyle'],
  $TB_lineMetrics: function (line, pixels) {
    if (!TB.measurer) TB.measurer = document.createElement('canvas').getContext('2d');
    var style = TB_lineStyle(line, pixels);
    var x = TB.measurer;
    x.font = style.font;
    x.direction = style.direction;
    var metrics = x.measureText(line);
    return { style: style, width: Math.ceil(metrics.width), ascent: Math.ceil(metrics.fontBoundingBoxAscent),
             descent: Math.ceil(metrics.fontBoundingBoxDescent) };
  },

  tb_text_measure__deps: ['$TB', '$TB_lineMetrics'],
  tb_text_measure: function (text, pixels, out) {
    var m = TB_lineMetrics(UTF8ToString(text), pixels);
    HEAPF32[out >> 2] = m.width;
    HEAPF32[(out >> 2) + 1] = m.ascent + m.descent;
  },

  tb_text_line__deps: ['$TB', '$TB_lineMetrics'],
  tb_text_line: function (text, pixels, out) {
    if (!TB.font) return 0;
    var line = UTF8ToString(text);
    var key = pixels + ':' + line;
    var handle = TB.texts.get(key);
    if (handle === undefined) {
      var m = TB_lineMetrics(line, pixels);
      var c = document.createElement('canvas');
      c.width = Math.max(1, m.width);
      c.height = Math.max(1, m.ascent + m.descent);
      var x = c.getContext('2d');
      x.font = m.style.font;
      x.direction = m.style.direction;
      x.textAlign = 'left';
      x.fillStyle = '#ffffff';
      x.fillText(line, 0, m.ascent);
      handle = TB.sources.length;
      TB.sources.push({ image: c, text: true, state: 1, rasters: new Map(), used: TB.frame });
      TB.texts.set(key, handle);
    }
    var source = TB.sources[handle];
    // Shown, even where it is not drawn again this frame.
    source.used = TB.frame;
    HEAP32[out >> 2] = source.image.width;
    HEAP32[(out >> 2) + 1] = source.image.height;
    return handle;
  },

  tb_audio_clip_begin__deps: ['$TB'],
  tb_audio_clip_begin: function (frames, channels, rate) {
    // Clips need no sound device: they are made before there may be one.
    if (typeof AudioBuffer === 'undefined') return 0;
    TB.clips.push(new AudioBuffer({ numberOfChannels: channels, length: Math.max(1, frames), sampleRate: rate }));
    return TB.clips.length - 1;
  },

  tb_audio_clip_fill__deps: ['$TB'],
  tb_audio_clip_fill: function (clip, samples, from, count) {
    var buffer = TB.clips[clip], channels = buffer.numberOfChannels;
    for (var c = 0; c < channels; c++) {
      var data = buffer.getChannelData(c);
      for (var f = from, end = from + count, at = (samples >> 1) + c; f < end; f++, at += channels) data[f] = HEAP16[at] / 32768;
    }
  },

  tb_audio_running__deps: ['$TB'],
  tb_audio_running: function () {
    TB.openAudio();
    var page = window.tinyBistroPage;
    // Nothing before the first touch, even where the browser would let a page play at once.
    return TB.audio && page && page.unlocked && TB.audio.state === 'running' ? 1 : 0;
  },

  tb_audio_play__deps: ['$TB'],
  tb_audio_play: function (voice, clip, volume, loop) {
    if (TB.audio && TB.audio.state === 'running') TB.start(voice, clip, volume, loop);
  },

  tb_audio_stop__deps: ['$TB'],
  tb_audio_stop: function (voice) {
    var playing = TB.voices.get(voice);
    TB.voices.delete(voice);
    if (playing && playing.source && TB.audio) TB.fadeAway(playing);
  },

  tb_audio_voice_pause__deps: ['$TB'],
  tb_audio_voice_pause: function (voice, paused) {
    var playing = TB.voices.get(voice);
    if (!playing || !TB.audio) return;
    if (paused && playing.source) {
      // A buffer source cannot pause: it stops, and a new one starts where it stood.
      var length = playing.source.buffer.duration;
      var at = TB.audio.currentTime - playing.startedAt;
      playing.offset = playing.loop ? at % length : Math.min(at, length);
      TB.fadeAway(playing);
      playing.source = null;
    } else if (!paused && !playing.source) {
      TB.start(voice, playing.clip, playing.volume, playing.loop, playing.offset);
    }
  },

  tb_audio_voice_volume__deps: ['$TB'],
  tb_audio_voice_volume: function (voice, volume) {
    var playing = TB.voices.get(voice);
    if (!playing) return;
    // Kept for a voice that pauses and starts again where it stood.
    playing.volume = volume;
    if (playing.gain && playing.source && TB.audio) {
      TB.glide(playing.gain.gain, playing.gain.gain.value, volume, TB.fadeIn);
    }
  },

  tb_audio_volume__deps: ['$TB'],
  tb_audio_volume: function (volume) {
    TB.volume = volume;
    if (TB.master) TB.master.gain.value = volume;
  },

  tb_audio_pause__deps: ['$TB'],
  tb_audio_pause: function (paused) {
    TB.paused = !!paused;
    var page = window.tinyBistroPage;
    if (!page) return;
    var token = ++TB.pauseToken;
    if (!TB.master || !TB.audio) {
      page.pauseSound(TB.paused);
      return;
    }
    // Faded out before the sound stops, and in again after: a suspend is a cut.
    // The way back always ends at the volume, even from a device that was
    // stopped before its fade was over, or the sound would stay silent.
    var gain = TB.master.gain, running = TB.audio.state === 'running';
    if (!TB.paused) {
      TB.glide(gain, running ? gain.value : 0, TB.volume, TB.fadeIn);
      page.pauseSound(false);
    } else if (!running) {
      TB.glide(gain, 0, 0, 0);
      page.pauseSound(true);
    } else {
      TB.glide(gain, gain.value, 0, TB.fadeOut);
      setTimeout(function () { if (TB.pauseToken === token) page.pauseSound(true); }, TB.fadeOut * 1000 + 10);
    }
  },

  tb_storage_read__deps: ['$TB'],
  tb_storage_read: function (key, text, error) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      if (value === null) return 0;
      HEAP32[text >> 2] = TB.string(value);
      return 1;
    } catch (e) {
      HEAP32[error >> 2] = TB.string(String((e && e.message) || e));
      return -1;
    }
  },

  tb_storage_owner: function () {
    return window.tinyBistroPage && window.tinyBistroPage.storageOwner === false ? 0 : 1;
  },

  tb_page_notice: function (text, seconds) {
    if (window.tinyBistroPage) window.tinyBistroPage.notice(UTF8ToString(text), seconds);
  },

  tb_storage_write__deps: ['$TB'],
  tb_storage_write: function (key, text, error) {
    if (window.tinyBistroPage && window.tinyBistroPage.storageOwner === false) {
      HEAP32[error >> 2] = TB.string('the game is already open in another tab; this one saves nothing');
      return 0;
    }
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      HEAP32[error >> 2] = TB.string(String((e && e.message) || e));
      return 0;
    }
  },

  tb_open_url: function (url) {
    try {
      // noopener: the new tab gets no hold on the game's page (and open gives back null).
      window.open(UTF8ToString(url), '_blank', 'noopener');
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tb_online: function () { return navigator.onLine === false ? 0 : 1; },

  tb_full_screen: function () { return document.fullscreenElement ? 1 : 0; },

  tb_set_full_screen: function (on) {
    if (window.tinyBistroPage) window.tinyBistroPage.fullScreen(!!on);
  },

  tb_page_option__deps: ['$TB'],
  tb_page_option: function (name) {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value === null ? 0 : TB.string(value);
  },

  tb_page_first_frame: function (runSeconds) {
    if (window.tinyBistroPage) window.tinyBistroPage.firstFrame(runSeconds);
  },

  tb_page_still: function () {
    if (window.tinyBistroPage) window.tinyBistroPage.still();
  },

  tb_page_quit: function () {
    if (window.tinyBistroPage) window.tinyBistroPage.quit();
  },

  tb_page_languages__deps: ['$TB'],
  tb_page_languages: function () {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    return TB.string(list.join('\n'));
  },

  tb_page_speak: function (code, rightToLeft, title, fullScreen, thanks) {
    if (window.tinyBistroPage)
      window.tinyBistroPage.speak(UTF8ToString(code), rightToLeft !== 0, UTF8ToString(title), UTF8ToString(fullScreen),
        UTF8ToString(thanks));
  },
});
