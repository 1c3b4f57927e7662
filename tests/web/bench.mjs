// The browser game's speed on a phone and a tablet: Debian's Chromium at
// 844x390 CSS pixels at 3 device pixels per CSS pixel and at 1024x768 at 2,
// touch screens, the processor slowed four times as a cheap device is. For
// each: the first visit (time to the first frame, bytes downloaded), the
// longest frame after the first touch (the sound starts then), the longest
// frame of each scene played on from there by touches (splash, menu, hall,
// tea kitchen), entry included, and of each change of scene; every scene
// opened by its address and left alone, and the hall dragged, as frames per
// second (median / 5th percentile, from the frames' intervals) and their
// longest frame; then all of it as a table. Run by scripts/bench-web.
//   node bench.mjs --site DIR [--seconds N] [--throttle N] [--scenes A,B] [--devices phone,tablet]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, options, serve, sleep } from './harness.mjs';

const args = options(process.argv.slice(2));
const site = path.resolve(args.site || 'build/web/site');
const seconds = Number(args.seconds || 5);
const throttle = Number(args.throttle || 4);
const scenes = args.scenes ? args.scenes.split(',') :
  fs.readdirSync(path.resolve(args.content || 'content', 'scenes')).filter((f) => f.endsWith('.json'))
    .map((f) => f.slice(0, -5)).sort();
const devices = [
  { name: 'phone', viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true } },
  { name: 'tablet', viewport: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true } },
].filter((d) => !args.devices || args.devices.split(',').includes(d.name));

const { server, origin } = await serve(site);
const browser = await launch();
const load = () => os.loadavg().map((l) => l.toFixed(1)).join(' ');
console.log(`Chromium ${await browser.version()}, CPU slowed ${throttle}x, ${os.cpus().length} cores, load ${load()}`);

// Every animation frame's time, from the page's first script on.
// Every animation frame's time and the scene it showed, from the page's first script on.
const recorder = () => {
  window.tbFrames = [];
  window.tbScenes = [];
  const tick = (t) => {
    const page = window.tinyBistroPage;
    window.tbFrames.push(t);
    window.tbScenes.push(page && page.firstFrameMs !== null && !page.ended ? page.inspect('scene') : '');
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};
const intervals = (times) => times.slice(1).map((t, i) => t - times[i]);
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.max(0, Math.round((p / 100) * (sorted.length - 1))))];
function rates(times) {
  const gaps = intervals(times).sort((a, b) => a - b);
  if (gaps.length < 2) return { median: 0, low: 0, longest: 0, frames: gaps.length };
  return { median: 1000 / percentile(gaps, 50), low: 1000 / percentile(gaps, 95), longest: gaps[gaps.length - 1], frames: gaps.length };
}
const framesSince = (page, from) => page.evaluate((f) => window.tbFrames.filter((t) => t >= f), from);
const now = (page) => page.evaluate(() => performance.now());
const firstFrame = (page) => page.waitForFunction(() => window.tinyBistroPage && window.tinyBistroPage.firstFrameMs !== null,
  { timeout: 120000, polling: 100 });

const scene = (page) => page.evaluate(() => window.tinyBistroPage.inspect('scene'));
const waitScene = (page, name) => page.waitForFunction((n) => window.tinyBistroPage.inspect('scene') === n,
  { timeout: 30000, polling: 50 }, name);
// The longest frame of each scene played, its entry included (a frame counts for the scene
// it ended in: the frame that loads and first draws a scene is that scene's), and of each
// change of scene: the frames from one before it to three after.
function byScene({ times, scenes }, from) {
  const longest = new Map();
  const note = (what, gap) => longest.set(what, Math.max(longest.get(what) || 0, gap));
  for (let i = 1; i < times.length; i++) {
    if (times[i - 1] < from || !scenes[i]) continue;
    note(`\`${scenes[i]}\` played, entry included`, times[i] - times[i - 1]);
    for (let j = Math.max(1, i - 3); j <= Math.min(times.length - 1, i + 1); j++)
      if (scenes[j - 1] && scenes[j] && scenes[j - 1] !== scenes[j]) note(`${scenes[j - 1]} to ${scenes[j]}`, times[i] - times[i - 1]);
  }
  return longest;
}

// For the README: what was measured, by device.
const table = new Map();
const row = (device, size, what, ...cells) => {
  console.log([device, size, what, ...cells].join(' | '));
  if (!table.has(what)) table.set(what, {});
  table.get(what)[device] = cells.join(', ');
};

for (const device of devices) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(device.viewport);
  await page.evaluateOnNewDocument(recorder);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const size = `${device.viewport.width}x${device.viewport.height} @${device.viewport.deviceScaleFactor}`;

  await page.goto(origin + '/');
  await firstFrame(page);
  const first = await page.evaluate(() => window.tinyBistroPage.firstFrameMs);
  await sleep(1500);
  row(device.name, size, 'first visit', `first frame ${first.toFixed(0)} ms`, `${(bytes / 1024).toFixed(0)} KiB downloaded`);

  // The first touch: the sound starts.
  const touchedAt = await now(page);
  await page.touchscreen.tap(device.viewport.width / 2, device.viewport.height / 2);
  await sleep(3000);
  const touch = rates(await framesSince(page, touchedAt));
  row(device.name, size, 'first touch', `longest frame ${touch.longest.toFixed(0)} ms`);

  // Played on from there as a child would: the splash moves on to the menu by itself, the
  // privacy popup is answered, Play, the first order bubble in the hall, a while in its kitchen.
  const tap = async (target, before = 0) => {
    if (before) await sleep(before);
    const text = await page.evaluate((t) => window.tinyBistroPage.inspect('point', t), target);
    if (!text) throw new Error(`${device.name}: no point for ${target} in ${await scene(page)}`);
    const [x, y] = text.split(',').map(Number);
    await page.touchscreen.tap(x, y);
  };
  await waitScene(page, 'MainMenu');
  await tap('Privacy Panel/Accept', 1500);
  await tap('MainMenu/Play', 1500);
  await waitScene(page, 'Selection');
  await tap('LevelSelection.ThinkingBubble[1]', 2500);
  await waitScene(page, 'Food1');
  await sleep(seconds * 1000);
  const played = await page.evaluate(() => ({ times: window.tbFrames, scenes: window.tbScenes }));
  for (const [what, longest] of byScene(played, first)) row(device.name, size, what, `longest frame ${longest.toFixed(0)} ms`);

  // Every scene opened by its address (a page load) and left alone: the frame rate from half a
  // second after its first frame, the longest frame from its first frame on.
  for (const scene of scenes) {
    await page.goto(origin + `/?scene=${encodeURIComponent(scene)}`);
    await firstFrame(page);
    const shown = await page.evaluate(() => window.tinyBistroPage.firstFrameMs);
    await sleep(seconds * 1000 + 500);
    const frames = await framesSince(page, shown);
    const r = rates(frames.filter((t) => t >= shown + 500)), entry = rates(frames);
    row(device.name, size, scene, `${r.median.toFixed(0)} / ${r.low.toFixed(0)} fps`,
      `longest ${r.longest.toFixed(0)} ms, ${entry.longest.toFixed(0)} ms with its first half second`);
  }

  // The hall dragged back and forth by a finger: everything in it moves.
  await page.goto(origin + '/?scene=Selection');
  await firstFrame(page);
  await sleep(1000);
  const y = device.viewport.height * 0.55, left = device.viewport.width * 0.2, right = device.viewport.width * 0.8;
  const from = await now(page);
  for (let pass = 0; pass < 4; pass++) {
    const [a, b] = pass % 2 ? [left, right] : [right, left];
    await page.touchscreen.touchStart(a, y);
    for (let i = 1; i <= 30; i++) { await page.touchscreen.touchMove(a + ((b - a) * i) / 30, y); await sleep(16); }
    await page.touchscreen.touchEnd();
    await sleep(400);
  }
  const drag = rates(await framesSince(page, from));
  row(device.name, size, 'Selection dragged', `${drag.median.toFixed(0)} / ${drag.low.toFixed(0)} fps`,
    `longest ${drag.longest.toFixed(0)} ms`);
  await context.close();
}
console.log(`load at the end ${load()}`);
console.log('\n| | ' + devices.map((d) => `${d.name} ${d.viewport.width}x${d.viewport.height} at ${d.viewport.deviceScaleFactor}`).join(' | ') + ' |');
console.log('|---|' + devices.map(() => '---|').join(''));
for (const [what, cells] of table) console.log(`| ${what} | ` + devices.map((d) => cells[d.name] || '').join(' | ') + ' |');
await browser.close();
server.close();
