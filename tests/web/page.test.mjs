// page.test.mjs: the web page in a real Chromium (Debian's), driven by
// puppeteer-core with real key and pointer events. Needs the site built by
// `./scripts/web --build-only` and tumblebrass-sim built by the desktop build.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, existsSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const root = resolve(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '../..');
const site = process.env.TB_SITE_DIR ?? join(root, 'build-web/site');
const sim = process.env.TB_SIM ?? join(root, 'build/src/sim/tumblebrass-sim');
const chromium = process.env.TB_CHROMIUM ?? '/usr/bin/chromium';
const app = process.env.TB_APP ?? join(root, 'build/src/app/tumblebrass');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.wasm': 'application/wasm', '.png': 'image/png', '.htm': 'text/html',
  '.ogg': 'audio/ogg', '.opus': 'audio/ogg', '.wav': 'audio/wav', '.svg': 'image/svg+xml', '.txt': 'text/plain',
};

let server;
let base;
let browser;
const work = mkdtempSync(join(tmpdir(), 'tumblebrass-web-'));

before(async () => {
  assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: run ./scripts/web --build-only`);
  server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path.endsWith('/') ? `${path}index.html` : path);
    if (!file.startsWith(site) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run',
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A fresh page (its own storage) that fails on any console error or broken request.
async function openPage(width = 1024, height = 768, query = 'seed=22&tod=43200000') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  // A picture replaced before it arrived is cancelled by the browser itself
  // (the held clock moves lamps faster than a server answers): not a fault.
  page.on('requestfailed', (r) => {
    if (r.failure()?.errorText !== 'net::ERR_ABORTED') problems.push(`request: ${r.url()} ${r.failure()?.errorText}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`response: ${r.status()} ${r.url()}`);
  });
  await page.setViewport({ width, height });
  await page.goto(`${base}?${query}`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
  return { page, context, problems };
}

const control = (page, form, name) =>
  page.evaluate(
    (f, n) => window.tumblebrass.forms().find((x) => x.name === f)?.controls.find((c) => c.name === n) ?? null,
    form,
    name,
  );

const displayText = async (page) => (await control(page, 'Main', 'displayline'))?.text ?? '';

const credit = async (page) => Number((await displayText(page)).trim().split(/\s+/).pop());

async function waitFor(page, what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; display "${await displayText(page)}"`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Plays as a careful player does with the keys: START, then collect any win
// on the board; answers the machine's boxes with their first button.
async function playGames(page, games) {
  let played = 0;
  let boardVisits = 0;
  const end = Date.now() + 90000;
  while (played < games) {
    assert.ok(Date.now() < end, `played only ${played} games; display "${await displayText(page)}"`);
    if (await page.$('dialog[open]')) {
      await page.click('#dialog-buttons button');
      continue;
    }
    const forms = await page.evaluate(() => window.tumblebrass.forms().filter((f) => f.visible).map((f) => f.name));
    if (forms.includes('Feature')) {
      boardVisits++;
      const collect = await control(page, 'Feature', 'featurecollect');
      if (collect?.enabled && collect.visible) await page.keyboard.press('c');
      await new Promise((r) => setTimeout(r, 100));
      continue;
    }
    const start = await control(page, 'Main', 'start');
    if (start.enabled && start.visible) {
      const before = await displayText(page);
      await page.keyboard.press('Space');
      played++;
      await waitFor(page, 'the press to take', async () => (await displayText(page)) !== before || !(await control(page, 'Main', 'start')).enabled, 5000).catch(() => {});
    } else {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  return { played, boardVisits };
}

// How far apart two pictures of a window are: both shrunk to 80 pixels
// across, the mean difference a colour channel (0 to 255), and the same
// against the desktop's picture upside down, which a real likeness must
// beat. `height` is the window's client height in pixels: the desktop's
// picture may have a menu bar on top and the dark strip of its note line
// below, the page's is the window alone.
async function compareShots(page, pageShot, desktopShot, height) {
  return page.evaluate(
    async (pageB64, desktopB64, clientHeight) => {
      const load = (b64) =>
        new Promise((ok, fail) => {
          const i = new Image();
          i.onload = () => ok(i);
          i.onerror = fail;
          i.src = `data:image/png;base64,${b64}`;
        });
      const [a, b] = await Promise.all([load(pageB64), load(desktopB64)]);
      const w = 80;
      const h = Math.round((w * clientHeight) / a.width);
      const bottomOf = (img, high) => {
        const c = new OffscreenCanvas(img.width, img.height);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const column = g.getImageData(2, 0, 1, img.height).data;
        const strip = (y) =>
          Math.abs(column[4 * y] - 24) + Math.abs(column[4 * y + 1] - 16) + Math.abs(column[4 * y + 2] - 20) < 12;
        let bottom = img.height;
        while (bottom > high && strip(bottom - 1)) bottom -= 1;
        return bottom;
      };
      const small = (img, flip) => {
        const c = new OffscreenCanvas(w, h);
        const g = c.getContext('2d');
        if (flip) g.setTransform(1, 0, 0, -1, 0, h);
        const scale = img.width / a.width;
        const high = clientHeight * scale;
        g.drawImage(img, 0, bottomOf(img, high) - high, img.width, high, 0, 0, w, h);
        return g.getImageData(0, 0, w, h).data;
      };
      const mean = (x, y) => {
        let sum = 0;
        for (let i = 0; i < x.length; i += 4)
          sum += Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2]);
        return sum / (w * h * 3);
      };
      return { same: mean(small(a, false), small(b, false)), flipped: mean(small(a, false), small(b, true)) };
    },
    pageShot,
    desktopShot,
    height,
  );
}

// The page with its clock held (clock=manual): the test moves the machine's
// time itself, so every press meets the machine at the same moment of its
// time and a seed plays the same game every run. Seed 1 fills the number
// trail in a few plays, and the board's first offer after two throws is an award.
const scripted = 'seed=1&tod=43200000&clock=manual';

// What a player sees after moving the held clock on by `ms`.
const look = (page, ms) =>
  page.evaluate((step) => {
    const moved = window.tumblebrass.advance(step);
    const forms = window.tumblebrass.forms();
    const find = (name) => forms.find((f) => f.name === name);
    const lit = (name) =>
      (find(name)?.controls ?? []).filter((c) => c.visible && c.enabled && c.clickable).map((c) => c.name);
    const text = (name, control) => find(name)?.controls.find((c) => c.name === control)?.text ?? '';
    return {
      moved,
      paused: window.tumblebrass.paused(),
      shown: forms.filter((f) => f.visible).map((f) => f.name),
      main: lit('Main'),
      board: lit('Feature'),
      display: text('Main', 'displayline'),
      boardDisplay: text('Feature', 'displayline'),
      nudging: find('Main')?.controls.find((c) => c.name === 'hold1')?.picture === 'nudgepiclight',
    };
  }, ms);

// Plays with real key and pointer presses, a fifth of a second of the
// machine's time between looks, until done(state, story) says so: START
// whenever it is lit, STOP whenever it is lit, every nudge on reel 1 (with
// the mouse), the bank into credit when the credit runs out; on the board
// it exchanges, stops, takes the first offer and otherwise throws the die.
// Every box is answered with its first button. story keeps what happened.
async function playScripted(page, done, limitMs = 600000) {
  const story = { boardVisits: 0, awardStarted: false, awardPlayed: false, presses: 0, virtualMs: 0, board: false };
  const press = async (key) => {
    story.presses++;
    await page.keyboard.press(key);
  };
  for (;;) {
    const st = await look(page, 200);
    story.virtualMs += st.moved;
    assert.ok(story.virtualMs < limitMs, `still playing after ${limitMs / 1000} s of the machine's time; display "${st.display}"`);
    const onBoard = st.shown.includes('Feature');
    if (onBoard && !story.board) story.boardVisits++;
    story.board = onBoard;
    if (onBoard && /GET READY/.test(st.boardDisplay)) story.awardStarted = true;
    if (story.awardStarted && !onBoard) story.awardPlayed = true;
    if (done(st, story)) return story;
    if (st.paused) {
      await page.waitForSelector('dialog[open]');
      await page.click('#dialog-buttons button');
      await page.waitForFunction(() => !window.tumblebrass.paused());
    } else if (onBoard) {
      const key = { exchangebutton: 'e', stopfeature: 's', featurecollect: 'c', shotbutton: 'o', startbutton: ' ' };
      const control = Object.keys(key).find((c) => st.board.includes(c));
      if (control) await press(key[control]);
    } else if (st.main.includes('stopper')) {
      await press('s');
    } else if (st.nudging && st.main.includes('hold1')) {
      story.presses++;
      await page.click('[data-form="Main"] [data-control="hold1"]');
    } else if (st.main.includes('start')) {
      await press(' ');
    } else {
      const money = st.display.match(/^ (\d+\.\d\d) +(\d+\.\d\d)$/);
      if (money && Number(money[2]) < 0.25 && Number(money[1]) >= 1 && st.main.includes('transfer')) await press('t');
    }
  }
}

// The Game menu's Download Replay, with the mouse; the file's text.
async function downloadReplay(page, context) {
  const downloads = mkdtempSync(join(work, 'dl-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
  await page.click('#menubar > .menu:first-child > button');
  await page.click('[data-entry="page:replay"]');
  const file = join(downloads, 'tumblebrass.replay');
  await waitFor(page, 'the replay download', async () => existsSync(file) && readFileSync(file, 'latin1').includes('\nend '));
  return file;
}

// The digest the replay ends in, and the one tumblebrass-sim reaches playing it.
function replayDigests(file) {
  const replay = readFileSync(file, 'latin1');
  const recorded = replay.match(/\nend ([0-9a-f]{16})\s*$/)?.[1];
  const out = execFileSync(sim, ['--replay', file], { encoding: 'utf8' });
  return { recorded, played: out.match(/digest: ([0-9a-f]{16})/)?.[1], replay };
}

test('the page loads with no console errors and shows the machine', async () => {
  const { page, context, problems } = await openPage();
  await waitFor(page, 'the money on the display', async () => / 0\.00 +10\.00$/.test(await displayText(page)));
  const start = await page.$('[data-form="Main"] [data-control="start"]');
  assert.ok(start, 'the START button is drawn');
  const menus = await page.$$eval('#menubar > .menu > button', (b) => b.map((x) => x.textContent));
  assert.deepEqual(menus, ['Game', 'Options', 'Help']);
  const entries = await page.$$eval('#menubar [data-entry]', (b) => b.map((x) => x.dataset.entry));
  assert.ok(!entries.includes('updatecheck') && !entries.includes('vws'), 'no update check or web site in the page');
  assert.deepEqual(problems, []);
  await context.close();
});

test('games played with the keys replay to the same digest in tumblebrass-sim', async () => {
  const { page, context, problems } = await openPage();
  await waitFor(page, 'the machine to start', async () => (await control(page, 'Main', 'start'))?.enabled);
  const { played } = await playGames(page, 4);
  assert.ok(played >= 4);
  assert.ok((await credit(page)) < 10, 'the plays took their stakes');

  // The Game menu's Download Replay, with the mouse.
  const { recorded, played: reached } = replayDigests(await downloadReplay(page, context));
  assert.ok(recorded, 'the replay ends in the page machine\'s digest');
  assert.equal(reached, recorded, 'the simulator reaches the same state');
  assert.deepEqual(problems, []);
  await context.close();
});

test('scripted games from a fixed seed reach the feature board, play an award there and replay to the same digest', async () => {
  const { page, context, problems } = await openPage(1024, 768, scripted);
  const story = await playScripted(page, (st, s) => s.awardPlayed && st.main.includes('start'));
  assert.ok(story.boardVisits >= 1, 'the board was visited');
  const { recorded, played: reached, replay } = replayDigests(await downloadReplay(page, context));
  assert.match(replay, /\ndown Feature startbutton\n/, 'the die was thrown with the page\'s keys');
  assert.match(replay, /\ndown Feature featurecollect\n/, 'an offer was taken on the board');
  assert.ok(recorded, 'the replay ends in the page machine\'s digest');
  assert.equal(reached, recorded, 'the simulator reaches the same state');
  assert.equal(recorded, await page.evaluate(() => window.tumblebrass.digest()), 'the digest is the page machine\'s own');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the volumes are chosen as on the desktop, under Sound Off, and kept in the browser', async () => {
  const { page, context, problems } = await openPage();
  await page.waitForSelector('#menubar > .menu:nth-child(2) > button');
  await page.click('#menubar > .menu:nth-child(2) > button');
  const options = await page.$$eval('#menubar > .menu:nth-child(2) > ul > li > button', (b) => b.map((x) => x.textContent));
  const off = options.indexOf('Sound Off');
  assert.deepEqual(options.slice(off, off + 3), ['Sound Off', 'Effects Volume', 'Music Volume']);
  const steps = await page.$$eval('[data-entry="page:effects"] + ul button', (b) => b.map((x) => x.textContent));
  assert.deepEqual(steps, ['100 %', '75 %', '50 %', '25 %', 'Off']);
  await page.click('[data-entry="page:effects"]');
  await page.click('[data-entry="page:effects:50"]');
  assert.equal(await page.evaluate(() => localStorage.getItem('tumblebrass/effectVolume')), '50');
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForSelector('#menubar > .menu:nth-child(2) > button');
  await page.click('#menubar > .menu:nth-child(2) > button');
  const checked = await page.$$eval('[data-entry^="page:effects:"][aria-checked="true"], [data-entry^="page:music:"][aria-checked="true"]', (b) => b.map((x) => x.dataset.entry));
  assert.deepEqual(checked, ['page:effects:50', 'page:music:100']);
  assert.deepEqual(problems, []);
  await context.close();
});

test('Return to Player sits beside Statistics and shows the build\'s return, the session\'s and the machine\'s', async () => {
  const { page, context, problems } = await openPage(1024, 768, scripted);
  await playScripted(page, (st, s) => s.presses >= 2 && st.main.includes('start'));
  await page.click('#menubar > .menu:first-child > button');
  const entries = await page.$$eval('#menubar > .menu:first-child > ul > li > button', (b) => b.map((x) => x.textContent));
  assert.equal(entries[entries.indexOf('Statistics') + 1], 'Return to Player...');
  await page.click('[data-entry="page:return"]');
  await page.waitForSelector('[data-form="ReturnToPlayer"]');
  const texts = await page.$$eval('[data-form="ReturnToPlayer"] [data-text]', (p) => p.map((x) => x.textContent));
  const measured = readFileSync(join(site, 'return.txt'), 'utf8').match(/^return_percent: ([\d.]+)$/m)[1];
  assert.equal(texts[0], `This build returns ${Number(measured).toFixed(2)} % of the stakes, as its simulator measured over ${Number(readFileSync(join(site, 'return.txt'), 'utf8').match(/^games: (\d+)$/m)[1]).toLocaleString('en-GB')} games.`);
  assert.match(texts[1], /^Your session: staked £0\.50, paid £0\.00: 0\.00 %\.$/);
  assert.match(texts[2], /^This machine overall, since its statistics were last reset: staked £100\.50, paid £80\.00: 79\.60 %\.$/);
  const bars = await page.$$eval('[data-form="ReturnToPlayer"] .return-bar', (r) => r.length);
  assert.equal(bars, 3);
  await page.keyboard.press('Escape');
  assert.equal(await page.$('[data-form="ReturnToPlayer"]'), null, 'Escape closes it');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a damaged game.dat is refused on import, naming its line', async () => {
  const { page, context, problems } = await openPage();
  const bad = join(work, 'game.dat');
  writeFileSync(bad, '100\r\n80\r\nlots\r\n125\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n14\r\n12\r\n1\r\n"on"\r\n"yes"\r\n1\r\n', 'latin1');
  const chooser = await page.$('#import-files');
  await chooser.uploadFile(bad);
  await page.waitForSelector('dialog[open]');
  const text = await page.$eval('#dialog-text', (p) => p.textContent);
  assert.match(text, /^game\.dat was not imported: line 3: "lots" is not a number/);
  await page.click('#dialog-buttons button');
  const stored = await page.evaluate(() => localStorage.getItem('tumblebrass/game.dat'));
  assert.notEqual(stored, readFileSync(bad, 'latin1'), 'the damaged file is not kept');
  assert.deepEqual(problems, []);
  await context.close();
});

test('Exit saves the files in the browser in their own format, and Play Again starts on them', async () => {
  const { page, context, problems } = await openPage();
  await waitFor(page, 'the machine to start', async () => (await control(page, 'Main', 'start'))?.enabled);
  await playGames(page, 1);
  await waitFor(page, 'the play to end', async () => (await control(page, 'Main', 'start'))?.enabled);
  await page.click('#menubar > .menu:first-child > button');
  await page.click('[data-entry="exitgame"]');
  await page.waitForSelector('dialog[open]');
  const game = await page.evaluate(() => localStorage.getItem('tumblebrass/game.dat'));
  const lines = game.split('\r\n');
  assert.equal(lines.length, 17, 'sixteen CR LF lines');
  assert.equal(lines[0], '100.25', 'the stake is counted');
  assert.equal(lines[13], '"on"');
  const hscore = await page.evaluate(() => localStorage.getItem('tumblebrass/hscore.dat'));
  assert.equal(hscore.split('\r\n').length, 21, 'twenty CR LF lines');
  await page.click('#dialog-buttons button');
  await waitFor(page, 'a fresh run', async () => / 0\.00 +10\.00$/.test(await displayText(page)));
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page fits a phone held either way', async () => {
  for (const [w, h] of [[390, 844], [844, 390]]) {
    const { page, context, problems } = await openPage(w, h);
    await page.waitForSelector('[data-form="Main"]', { timeout: 15000 });
    const box = await page.$eval('[data-form="Main"]', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(box.right <= w + 1 && box.bottom <= h + 1, `the cabinet fits ${w}x${h}`);
    assert.ok(box.width >= w * 0.95 || box.height >= (h - 29) * 0.95, `the cabinet fills ${w}x${h}`);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

test('the cabinet looks as the desktop draws it', async () => {
  // The desktop's picture of a fresh machine, from its own default files.
  const home = mkdtempSync(join(work, 'home-'));
  const desktop = join(work, 'desktop.png');
  execFileSync(app, ['--screenshot', desktop, '--seed', '1'], {
    env: { ...process.env, XDG_DATA_HOME: home, QT_QPA_PLATFORM: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    stdio: 'ignore',
  });
  const { page, context, problems } = await openPage(800, 561 + 29);
  await page.waitForSelector('[data-form="Main"]', { timeout: 15000 });
  await waitFor(page, 'the money on the display', async () => / 0\.00 +10\.00$/.test(await displayText(page)));
  await page.waitForNetworkIdle({ idleTime: 300 });
  const shot = await (await page.$('[data-form="Main"] .client')).screenshot({ encoding: 'base64' });
  const difference = await compareShots(page, shot, readFileSync(desktop).toString('base64'), 561);
  writeFileSync(join(process.env.TB_SHOTS_DIR ?? work, 'page-cabinet.png'), Buffer.from(shot, 'base64'));
  assert.ok(difference.same < 8, `the page's cabinet differs from the desktop's by ${difference.same.toFixed(1)} a channel`);
  assert.ok(difference.flipped > 2 * difference.same, 'the comparison tells a wrong layout apart');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the feature board looks as the desktop draws it', async () => {
  // The desktop's board just after a win was exchanged for a start square.
  const home = mkdtempSync(join(work, 'home-'));
  const desktop = join(work, 'desktop-board.png');
  execFileSync(app, ['--screenshot', desktop, '--window', 'featureboard', '--seed', '1'], {
    env: { ...process.env, XDG_DATA_HOME: home, QT_QPA_PLATFORM: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    stdio: 'ignore',
  });
  // The page's board at the same step of a game: the marker on its start
  // square after the exchange, waiting for the first throw. The desktop's
  // picture comes from its own setting-up (a 3.00 win exchanged, seed 1),
  // the page's from seed 1's game (the trail's 1.00): the lit squares, the
  // ladder lamp, the die, the lamps of the title and START differ, so the
  // bound is looser than the cabinet's (17 measured, 45 for the picture
  // upside down).
  const { page, context, problems } = await openPage(800, 581 + 29 + 22, scripted);
  await playScripted(page, (st) => st.board.includes('startbutton') && /PRESS START/.test(st.boardDisplay));
  await page.waitForNetworkIdle({ idleTime: 300 }); // every picture of the board fetched
  const shot = await (await page.$('[data-form="Feature"] .client')).screenshot({ encoding: 'base64' });
  writeFileSync(join(process.env.TB_SHOTS_DIR ?? work, 'page-board.png'), Buffer.from(shot, 'base64'));
  const difference = await compareShots(page, shot, readFileSync(desktop).toString('base64'), 581);
  assert.ok(difference.same < 20, `the page's board differs from the desktop's by ${difference.same.toFixed(1)} a channel`);
  assert.ok(difference.flipped > 2 * difference.same, 'the comparison tells a wrong layout apart');
  assert.deepEqual(problems, []);
  await context.close();
});
