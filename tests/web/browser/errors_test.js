// A list that is missing or malformed, and a picture that is broken: the
// page names each as the desktop core does and loses nothing.
//   node errors_test.js SITE_DIR NPM_DIR TRANSCRIPT_PROGRAM LIST
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { run, readScreen, tapFrage, desktopTranscript, assert } = require('./harness');

const listPrefix = 'Die Gemüseliste »didirur.txt« lässt sich nicht laden: ';

run(async (h) => {
  const [transcriptProgram, list] = h.args;
  const desktop = (file, seed = 7) => desktopTranscript(transcriptProgram, file, seed);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'didirur-lists-'));
  // The missing list's request fails on purpose.
  h.expectedConsole.push(/status of 404/);

  const line = (name, alt, group) => name.padEnd(20) + alt.padEnd(20) + group;
  const lists = {
    missing: null,
    'bad group': `${line('Möhre', 'Karotte', 'ö')}\r\n`,
    'no group': 'Möhre\n',
    // Eight of group 1: the asked one and seven others fill no eight slots.
    'too few for group 1': fs.readFileSync(list, 'utf8').split('\n')
      .map((l, i) => (i < 8 || l.length < 41 ? l : `${l.slice(0, 40)}2${l.slice(41)}`)).join('\n'),
  };
  for (const [name, text] of Object.entries(lists)) {
    await h.check(`${name} list: the loader's message, no quiz`, async () => {
      const file = path.join(dir, `${name.replace(/ /g, '_')}.txt`);
      if (text !== null) fs.writeFileSync(file, text);
      const want = desktop(file);
      h.server.overrides.set('/didirur.txt', text === null ? { status: 404, body: '' } : { status: 200, body: Buffer.from(text) });
      const page = await h.newPage();
      await h.open(page);
      const shown = await readScreen(page);
      if (want.list !== 'geladen') {
        assert.equal(shown.state, 'error');
        assert.equal(shown.message, listPrefix + want.list);
        assert(!shown.frageEnabled, 'no quiz without a list');
      } else {
        // The list loads; its first question cannot be drawn.
        assert.notEqual(want.error, '');
        await tapFrage(page);
        const after = await readScreen(page);
        assert.equal(after.message, want.error);
        assert.equal(after.counter, '');
      }
      await page.browserContext().close();
    });
  }
  h.server.overrides.clear();

  await h.check('a broken picture: named, the question counted, Frage goes on', async () => {
    const want = desktop(list);
    const first = want.questions[0];
    // A distractor, not the right picture, that the second question does not
    // show (the service worker may have kept the broken one): the slots
    // before it are filled.
    const slot = [3, 4, 5, 6, 2, 1].find(
      (s) => s !== first.rightSlot && ![...want.questions[1].pictures, want.questions[1].covered].includes(first.pictures[s]));
    const broken = first.pictures[slot].replace(/^pics\//, '');
    const drawing = `/art/${broken.replace(/\.jpg$/, '.svg')}`;
    h.server.overrides.set(drawing, { status: 200, body: '<svg xmlns="http://www.w3.org/2000/svg"><g>' });
    const page = await h.newPage();
    await h.open(page);
    await tapFrage(page);
    const shown = await readScreen(page);
    assert.equal(shown.message, `Das Bild »${broken}« lässt sich nicht laden. Die Frage zählt schon; mit »Frage« geht es weiter.`);
    assert.equal(shown.counter, first.counter);
    // The right slot still shows the distractor the right picture covers.
    const distractors = first.pictures.map((p, i) => (i === first.rightSlot ? first.covered : p));
    assert.deepEqual(shown.slots.map((s) => s.picture),
      distractors.map((p, i) => (i < slot ? p.replace(/^pics\//, '') : '')));
    assert(shown.frageEnabled);
    // No answer is awaited: a tap changes nothing.
    await page.tap(`#imKnolli${first.rightSlot + 1}`);
    assert.deepEqual(await readScreen(page), shown);

    // The picture mended, the next question is the desktop's second.
    h.server.overrides.clear();
    await tapFrage(page);
    const second = await readScreen(page);
    assert.equal(second.message, '');
    assert.equal(second.counter, want.questions[1].counter);
    assert.deepEqual(second.slots.map((s) => `pics/${s.picture}`), want.questions[1].pictures);
    assert(!second.frageEnabled);
    await page.browserContext().close();
  });
  fs.rmSync(dir, { recursive: true, force: true });
});
