// The page on every screen from a phone held upright to a 4K monitor: all
// eight pictures whole and unscrolled, targets a child can hit, marks thick
// enough; the window's names on real buttons; axe-core finds nothing; the
// voice switch greyed with a German hint where no German voice is; a
// policy that allows nothing from elsewhere.
//   node access_test.js SITE_DIR NPM_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { run, readScreen, tapFrage, axe, assert } = require('./harness');

const screens = [
  [1024, 768, 4, 2],
  [390, 844, 2, 4],
  [1920, 1080, 4, 2],
  [3840, 2160, 4, 2],
  [844, 390, 4, 2],
];

async function layout(page) {
  return page.evaluate(() => {
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height, right: r.right, bottom: r.bottom };
    };
    const $ = (id) => document.getElementById(id);
    return {
      width: innerWidth,
      height: innerHeight,
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      slots: [...Array(8).keys()].map((i) => box($(`imKnolli${i + 1}`))),
      frame: parseFloat(getComputedStyle($('shFrame1')).borderTopWidth),
      frage: box($('btStart')),
      buttons: [...document.querySelectorAll('#fmDidirur button, #fmDidirur label')]
        .filter((b) => b.offsetParent !== null)
        .map((b) => ({ id: b.id || b.textContent.trim(), ...box(b) })),
    };
  });
}

run(async (h) => {
  for (const [width, height, cols, rows] of screens) {
    await h.check(`${width}x${height}: ${cols} x ${rows} pictures whole, no scrolling, large targets`, async () => {
      const page = await h.newPage({ width, height });
      await h.open(page);
      await tapFrage(page);
      await page.tap('#imKnolli1');
      const l = await layout(page);
      assert.deepEqual(l.scroll, [width, height], 'the page scrolls');
      const xs = [...new Set(l.slots.map((s) => Math.round(s.x)))];
      const ys = [...new Set(l.slots.map((s) => Math.round(s.y)))];
      assert.deepEqual([xs.length, ys.length], [cols, rows]);
      const side = l.slots[0].w;
      for (const s of l.slots) {
        assert(s.x >= 0 && s.y >= 0 && s.right <= width && s.bottom <= height, 'a picture leaves the screen');
        assert(Math.abs(s.w - s.h) < 1 && Math.abs(s.w - side) < 1, 'pictures are not equal squares');
      }
      // The pictures take the room there is: a third of the screen at least.
      assert(side * side * 8 >= width * height / 3, `pictures too small: ${side}`);
      assert(l.frage.w >= side / 2 && l.frage.h >= side / 4, `Frage ${l.frage.w}x${l.frage.h} for ${side}`);
      assert(l.frame >= side / 12, `frame ${l.frame} for ${side}`);
      for (const b of l.buttons) {
        assert(b.h >= 44 || b.id.startsWith('Frage vorlesen'), `${b.id} only ${b.h} high`);
        assert(b.x >= 0 && b.right <= width + 0.5 && b.bottom <= height + 0.5, `${b.id} off the screen`);
      }
      await page.browserContext().close();
    });
  }

  const page = await h.newPage();
  await h.open(page);

  await h.check('the window\'s names on real buttons and labels', async () => {
    const found = await page.evaluate(() => {
      const tag = (id) => (document.getElementById(id) || { tagName: 'missing' }).tagName;
      const ids = ['btStart', 'laQuestion', 'laQuestions', 'sgEval', 'btAgain'];
      for (let i = 1; i <= 8; ++i) ids.push(`imKnolli${i}`, `shFrame${i}`);
      return Object.fromEntries(ids.map((id) => [id, tag(id)]));
    });
    for (let i = 1; i <= 8; ++i) {
      assert.equal(found[`imKnolli${i}`], 'BUTTON');
      assert.equal(found[`shFrame${i}`], 'SPAN');
    }
    assert.deepEqual([found.btStart, found.btAgain, found.sgEval], ['BUTTON', 'BUTTON', 'TABLE']);
    assert.deepEqual([found.laQuestion, found.laQuestions], ['P', 'P']);
    const names = await page.$$eval('#grid button', (bs) => bs.map((b) => b.getAttribute('aria-label')));
    assert.deepEqual(names, [...Array(8).keys()].map((i) => `Bild ${i + 1}`));
  });

  await h.check('the core\'s groups as buttons; a stored group it does not know plays its first', async () => {
    const groups = () =>
      page.$$eval('#groups button', (bs) => bs.map((b) => [b.textContent, b.getAttribute('aria-pressed')]));
    const counter = () => page.$eval('#laQuestions', (l) => l.textContent);
    const listed = [['Gruppe 1 (15)', 'true'], ['Gruppe 2 (30)', 'false'], ['Gruppe 3 (50)', 'false']];
    assert.deepEqual(await groups(), listed);
    for (const stored of ['7', '0', 'zwei']) {
      await page.evaluate((value) => localStorage.setItem('didirur.group', value), stored);
      await h.open(page);
      assert.deepEqual(await groups(), listed, `${stored}: ${JSON.stringify(await groups())}`);
      await page.click('#btStart');
      await page.waitForFunction(() => document.body.dataset.state === 'ready');
      assert.equal(await counter(), 'Frage 1/15', stored);
    }
    await page.evaluate(() => localStorage.setItem('didirur.group', '3'));
    await h.open(page);
    assert.deepEqual((await groups()).map(([, pressed]) => pressed), ['false', 'false', 'true']);
    await page.evaluate(() => localStorage.removeItem('didirur.group'));
    await h.open(page);
  });

  await h.check('without a German voice the switch is greyed with a German hint', async () => {
    const voice = await page.evaluate(() => ({
      voices: speechSynthesis.getVoices().filter((v) => v.lang.startsWith('de')).length,
      disabled: document.getElementById('cbReadAloud').disabled,
      checked: document.getElementById('cbReadAloud').checked,
      hint: document.getElementById('voiceHint').hidden ? '' : document.getElementById('voiceHint').textContent,
    }));
    assert.equal(voice.voices, 0, 'this chromium has a German voice: the case is not shown');
    assert(voice.disabled && !voice.checked);
    assert.match(voice.hint, /^Keine deutsche Stimme gefunden\./);
  });

  await h.check('only a German voice on the device reads aloud: a remote one leaves the switch greyed', async () => {
    for (const localService of [false, true]) {
      const own = await h.newPage();
      await own.evaluateOnNewDocument((localService) => {
        const voices = [{ name: 'Deutsch', lang: 'de-DE', localService, default: true, voiceURI: 'Deutsch' }];
        Object.defineProperty(speechSynthesis, 'getVoices', { value: () => voices });
      }, localService);
      await h.open(own);
      const greyed = await own.evaluate(() =>
        [document.getElementById('cbReadAloud').disabled, !document.getElementById('voiceHint').hidden]);
      assert.deepEqual(greyed, [!localService, !localService], `localService ${localService}`);
      await own.browserContext().close();
    }
  });

  await h.check('the policy allows this origin only', async () => {
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(policy, /default-src 'none'/);
    assert.doesNotMatch(policy, /https?:|\*|'unsafe-inline'|'unsafe-eval'/);
    for (const directive of ['script-src', 'style-src', 'connect-src', 'img-src', 'worker-src', 'manifest-src']) {
      const sources = new RegExp(`${directive} ([^;]*)`).exec(policy)[1].split(' ');
      assert(sources.every((s) => ["'self'", "'wasm-unsafe-eval'", 'blob:', 'data:'].includes(s)), directive);
    }
    // Nothing in the site's files names another host.
    for (const file of fs.readdirSync(h.siteDir).filter((f) => /\.(html|js|css|webmanifest)$/.test(f))) {
      const text = fs.readFileSync(path.join(h.siteDir, file), 'utf8');
      const hosts = (text.match(/(?:https?:)?\/\/[a-z0-9.-]+\.[a-z]{2,}/gi) || [])
        .filter((u) => !/\/\/www\.w3\.org$/.test(u));
      assert.deepEqual(hosts, [], file);
    }
  });

  await h.check('axe-core: no violations at the start', async () => {
    assert.deepEqual(await axe(page), []);
  });
  await h.check('axe-core: no violations with a question answered wrongly', async () => {
    await tapFrage(page);
    const shown = await readScreen(page);
    assert.equal(shown.state, 'ready');
    // Any picture but the first that is not yet framed: one of them is wrong.
    for (let slot = 1; slot <= 8 && (await readScreen(page)).state !== 'answered'; ++slot) await page.tap(`#imKnolli${slot}`);
    assert.deepEqual(await axe(page), []);
  });
  await h.check('axe-core: no violations at the end', async () => {
    while ((await readScreen(page)).state !== 'ended') {
      await tapFrage(page);
      await page.tap('#imKnolli1');
    }
    assert.deepEqual(await axe(page), []);
  });
  await h.check("axe-core: no violations in the parents' corner", async () => {
    await page.tap('#btAgain');
    await page.keyboard.down('Control');
    await page.keyboard.down('Alt');
    await page.keyboard.press('k');
    await page.keyboard.up('Alt');
    await page.keyboard.up('Control');
    assert(await page.$eval('#parents', (d) => d.open));
    assert.deepEqual(await axe(page), []);
  });
});
