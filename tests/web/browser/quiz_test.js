// A whole group-1 quiz by taps on the page, against the desktop core's
// transcript of the same seed: questions, pictures per slot, frames, marks,
// score texts, the spoken sentences and the end.
//   node quiz_test.js SITE_DIR NPM_DIR TRANSCRIPT_PROGRAM LIST
'use strict';
const { run, readScreen, tapFrage, desktopTranscript, assert } = require('./harness');

const SEED = 7;

// A German voice the page can find, and a record of what it is asked to say.
function fakeGermanVoice() {
  const voice = { lang: 'de-DE', name: 'Test', default: true, localService: true, voiceURI: 'test' };
  window.spoken = [];
  window.SpeechSynthesisUtterance = class {
    constructor(text) {
      this.text = text;
    }
  };
  Object.defineProperty(window, 'speechSynthesis', {
    value: {
      getVoices: () => [voice],
      speak: (utterance) => window.spoken.push(utterance.text),
      cancel: () => {},
      addEventListener: () => {},
    },
  });
}

run(async (h) => {
  const [transcriptProgram, list] = h.args;
  const desktop = desktopTranscript(transcriptProgram, list, SEED);
  assert.equal(desktop.list, 'geladen');
  assert.equal(desktop.questions.length, 15);

  const page = await h.newPage();
  await page.evaluateOnNewDocument(fakeGermanVoice);
  await h.open(page, `?seed=${SEED}`);
  const spoken = () => page.evaluate(() => window.spoken.splice(0));

  await h.check('before the first Frage a tap changes nothing', async () => {
    const before = await readScreen(page);
    assert.equal(before.question, 'Welches dieser Bilder zeigt ...?');
    assert(before.frageEnabled);
    assert.equal(desktop.before.judged, false);
    await page.tap(`#imKnolli${desktop.before.slot + 1}`);
    assert.deepEqual(await readScreen(page), before);
  });

  await h.check('the voice switch is on once a German voice is there', async () => {
    assert.equal(await page.$eval('#cbReadAloud', (box) => box.disabled), false);
    await page.tap('#cbReadAloud');
    assert.equal(await page.$eval('#cbReadAloud', (box) => box.checked), true);
  });

  let right = 0;
  let wrong = 0;
  for (const q of desktop.questions) {
    await h.check(`${q.counter}: question and pictures as on the desktop`, async () => {
      await tapFrage(page);
      const shown = await readScreen(page);
      assert.equal(shown.counter, q.counter);
      assert.equal(shown.question, q.question);
      assert.deepEqual(shown.slots.map((s) => `pics/${s.picture}`), q.pictures);
      assert(!shown.frageEnabled, 'Frage stays on while the answer is awaited');
      assert(shown.slots.every((s) => !s.framed && !s.check && !s.cross));
      assert.deepEqual(await spoken(), [q.spoken]);
    });

    await h.check(`${q.counter}: the answer as on the desktop`, async () => {
      const a = q.answer;
      assert(a.judged);
      await page.tap(`#imKnolli${a.slot + 1}`);
      const shown = await readScreen(page);
      assert.deepEqual(shown.score, a.score);
      const tapped = shown.slots[a.slot];
      assert(tapped.framed);
      assert.equal(tapped.colour, a.colour);
      assert.equal(tapped.check, a.correct);
      assert.equal(tapped.cross, !a.correct);
      assert.equal(tapped.outcome, a.correct ? 'richtig' : 'falsch');
      // After a wrong answer the right picture is marked too; nothing else.
      const rightSlot = shown.slots[q.rightSlot];
      assert(rightSlot.framed && rightSlot.check && !rightSlot.cross);
      assert.equal(rightSlot.colour, 'rgb(0, 255, 0)');
      assert.equal(shown.slots.filter((s) => s.framed).length, a.correct ? 1 : 2);
      assert.equal(shown.frageEnabled, !a.finished);
      assert.equal(shown.endShown, a.finished);

      a.correct ? ++right : ++wrong;
      const name = /das Gemüse (.*)\?$/.exec(q.spoken)[1];
      let words = a.correct ? 'Richtig!' : `Leider falsch. Das hier ist das Gemüse ${name}.`;
      if (a.finished) words += ' Alle Gemüse dieser Gruppe wurden gezeigt. Ende des Quizes.';
      assert.deepEqual(await spoken(), [words]);

      // A right answer plays the reward, once and for 0.4 s: nothing flashes
      // three times a second.
      const ring = await page.$eval(`#imKnolli${a.slot + 1}`, (button) => {
        const style = getComputedStyle(button.querySelector('.reward'));
        return { on: button.classList.contains('rewarded'), seconds: parseFloat(style.animationDuration), count: style.animationIterationCount };
      });
      assert.equal(ring.on, a.correct);
      if (a.correct) assert.deepEqual([ring.seconds >= 1 / 3, ring.count], [true, '1'], JSON.stringify(ring));
      if (a.finished) assert.equal(await page.evaluate(() => document.activeElement.id), 'btAgain');

      // A second tap counts no more.
      assert.equal(q.again.judged, false);
      await page.tap(`#imKnolli${q.again.slot + 1}`);
      assert.deepEqual(await readScreen(page), shown);
    });
  }

  await h.check('the end: a star per question, Frage off, Noch einmal starts anew', async () => {
    const end = await readScreen(page);
    assert(end.endShown);
    assert.equal(end.filledStars, right);
    assert.equal(end.outlineStars, wrong);
    assert.equal(await page.$eval('#stars', (s) => s.getAttribute('aria-label')), `${right} von 15 richtig`);
    assert(!end.frageEnabled);
    assert.match(desktop.after, /\S/); // the core has no question left either
    await page.tap('#btAgain');
    const again = await readScreen(page);
    assert(!again.endShown);
    assert(again.frageEnabled);
    assert.equal(again.counter, '');
    assert.equal(again.question, 'Welches dieser Bilder zeigt ...?');
    assert.deepEqual(again.score, ['', '', '', '']);
  });
});
