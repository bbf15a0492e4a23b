// menus.js: the main window's menus as a menu bar in the page.
let drawnKey = '';
let bar = null;

export function closeMenus() {
  if (!bar) return;
  for (const ul of bar.querySelectorAll('ul.open')) ul.classList.remove('open');
  for (const b of bar.querySelectorAll('[aria-expanded="true"]')) b.setAttribute('aria-expanded', 'false');
}

// Entries the page has no use for: it is always the current version.
const notInThePage = new Set(['updatecheck', 'vws']);

// menus: the main form's; choose(id) for the machine's entries; extra: the
// page's own entries by menu caption.
export function buildMenus(nav, main, choose, extra) {
  if (!main) return;
  const key = JSON.stringify(main.menus);
  if (key === drawnKey) return;
  drawnKey = key;
  bar = nav;
  nav.replaceChildren();
  for (const menu of main.menus) {
    const title = menu.caption.replace('&', '');
    const wrap = document.createElement('div');
    wrap.className = 'menu';
    const top = document.createElement('button');
    top.type = 'button';
    top.textContent = title;
    top.setAttribute('aria-haspopup', 'menu');
    top.setAttribute('aria-expanded', 'false');
    const list = document.createElement('ul');
    list.setAttribute('role', 'menu');
    const entries = menu.entries.filter((e) => e.visible && !notInThePage.has(e.id));
    const pageOwn = extra[title] ?? [];
    const items = [];
    for (const e of entries) {
      if (e.caption === '-') {
        if (items.length && items[items.length - 1] !== '-') items.push('-');
      } else items.push(e);
    }
    if (pageOwn.length) {
      // The page's own entries go just before Exit.
      const exit = items.findIndex((e) => e.id === 'exitgame');
      const at = exit >= 0 ? exit : items.length;
      items.splice(at, 0, ...pageOwn, '-');
    }
    while (items.length && items[items.length - 1] === '-') items.pop();
    for (const e of items) {
      const li = document.createElement('li');
      if (e === '-') {
        li.className = 'separator';
        list.append(li);
        continue;
      }
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = e.caption.replace('&', '');
      b.setAttribute('role', e.checked !== undefined ? 'menuitemcheckbox' : 'menuitem');
      if (e.checked !== undefined) b.setAttribute('aria-checked', String(e.checked));
      b.disabled = e.enabled === false;
      b.dataset.entry = e.id;
      b.addEventListener('click', () => {
        closeMenus();
        if (e.action) e.action();
        else choose(e.id);
      });
      li.append(b);
      list.append(li);
    }
    top.addEventListener('click', () => {
      const open = !list.classList.contains('open');
      closeMenus();
      list.classList.toggle('open', open);
      top.setAttribute('aria-expanded', String(open));
    });
    wrap.append(top, list);
    nav.append(wrap);
  }
}

document.addEventListener('pointerdown', (ev) => {
  if (bar && !bar.contains(ev.target)) closeMenus();
});
