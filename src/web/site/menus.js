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

// An entry: a button, or with `submenu` a list that opens beside it.
function entryItem(e) {
  const li = document.createElement('li');
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = e.caption.replace('&', '');
  b.dataset.entry = e.id;
  li.append(b);
  if (e.submenu) {
    li.className = 'submenu';
    b.setAttribute('role', 'menuitem');
    b.setAttribute('aria-haspopup', 'menu');
    const list = document.createElement('ul');
    list.setAttribute('role', 'menu');
    for (const sub of e.submenu) list.append(entryItem(sub));
    b.addEventListener('click', () => list.classList.toggle('open'));
    li.append(list);
    return li;
  }
  b.setAttribute('role', e.checked !== undefined ? 'menuitemcheckbox' : 'menuitem');
  if (e.checked !== undefined) b.setAttribute('aria-checked', String(e.checked));
  b.disabled = e.enabled === false;
  b.addEventListener('click', () => {
    closeMenus();
    if (e.action) e.action();
    else e.choose(e.id);
  });
  return li;
}

// menus: the main form's; choose(id) for the machine's entries; extra: the
// page's own entries by menu caption, as { after: id, entries } (just after
// that entry) or { before: id, entries } (before it, with a separator), a
// list of those, or a function giving that.
export function buildMenus(nav, main, choose, extra) {
  if (!main) return;
  const own = Object.fromEntries(Object.entries(extra).map(([k, v]) => [k, typeof v === 'function' ? v() : v]));
  const key = JSON.stringify(main.menus) + JSON.stringify(own);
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
    const placements = [].concat(own[title] ?? []);
    const items = [];
    for (const e of entries) {
      if (e.caption === '-') {
        if (items.length && items[items.length - 1] !== '-') items.push('-');
      } else items.push({ ...e, choose });
    }
    for (const pageOwn of placements) {
      const after = items.findIndex((e) => e.id === pageOwn.after);
      const before = items.findIndex((e) => e.id === pageOwn.before);
      if (after >= 0) items.splice(after + 1, 0, ...pageOwn.entries);
      else items.splice(before >= 0 ? before : items.length, 0, ...pageOwn.entries, '-');
    }
    while (items.length && items[items.length - 1] === '-') items.pop();
    for (const e of items) {
      const li = document.createElement('li');
      if (e === '-') {
        li.className = 'separator';
        list.append(li);
        continue;
      }
      list.append(entryItem(e));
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
