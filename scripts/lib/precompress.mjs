// Writes FILE.br and FILE.gz beside every file of a site folder, each at its
// smallest, for hosts that send a file's precompressed form as it is
// (scripts/lib/site-server.mjs does so, as nginx's gzip_static and brotli_static
// do), and prints each file's sizes.
//   node precompress.mjs SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const site = path.resolve(process.argv[2]);
const files = fs.readdirSync(site).filter((f) => !/\.(br|gz)$/.test(f) && fs.statSync(path.join(site, f)).isFile()).sort();
const sum = { raw: 0, gz: 0, br: 0 };
const kb = (n) => (n / 1024).toFixed(1).padStart(8);
console.log(`${'file'.padEnd(24)} ${'KiB'.padStart(8)} ${'gzip'.padStart(8)} ${'brotli'.padStart(8)}`);
for (const name of files) {
  const file = path.join(site, name);
  const data = fs.readFileSync(file);
  const gz = zlib.gzipSync(data, { level: 9 });
  const br = zlib.brotliCompressSync(data, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      [zlib.constants.BROTLI_PARAM_MODE]: /\.(html|js|svg|webmanifest|json)$/.test(name)
        ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC,
    },
  });
  fs.writeFileSync(file + '.gz', gz);
  fs.writeFileSync(file + '.br', br);
  sum.raw += data.length; sum.gz += gz.length; sum.br += br.length;
  console.log(`${name.padEnd(24)} ${kb(data.length)} ${kb(gz.length)} ${kb(br.length)}`);
}
console.log(`${'together'.padEnd(24)} ${kb(sum.raw)} ${kb(sum.gz)} ${kb(sum.br)}`);
