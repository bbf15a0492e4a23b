// returns.js: the Return to Player window, as the desktop's Game menu opens
// it: the return this build's simulator measured beside this session's and
// the machine's overall. The machine writes its figures and texts; this
// module only draws them.
const svgNs = 'http://www.w3.org/2000/svg';
const categories = ['This build', 'Session', 'Overall'];

function svg(name, attrs, text) {
  const e = document.createElementNS(svgNs, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

export class ReturnWindow {
  // figures() gives {bars, texts}; onClose when the player closes it.
  constructor(stage, figures, onClose) {
    this.stage = stage;
    this.figures = figures;
    this.onClose = onClose;
    this.element = null;
    this.drawn = '';
  }

  get open() {
    return this.element !== null;
  }

  show() {
    if (!this.element) this.build();
    this.refresh();
    this.element.querySelector('.return-close').focus();
  }

  close() {
    this.element?.remove();
    this.element = null;
    this.drawn = '';
    this.onClose?.();
  }

  build() {
    const e = document.createElement('section');
    e.className = 'window return-window';
    e.dataset.form = 'ReturnToPlayer';
    e.setAttribute('aria-label', 'Return to Player');
    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const caption = document.createElement('span');
    caption.textContent = 'Return to Player';
    const x = document.createElement('button');
    x.type = 'button';
    x.textContent = '\u2715';
    x.setAttribute('aria-label', 'Close');
    x.addEventListener('click', () => this.close());
    bar.append(caption, x);
    const client = document.createElement('div');
    client.className = 'client';
    const heading = document.createElement('h2');
    heading.textContent = 'Return to Player';
    const chart = svg('svg', { viewBox: '0 0 460 300', role: 'img', 'aria-label': 'Return to player' });
    chart.classList.add('return-chart');
    const lines = document.createElement('div');
    lines.className = 'return-texts';
    for (const name of ['measured', 'session', 'overall']) {
      const p = document.createElement('p');
      p.dataset.text = name;
      lines.append(p);
    }
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'return-close';
    close.textContent = 'Close';
    close.addEventListener('click', () => this.close());
    client.append(heading, chart, lines, close);
    e.append(bar, client);
    e.addEventListener('keydown', (ev) => {
      if (ev.key === 'Escape' || ev.key === 'Enter') {
        ev.preventDefault();
        ev.stopPropagation();
        this.close();
      }
    });
    this.stage.append(e);
    this.element = e;
    this.chart = chart;
    this.lines = lines;
  }

  // Copies the machine's figures in; draws again only when they changed.
  refresh() {
    if (!this.element) return;
    const { bars, texts } = this.figures();
    const key = JSON.stringify([bars, texts]);
    if (key === this.drawn) return;
    this.drawn = key;
    [...this.lines.children].forEach((p, i) => {
      p.textContent = texts[i];
    });
    // 120 % unless a bar stands higher (a lucky first play), with room for its label.
    const top = Math.max(120, ...bars.map((v) => Math.ceil(v / 20) * 20 + 20));
    const left = 50;
    const bottom = 270;
    const height = 250;
    const width = 400;
    const y = (v) => bottom - (v / top) * height;
    const parts = [svg('rect', { x: 0, y: 0, width: 460, height: 300, class: 'return-ground' })];
    for (let t = 0; t <= 6; t++) {
      const v = (top / 6) * t;
      parts.push(svg('line', { x1: left, x2: left + width, y1: y(v), y2: y(v), class: 'return-grid' }));
      parts.push(svg('text', { x: left - 6, y: y(v) + 4, 'text-anchor': 'end' }, `${Math.round(v)} %`));
    }
    bars.forEach((v, i) => {
      const slot = width / 3;
      const x = left + slot * i + slot * 0.2;
      parts.push(svg('rect', { x, y: y(v), width: slot * 0.6, height: bottom - y(v), class: 'return-bar' }));
      if (v > 0) parts.push(svg('text', { x: x + slot * 0.3, y: y(v) - 5, 'text-anchor': 'middle' }, `${Number(v.toPrecision(4))} %`));
      parts.push(svg('text', { x: x + slot * 0.3, y: bottom + 18, 'text-anchor': 'middle' }, categories[i]));
    });
    this.chart.replaceChildren(...parts);
  }
}
