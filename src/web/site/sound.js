// sound.js: the machine's effects and tune, once the browser lets the page play.
//
// Browsers start sound only after the player's first press; until then the
// effects are skipped, as a machine with its sound card asleep would.
// The volume steps of the Options menu, in per cent, as on the desktop.
export const volumeSteps = [100, 75, 50, 25, 0];
// The desktop's mixer levels at full volume: effects at three quarters,
// the tune at five sixteenths; a step's share is its square, as the ear hears.
const effectLevel = 3 / 4;
const tuneLevel = 5 / 16;
const gain = (percent) => (percent / 100) ** 2;

export class Sound {
  constructor() {
    this.effectVolume = 100;
    this.musicVolume = 100;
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

  // Volumes in per cent (one of volumeSteps); the tune playing follows at once.
  setVolumes(effects, music) {
    this.effectVolume = effects;
    this.musicVolume = music;
    if (this.current) this.current.volume = effectLevel * gain(effects);
    if (this.tuneAudio) this.tuneAudio.volume = tuneLevel * gain(music);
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
    if (this.effectVolume === 0) return;
    this.current = new Audio(url);
    this.current.volume = effectLevel * gain(this.effectVolume);
    this.current.play().catch(() => {});
  }

  tune(command) {
    const url = this.url('tumblebrass');
    if (!url) return;
    if (command === 'play') {
      if (!this.unlocked) return;
      this.tuneAudio ??= new Audio(url);
      this.tuneAudio.volume = tuneLevel * gain(this.musicVolume);
      this.tuneAudio.currentTime = 0;
      this.tuneAudio.play().catch(() => {});
    } else if (command === 'stop' || command === 'close') {
      this.tuneAudio?.pause();
    }
  }
}
