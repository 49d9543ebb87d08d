// Takes the browser edition's screenshots for docs/: a question answered
// wrongly and the end, at 1024x768, 390x844 and 1920x1080.
//   node screenshots.js SITE_DIR NPM_DIR OUT_DIR
'use strict';
const path = require('path');
const { run, readScreen, tapFrage } = require('./harness');

run(async (h) => {
  const [out] = h.args;
  for (const [width, height] of [[1024, 768], [390, 844], [1920, 1080]]) {
    await h.check(`${width}x${height}`, async () => {
      const page = await h.newPage({ width, height });
      await h.open(page);
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      // Wrong answers until one is wrong: the first slot that is not right.
      let shown;
      do {
        await tapFrage(page);
        await page.tap('#imKnolli2');
        shown = await readScreen(page);
      } while (shown.slots[1].check);
      await page.screenshot({ path: path.join(out, `web-${width}x${height}.png`) });
      while ((await readScreen(page)).state !== 'ended') {
        await tapFrage(page);
        await page.tap('#imKnolli3');
      }
      await page.screenshot({ path: path.join(out, `web-end-${width}x${height}.png`) });
      await page.browserContext().close();
    });
  }
});
