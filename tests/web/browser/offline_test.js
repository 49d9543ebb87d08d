// After one visit the page plays with the network cut: the service worker
// keeps every file. The manifest makes it installable.
//   node offline_test.js SITE_DIR NPM_DIR TRANSCRIPT_PROGRAM LIST
'use strict';
const fs = require('fs');
const path = require('path');
const { run, readScreen, tapFrage, desktopTranscript, assert } = require('./harness');

run(async (h) => {
  const [transcriptProgram, list] = h.args;
  const want = desktopTranscript(transcriptProgram, list, 7);
  const page = await h.newPage();
  await h.open(page);

  await h.check('the manifest: name, fullscreen, icons from our icon', async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(h.siteDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'fullscreen');
    assert.match(manifest.name, /Didirur/);
    const sizes = manifest.icons.map((icon) => icon.sizes);
    assert.deepEqual(sizes, ['any', '192x192', '512x512']);
    for (const icon of manifest.icons) assert(fs.existsSync(path.join(h.siteDir, icon.src)), icon.src);
    const png = fs.readFileSync(path.join(h.siteDir, 'icon-512.png'));
    assert.equal(png.readUInt32BE(16), 512); // IHDR width
    assert.equal(await page.$eval('link[rel=manifest]', (l) => l.getAttribute('href')), 'manifest.webmanifest');
  });

  await h.check('the service worker keeps every file of the site', async () => {
    const kept = await page.evaluate(async () => {
      const late = new Promise((_, fail) => setTimeout(() => fail(new Error('no service worker within 5 s')), 5000));
      await Promise.race([navigator.serviceWorker.ready, late]);
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('didirur-')));
      return (await cache.keys()).map((r) => new URL(r.url).pathname);
    });
    const files = [];
    const walk = (dir) => {
      for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) walk(full);
        else files.push(path.relative(h.siteDir, full).split(path.sep).join('/'));
      }
    };
    walk(h.siteDir);
    const wanted = files.filter((f) => f !== 'sw.js' && f !== 'precache.js');
    const keptFiles = new Set(kept.map((p) => decodeURIComponent(p).slice(1)));
    assert.deepEqual(wanted.filter((f) => !keptFiles.has(f)), []);
    assert(keptFiles.has(''), 'the page itself');
  });

  await h.check('with the network cut, a reload still plays', async () => {
    await page.evaluate(async () => {
      // Controlled by the worker from now on.
      if (!navigator.serviceWorker.controller)
        await new Promise((resolve, fail) => {
          navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
          setTimeout(() => fail(new Error('the page is not the service worker\'s within 5 s')), 5000);
        });
    });
    await h.server.close();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 10000 });
    const q = want.questions[0];
    await tapFrage(page);
    const shown = await readScreen(page);
    assert.equal(shown.message, '');
    assert.equal(shown.counter, q.counter);
    assert.deepEqual(shown.slots.map((s) => `pics/${s.picture}`), q.pictures);
    await page.tap(`#imKnolli${q.answer.slot + 1}`);
    assert.deepEqual((await readScreen(page)).score, q.answer.score);
  });
});
