// machine.js: the engine in WebAssembly, behind the calls the page makes.
//
// Texts cross as UTF-8. The state files and the replay are bytes: they
// cross as strings of one character per byte (U+0000 to U+00FF).
import createEngine from './engine.mjs';

export async function loadMachine() {
  const m = await createEngine();
  const fn = (name, ret, args) => m.cwrap(name, ret, args);
  const create = fn('tb_create', 'number', ['number', 'number', 'number', 'string', 'string']);
  const input = fn('tb_input', null, ['string', 'string', 'string', 'string']);
  const advance = fn('tb_advance', null, ['number']);
  // The forms as the machine last described them, by name. Each call brings
  // only what changed: a form's own properties, its changed controls (by
  // index) and its menus, each only when it changed.
  let forms = new Map();
  let changes = [];
  return {
    create(seed, timeOfDay, gameDat, hscoreDat) {
      forms = new Map();
      const high = Math.floor(seed / 2 ** 32) >>> 0;
      const low = seed >>> 0;
      create(high, low, timeOfDay, gameDat ?? '', hscoreDat ?? '');
    },
    input(kind, form, control = '', text = '') {
      input(kind, form, control, text);
    },
    answerYes: fn('tb_answer_yes', null, []),
    advance,
    nextDue: fn('tb_next_due', 'number', []),
    // Brings the forms up to date; true when any changed or closed.
    update() {
      const { loaded, changed } = JSON.parse(m.ccall('tb_forms', 'string', [], []));
      const next = new Map();
      for (const name of loaded) next.set(name, forms.get(name));
      changes = [];
      for (const c of changed) {
        const f = next.get(c.name) ?? { name: c.name, controls: [], menus: [] };
        next.set(c.name, f);
        if (c.head) Object.assign(f, c.head);
        if (c.controls) {
          f.controls.length = c.count;
          for (const control of c.controls) f.controls[control.i] = control;
        }
        if (c.menus) f.menus = c.menus;
        changes.push({ form: f, head: Boolean(c.head), controls: c.controls ?? [], menus: Boolean(c.menus) });
      }
      const gone = forms.size !== next.size || [...forms.keys()].some((n) => !next.has(n));
      forms = next;
      return gone || changes.length > 0;
    },
    forms: () => [...forms.values()],
    // What the last update() brought: [{form, head, controls, menus}].
    changes: () => changes,
    redrawAll: fn('tb_redraw_all', null, []),
    takeOutputs: () => JSON.parse(m.ccall('tb_take_outputs', 'string', [], [])),
    file: fn('tb_file', 'string', ['string']),
    replay: fn('tb_replay', 'string', []),
    digest: fn('tb_digest', 'string', []),
    checkFile: fn('tb_check_files', 'string', ['string', 'string']),
    // The Return to Player window's bars and texts; measured: the build's figures file.
    returnFigures: (measured) => JSON.parse(m.ccall('tb_return_figures', 'string', ['string'], [measured])),
  };
}
