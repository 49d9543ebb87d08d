// The parents' corner: opened by a three-second press only, a photo cut to
// its square and kept in the browser, the set saved as a .zip that Python's
// zipfile and didirur-bilder check read as it is, a set loaded from a .zip,
// bad archives refused without loss, and everything deleted.
//   node photos_test.js SITE_DIR NPM_DIR TRANSCRIPT_PROGRAM LIST [DIDIRUR_BILDER]
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { run, readScreen, tapFrage, parseTranscript, assert } = require('./harness');

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ 0xffffffff) >>> 0;
}

// A 400 x 300 photo: black stripes of 50 left and right, green between, so
// that the largest centred square is all green.
function stripedPng() {
  const width = 400;
  const height = 300;
  const rows = [];
  for (let y = 0; y < height; ++y) {
    const row = Buffer.alloc(1 + width * 3);
    for (let x = 0; x < width; ++x) if (x >= 50 && x < 350) row[1 + x * 3 + 1] = 200;
    rows.push(row);
  }
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc32(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const python = (script, ...args) =>
  childProcess.execFileSync('python3', ['-c', script, ...args], { encoding: 'utf8' });

// The stored photo's colour at some points, read back in the page.
function pixelsOf(page, file, points) {
  return page.evaluate(async (key, points) => {
    const db = await new Promise((resolve) => {
      const r = indexedDB.open('didirur');
      r.onsuccess = () => resolve(r.result);
    });
    const blob = await new Promise((resolve) => {
      const r = db.transaction('files').objectStore('files').get(key);
      r.onsuccess = () => resolve(r.result);
    });
    db.close();
    if (!blob) return null;
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return { size: [bitmap.width, bitmap.height], colours: points.map(([x, y]) => [...context.getImageData(x, y, 1, 1).data.slice(0, 3)]) };
  }, `pics/${file}`, points);
}
const isWhite = (c) => c.every((v) => v > 235);
const isGreen = (c) => c[1] > 150 && c[0] < 60 && c[2] < 60;
const isBlack = (c) => c.every((v) => v < 40);

run(async (h) => {
  const [transcriptProgram, list, tool] = h.args;
  const want = parseTranscript(childProcess.execFileSync(transcriptProgram, [list, '7', '1']).toString('utf8'));
  const first = want.questions[0];
  const shownFile = first.pictures[first.rightSlot].replace(/^pics\//, ''); // in question 1 for sure
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'didirur-photos-'));
  const photo = path.join(dir, 'photo.png');
  fs.writeFileSync(photo, stripedPng());

  const page = await h.newPage();
  await h.open(page);
  const box = await page.$eval('#laTitle', (t) => {
    const r = t.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  const press = async (ms) => {
    await page.touchscreen.touchStart(box.x, box.y);
    await new Promise((r) => setTimeout(r, ms));
    await page.touchscreen.touchEnd();
  };
  const isOpen = () => page.$eval('#parents', (d) => d.open);
  const message = () => page.$eval('#parentMessage', (m) => m.textContent);

  await h.check('a short press does not open the corner, three seconds do', async () => {
    await press(1000);
    assert.equal(await isOpen(), false);
    await press(3200);
    assert.equal(await isOpen(), true);
  });

  const choosePhoto = async (file) => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(`#photoList button[data-file="${file}"]`)]);
    await chooser.accept([photo]);
    await page.waitForFunction(() => !document.getElementById('crop').hidden && document.getElementById('cropImage').complete);
  };

  await h.check('a photo starts on its largest centred square, fitted to 190 inside 250', async () => {
    await choosePhoto(shownFile);
    assert.match(await page.$eval('#fiPhoto', (i) => `${i.accept} ${i.getAttribute('capture')}`), /^image\/\* environment$/);
    await page.click('#btCropTake');
    await page.waitForFunction(() => document.getElementById('crop').hidden);
    const p = await pixelsOf(page, shownFile, [[10, 10], [35, 125], [125, 125], [214, 214], [240, 240]]);
    assert.deepEqual(p.size, [250, 250]);
    assert(isWhite(p.colours[0]) && isWhite(p.colours[4]), JSON.stringify(p.colours));
    assert(p.colours.slice(1, 4).every(isGreen), JSON.stringify(p.colours));
  });

  await h.check('the square moves and shrinks by touch, and stays inside the photo', async () => {
    await choosePhoto(shownFile);
    const frame = await page.$eval('#cropFrame', (f) => {
      const r = f.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width };
    });
    const drag = async (from, to) => {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 5 });
      await page.mouse.up();
    };
    // Halve it by the corner, then push it far to the left.
    const corner = { x: frame.x + frame.w - 6, y: frame.y + frame.w - 6 };
    await drag(corner, { x: corner.x - frame.w / 2, y: corner.y - frame.w / 2 });
    const centre = { x: frame.x + frame.w / 4, y: frame.y + frame.w / 4 };
    await drag(centre, { x: centre.x - 1000, y: centre.y });
    await page.click('#btCropTake');
    await page.waitForFunction(() => document.getElementById('crop').hidden);
    // Now the square holds 150 photo pixels from x = 0: a third black.
    const p = await pixelsOf(page, shownFile, [[40, 125], [120, 125], [200, 125]]);
    assert(isBlack(p.colours[0]) && isGreen(p.colours[1]) && isGreen(p.colours[2]), JSON.stringify(p.colours));
  });

  await h.check('the photo plays in the quiz, also after a reload', async () => {
    for (let visit = 0; visit < 2; ++visit) {
      if (visit === 1) await h.open(page);
      else await page.click('#btClose');
      await tapFrage(page);
      const shown = await readScreen(page);
      assert.equal(shown.message, '');
      assert.match(shown.slots[first.rightSlot].src, /^blob:/);
      assert(shown.slots.filter((s) => s.src.startsWith('blob:')).length === 1);
    }
    // The desktop's keys open the corner too.
    await page.keyboard.down('Control');
    await page.keyboard.down('Alt');
    await page.keyboard.press('k');
    await page.keyboard.up('Alt');
    await page.keyboard.up('Control');
    assert(await isOpen());
  });

  const zipPath = path.join(dir, 'didirur-bilder.zip');
  await h.check('the set saved as a .zip that Python and didirur-bilder read as it is', async () => {
    const cdp = await h.browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {
      behavior: 'allow', downloadPath: dir, browserContextId: page.browserContext().id,
    });
    const started = Date.now();
    await page.click('#btExport');
    await page.waitForFunction(() => /gesichert|ging nicht/.test(document.getElementById('parentMessage').textContent), { timeout: 15000 });
    console.log(`# saved in ${Date.now() - started} ms: ${await message()}`);
    for (let tries = 0; !fs.existsSync(zipPath); ++tries) {
      assert(tries < 100, 'the download never arrived');
      await new Promise((r) => setTimeout(r, 50));
    }
    const listing = JSON.parse(python(`
import json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
out = {}
for i in z.infolist():
    data = z.read(i)
    size = None
    if data[:2] == b"\\xff\\xd8":
        at = 2
        while at < len(data):
            marker, length = data[at + 1], int.from_bytes(data[at + 2:at + 4], "big")
            if marker in (0xC0, 0xC1, 0xC2):
                size = [int.from_bytes(data[at + 7:at + 9], "big"), int.from_bytes(data[at + 5:at + 7], "big")]
                break
            at += 2 + length
    out[i.filename] = {"method": i.compress_type, "size": size, "bytes": len(data)}
print(json.dumps(out))`, zipPath));
    const names = Object.keys(listing);
    assert.equal(names[0], 'didirur.txt');
    const files = await page.evaluate(() => [...document.querySelectorAll('#photoList button[data-file]')].map((b) => b.dataset.file));
    assert.deepEqual(names.slice(1), files.map((f) => `pics/${f}`));
    assert.equal(names.length, 51);
    assert(names.includes('pics/chicorée.jpg'), 'a name beyond ASCII kept as UTF-8');
    for (const name of names.slice(1)) assert.deepEqual(listing[name].size, [250, 250], name);
    assert(Object.values(listing).every((e) => e.method === 0), 'stored');
    assert.equal(listing['didirur.txt'].bytes, fs.statSync(list).size);
    if (tool && fs.existsSync(tool)) {
      const set = path.join(dir, 'set');
      python('import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])', zipPath, set);
      childProcess.execFileSync(tool, ['check', set], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    } else console.log('# didirur-bilder not built: its check of the export is left out');
  });

  const importZip = async (file) => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#btImport')]);
    await chooser.accept([file]);
    await page.waitForFunction((before) => document.getElementById('parentMessage').textContent !== before, {}, '');
    await page.waitForFunction(() => !/gesammelt/.test(document.getElementById('parentMessage').textContent));
  };
  const kept = () => page.evaluate(async () => {
    const db = await new Promise((resolve) => {
      const r = indexedDB.open('didirur');
      r.onsuccess = () => resolve(r.result);
    });
    if (!db.objectStoreNames.contains('files')) return [];
    const keys = await new Promise((resolve) => {
      const r = db.transaction('files').objectStore('files').getAllKeys();
      r.onsuccess = () => resolve(r.result);
    });
    db.close();
    return keys.sort();
  });

  await h.check('bad archives are refused in German and change nothing', async () => {
    const before = await kept();
    assert.deepEqual(before, [`pics/${shownFile}`]);
    const bad = {
      'not a zip': [Buffer.from('kein zip'), /^Die Datei ist kein lesbares \.zip-Archiv\.$/],
      'damaged': [null, /Prüfsumme/],
      'no list': [null, /fehlt die Liste didirur\.txt/],
      'bad list': [null, /^Die Gemüseliste »didirur\.txt« lässt sich nicht laden: /],
    };
    python(`
import sys, zipfile
d = sys.argv[1]
with zipfile.ZipFile(d + "/damaged.zip", "w") as z:
    z.writestr("didirur.txt", open(sys.argv[2], "rb").read())
data = bytearray(open(d + "/damaged.zip", "rb").read())
data[50] ^= 0xFF  # in the list's bytes
open(d + "/damaged.zip", "wb").write(data)
with zipfile.ZipFile(d + "/no list.zip", "w") as z:
    z.writestr("pics/tomate.jpg", b"x")
with zipfile.ZipFile(d + "/bad list.zip", "w") as z:
    z.writestr("didirur.txt", "Möhre".ljust(20) + "Karotte".ljust(20) + "x\\n")`, dir, list);
    for (const [name, [bytes, pattern]] of Object.entries(bad)) {
      const file = path.join(dir, `${name}.zip`);
      if (bytes) fs.writeFileSync(file, bytes);
      await page.evaluate(() => (document.getElementById('parentMessage').textContent = ''));
      await importZip(file);
      assert.match(await message(), pattern, name);
      assert.deepEqual(await kept(), before, name);
    }
  });

  await h.check('a set from a .zip (deflated, in a folder) replaces the photos', async () => {
    const made = path.join(dir, 'made.zip');
    python(`
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("Satz/didirur.txt", source.read("didirur.txt"))
    z.writestr("Satz/pics/tomate.jpg", source.read("pics/tomate.jpg"))
    z.writestr("Satz/pics/gurke.jpg", source.read("pics/gurke.jpg"))`, zipPath, made);
    await page.evaluate(() => (document.getElementById('parentMessage').textContent = ''));
    await importZip(made);
    assert.equal(await message(), 'Geladen: die Liste und 2 Bilder.');
    assert.deepEqual(await kept(), ['list', 'pics/gurke.jpg', 'pics/tomate.jpg']);
  });

  await h.check('the parents\' button deletes photos, list and choices', async () => {
    page.once('dialog', (d) => d.accept());
    await page.evaluate(() => localStorage.setItem('didirur.group', '2'));
    await page.click('#btForget');
    await page.waitForFunction(() => /gelöscht/.test(document.getElementById('parentMessage').textContent));
    assert.deepEqual(await kept(), []);
    assert.equal(await page.evaluate(() => localStorage.length), 0);
  });
  fs.rmSync(dir, { recursive: true, force: true });
});
