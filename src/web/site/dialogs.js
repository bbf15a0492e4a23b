// dialogs.js: the machine's message boxes and questions, one at a time, in the page.
const dialog = document.getElementById('dialog');
let queue = Promise.resolve();

export function dialogOpen() {
  return dialog.open;
}

// Shows the box and resolves with the caption of the button pressed.
export function showDialog(title, text, buttons) {
  const shown = queue.then(
    () =>
      new Promise((resolve) => {
        document.getElementById('dialog-title').textContent = title;
        document.getElementById('dialog-text').textContent = text;
        const row = document.getElementById('dialog-buttons');
        row.replaceChildren(
          ...buttons.map((caption) => {
            const b = document.createElement('button');
            b.value = caption;
            b.textContent = caption;
            return b;
          }),
        );
        dialog.addEventListener(
          'close',
          () => resolve(dialog.returnValue || buttons[buttons.length - 1]),
          { once: true },
        );
        dialog.returnValue = '';
        dialog.showModal();
        row.firstChild.focus();
      }),
  );
  queue = shown.catch(() => {});
  return shown;
}
