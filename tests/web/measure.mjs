// measure.mjs: the web page's figures, measured in headless Chromium from a
// local server: time until the page is interactive, what it downloads
// (compressed as a static host would serve it), the .wasm's size, the CPU an
// idle tab uses (the page's own thread, and every process of the browser
// together, from /proc) and the longest task during play. Not a test: it
// prints.
// Usage: node tests/web/measure.mjs [SITE_DIR]   (after ./scripts/web --build-only)
import { createServer } from 'node:http';
import { readFileSync, readdirSync, existsSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, extname, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const root = resolve(new URL('.', import.meta.url).pathname, '../..');
const site = resolve(process.argv[2] ?? join(root, 'build-web/site'));
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.wasm': 'application/wasm', '.png': 'image/png',
};
const served = new Map();
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(site, path.endsWith('/') ? `${path}index.html` : path);
  if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  const body = readFileSync(file);
  // PNGs are compressed already; a host gzips the rest.
  served.set(path, extname(file) === '.png' ? body.length : gzipSync(body).length);
  res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
  res.end(body);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 900 });
const t0 = Date.now();
await page.goto(`${base}?seed=1&tod=43200000`);
await page.waitForSelector('body[data-ready="true"]');
const interactive = Date.now() - t0;
await page.waitForSelector('[data-form="Main"]');
await new Promise((r) => setTimeout(r, 1000));
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
const total = [...served.values()].reduce((a, b) => a + b, 0);
const wasm = statSync(join(site, 'engine.wasm')).size;

// CPU time (user and system, in seconds) of the browser and every process it started.
function browserCpu(pid) {
  const stats = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // The fields after the command's closing parenthesis: state, ppid, ... utime (12th), stime.
      const text = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const f = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.push({ pid: Number(entry), ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const tree = new Set([pid]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const s of stats)
      if (!tree.has(s.pid) && tree.has(s.ppid)) {
        tree.add(s.pid);
        grew = true;
      }
  }
  return stats.filter((s) => tree.has(s.pid)).reduce((a, s) => a + s.ticks, 0) / 100;
}

const cdp = await page.createCDPSession();
await cdp.send('Performance.enable');
const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
const idleSeconds = Number(process.env.TB_IDLE_SECONDS) || 30;
const before = await busy();
const cpuBefore = browserCpu(browser.process().pid);
await new Promise((r) => setTimeout(r, idleSeconds * 1000));
const idle = ((await busy()) - before) / idleSeconds;
const idleBrowser = (browserCpu(browser.process().pid) - cpuBefore) / idleSeconds;

await page.evaluate(() => {
  window.longest = 0;
  new PerformanceObserver((l) => {
    for (const e of l.getEntries()) window.longest = Math.max(window.longest, e.duration);
  }).observe({ type: 'longtask', buffered: false });
});
for (let i = 0; i < 6; i++) {
  await page.keyboard.press('Space');
  await new Promise((r) => setTimeout(r, 3000));
}
const longest = await page.evaluate(() => window.longest);

console.log(`interactive after      ${interactive} ms`);
console.log(`downloaded at start    ${kb(total)} in ${served.size} files (compressed)`);
console.log(`engine.wasm            ${kb(wasm)} (${kb(gzipSync(readFileSync(join(site, 'engine.wasm'))).length)} gzipped)`);
console.log(`idle tab               ${(idle * 100).toFixed(2)} % of a core (the page's thread)`);
console.log(`idle tab, whole browser ${(idleBrowser * 100).toFixed(2)} % of a core (every process, ${idleSeconds} s)`);
console.log(`longest task in play   ${longest ? `${longest.toFixed(0)} ms` : 'none over 50 ms'}`);
await browser.close();
server.close();
