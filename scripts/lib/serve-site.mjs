// Serves the built site on every network address of this machine, for
// trying the game on a phone or tablet in the same Wi-Fi (scripts/web --serve).
//   node serve-site.mjs SITE [PORT]
import os from 'node:os';
import { serve } from './site-server.mjs';

const [site, port = '8000'] = process.argv.slice(2);
await serve({ '/': site }, { host: '0.0.0.0', port: Number(port) });
console.log(`== serving ${site} (precompressed files as the browser takes them); Ctrl+C stops`);
console.log(`   on this machine:      http://localhost:${port}/  (plays offline after the first visit, can be installed)`);
for (const addresses of Object.values(os.networkInterfaces()))
  for (const a of addresses || [])
    if (a.family === 'IPv4' && !a.internal) console.log(`   on the local network: http://${a.address}:${port}/`);
console.log('   Over plain http from another device the game plays, but browsers keep offline play and');
console.log('   "add to home screen" as an app for https (and localhost): see the README, "Putting it on a host".');
