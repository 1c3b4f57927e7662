// The browser's side of the web backend (src/web/PageBridge.h): canvas 2D,
// Web Audio, local storage, links and full screen. Linked into the game's
// JavaScript with emcc --js-library.
mergeInto(LibraryManager.library, {
  $TB__deps: ['malloc'],
  // Built when the script runs: the library's own text keeps no Map.
  $TB__postset: 'TB.texts = new Map(); TB.voices = new Map();' +
    'if (window.tinyBistroPage) window.tinyBistroPage.onUnlock = function () { TB.openAudio(); };',
  $TB: {
    canvas: null,
    ctx: null,
    // Pictures by handle: an SVG image with its rasters by size and tint, or a text line.
    sources: [null],
    texts: null,
    fontPending: 0,
    frame: 0,
    clipped: false,
    audio: null,
    master: null,
    clips: [null],
    voices: null,
    volume: 1,
    paused: false,
    // A raster not drawn for this many frames is dropped, as on the desktop.
    unusedFrames: 120,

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
    // The sound device, once the page may have one (after the first touch).
    openAudio: function () {
      var page = window.tinyBistroPage;
      if (TB.audio || !page || !page.unlocked) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      TB.audio = new Context();
      TB.master = TB.audio.createGain();
      TB.master.gain.value = TB.volume;
      TB.master.connect(TB.audio.destination);
      page.audio(TB.audio);
    },
    start: function (voice, clip, volume, loop, offset) {
      var source = TB.audio.createBufferSource();
      source.buffer = TB.clips[clip];
      source.loop = !!loop;
      var gain = TB.audio.createGain();
      gain.gain.value = volume;
      source.connect(gain);
      gain.connect(TB.master);
      var playing = { source: source, gain: gain, clip: clip, volume: volume, loop: loop, startedAt: TB.audio.currentTime - (offset || 0) };
      source.onended = function () { if (TB.voices.get(voice) === playing) TB.voices.delete(voice); };
      TB.voices.set(voice, playing);
      source.start(0, offset || 0);
    },
    colour: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    // The source drawn at w x h and multiplied by the tint, kept for later frames.
    raster: function (source, w, h, r, g, b) {
      if (source.text) { w = source.image.width; h = source.image.height; }
      var plain = r >= 1 && g >= 1 && b >= 1;
      var key = w + 'x' + h + (plain ? '' : ':' + TB.colour(r, g, b, 1));
      var made = source.rasters.get(key);
      if (!made) {
        if (plain && source.text) {
          made = { image: source.image };
        } else {
          var c = document.createElement('canvas');
          c.width = w; c.height = h;
          var x = c.getContext('2d');
          x.drawImage(source.image, 0, 0, w, h);
          if (!plain) {
            // Multiply keeps the picture's shading; the second pass gives it back its own alpha.
            x.globalCompositeOperation = 'multiply';
            x.fillStyle = TB.colour(r, g, b, 1);
            x.fillRect(0, 0, w, h);
            x.globalCompositeOperation = 'destination-in';
            x.drawImage(source.image, 0, 0, w, h);
          }
          made = { image: c };
        }
        source.rasters.set(key, made);
      }
      made.used = TB.frame;
      source.used = TB.frame;
      return made.image;
    },
  },

  tb_canvas_layout__deps: ['$TB'],
  tb_canvas_layout: function (out) {
    TB.context();
    var canvas = TB.canvas;
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(box.width * ratio)), h = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; TB.clipped = false; }
    HEAPF32[(out >> 2) + 0] = w;
    HEAPF32[(out >> 2) + 1] = h;
    HEAPF32[(out >> 2) + 2] = box.left;
    HEAPF32[(out >> 2) + 3] = box.top;
    HEAPF32[(out >> 2) + 4] = w / Math.max(1, box.width);
  },

  tb_canvas_fill__deps: ['$TB'],
  tb_canvas_fill: function (x, y, w, h, r, g, b, a) {
    var ctx = TB.context();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = TB.colour(r, g, b, a);
    ctx.fillRect(x, y, w, h);
  },

  tb_canvas_clip__deps: ['$TB'],
  tb_canvas_clip: function (left, top, right, bottom) {
    var ctx = TB.context();
    if (TB.clipped) ctx.restore();
    ctx.save();
    TB.clipped = true;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top));
    ctx.clip();
  },

  tb_canvas_unclip__deps: ['$TB'],
  tb_canvas_unclip: function () {
    if (TB.clipped) TB.context().restore();
    TB.clipped = false;
  },

  tb_canvas_piece__deps: ['$TB'],
  tb_canvas_piece: function (picture, w, h, r, g, b, a, sx, sy, sw, sh, m) {
    var ctx = TB.context();
    var i = m >> 2;
    ctx.setTransform(HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2], HEAPF32[i + 3], HEAPF32[i + 4], HEAPF32[i + 5]);
    ctx.globalAlpha = a;
    if (!picture) {
      ctx.fillStyle = TB.colour(r, g, b, 1);
      ctx.fillRect(sx, sy, sw, sh);
      return;
    }
    var source = TB.sources[picture];
    if (!source || source.state !== 1) return;
    var image = TB.raster(source, w, h, r, g, b);
    var iw = image.width, ih = image.height;
    ctx.drawImage(image, sx * iw, sy * ih, sw * iw, sh * ih, sx, sy, sw, sh);
  },

  tb_canvas_triangles__deps: ['$TB'],
  tb_canvas_triangles: function (picture, w, h, r, g, b, a, m, points, count) {
    var ctx = TB.context();
    var source = picture ? TB.sources[picture] : null;
    if (picture && (!source || source.state !== 1)) return;
    var i = m >> 2, p = points >> 2;
    ctx.save();
    ctx.setTransform(HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2], HEAPF32[i + 3], HEAPF32[i + 4], HEAPF32[i + 5]);
    ctx.beginPath();
    for (var t = 0; t + 2 < count; t += 3) {
      ctx.moveTo(HEAPF32[p + 2 * t], HEAPF32[p + 2 * t + 1]);
      ctx.lineTo(HEAPF32[p + 2 * t + 2], HEAPF32[p + 2 * t + 3]);
      ctx.lineTo(HEAPF32[p + 2 * t + 4], HEAPF32[p + 2 * t + 5]);
      ctx.closePath();
    }
    ctx.clip();
    ctx.globalAlpha = a;
    if (source) {
      ctx.drawImage(TB.raster(source, w, h, r, g, b), 0, 0, 1, 1);
    } else {
      ctx.fillStyle = TB.colour(r, g, b, 1);
      ctx.fillRect(0, 0, 1, 1);
    }
    ctx.restore();
  },

  tb_canvas_end_frame__deps: ['$TB'],
  tb_canvas_end_frame: function () {
    TB.frame++;
    if (TB.frame % 30) return;
    TB.sources.forEach(function (source) {
      if (!source) return;
      source.rasters.forEach(function (made, key) {
        if (TB.frame - made.used > TB.unusedFrames) source.rasters.delete(key);
      });
    });
    TB.texts.forEach(function (handle, key) {
      var source = TB.sources[handle];
      if (TB.frame - source.used > TB.unusedFrames) { TB.texts.delete(key); TB.sources[handle] = null; }
    });
  },

  tb_picture_add__deps: ['$TB'],
  tb_picture_add: function (svg, length) {
    var text = UTF8ToString(svg, length);
    var image = new Image();
    var source = { image: image, state: 0, rasters: new Map(), used: 0 };
    var handle = TB.sources.length;
    TB.sources.push(source);
    var url = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
    image.onload = function () { source.state = 1; URL.revokeObjectURL(url); };
    image.onerror = function () { source.state = 2; URL.revokeObjectURL(url); };
    image.src = url;
    return handle;
  },

  tb_picture_state__deps: ['$TB'],
  tb_picture_state: function (picture) {
    var source = TB.sources[picture];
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
    HEAP32[out >> 2] = source.image.width;
    HEAP32[(out >> 2) + 1] = source.image.height;
    return handle;
  },

  tb_audio_clip__deps: ['$TB'],
  tb_audio_clip: function (samples, frames, channels, rate) {
    // Clips need no sound device: the context comes with the first touch.
    if (typeof AudioBuffer === 'undefined') return 0;
    var buffer = new AudioBuffer({ numberOfChannels: channels, length: Math.max(1, frames), sampleRate: rate });
    for (var c = 0; c < channels; c++) {
      var data = buffer.getChannelData(c);
      for (var f = 0, at = (samples >> 1) + c; f < frames; f++, at += channels) data[f] = HEAP16[at] / 32768;
    }
    TB.clips.push(buffer);
    return TB.clips.length - 1;
  },

  tb_audio_running__deps: ['$TB'],
  tb_audio_running: function () {
    TB.openAudio();
    return TB.audio && TB.audio.state === 'running' ? 1 : 0;
  },

  tb_audio_play__deps: ['$TB'],
  tb_audio_play: function (voice, clip, volume, loop) {
    if (TB.audio && TB.audio.state === 'running') TB.start(voice, clip, volume, loop);
  },

  tb_audio_stop__deps: ['$TB'],
  tb_audio_stop: function (voice) {
    var playing = TB.voices.get(voice);
    TB.voices.delete(voice);
    if (playing && playing.source) { try { playing.source.stop(); } catch (e) {} }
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
      playing.source.onended = null;
      try { playing.source.stop(); } catch (e) {}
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
    if (playing.gain) playing.gain.gain.value = volume;
  },

  tb_audio_volume__deps: ['$TB'],
  tb_audio_volume: function (volume) {
    TB.volume = volume;
    if (TB.master) TB.master.gain.value = volume;
  },

  tb_audio_pause__deps: ['$TB'],
  tb_audio_pause: function (paused) {
    TB.paused = !!paused;
    if (window.tinyBistroPage) window.tinyBistroPage.pauseSound(TB.paused);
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

  tb_storage_write__deps: ['$TB'],
  tb_storage_write: function (key, text, error) {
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
