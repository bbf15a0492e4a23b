// sound.js: the machine's effects and tune, once the browser lets the page play.
//
// Browsers start sound only after the player's first press; until then the
// effects are skipped, as a machine with its sound card asleep would.
export class Sound {
  constructor() {
    this.available = null;
    this.unlocked = false;
    this.current = null;
    this.tuneAudio = null;
    fetch('sounds/sounds.json')
      .then((r) => (r.ok ? r.json() : null))
      .then((list) => {
        this.available = list;
      })
      .catch(() => {});
  }

  unlock() {
    this.unlocked = true;
  }

  // Ogg Vorbis where the browser plays it, else the WAV when there is one.
  url(name) {
    const files = this.available?.[name];
    if (!files) return null;
    this.ogg ??= new Audio().canPlayType('audio/ogg; codecs=vorbis') !== '';
    const file = this.ogg ? files.ogg : files.wav;
    return file ? `sounds/${file}` : null;
  }

  // A new effect cuts off the one still playing.
  effect(name) {
    const url = this.url(name);
    if (!this.unlocked || !url) return;
    if (this.current) this.current.pause();
    this.current = new Audio(url);
    this.current.play().catch(() => {});
  }

  tune(command) {
    const url = this.url('tumblebrass');
    if (!url) return;
    if (command === 'play') {
      if (!this.unlocked) return;
      this.tuneAudio ??= new Audio(url);
      this.tuneAudio.currentTime = 0;
      this.tuneAudio.play().catch(() => {});
    } else if (command === 'stop' || command === 'close') {
      this.tuneAudio?.pause();
    }
  }
}
