// main.js: the Tumblebrass page. Loads the machine, feeds it the player's
// presses and the passing of time, draws its windows and keeps its files.
//
// No rule of the game lives here: the machine decides everything, the page
// only draws what its forms say and forwards what the player does.
import { loadMachine } from './machine.js';
import { loadArt, View } from './view.js';
import { showDialog, dialogOpen } from './dialogs.js';
import { buildMenus, closeMenus } from './menus.js';
import { Sound, volumeSteps } from './sound.js';
import { ReturnWindow } from './returns.js';

const stateFiles = ['game.dat', 'hscore.dat'];
const storageKey = (name) => `tumblebrass/${name}`;
const params = new URLSearchParams(location.search);
// Tests run the machine's clock faster than the real one; players never do.
const speed = Math.min(20, Math.max(1, Number(params.get('speed')) || 1));
// Or they hold it and move it themselves (clock=manual): every press then
// meets the machine at the same moment of its time, run after run.
const manualClock = params.get('clock') === 'manual';

// The desktop's keys: each presses its button, and only while it is lit.
const mainKeys = {
  ' ': 'start', Enter: 'start', 1: 'hold1', 2: 'hold2', 3: 'hold3',
  c: 'cancelbutton', s: 'stopper', t: 'transfer',
};
const boardKeys = {
  h: 'hibutton', l: 'lobutton', c: 'featurecollect', e: 'exchangebutton',
  ' ': 'startbutton', Enter: 'startbutton', a: 'cashbutton', o: 'shotbutton', n: 'nudgebutton',
};
// The board's STOP is a plain click, as on the desktop.
const boardClickKeys = { s: 'stopfeature' };

const machine = await loadMachine();
await loadArt();
// What this build's simulator measured, for Return to Player ("" when the site has none).
const measuredReturn = await fetch('return.txt')
  .then((r) => (r.ok ? r.text() : ''))
  .catch(() => '');
const sound = new Sound();
const view = new View(document.getElementById('stage'), input);
view.onRaise = () => {
  if (paused || ended) return;
  bringToNow();
  afterChange();
};

let last = 0; // performance.now() of the machine's present
let timer = 0;
let paused = 0; // dialogs up; the machine's time stands still meanwhile
let ended = false;

function timeOfDay() {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
}

function newSeed() {
  const words = crypto.getRandomValues(new Uint32Array(2));
  return words[0] * 2 ** 21 + (words[1] >>> 11);
}

function start(files) {
  activeForm = '';
  view.reset();
  const seed = params.has('seed') ? Number(params.get('seed')) : newSeed();
  const tod = params.has('tod') ? Number(params.get('tod')) : timeOfDay();
  machine.create(seed, tod, files['game.dat'], files['hscore.dat']);
  ended = false;
  last = performance.now();
  afterChange();
}

function storedFiles() {
  const files = {};
  for (const name of stateFiles) files[name] = localStorage.getItem(storageKey(name)) ?? '';
  return files;
}

// The real time since the machine last heard of it, as one step; a long
// stall (a hidden tab) is one step too, and the machine does not replay it.
function bringToNow() {
  if (manualClock) return;
  const step = Math.max(0, Math.floor((performance.now() - last) * speed));
  last += step / speed;
  if (step > 0) machine.advance(step);
}

function schedule() {
  clearTimeout(timer);
  timer = 0;
  if (paused || ended || document.hidden || manualClock) return;
  const wait = machine.nextDue();
  if (wait < 0) return; // the machine waits for the player
  // A timeout's delay is whole milliseconds: rounded down, it would wake the
  // page a fraction early, and again for the rest.
  timer = setTimeout(tick, Math.max(0, Math.ceil(wait / speed - (performance.now() - last))));
}

function tick() {
  timer = 0;
  bringToNow();
  afterChange();
}

function input(kind, form, control = '', text = '') {
  if (paused || ended) return;
  sound.unlock();
  closeMenus();
  bringToNow();
  machine.input(kind, form, control, text);
  afterChange();
}

let activeForm = '';

// As a window manager does: the window on top is the active one, and the
// machine hears when that changes (the board lights its squares, the
// statistics window closes when the player leaves it).
function followActiveWindow() {
  for (let i = 0; i < 4; i++) {
    const now = view.active()?.name ?? '';
    if (now === activeForm) return;
    const before = activeForm;
    activeForm = now;
    if (before && view.windows.has(before)) machine.input('deactivate', before);
    if (now) machine.input('activate', now);
    redraw();
  }
}

// Draws what changed since the last drawing: on most ticks one lamp.
function redraw() {
  if (!machine.update()) return;
  view.draw(machine.forms(), machine.changes());
  for (const { form, head, menus } of machine.changes()) {
    if (form.name !== 'Main') continue;
    if (menus) drawMenus();
    if (head) document.title = form.caption;
  }
}

function afterChange() {
  redraw();
  followActiveWindow();
  returns.refresh();
  for (const o of machine.takeOutputs()) handle(o);
  schedule();
}

function handle(o) {
  switch (o.type) {
    case 'sound':
      sound.effect(o.name);
      break;
    case 'tune':
      sound.tune(o.command);
      break;
    case 'saved':
      localStorage.setItem(storageKey(o.name), machine.file(o.name));
      break;
    case 'message':
      modal(o.title, o.text, ['OK']);
      break;
    case 'question':
      // The machine took No, which changes nothing; Yes makes the press again with the answer ready.
      modal(o.title, o.text, ['Yes', 'No']).then((a) => {
        if (a === 'Yes') {
          bringToNow();
          machine.answerYes();
          afterChange();
        }
      });
      break;
    case 'open':
      window.open(o.url, '_blank', 'noopener');
      break;
    case 'quit':
      ended = true;
      machineEnded(o.status);
      break;
  }
}

async function modal(title, text, buttons) {
  if (!paused) bringToNow();
  paused++;
  clearTimeout(timer);
  try {
    return await showDialog(title, text, buttons);
  } finally {
    if (--paused === 0) {
      last = performance.now(); // the time the box was up never reaches the machine
      schedule();
    }
  }
}

async function machineEnded(status) {
  if (status !== 0) {
    const damaged = stateFiles.filter((n) => {
      const text = localStorage.getItem(storageKey(n));
      return text !== null && machine.checkFile(n, text) !== '';
    });
    if (damaged.length) {
      const a = await modal('Tumblebrass', `${damaged.join(' and ')} cannot be read. Put ${damaged.length > 1 ? 'them' : 'it'} aside (kept in this browser) and start with new files?`, ['Yes', 'No']);
      if (a === 'Yes') {
        for (const n of damaged) {
          localStorage.setItem(storageKey(`${n}.damaged`), localStorage.getItem(storageKey(n)));
          localStorage.removeItem(storageKey(n));
        }
        start(storedFiles());
      }
      return;
    }
  }
  await modal('Tumblebrass', 'Tumblebrass has ended. Your bank and high scores are saved in this browser.', ['Play Again']);
  // The machine starts again on the files it saved with its next input.
  ended = false;
  last = performance.now();
  machine.advance(0);
  afterChange();
}

function menuChoice(id) {
  input('menu', 'Main', id);
}

function download(name, text) {
  const bytes = Uint8Array.from(text, (ch) => ch.charCodeAt(0));
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

function exportFiles() {
  let any = false;
  for (const name of stateFiles) {
    const text = localStorage.getItem(storageKey(name));
    if (text !== null) {
      download(name, text);
      any = true;
    }
  }
  if (!any) modal('Export Files', 'There is nothing to export yet: the files are saved when you exit the game.', ['OK']);
}

const importInput = document.getElementById('import-files');
importInput.addEventListener('change', async () => {
  const picked = [...importInput.files];
  importInput.value = '';
  const accepted = {};
  for (const file of picked) {
    const name = stateFiles.find((n) => file.name.toLowerCase().includes(n.split('.')[0]));
    if (!name) {
      await modal('Import Files', `${file.name} is neither game.dat nor hscore.dat, and was not imported.`, ['OK']);
      continue;
    }
    if (file.size > 16 * 1024) {
      await modal('Import Files', `${file.name} is too large to be ${name}, and was not imported.`, ['OK']);
      continue;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const text = Array.from(bytes, (b) => String.fromCharCode(b)).join('');
    const problem = machine.checkFile(name, text);
    if (problem) {
      await modal('Import Files', `${file.name} was not imported: ${problem}`, ['OK']);
      continue;
    }
    accepted[name] = text;
  }
  const names = Object.keys(accepted);
  if (!names.length) return;
  const a = await modal('Import Files', `Replace this browser's ${names.join(' and ')} and start the machine again with ${names.length > 1 ? 'them' : 'it'}?`, ['Yes', 'No']);
  if (a !== 'Yes') return;
  for (const n of names) localStorage.setItem(storageKey(n), accepted[n]);
  start(storedFiles());
});

// The volumes are the player's, kept in this browser beside the files (the
// desktop keeps them in its own settings, not in game.dat).
function storedVolume(name) {
  const v = Number(localStorage.getItem(storageKey(name)));
  return localStorage.getItem(storageKey(name)) !== null && volumeSteps.includes(v) ? v : 100;
}
sound.setVolumes(storedVolume('effectVolume'), storedVolume('musicVolume'));

function volumeMenu(id, caption, current, set) {
  return {
    id,
    caption,
    submenu: volumeSteps.map((p) => ({
      id: `${id}:${p}`,
      caption: p ? `${p} %` : 'Off',
      checked: p === current,
      action: () => {
        set(p);
        sound.setVolumes(storedVolume('effectVolume'), storedVolume('musicVolume'));
        drawMenus();
      },
    })),
  };
}

const returns = new ReturnWindow(document.getElementById('stage'), () => machine.returnFigures(measuredReturn));

const pageEntries = {
  Game: [
    // Beside the machine's own statistics, as on the desktop.
    { after: 'gstat', entries: [{ id: 'page:return', caption: 'Return to Player...', action: () => returns.show() }] },
    {
      before: 'exitgame',
      entries: [
        { id: 'page:export', caption: 'Export Files', action: exportFiles },
        { id: 'page:import', caption: 'Import Files...', action: () => importInput.click() },
        { id: 'page:replay', caption: 'Download Replay', action: () => download('tumblebrass.replay', machine.replay()) },
      ],
    },
  ],
  // The volumes go under Sound On and Sound Off, as on the desktop.
  Options: () => ({
    after: 'soundoff',
    entries: [
      volumeMenu('page:effects', 'Effects Volume', storedVolume('effectVolume'), (p) => localStorage.setItem(storageKey('effectVolume'), String(p))),
      volumeMenu('page:music', 'Music Volume', storedVolume('musicVolume'), (p) => localStorage.setItem(storageKey('musicVolume'), String(p))),
    ],
  }),
};

function drawMenus() {
  buildMenus(document.getElementById('menubar'), machine.forms().find((f) => f.name === 'Main'), menuChoice, pageEntries);
}

document.addEventListener('keydown', (ev) => {
  if (dialogOpen() || ev.ctrlKey || ev.altKey || ev.metaKey) return;
  if (ev.target instanceof HTMLInputElement) return;
  const form = view.active();
  if (!form) return;
  const key = ev.key.length === 1 ? ev.key.toLowerCase() : ev.key;
  if (form.name === 'Main' || form.name === 'Feature') {
    const control = (form.name === 'Main' ? mainKeys : boardKeys)[key];
    const clicked = form.name === 'Feature' ? boardClickKeys[key] : undefined;
    if (control || clicked) {
      ev.preventDefault();
      if (!ev.repeat) input(control ? 'mouse_down' : 'click', form.name, control ?? clicked);
    }
    return;
  }
  if (key === 'Escape' && !form.noClose) input('close', form.name);
  else if (key === 'Enter') input('enter', form.name);
});

document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    clearTimeout(timer); // a hidden tab uses no time at all
    timer = 0;
  } else if (!paused && !ended) tick();
});

// Leaving the page is closing the machine's window: it saves its files.
window.addEventListener('pagehide', () => {
  if (ended) return;
  paused = 0;
  bringToNow();
  machine.input('close', 'Main');
  for (const o of machine.takeOutputs())
    if (o.type === 'saved') localStorage.setItem(storageKey(o.name), machine.file(o.name));
});

window.addEventListener('resize', () => view.draw(machine.forms()));

// For the page's own tests: what the machine is, without reaching into it.
window.tumblebrass = {
  digest: () => machine.digest(),
  replay: () => machine.replay(),
  forms: () => machine.forms(),
  idle: () => !timer && !paused,
};
if (manualClock) {
  // Moves the held clock on by ms, event by event as the machine's timers
  // fall due, drawing after each; stops at a box the player must answer.
  // Gives the time it moved.
  window.tumblebrass.advance = (ms) => {
    let left = ms;
    while (left > 0 && !paused && !ended) {
      const wait = machine.nextDue();
      const step = wait < 0 ? left : Math.max(1, Math.min(left, wait));
      machine.advance(step);
      left -= step;
      afterChange();
    }
    return ms - left;
  };
  window.tumblebrass.paused = () => paused > 0 || ended;
}

start(storedFiles());
document.body.dataset.ready = 'true';
