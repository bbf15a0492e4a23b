// view.js: draws the machine's windows from its forms, and reports presses.
//
// A form is plain data (controls in twips, pictures by name); this module
// only copies it into the page, touching what changed since the last time.

const twipsPerPixel = 15;
const px = (twips) => twips / twipsPerPixel;

let ledFont = {};
let pictureSizes = {};

export async function loadArt() {
  [ledFont, pictureSizes] = await Promise.all(
    ['ledfont.json', 'pictures.json'].map((f) => fetch(f).then((r) => r.json())),
  );
}

// Each picture comes at its design size (pictures/1x) and at twice that: a
// window drawn at its design size or smaller on the screen's own pixels
// takes the first, a larger one or a dense screen the second.
const pictureUrl = (name, scale) =>
  name && pictureSizes[name] ? `url("pictures/${scale * devicePixelRatio > 1.01 ? '' : '1x/'}${name}.png")` : 'none';

// The LED display: five by seven dots a character, at least 26 characters.
function drawLed(canvas, c, scale) {
  const w = Math.max(1, Math.round(px(c.w) * scale * devicePixelRatio));
  const h = Math.max(1, Math.round(px(c.h) * scale * devicePixelRatio));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  const g = canvas.getContext('2d');
  const dotsHigh = 7;
  const columns = 6;
  const cells = Math.max(26, Math.floor(w / ((h / (dotsHigh + 2)) * columns)));
  const pitch = Math.min(w / (cells * columns), h / (dotsHigh + 2));
  const x0 = (w - pitch * (cells * columns - 1)) / 2;
  const y0 = (h - pitch * dotsHigh) / 2;
  const r = pitch * 0.42;
  g.fillStyle = c.alternate ? shade(c.fore, 1 / 2.6) : 'rgb(12,8,8)';
  g.fillRect(0, 0, w, h);
  const text = [...c.text];
  for (let cell = 0; cell < cells; cell++) {
    const glyph = ledFont[text[cell]] ?? null;
    for (let row = 0; row < dotsHigh; row++) {
      for (let col = 0; col < 5; col++) {
        const lit = glyph && (glyph[row] >> (4 - col)) & 1;
        if (c.alternate) g.fillStyle = lit ? 'rgb(20,14,14)' : shade(c.fore, 1 / 1.4);
        else {
          g.fillStyle = c.fore;
          g.globalAlpha = lit ? 1 : 0.13;
        }
        g.beginPath();
        g.arc(x0 + (cell * columns + col) * pitch, y0 + (row + 0.5) * pitch, r, 0, 2 * Math.PI);
        g.fill();
        g.globalAlpha = 1;
      }
    }
  }
}

function shade(hex, f) {
  const n = parseInt(hex.slice(1), 16);
  const ch = (v) => Math.min(255, Math.round(v * f));
  return `rgb(${ch(n >> 16)},${ch((n >> 8) & 255)},${ch(n & 255)})`;
}

function controlElement(c) {
  switch (c.kind) {
    case 'display':
      return document.createElement('canvas');
    case 'textbox': {
      const e = document.createElement('input');
      e.type = 'text';
      e.autocomplete = 'off';
      e.spellcheck = false;
      return e;
    }
    case 'button':
      return document.createElement('button');
    default:
      return document.createElement('div');
  }
}

export class View {
  // onInput(kind, form, control, text) gets every press and typing.
  constructor(stage, onInput) {
    this.stage = stage;
    this.onInput = onInput;
    this.windows = new Map();
    this.order = [];
    this.scale = 1;
  }

  // The scale that fits the main window (and so the machine) to the page.
  fit(forms) {
    const main = forms.find((f) => f.name === 'Main');
    if (!main) return;
    const w = px(main.width);
    const h = px(main.height);
    this.scale = Math.min(this.stage.clientWidth / w, this.stage.clientHeight / h);
  }

  // Forgets every window: a new machine starts.
  reset() {
    for (const w of this.windows.values()) w.element.remove();
    this.windows.clear();
    this.order = [];
    this.drawnSize = '';
  }

  // Draws what changed (machine.changes()), or every window whole when no
  // changes are given or the page's size changed.
  draw(forms, changes = null) {
    this.fit(forms);
    const size = `${this.scale} ${this.stage.clientWidth} ${this.stage.clientHeight}`;
    const all = changes === null || size !== this.drawnSize;
    this.drawnSize = size;
    let restack = all;
    if (all) for (const f of forms) this.drawForm(f, null);
    else for (const change of changes) restack = this.drawForm(change.form, change) || restack;
    const seen = new Set(forms.map((f) => f.name));
    for (const [name, w] of this.windows)
      if (!seen.has(name)) {
        w.element.remove();
        this.windows.delete(name);
        this.order = this.order.filter((n) => n !== name);
        restack = true;
      }
    if (restack) this.restack();
  }

  raise(name) {
    if (this.order[this.order.length - 1] === name) return;
    this.order = this.order.filter((n) => n !== name).concat(name);
    this.restack();
    this.onRaise?.(name);
  }

  // The cabinet stays under the windows it opens, which the page cannot put
  // beside it; the one the player last pressed is still the active one.
  restack() {
    for (const [name, w] of this.windows) {
      const z = name === 'Main' ? '0' : String(1 + this.order.indexOf(name) + (w.form.topmost ? 100 : 0));
      if (w.element.style.zIndex !== z) w.element.style.zIndex = z;
    }
  }

  // The window the player is in: the last opened that is still shown.
  active() {
    for (let i = this.order.length - 1; i >= 0; i--) {
      const w = this.windows.get(this.order[i]);
      if (w && w.form.visible) return w.form;
    }
    return null;
  }

  // Draws a window: whole when it is new, when `change` is null or its own
  // properties changed, else only the controls that changed. True when the
  // windows' stacking may have changed.
  drawForm(f, change) {
    let w = this.windows.get(f.name);
    const fresh = !w;
    if (!w) {
      const element = document.createElement('section');
      element.className = 'window';
      element.dataset.form = f.name;
      const client = document.createElement('div');
      client.className = 'client';
      if (f.name !== 'Main' && f.frame !== 'borderless') {
        const bar = document.createElement('div');
        bar.className = 'titlebar';
        const caption = document.createElement('span');
        bar.append(caption);
        const close = document.createElement('button');
        close.type = 'button';
        close.textContent = '\u2715';
        close.setAttribute('aria-label', 'Close');
        close.addEventListener('click', () => this.onInput('close', f.name));
        bar.append(close);
        element.append(bar);
      }
      element.append(client);
      // A press in a window brings it to the front, as on the desktop.
      element.addEventListener('pointerdown', () => this.raise(f.name), { capture: true });
      this.stage.append(element);
      w = { element, client, controls: new Map(), front: f.front, scale: 1 };
      this.windows.set(f.name, w);
      this.order.push(f.name);
    }
    w.form = f;
    if (!fresh && change && !change.head) {
      for (const c of change.controls) this.drawControl(w, f, c, w.scale);
      return false;
    }
    if (f.front !== w.front) {
      w.front = f.front;
      this.order = this.order.filter((n) => n !== f.name).concat(f.name);
    }
    w.element.setAttribute('aria-label', f.caption || f.name);
    const bar = w.element.querySelector('.titlebar');
    if (bar) {
      bar.firstChild.textContent = f.caption;
      bar.querySelector('button').hidden = f.noClose;
    }
    w.element.hidden = !f.visible;
    const width = px(f.width);
    const height = px(f.height) + (bar ? 22 : 0);
    const scale = Math.min(this.scale, this.stage.clientWidth / width, this.stage.clientHeight / height);
    w.scale = scale;
    const left = Math.max(0, (this.stage.clientWidth - width * scale) / 2);
    const top = Math.max(0, (this.stage.clientHeight - height * scale) / 2);
    w.element.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    w.element.style.width = `${width}px`;
    w.client.style.width = `${width}px`;
    w.client.style.height = `${px(f.height)}px`;
    w.client.style.backgroundColor = f.back;
    // On a window smaller than the cabinet, the cabinet's picture would be a
    // crowd of shrunken parts behind the controls: as on the desktop, it
    // gets a quiet backdrop of its own in the window's colour instead.
    const backdrop = f.background === 'back' && pictureSizes.back && pictureSizes.back[0] !== px(f.width);
    w.client.classList.toggle('backdrop', backdrop);
    w.client.style.backgroundImage = backdrop
      ? `repeating-conic-gradient(from 0deg at 50% -25%, rgba(255,255,255,0.16) 0deg 5deg, transparent 5deg 10deg), linear-gradient(${shade(f.back, 1.08)}, ${shade(f.back, 1 / 1.12)})`
      : pictureUrl(f.background, scale);
    for (const c of f.controls) this.drawControl(w, f, c, scale);
    return true;
  }

  drawControl(w, f, c, scale) {
    let entry = w.controls.get(c.name);
    if (!entry) {
      const e = controlElement(c);
      e.classList.add('control', c.kind);
      e.dataset.control = c.name;
      e.style.left = `${px(c.x)}px`;
      e.style.top = `${px(c.y)}px`;
      e.style.width = `${px(c.w)}px`;
      e.style.height = `${px(c.h)}px`;
      this.listen(e, f.name, c);
      w.client.append(e);
      entry = { e, key: '' };
      w.controls.set(c.name, entry);
    }
    const key = JSON.stringify(c) + (c.kind === 'display' || c.kind === 'picture' ? scale : '');
    if (key === entry.key) return;
    entry.key = key;
    entry.c = c;
    const e = entry.e;
    e.hidden = !c.visible;
    e.classList.toggle('clickable', c.clickable && c.enabled);
    switch (c.kind) {
      case 'picture':
        e.style.backgroundImage = pictureUrl(c.picture, scale);
        if (c.clickable) e.setAttribute('role', 'button');
        e.setAttribute('aria-label', c.name);
        break;
      case 'label':
        e.textContent = c.text;
        e.style.color = c.fore;
        // A bordered label is a lamp lens: brighter in the middle, a dark bezel round it.
        e.style.background = c.border
          ? `linear-gradient(${shade(c.back, 1.25)}, ${c.back}, ${shade(c.back, 1 / 1.3)})`
          : c.transparent ? 'transparent' : c.back;
        e.classList.toggle('border', c.border);
        e.classList.toggle('centred', c.centred || c.border);
        e.style.fontWeight = c.bold || c.font.includes('Black') ? (c.font.includes('Black') ? '900' : 'bold') : 'normal';
        e.style.fontFamily = c.font ? `"${c.font}", "DejaVu Sans", sans-serif` : '';
        e.style.fontSize = c.points > 0 ? `${Math.round((c.points * 96) / 72)}px` : '11px';
        break;
      case 'display':
        e.style.width = `${px(c.w)}px`;
        e.style.height = `${px(c.h)}px`;
        drawLed(e, c, scale);
        e.setAttribute('aria-label', c.text);
        break;
      case 'textbox':
        if (e.value !== c.text) e.value = c.text;
        e.style.color = c.fore;
        // A box the player cannot type in is a caption: no frame, no ground.
        e.style.backgroundColor = c.enabled ? c.back : 'transparent';
        e.classList.toggle('caption', !c.enabled);
        e.style.fontSize = c.points > 0 ? `${Math.round((c.points * 96) / 72)}px` : '13px';
        e.disabled = !c.enabled;
        if (c.focus && document.activeElement !== e) setTimeout(() => e.focus(), 0);
        break;
      case 'button':
        // "&" marks the key letter of a caption, as on the desktop ("&&" is an "&").
        e.textContent = c.text.replace(/&(&?)/g, '$1');
        e.style.fontWeight = c.bold ? 'bold' : 'normal';
        if (c.points > 0) e.style.fontSize = `${Math.round((c.points * 96) / 72)}px`;
        e.disabled = !c.enabled;
        break;
      case 'frame':
        e.style.borderColor = c.fore;
        break;
    }
  }

  listen(e, form, c) {
    if (c.kind === 'textbox') {
      e.addEventListener('input', () => this.onInput('type', form, c.name, e.value));
      e.addEventListener('keydown', (ev) => {
        if (ev.key === 'Enter') {
          ev.preventDefault();
          ev.stopPropagation();
          this.onInput('enter', form);
        }
      });
      return;
    }
    if (c.kind === 'button') {
      e.addEventListener('click', () => this.onInput('click', form, c.name));
      return;
    }
    if (c.kind === 'picture' && c.clickable) {
      // A picture button acts as it is pressed, like the machine's own buttons.
      e.addEventListener('pointerdown', (ev) => {
        if (ev.button !== 0) return;
        ev.preventDefault();
        this.onInput('mouse_down', form, c.name);
      });
      return;
    }
    e.addEventListener('click', () => this.onInput('click', form, c.name));
  }
}
