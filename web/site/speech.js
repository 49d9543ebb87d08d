// The browser's own speech synthesis with a German voice. The words come
// from the quiz core; without a German voice on the device the switch
// stays greyed.
import { choice, remember } from './store.js';

export function setUpVoice(toggle, hint) {
  const synth = 'speechSynthesis' in window ? window.speechSynthesis : null;
  let voice = null;

  const findVoice = () => {
    const voices = synth ? synth.getVoices() : [];
    // Only a voice on this device: a remote one sends the text to a server.
    voice = voices.find((v) => /^de([-_]|$)/i.test(v.lang) && v.localService) || null;
    toggle.disabled = voice === null;
    hint.hidden = voice !== null;
    toggle.checked = voice !== null && choice('voice') === 'on';
  };
  findVoice();
  // Voices often arrive after the page has loaded.
  if (synth) synth.addEventListener('voiceschanged', findVoice);
  toggle.addEventListener('change', () => {
    remember('voice', toggle.checked ? 'on' : 'off');
    if (!toggle.checked && synth) synth.cancel();
  });

  return function say(text) {
    if (!voice || !toggle.checked || !text) return;
    synth.cancel();
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.voice = voice;
    utterance.lang = voice.lang;
    synth.speak(utterance);
  };
}
