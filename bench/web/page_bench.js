// The browser edition in Debian's chromium on localhost, against floors
// measured in the same run, rounds taking turns (who goes first alternates)
// and medians compared:
//  - navigation until the first question is playable (Frage tapped, all
//    eight pictures painted), against a bare page of the same origin that
//    fetches and decodes the same nine pictures with createImageBitmap;
//  - one question, Frage to all eight pictures painted, against decoding
//    the same nine pictures (createImageBitmap on the same SVG files);
//  - WebAssembly and JavaScript together, gzip -9, against 250 KB.
//   node bench/web/page_bench.js SITE_DIR NPM_DIR TRANSCRIPT_PROGRAM LIST [ROUNDS]
// (scripts/web.sh --build-only and the release preset's web_play_transcript).
// The page's figures run from its own marks: the tap's latency is left out.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { run, desktopTranscript, tapFrage } = require('../../tests/web/browser/harness');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const art = (p) => `art/${encodeURIComponent(p.replace(/^pics\//, '').replace(/\.jpg$/, ''))}.svg`;

// Decodes the pictures as the browser's floor: fetched, then an image
// bitmap of each (an SVG goes through an image element first).
async function decodeAll(urls) {
  const started = performance.now();
  await Promise.all(urls.map(async (url) => {
    const blob = await (await fetch(url, { cache: 'no-store' })).blob();
    const image = new Image();
    image.src = URL.createObjectURL(blob);
    await image.decode();
    // A drawing has no size of its own: the desktop's 250 x 250.
    (await createImageBitmap(image, { resizeWidth: 250, resizeHeight: 250 })).close();
    URL.revokeObjectURL(image.src);
  }));
  return performance.now() - started;
}

run(async (h) => {
  const [transcriptProgram, list, roundsArg] = h.args;
  const rounds = Number(roundsArg) || 9;
  const quiz = desktopTranscript(transcriptProgram, list, 7);
  const nine = (q) => [...q.pictures, q.covered].map(art);
  console.log(`# ${require('os').cpus().length} cores, ${rounds} rounds`);

  // The floor page: nothing but the nine pictures of question 1, decoded.
  h.server.overrides.set('/floor.html', {
    status: 200,
    body: `<!doctype html><title>floor</title><link rel=icon href="data:,"><script>(${decodeAll})(${JSON.stringify(nine(quiz.questions[0]))})` +
      '.then(() => { performance.mark("floor-done"); document.title = "done"; });</script>',
  });

  const start = { page: [], floor: [] };
  for (let round = 0; round < rounds; ++round) {
    for (const which of round % 2 ? ['floor', 'page'] : ['page', 'floor']) {
      const page = await h.newPage({ width: 1920, height: 1080 });
      if (which === 'page') {
        await h.open(page);
        await tapFrage(page);
        // Ready for the tap, then the question: the test's own tap latency left out.
        start.page.push(await page.evaluate(() => {
          const at = (name) => performance.getEntriesByName(name)[0].startTime;
          return at('didirur-ready') + at('didirur-question-shown') - at('didirur-frage');
        }));
      } else {
        await page.goto(`${h.server.origin}/floor.html`);
        await page.waitForFunction(() => document.title === 'done');
        start.floor.push(await page.evaluate(() => performance.getEntriesByName('floor-done')[0].startTime));
      }
      await page.browserContext().close();
    }
  }

  const one = { page: [], floor: [] };
  const page = await h.newPage({ width: 1920, height: 1080 });
  await h.open(page);
  for (let round = 0; round < Math.min(rounds, quiz.questions.length); ++round) {
    const q = quiz.questions[round];
    const program = async () => {
      await tapFrage(page);
      one.page.push(await page.evaluate(() => {
        const at = (name) => performance.getEntriesByName(name).pop().startTime;
        return at('didirur-question-shown') - at('didirur-frage');
      }));
      await page.tap(`#imKnolli${q.answer.slot + 1}`);
    };
    const floor = async () => one.floor.push(await page.evaluate(decodeAll, nine(q)));
    for (const step of round % 2 ? [floor, program] : [program, floor]) await step();
  }

  const report = (name, figures) => {
    const p = median(figures.page);
    const f = median(figures.floor);
    console.log(`${name}: ${p.toFixed(1)} ms, floor ${f.toFixed(1)} ms, ratio ${(p / f).toFixed(2)}`);
  };
  await h.check('figures', async () => {
    report('first question playable after navigation', start);
    report('one question, Frage to eight pictures painted', one);
    const code = fs.readdirSync(h.siteDir).filter((f) => /\.(js|wasm)$/.test(f));
    const gz = code.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(h.siteDir, f)), { level: 9 }).length, 0);
    console.log(`WebAssembly and JavaScript (${code.length} files), gzip -9: ${(gz / 1024).toFixed(1)} KB, ` +
      `budget 250 KB, ratio ${(gz / (250 * 1024)).toFixed(2)}`);
  });
});
