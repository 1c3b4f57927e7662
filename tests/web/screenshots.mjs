// The README's pictures of the game in the browser, in a phone's landscape
// window (800 x 360 CSS pixels at twice the density), as stills of given
// moments (the page's ?at=, with a replay from docs/ where one is needed).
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
await browser.close();
server.close();
