// The browser tests: the web build's site served on 127.0.0.1 and played in
// Debian's Chromium, headless, by puppeteer-core; the native game binary
// gives what the browser must match. Run by scripts/test-web.
//   node browser-tests.mjs --site DIR --game BINARY --content DIR --data DIR --out DIR [--only WORDS]
// (--only: just the tests whose names hold WORDS)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, options, serve, sleep } from './harness.mjs';

const args = options(process.argv.slice(2));
const site = path.resolve(args.site), data = path.resolve(args.data), out = path.resolve(args.out);
const game = path.resolve(args.game), content = path.resolve(args.content, 'scenes');
fs.mkdirSync(out, { recursive: true });

// The site, also in a folder below the top (as a school's host may put it), and the tests' data under /test-data/.
const folder = '/games/tiny-bistro/';
const { server, origin } = await serve(site, { '/test-data/': data, [folder]: site });
const browser = await launch();

const results = [];
const figures = [];

// A page of its own storage, cache and service worker, watched for errors.
async function freshPage(viewport = { width: 1280, height: 720 }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.problems = [];
  page.console = [];
  page.on('console', (m) => {
    page.console.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') page.problems.push('console error: ' + m.text());
  });
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  return page;
}

async function waitFor(page, test, what, timeout = 20000) {
  try {
    await page.waitForFunction(test, { timeout, polling: 50 });
  } catch {
    throw new Error(`${what} did not happen within ${timeout / 1000} s` +
      (page.problems.length ? ` (${page.problems.join('; ')})` : ''));
  }
}
// A fresh page at the game's address, once its first frame is shown.
async function openGame(viewport, query) {
  const page = await freshPage(viewport);
  await page.goto(origin + '/' + query);
  await firstFrame(page);
  return page;
}
// The end of a test's page: it must have had no error.
async function closeClean(page) {
  check(page.problems.length === 0, page.problems.join('; '));
  await page.browserContext().close();
}
const firstFrame = (page) => waitFor(page, () => window.tinyBistroPage && window.tinyBistroPage.firstFrameMs !== null,
  'the first frame');
const still = (page) => waitFor(page, () => window.tinyBistroPage && window.tinyBistroPage.stillTaken, 'the still');
const output = (page) => page.evaluate(() => window.tinyBistroPage.output.slice());
const inspect = (page, what, target) => page.evaluate((w, t) => window.tinyBistroPage.inspect(w, t), what, target);
const pointOf = async (page, target) => {
  const text = await inspect(page, 'point', target);
  if (!text) throw new Error(`no point on the page for ${target}`);
  const [x, y] = text.split(',').map(Number);
  return { x, y };
};
const logTexts = (lines) => lines.filter((l) => /^\[\d+\.\d{3}\] /.test(l)).map((l) => l.replace(/^\[[^\]]*\] /, ''));

function native(...gameArgs) {
  return execFileSync(game, gameArgs, { encoding: 'utf8', maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe'] });
}
function nativeReplay(script, ...gameArgs) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tinybistro-')), 'replay.txt');
  fs.writeFileSync(file, script);
  return native('--headless', '--replay', file, ...gameArgs);
}
// What the game's canvas shows, as RGBA values.
const canvasPixels = (page) => page.evaluate(() => {
  const c = document.getElementById('game');
  const copy = document.createElement('canvas');
  copy.width = c.width; copy.height = c.height;
  copy.getContext('2d').drawImage(c, 0, 0);
  return Array.from(copy.getContext('2d').getImageData(0, 0, c.width, c.height).data);
});
function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function test(name, body) {
  if (args.only && !name.includes(args.only)) return;
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

await test('the game reaches its first frame from a folder of the host with a quiet console; ?log prints the log', async () => {
  const page = await freshPage();
  await page.goto(origin + folder);
  await firstFrame(page);
  await sleep(1000);
  const ms = await page.evaluate(() => window.tinyBistroPage.firstFrameMs);
  figures.push(`first frame: ${ms.toFixed(0)} ms after the page was asked for (cold load, 1280x720)`);
  check((await inspect(page, 'scene')) === 'Splash', 'the game does not start in its splash scene');
  check(page.problems.length === 0, page.problems.join('; '));
  await page.goto(origin + folder + '?scene=Selection');
  await firstFrame(page);
  await sleep(1000);
  check((await output(page)).length > 0, 'the hall wrote no debug log at all');
  check(page.console.length === 0, `the console was not quiet: ${JSON.stringify(page.console.slice(0, 5))}`);
  await page.goto(origin + folder + '?scene=Selection&log');
  await firstFrame(page);
  await sleep(1000);
  const logged = page.console.filter((l) => /^log: \[\d+\.\d{3}\] /.test(l));
  check(logged.length > 0, `with ?log the console has no log lines: ${JSON.stringify(page.console.slice(0, 5))}`);
  await page.browserContext().close();
});

// Each committed replay, as its tests play it: the kitchen's own ones from the tea
// level, the rest from the hall; until 2 s after its last action, as the game binary runs it.
await test('every replayed order gives the native headless log and dump, line for line', async () => {
  const replays = fs.readdirSync(path.join(data, 'replays')).filter((f) => f.endsWith('.txt') && f !== 'dumps-alone.txt');
  check(replays.includes('tea-orders.txt'), 'no replays in ' + path.join(data, 'replays'));
  const differ = [];
  for (const file of replays.sort()) {
    const script = fs.readFileSync(path.join(data, 'replays', file), 'utf8');
    const last = Math.max(...script.split('\n').map((l) => parseFloat(l)).filter((t) => !Number.isNaN(t)));
    const until = String(last + 2), scene = file === 'two-cups.txt' ? 'Food1' : 'Selection';
    const page = await freshPage();
    await page.goto(origin + `/?scene=${scene}&replay=/test-data/replays/${file}&at=${until}&dump`);
    await still(page);
    const web = (await output(page)).join('\n') + '\n';
    const expected = native('--headless', '--scene', scene, '--replay', path.join(data, 'replays', file),
      '--until', until, '--log', '--dump');
    if (web !== expected) {
      fs.writeFileSync(path.join(out, file.replace('.txt', '.web.txt')), web);
      fs.writeFileSync(path.join(out, file.replace('.txt', '.native.txt')), expected);
      differ.push(file);
    }
    check(page.problems.length === 0, `${file}: ${page.problems.join('; ')}`);
    await page.browserContext().close();
  }
  check(differ.length === 0, `the browser differs from the native run in ${differ.join(', ')} (both in ${out})`);
});

await test('every scene left alone, dumped every half second, gives the native headless log', async () => {
  const scenes = fs.readdirSync(content).filter((f) => f.endsWith('.json')).map((f) => f.slice(0, -5)).sort();
  check(scenes.includes('Selection'), `no scenes in ${content}`);
  const differ = [];
  for (const scene of scenes) {
    const page = await freshPage();
    await page.goto(origin + `/?scene=${encodeURIComponent(scene)}&replay=/test-data/replays/dumps-alone.txt&at=12`);
    await still(page);
    const web = (await output(page)).join('\n') + '\n';
    const expected = native('--headless', '--scene', scene, '--replay', path.join(data, 'replays/dumps-alone.txt'),
      '--until', '12', '--log');
    if (web !== expected) {
      fs.writeFileSync(path.join(out, `${scene}.web.txt`), web);
      fs.writeFileSync(path.join(out, `${scene}.native.txt`), expected);
      differ.push(scene);
    }
    check(page.problems.length === 0, `${scene}: ${page.problems.join('; ')}`);
    await page.browserContext().close();
  }
  check(differ.length === 0, `the browser differs from the native run in ${differ.join(', ')} (both in ${out})`);
});

await test('a tap and a drag as touch events move the game as they do natively', async () => {
  const page = await freshPage({ width: 1280, height: 720, hasTouch: true, isMobile: true });
  await page.goto(origin + '/?scene=Selection');
  await firstFrame(page);
  await sleep(1000);
  // A finger drags the hall from right to left, as the native replay does.
  const content = 'Scroll View/Viewport/Content';
  const from = await pointOf(page, '7,-4.2'), to = await pointOf(page, '-7,-4.2');
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 18; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 18, from.y);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
  await sleep(1500);
  const xOf = (line) => Number(/pos=\(([-\d.]+),/.exec(line)[1]);
  const webX = xOf(await inspect(page, 'object', content));
  const nativeDump = nativeReplay('1.0 drag 7,-4.2 to -7,-4.2 over 0.3\n', '--scene', 'Selection', '--until', '3',
    '--dump');
  const nativeX = xOf(nativeDump.split('\n').find((l) => l.startsWith(content + ' active=')));
  check(nativeX < -3, `the native drag does not scroll the hall (${nativeX})`);
  check(webX < -3 && Math.abs(webX - nativeX) < 0.5 * Math.abs(nativeX),
    `the hall scrolled to x=${webX} in the browser, to x=${nativeX} natively`);

  // Scrolled back, a tap on the first order bubble opens its level, with the native log lines. The tap
  // comes once the hall's own timed lines are written (the last at 1.8 s) and before its idle hint (4 s).
  await page.goto(origin + '/?scene=Selection');
  await firstFrame(page);
  await sleep(2500);
  const seen = (await output(page)).length;
  const bubble = await pointOf(page, 'LevelSelection.ThinkingBubble[1]');
  await page.touchscreen.tap(bubble.x, bubble.y);
  await waitFor(page, () => window.tinyBistroPage.inspect('scene') === 'Food1', 'the tea level after the tap', 5000);
  await sleep(500);
  const webLines = logTexts((await output(page)).slice(seen));
  const nativeLog = logTexts(nativeReplay('2.5 tap LevelSelection.ThinkingBubble[1]\n', '--scene', 'Selection',
    '--until', '3.1', '--log').split('\n'));
  const nativeLines = nativeLog.slice(nativeLog.findIndex((l) => l.startsWith('replay: tap')) + 1);
  check(nativeLines.length > 0 && nativeLines.every((l, i) => webLines[i] === l),
    `after the tap the browser logged ${JSON.stringify(webLines.slice(0, 5))}, natively ${JSON.stringify(nativeLines)}`);
  const sound = await page.evaluate(() => window.tinyBistroPage.context && window.tinyBistroPage.context.state);
  check(sound === 'running', `the sound did not start with the touch (${sound})`);
  check(page.problems.length === 0, page.problems.join('; '));
  await page.browserContext().close();
});

await test('coins survive a reload', async () => {
  const page = await freshPage();
  // The first order of the replay, up to its wiped table: 10 + 20 coins.
  await page.goto(origin + '/?scene=Selection&replay=/test-data/replays/tea-orders.txt&at=61');
  await still(page);
  const paid = await page.evaluate(() => window.localStorage.getItem('tinybistro-prefs'));
  check(/\nTotalScore=30\n/.test(paid), `the replayed order left ${JSON.stringify(paid)} in the browser's storage`);
  await page.goto(origin + '/?scene=Selection');
  await firstFrame(page);
  await waitFor(page, () => window.tinyBistroPage.output.some((l) => l.endsWith('] MainScore::30')),
    'the hall showing 30 coins after the reload', 5000);
  check(page.problems.length === 0, page.problems.join('; '));
  await page.browserContext().close();
});

// The mean difference of two PNG files, and the share of pixels far off; within box ({x, y, w, h}) if given,
// with how many pixels there differ from the box's first one (its ink) on each side.
async function compareStills(page, webFile, nativeFile, box) {
  const asData = (file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async (a, b, r) => {
    const pixels = async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width; c.height = image.height;
      const x = c.getContext('2d');
      x.drawImage(image, 0, 0);
      return x.getImageData(0, 0, c.width, c.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height) return { size: `${p.width}x${p.height} / ${q.width}x${q.height}` };
    const area = r || { x: 0, y: 0, w: p.width, h: p.height };
    const ground = (d) => [0, 1, 2].map((k) => d[(area.y * p.width + area.x) * 4 + k]);
    const [gp, gq] = [ground(p.data), ground(q.data)];
    let sum = 0, far = 0, inkWeb = 0, inkNative = 0;
    for (let y = area.y; y < area.y + area.h; y++)
      for (let x = area.x; x < area.x + area.w; x++) {
        const i = (y * p.width + x) * 4;
        const d = Math.max(Math.abs(p.data[i] - q.data[i]), Math.abs(p.data[i + 1] - q.data[i + 1]),
          Math.abs(p.data[i + 2] - q.data[i + 2]));
        sum += d;
        if (d > 64) far++;
        if (Math.max(...[0, 1, 2].map((k) => Math.abs(p.data[i + k] - gp[k]))) > 64) inkWeb++;
        if (Math.max(...[0, 1, 2].map((k) => Math.abs(q.data[i + k] - gq[k]))) > 64) inkNative++;
      }
    const count = area.w * area.h;
    return { mean: sum / count, far: far / count, inkWeb, inkNative };
  }, asData(webFile), asData(nativeFile), box || null);
}

await test('the hall in the browser looks like the native offscreen screenshot of the same moment', async () => {
  const page = await freshPage();
  await page.goto(origin + '/?scene=Selection&at=1.5');
  await still(page);
  const webFile = path.join(out, 'hall.web.png'), nativeFile = path.join(out, 'hall.native.png');
  await page.screenshot({ path: webFile });
  native('--screenshot', nativeFile, '--scene', 'Selection', '--at', '1.5', '--size', '1280x720');
  const diff = await compareStills(page, webFile, nativeFile);
  check(!diff.size, `the screenshots differ in size: ${diff.size}`);
  figures.push(`hall screenshot against the native one: mean difference ${diff.mean.toFixed(2)} of 255, ` +
    `${(diff.far * 100).toFixed(2)} % of pixels off by more than 64`);
  check(diff.mean < 6 && diff.far < 0.03,
    `mean difference ${diff.mean.toFixed(2)}, ${(diff.far * 100).toFixed(2)} % of pixels far off (${out})`);
  check(page.problems.length === 0, page.problems.join('; '));
  await page.browserContext().close();
});

// The consent panel's two lines of text at 1280 x 720, between the shield and the buttons.
const kConsentLines = { x: 350, y: 380, w: 580, h: 80 };

// The panel in the browser and natively at the same moment, in a language.
async function consentStills(page, lang) {
  await page.goto(origin + `/?scene=MainMenu&at=3&lang=${lang}`);
  await still(page);
  const webFile = path.join(out, `consent-${lang}.web.png`), nativeFile = path.join(out, `consent-${lang}.native.png`);
  await page.screenshot({ path: webFile });
  native('--screenshot', nativeFile, '--scene', 'MainMenu', '--at', '3', '--size', '1280x720', '--lang', lang);
  return {
    whole: await compareStills(page, webFile, nativeFile),
    lines: await compareStills(page, webFile, nativeFile, kConsentLines),
  };
}

await test('the consent panel in Arabic and Japanese reads as the native one, from the page\'s own fonts', async () => {
  const page = await freshPage();
  // The menu differs from the native still a little as it is (its shade): English is the measure.
  const english = await consentStills(page, 'en');
  for (const lang of ['ar', 'ja']) {
    const { whole, lines } = await consentStills(page, lang);
    const dir = await page.evaluate(() => document.documentElement.dir);
    check(dir === (lang === 'ar' ? 'rtl' : 'ltr'), `the page reads ${dir} in ${lang}`);
    check(!whole.size, `the screenshots differ in size: ${whole.size}`);
    figures.push(`consent panel in ${lang} against the native one: mean difference ${whole.mean.toFixed(2)} of 255 ` +
      `(English ${english.whole.mean.toFixed(2)}); its text lines ${lines.mean.toFixed(2)}, ` +
      `ink ${lines.inkWeb} pixels in the page, ${lines.inkNative} natively`);
    check(whole.mean < english.whole.mean + 1.5, `${lang}: mean difference ${whole.mean.toFixed(2)} (${out})`);
    // The same words in the same places: shaped, in their order, no missing glyph.
    check(lines.inkNative > 2000, `${lang}: the native still shows no text there (${out})`);
    check(lines.inkWeb > 0.8 * lines.inkNative && lines.inkWeb < 1.25 * lines.inkNative && lines.mean < 25,
      `${lang}: the text lines differ: ink ${lines.inkWeb} against ${lines.inkNative}, mean ${lines.mean.toFixed(2)} (${out})`);
  }
  check(page.problems.length === 0, page.problems.join('; '));
  await page.browserContext().close();
});

// Two tabs of the game (a second click on a link): the second plays with what
// it read and saves nothing, so the first's coins never go down because of it.
await test('a second tab of the game keeps its progress in memory and leaves the storage to the first', async () => {
  const first = await freshPage();
  const saved = 'tinybistro-prefs 1\nTotalScore=100\nend 1\n';
  await first.goto(origin + '/?scene=MainMenu');
  await first.evaluate((text) => window.localStorage.setItem('tinybistro-prefs', text), saved);
  await first.reload();
  await firstFrame(first);
  check(await first.evaluate(() => window.tinyBistroPage.storageOwner), 'the first tab does not hold the storage');
  const second = await first.browserContext().newPage();
  second.problems = [];
  second.on('pageerror', (e) => second.problems.push('page error: ' + e.message));
  await second.goto(origin + '/?scene=MainMenu&replay=/test-data/web/corner.txt&at=10');
  await still(second);
  check(!(await second.evaluate(() => window.tinyBistroPage.storageOwner)), 'the second tab took the storage too');
  const said = (await output(second)).filter((l) => l.includes('already open in another tab'));
  check(said.length === 1, `the second tab said ${JSON.stringify(said)}`);
  const shown = await second.evaluate(() => window.tinyBistroPage.noticeShown);
  check(shown === 'For grown-ups: this game is already open in another window; this one saves nothing.',
    `the second tab showed ${JSON.stringify(shown)}`);
  await second.screenshot({ path: path.join(out, 'second-tab.png') });
  const kept = await first.evaluate(() => window.localStorage.getItem('tinybistro-prefs'));
  check(kept === saved, `the second tab wrote ${JSON.stringify(kept)}`);
  await second.close();
  await first.close();
  // Both gone: the next tab holds the storage again.
  const next = await first.browserContext().newPage();
  await next.goto(origin + '/?scene=MainMenu');
  await firstFrame(next);
  check(await next.evaluate(() => window.tinyBistroPage.storageOwner), 'the next tab does not hold the storage');
  check(second.problems.length === 0, second.problems.join('; '));
  await next.browserContext().close();
});

// The corner past the gate, as the native game plays the same replay; what it
// sets stays in the browser's storage and the next run shows it.
await test('the grown-ups corner keeps its settings in the browser storage for the next run', async () => {
  const page = await freshPage();
  await page.goto(origin + '/?scene=MainMenu&replay=/test-data/web/corner.txt&at=10');
  await still(page);
  const web = (await output(page)).join('\n') + '\n';
  const expected = native('--headless', '--scene', 'MainMenu', '--replay', path.join(data, 'web/corner.txt'),
    '--until', '10', '--log');
  if (web !== expected) {
    fs.writeFileSync(path.join(out, 'corner.web.txt'), web);
    fs.writeFileSync(path.join(out, 'corner.native.txt'), expected);
  }
  check(web === expected, `the corner in the browser differs from the native run (both in ${out})`);
  const kept = await page.evaluate(() => window.localStorage.getItem('tinybistro-prefs'));
  check(/\nMusicVolume=60\n/.test(kept) && /\nSoundVolume=80\n/.test(kept) && /\nPlayBreak=20\n/.test(kept),
    `the corner left ${JSON.stringify(kept)} in the browser's storage`);
  await page.goto(origin + '/?scene=MainMenu&replay=/test-data/web/corner-again.txt&at=8');
  await still(page);
  const again = await output(page);
  check(again.some((l) => /Music\/Steps\/Step 4 active=1 .*pic=menu\/step-off$/.test(l)) &&
    again.some((l) => /Music\/Steps\/Step 3 active=1 .*pic=menu\/step-on$/.test(l)) &&
    again.some((l) => /Break\/20 active=1 .*pic=menu\/choice-on$/.test(l)),
    'the next run does not show the kept volumes and break');
  check(page.problems.length === 0, page.problems.join('; '));
  await page.browserContext().close();
});

await test('a scene left alone is not drawn whole each frame, and what the canvas keeps is what a whole redraw draws', async () => {
  const page = await openGame({ width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, '?scene=MainMenu');
  await sleep(2000);
  const shares = [];
  for (let i = 0; i < 8; i++) { shares.push(Number(await inspect(page, 'drawn'))); await sleep(100); }
  shares.sort((a, b) => a - b);
  check(shares[4] < 0.5, `the menu left alone draws ${shares.join(', ')} of the canvas each frame`);
  // The last half second of a still is drawn frame by frame; drawn again whole, not a pixel may differ.
  const pixels = () => canvasPixels(page);
  const differ = [];
  for (const [scene, at] of [['Food1', 6], ['Selection', 3], ['Food3', 5]]) {
    await page.goto(origin + `/?scene=${scene}&at=${at}`);
    await still(page);
    const kept = await pixels();
    check((await inspect(page, 'redraw')) === 'drawn', 'the page cannot redraw');
    const whole = await pixels();
    let off = 0;
    for (let i = 0; i < kept.length; i++) if (Math.abs(kept[i] - whole[i]) > 2) off++;
    if (off > 0) differ.push(`${scene}: ${off} of ${kept.length} values`);
  }
  check(differ.length === 0, `the kept canvas differs from a whole redraw: ${differ.join('; ')}`);
  await closeClean(page);
});

await test('held upright, a phone turning covers the page and the game waits until it is turned', async () => {
  const page = await openGame({ width: 390, height: 844, hasTouch: true, isMobile: true }, '?scene=Selection');
  const covering = () => page.evaluate(() => {
    const turn = document.getElementById('turn');
    const top = document.elementFromPoint(window.innerWidth / 2, window.innerHeight / 2);
    return turn.contains(top) && turn.getBoundingClientRect().width === window.innerWidth;
  });
  check(await covering(), 'upright, the turn picture does not cover the page');
  check(await page.evaluate(() => document.querySelectorAll('#turn text').length === 0 &&
    document.getElementById('turn').textContent.trim() === ''), 'the turn picture has words');
  // The hall writes its lines at 1.0 and 1.8 s of game time: none while it waits.
  await sleep(2500);
  const before = logTexts(await output(page));
  check(!before.some((l) => l.startsWith('First Time Character Done')), `the game played on under the turn picture: ${before}`);
  await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
  await sleep(300);
  check(!(await covering()), 'turned sideways, the turn picture still covers the page');
  await waitFor(page, () => window.tinyBistroPage.output.some((l) => l.endsWith('] First Time Character Done')),
    'the game going on once turned', 5000);
  await closeClean(page);
});

await test('the full-screen button never covers the game, and the game is as large as the window leaves', async () => {
  const sizes = [[1280, 720], [844, 390], [1024, 768], [800, 470], [1920, 1080], [700, 394]];
  const problems = [];
  for (const [width, height] of sizes) {
    const page = await openGame({ width, height }, '?scene=Selection');
    const boxes = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { game: box('game'), button: box('full-screen') };
    });
    const { game, button } = boxes;
    const overlap = button.width > 0 && game.left < button.right && button.left < game.right &&
      game.top < button.bottom && button.top < game.bottom;
    if (button.width === 0) problems.push(`${width}x${height}: no full-screen button`);
    if (overlap) problems.push(`${width}x${height}: the button ${JSON.stringify(button)} is over the game ${JSON.stringify(game)}`);
    // At 16:9 only the button's strip is given up; elsewhere the game fills one side of the window.
    const fits = Math.min(width / 16, height / 9);
    if (game.width < fits * 16 - 56 || Math.abs(game.width / game.height - 16 / 9) > 0.01)
      problems.push(`${width}x${height}: the game is ${game.width}x${game.height}`);
    await closeClean(page);
  }
  check(problems.length === 0, problems.join('; '));
});

await test('taps and clicks in the bars beside the game go nowhere, not even to what lies off screen there', async () => {
  const page = await openGame({ width: 1600, height: 600, hasTouch: true, isMobile: true }, '?scene=Selection');
  await sleep(2500);
  // The fourth order bubble lies to the right of the hall's screen: in the bar on this page.
  const hidden = await pointOf(page, 'LevelSelection.ThinkingBubble[4]');
  const game = await page.evaluate(() => document.getElementById('game').getBoundingClientRect().toJSON());
  check(hidden.x > game.right + 20 && hidden.x < 1600, `the fourth bubble is not in the bar (${hidden.x}, game ${game.right})`);
  const seen = (await output(page)).length;
  await page.touchscreen.tap(hidden.x, hidden.y);
  await page.mouse.click(hidden.x, hidden.y);
  await page.touchscreen.tap(game.right + 2, hidden.y);
  await sleep(1200);
  check((await inspect(page, 'scene')) === 'Selection', `a tap in the bar opened ${await inspect(page, 'scene')}`);
  const after = logTexts((await output(page)).slice(seen));
  check(after.length === 0, `taps in the bar reached the game: ${JSON.stringify(after)}`);
  // The same page still answers a tap on what it shows.
  const shown = await pointOf(page, 'LevelSelection.ThinkingBubble[1]');
  await page.touchscreen.tap(shown.x, shown.y);
  await waitFor(page, () => window.tinyBistroPage.inspect('scene') === 'Food1', 'the tea level after a tap in the game', 5000);
  await closeClean(page);
});

await test("the browser's back is the game's back key, and the page stays in the game", async () => {
  const page = await openGame({ width: 1280, height: 720, hasTouch: true, isMobile: true }, '?scene=Food1');
  await sleep(500);
  // A person at the page (a key that is not the game's) lets it keep its page of history.
  await page.keyboard.press('Shift');
  const address = page.url();
  await page.goBack();
  await waitFor(page, () => window.tinyBistroPage.inspect('scene') === 'Selection', 'the hall after back in a level', 5000);
  check(page.url() === address, `back left the game for ${page.url()}`);
  await sleep(500);
  await page.goBack();
  await sleep(1000);
  check(page.url() === address && (await inspect(page, 'scene')) !== '', `a second back left the game for ${page.url()}`);
  await closeClean(page);
});

await test('sound goes through the headroom and a limiter before the speaker, and every voice fades in', async () => {
  const page = await freshPage({ width: 1280, height: 720, hasTouch: true, isMobile: true });
  // Which nodes the page makes and joins, and every gain glide it asks for.
  await page.evaluateOnNewDocument(() => {
    window.heard = { joins: [], ramps: [], compressors: [] };
    const name = (node) => (node instanceof AudioDestinationNode ? 'speaker' : node.constructor.name);
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (to, ...rest) {
      window.heard.joins.push([name(this), name(to), this instanceof GainNode ? this.gain.value : null]);
      return connect.call(this, to, ...rest);
    };
    const ramp = AudioParam.prototype.linearRampToValueAtTime;
    AudioParam.prototype.linearRampToValueAtTime = function (value, time) {
      window.heard.ramps.push(value);
      return ramp.call(this, value, time);
    };
    const compressor = AudioContext.prototype.createDynamicsCompressor;
    AudioContext.prototype.createDynamicsCompressor = function () {
      const node = compressor.call(this);
      window.heard.compressors.push(node);
      return node;
    };
  });
  await page.goto(origin + '/?scene=Selection');
  await firstFrame(page);
  await sleep(500);
  const at = await pointOf(page, '0,0');
  await page.touchscreen.tap(at.x, at.y);
  await waitFor(page, () => window.heard.ramps.some((v) => v > 0), 'a voice fading in after the first touch', 10000);
  const heard = await page.evaluate(() => ({
    joins: window.heard.joins,
    limiter: window.heard.compressors.map((c) => ({ threshold: c.threshold.value, ratio: c.ratio.value })),
  }));
  const joined = (from, to) => heard.joins.some(([a, b]) => a === from && b === to);
  check(heard.limiter.length === 1 && heard.limiter[0].ratio >= 20 && heard.limiter[0].threshold <= -3,
    `no limiter before the speaker: ${JSON.stringify(heard.limiter)}`);
  check(joined('DynamicsCompressorNode', 'speaker'), 'the limiter does not feed the speaker');
  check(heard.joins.some(([a, b, gain]) => a === 'GainNode' && b === 'DynamicsCompressorNode' && gain === 0.5),
    `the mix does not reach the limiter 6 dB down: ${JSON.stringify(heard.joins)}`);
  check(!joined('GainNode', 'speaker'), 'a gain goes to the speaker past the limiter');
  await closeClean(page);
});

// A hidden page (another tab, the phone's home button) pauses the game's sound
// with a fade, and brings it back at its volume when the page shows again.
await test('a page hidden and shown again fades its sound out and back in, never left silent', async () => {
  const page = await freshPage({ width: 1280, height: 720, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument(() => {
    window.gains = [];
    window.suspendedAt = [];
    const gain = AudioContext.prototype.createGain;
    AudioContext.prototype.createGain = function () { const g = gain.call(this); window.gains.push(g); return g; };
    const suspend = AudioContext.prototype.suspend;
    AudioContext.prototype.suspend = function () {
      // The master gain when the device stops: a cut if it still sounds.
      window.suspendedAt.push(window.gains.length ? window.gains[0].gain.value : null);
      return suspend.call(this);
    };
    window.setHidden = (hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    };
  });
  await page.goto(origin + '/?scene=Selection');
  await firstFrame(page);
  await sleep(500);
  const at = await pointOf(page, '0,0');
  await page.touchscreen.tap(at.x, at.y);
  await waitFor(page, () => window.tinyBistroPage.context.state === 'running' && window.gains.length > 0,
    'the sound running after the first touch', 10000);
  const volume = await page.evaluate(() => window.gains[0].gain.value);
  for (let round = 0; round < 2; round++) {
    await page.evaluate(() => window.setHidden(true));
    await waitFor(page, () => window.tinyBistroPage.context.state === 'suspended', 'the sound stopping while hidden', 5000);
    await page.evaluate(() => window.setHidden(false));
    await waitFor(page, () => window.tinyBistroPage.context.state === 'running', 'the sound running again once shown', 5000);
    await sleep(300);
    const back = await page.evaluate(() => window.gains[0].gain.value);
    check(Math.abs(back - volume) < 0.01, `after showing the page again the sound is at ${back}, not ${volume}`);
  }
  const cuts = await page.evaluate(() => window.suspendedAt.filter((v) => v !== null && v > 0.01));
  check(cuts.length === 0, `the sound was stopped while still sounding (master gain ${cuts.join(', ')})`);
  await closeClean(page);
});

await test('the sound device is made while the game loads, silent until the first touch, which starts the sound', async () => {
  const page = await freshPage({ width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  // Every sound the page starts, counted where the browser plays it.
  await page.evaluateOnNewDocument(() => {
    window.soundsStarted = 0;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) { window.soundsStarted++; return start.apply(this, args); };
  });
  await page.goto(origin + '/');
  await firstFrame(page);
  await sleep(1500);
  const before = await page.evaluate(() => {
    window.earlyContext = window.tinyBistroPage.context;
    return { state: window.earlyContext && window.earlyContext.state, started: window.soundsStarted };
  });
  // A browser may let the device run before a touch (Chromium sometimes does between
  // these tests); what must hold is that nothing sounds before one.
  check(before.state === 'suspended' || before.state === 'running', `before any touch the sound device is ${before.state}`);
  check(before.started === 0, `${before.started} sounds were started before the first touch`);
  check(page.console.length === 0, `the console was not quiet: ${JSON.stringify(page.console.slice(0, 5))}`);
  await page.touchscreen.tap(422, 195);
  await waitFor(page, () => window.tinyBistroPage.context.state === 'running' && window.soundsStarted > 0,
    'the sound starting with the first touch', 5000);
  check(await page.evaluate(() => window.tinyBistroPage.context === window.earlyContext),
    'the touch made another sound device instead of resuming the one made while loading');
  await closeClean(page);
});

// Slowed as a cheap phone, a new scene's frame has no time to rasterise all of its pictures.
await test('each scene played into was read ahead and shows every picture from its first frame, and sharp a moment later', async () => {
  const page = await freshPage({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument(() => {
    window.undecoded = [];
    // Each scene entered, and whether its file had been read before its load.
    window.entered = [];
    const look = () => {
      const game = window.tinyBistroPage;
      if (game && game.firstFrameMs !== null) {
        const shown = Number(game.inspect('undecoded'));
        if (shown > 0) window.undecoded.push(`${game.inspect('scene')}: ${shown}`);
        const scene = game.inspect('scene'), last = window.entered[window.entered.length - 1];
        if (!last || last.scene !== scene)
          window.entered.push({ scene, readAhead: game.inspect('read ahead').split(',').includes(scene) });
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(origin + '/');
  await firstFrame(page);
  const tapOn = async (target) => { const p = await pointOf(page, target); await page.touchscreen.tap(p.x, p.y); };
  const sceneIs = (name) => page.waitForFunction((n) => window.tinyBistroPage.inspect('scene') === n,
    { timeout: 30000, polling: 50 }, name);
  const kept = async (where) => {
    // Left alone a moment, what the canvas keeps is what a whole redraw draws: no stand-in stays.
    await sleep(2500);
    const pixels = () => canvasPixels(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await page.evaluate(() => window.Module.pauseMainLoop());
    const before = await pixels();
    await inspect(page, 'redraw');
    const after = await pixels();
    await page.evaluate(() => window.Module.resumeMainLoop());
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    let off = 0;
    for (let i = 0; i < before.length; i++) if (Math.abs(before[i] - after[i]) > 2) off++;
    check(off === 0, `${where}: the kept canvas differs from a whole redraw in ${off} of ${before.length} values`);
  };
  await sceneIs('MainMenu');
  await tapOn('Privacy Panel/Accept');
  await kept('the menu');
  await tapOn('MainMenu/Play');
  await sceneIs('Selection');
  await kept('the hall');
  const sharpened = Number(await inspect(page, 'sharpened'));
  check(sharpened > 0, 'no picture was drawn from a stand-in: the slowed scene changes did not test them');
  figures.push(`pictures drawn from a stand-in, then sharp, from the splash to the hall at 4x: ${sharpened}`);
  const entered = await page.evaluate(() => window.entered);
  check(JSON.stringify(entered) === JSON.stringify([{ scene: 'Splash', readAhead: false },
    { scene: 'MainMenu', readAhead: true }, { scene: 'Selection', readAhead: true }]),
  `the scenes played into were not each read ahead of their load: ${JSON.stringify(entered)}`);
  const missing = await page.evaluate(() => window.undecoded);
  check(missing.length === 0, `frames showed pictures still decoding: ${missing.slice(0, 5).join('; ')}`);
  await closeClean(page);
});

await test('a slow first load shows the pot filling from the first frame the page paints, then the game', async () => {
  const page = await freshPage({ width: 844, height: 390, hasTouch: true, isMobile: true });
  // What the page shows at each of its frames, from its first.
  await page.evaluateOnNewDocument(() => {
    window.seen = [];
    const look = () => {
      const pot = document.querySelector('#loading svg'), soup = document.getElementById('soup');
      if (pot && soup) {
        const box = pot.getBoundingClientRect();
        const shown = box.width > 0 && getComputedStyle(document.getElementById('loading')).display !== 'none';
        window.seen.push({ at: performance.now(), shown, fill: soup.getBoundingClientRect().top });
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 200 * 1024,
    uploadThroughput: 100 * 1024 });
  await page.goto(origin + '/');
  await waitFor(page, () => window.tinyBistroPage && window.tinyBistroPage.firstFrameMs !== null, 'the first frame', 60000);
  const { seen, painted, first } = await page.evaluate(() => ({
    seen: window.seen, first: window.tinyBistroPage.firstFrameMs,
    painted: (performance.getEntriesByName('first-paint')[0] || { startTime: NaN }).startTime,
  }));
  const loading = seen.filter((s) => s.at < first);
  check(loading.length > 0 && loading[0].shown, 'the pot is not there from the first frame the page shows');
  check(loading[0].at - painted < 100, `the pot came ${(loading[0].at - painted).toFixed(0)} ms after the first paint`);
  const levels = new Set(loading.map((s) => Math.round(s.fill)));
  // The soup's top rises: its place on the page goes up.
  check(levels.size >= 4 && loading[loading.length - 1].fill < loading[0].fill - 20,
    `the pot did not fill while the game downloaded (${[...levels].join(', ')})`);
  figures.push(`slow first load (200 KB/s, 150 ms latency): first frame ${first.toFixed(0)} ms, the pot from ${painted.toFixed(0)} ms`);
  check(!(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none')),
    'the pot stays over the game');
  await closeClean(page);
});

await test('with the network cut after the first load, a reload still plays', async () => {
  const page = await freshPage();
  await page.goto(origin + '/');
  await firstFrame(page);
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await waitFor(page, () => navigator.serviceWorker.controller !== null, 'the offline copy taking over the page');
  await page.setOfflineMode(true);
  await page.reload();
  await firstFrame(page);
  await sleep(500);
  check((await inspect(page, 'scene')) === 'Splash', 'the game did not start again offline');
  check(page.problems.length === 0, page.problems.join('; '));
  await page.browserContext().close();
});

await browser.close();
server.close();
for (const figure of figures) console.log('     ' + figure);
fs.writeFileSync(path.join(out, 'figures.txt'), figures.join('\n') + '\n');
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
