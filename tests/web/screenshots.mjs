// The README's pictures of the game in the browser, in a phone's landscape
// window (800 x 360 CSS pixels at twice the density), as stills of given
// moments (the page's ?at=, with a replay from docs/ where one is needed);
// and the page's own pictures: the pot filling on a slow first load, the
// phone turning when the window is upright.
//   node screenshots.mjs --site DIR --docs DIR
import path from 'node:path';
import { launch, options, serve } from './harness.mjs';

const args = options(process.argv.slice(2));
const docs = path.resolve(args.docs);
const { server, origin } = await serve(path.resolve(args.site), { '/docs/': docs });
const browser = await launch();
const shots = [
  ['web-splash.png', '?at=2.5'],
  ['web-hall.png', '?scene=Selection&at=1.5'],
  ['web-tea-cups.png', '?scene=Food1&at=4.5'],
  ['web-tea.png', '?scene=Food1&at=17&replay=/docs/tea-shots.txt'],
];
for (const [file, query] of shots) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
  await page.goto(origin + '/' + query);
  await page.waitForFunction(() => window.tinyBistroPage && window.tinyBistroPage.stillTaken, { timeout: 20000 });
  await page.screenshot({ path: path.join(docs, file) });
  console.log('saved ' + path.join(docs, file));
  await context.close();
}
// The download half done on a slow line, and the page held upright.
const page = await (await browser.createBrowserContext()).newPage();
await page.setViewport({ width: 800, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
const cdp = await page.createCDPSession();
await cdp.send('Network.enable');
await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 200 * 1024,
  uploadThroughput: 100 * 1024 });
page.goto(origin + '/').catch(() => {});
await page.waitForFunction(() => {
  const soup = document.getElementById('soup');
  return soup && /translateY\((\d+(\.\d+)?)px\)/.test(soup.style.transform) &&
    Number(/translateY\(([\d.]+)px\)/.exec(soup.style.transform)[1]) < 40;
}, { timeout: 30000, polling: 20 });
await page.screenshot({ path: path.join(docs, 'web-loading.png') });
console.log('saved ' + path.join(docs, 'web-loading.png'));
await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
await page.waitForFunction(() => window.tinyBistroPage && window.tinyBistroPage.firstFrameMs !== null, { timeout: 30000 });
await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
// The phone half turned in its loop.
await new Promise((resolve) => setTimeout(resolve, 1500));
await page.screenshot({ path: path.join(docs, 'web-turn.png') });
console.log('saved ' + path.join(docs, 'web-turn.png'));
await browser.close();
server.close();
