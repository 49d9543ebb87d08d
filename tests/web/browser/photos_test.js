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
const { run, readScreen, tapFrage, desktopTranscript, axe, assert } = require('./harness');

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
    out.writeUInt32BE(zlib.crc32(body), 8 + data.length);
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

// Python that writes archives zipfile would not: sizes that lie, entries
// that share bytes. raw(path, [(name, data, deflate: True, False or the
// packed bytes, declared size or None, name whose bytes it shares or None)]).
const rawZip = `
import struct, sys, zlib
def deflated(chunks):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return b"".join(c.compress(x) for x in chunks) + c.flush()
def raw(path, entries):
    out, central, at = b"", b"", {}
    for name, data, deflate, declared, shares in entries:
        n = name.encode()
        packed = deflate if isinstance(deflate, bytes) else deflated([data]) if deflate else data
        size = len(data) if declared is None else declared
        if shares is None:
            at[name] = len(out)
            out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0x800, 8 if deflate else 0, 0, 0,
                               zlib.crc32(data), len(packed), size, len(n), 0) + n + packed
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0x800, 8 if deflate else 0, 0, 0,
                               zlib.crc32(data), len(packed), size, len(n), 0, 0, 0, 0, 0, at[shares or name]) + n
    count = len(entries)
    open(path, "wb").write(out + central + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(central), len(out), 0))
`;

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
  const want = desktopTranscript(transcriptProgram, list, 7);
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
      'too large': [null, /^»too large\.zip« ist zu groß: ein Bildersatz hat höchstens 100 MiB\.$/],
      'large list': [null, /^»didirur\.txt« im \.zip-Archiv ist zu groß: erlaubt sind höchstens 64 KiB\.$/],
      'large picture': [null, /^»pics\/tomate\.jpg« im \.zip-Archiv ist zu groß: erlaubt sind höchstens 8 MiB\.$/],
      'lying size': [null, /^»pics\/tomate\.jpg« im \.zip-Archiv ist beschädigt: es entpackt sich größer, als es angibt\.$/],
      'overlapping': [null, /^»didirur\.txt« und »pics\/tomate\.jpg« überlappen sich im \.zip-Archiv\.$/],
      'many pixels': [null, /^Das Bild pics\/tomate\.jpg im \.zip-Archiv ist zu groß: erlaubt sind höchstens 40 Millionen Bildpunkte\.$/],
    };
    // Read before it is opened it would take a while: a hole does, and costs nothing.
    fs.closeSync(fs.openSync(path.join(dir, 'too large.zip'), 'w'));
    fs.truncateSync(path.join(dir, 'too large.zip'), 100 * 1024 * 1024 + 1);
    // Each small on disk; the lying one unpacks to 256 MiB of zeros, the
    // picture of many pixels declares 20000 x 20000.
    python(`${rawZip}
d, listed = sys.argv[1], open(sys.argv[2], "rb").read()
lst = ("didirur.txt", listed, True, None, None)
raw(d + "/large list.zip", [("didirur.txt", listed, True, 1 << 20, None)])
raw(d + "/large picture.zip", [lst, ("pics/tomate.jpg", bytes(1000), True, 0x7FFFFFFF, None)])
quarter_gigabyte = deflated(bytes(1 << 20) for _ in range(256))
raw(d + "/lying size.zip", [lst, ("pics/tomate.jpg", bytes(1000), quarter_gigabyte, None, None)])
raw(d + "/overlapping.zip", [lst, ("pics/tomate.jpg", listed, True, None, "didirur.txt")])
png = bytes.fromhex("89504e470d0a1a0a0000000d49484452") + struct.pack(">II", 20000, 20000) + bytes.fromhex("0802000000")
raw(d + "/many pixels.zip", [lst, ("pics/tomate.jpg", png, False, None, None)])`, dir, list);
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

  await h.check('a loaded picture is kept as a 250 x 250 quiz picture; what the list does not name stays packed', async () => {
    const made = path.join(dir, 'photo set.zip');
    python(`${rawZip}
raw(sys.argv[1], [("didirur.txt", open(sys.argv[2], "rb").read(), True, None, None),
                  ("pics/tomate.jpg", open(sys.argv[3], "rb").read(), False, None, None),
                  ("extra/lying.bin", bytes(10), deflated([bytes(1 << 20)]), None, None)])`, made, list, photo);
    await page.evaluate(() => (document.getElementById('parentMessage').textContent = ''));
    await importZip(made);
    assert.equal(await message(), 'Geladen: die Liste und 1 Bilder.');
    assert.deepEqual(await kept(), ['list', 'pics/tomate.jpg']);
    // The 400 x 300 photo fitted whole into the 190 box: 190 x 143 in the middle.
    const p = await pixelsOf(page, 'tomate.jpg', [[10, 10], [125, 40], [40, 125], [125, 125], [210, 125]]);
    assert.deepEqual(p.size, [250, 250]);
    assert(isWhite(p.colours[0]) && isWhite(p.colours[1]), JSON.stringify(p.colours));
    assert(isBlack(p.colours[2]) && isGreen(p.colours[3]) && isBlack(p.colours[4]), JSON.stringify(p.colours));
    const type = await page.evaluate(() => new Promise((resolve) => {
      indexedDB.open('didirur').onsuccess = (e) => {
        const get = e.target.result.transaction('files').objectStore('files').get('pics/tomate.jpg');
        get.onsuccess = () => resolve(get.result.type);
      };
    }));
    assert.equal(type, 'image/jpeg');
  });

  const others = (await page.$$eval('#photoList button[data-file]', (bs) => bs.map((b) => b.dataset.file)))
    .filter((f) => f !== 'tomate.jpg');
  await h.check('a photo is kept for the vegetable it was chosen for, though another was clicked meanwhile', async () => {
    await choosePhoto(others[0]);
    // axe takes the value's text for the value: the numbers are checked here.
    const slider = await page.$eval('#cropFrame', (f) => ['now', 'min', 'max'].map((v) => f.getAttribute(`aria-value${v}`)));
    assert.deepEqual(slider, ['300', '32', '300']);
    assert.deepEqual(await axe(page), [], 'with the crop open');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(`#photoList button[data-file="${others[1]}"]`)]);
    await chooser.cancel();
    await page.click('#btCropTake');
    await page.waitForFunction(() => /gespeichert/.test(document.getElementById('parentMessage').textContent));
    assert.deepEqual(await kept(), ['list', `pics/${others[0]}`, 'pics/tomate.jpg'].sort());
  });

  await h.check('a photo the browser cannot store is named in German, and the next one is kept', async () => {
    const before = await kept();
    await choosePhoto(others[1]);
    await page.evaluate(() => {
      window.storePut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    await page.click('#btCropTake');
    await page.waitForFunction(() => document.getElementById('crop').hidden);
    assert.equal(await message(), 'Das Foto ließ sich nicht speichern. Vielleicht ist der Speicher des Browsers voll.');
    await page.evaluate(() => (IDBObjectStore.prototype.put = window.storePut));
    assert.deepEqual(await kept(), before);
    await choosePhoto(others[1]);
    await page.click('#btCropTake');
    await page.waitForFunction(() => /gespeichert/.test(document.getElementById('parentMessage').textContent));
    assert.deepEqual(await kept(), [...before, `pics/${others[1]}`].sort());
  });

  await h.check('the parents\' button deletes photos, list and choices', async () => {
    page.once('dialog', (d) => d.accept());
    await page.evaluate(() => localStorage.setItem('didirur.group', '2'));
    await page.click('#btForget');
    await page.waitForFunction(() => /gelöscht/.test(document.getElementById('parentMessage').textContent));
    assert.deepEqual(await kept(), []);
    assert.equal(await page.evaluate(() => localStorage.length), 0);
  });

  await h.check('deleting leaves what other pages of the site keep', async () => {
    page.once('dialog', (d) => d.accept());
    await page.evaluate(() => {
      localStorage.setItem('didirur.group', '3');
      localStorage.setItem('andere-seite', 'bleibt');
      document.getElementById('parentMessage').textContent = '';
    });
    await page.click('#btForget');
    await page.waitForFunction(() => /gelöscht/.test(document.getElementById('parentMessage').textContent));
    assert.deepEqual(await page.evaluate(() => ({ ...localStorage })), { 'andere-seite': 'bleibt' });
  });
  fs.rmSync(dir, { recursive: true, force: true });
});
