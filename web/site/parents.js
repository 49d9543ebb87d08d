// The parents' corner, behind a three-second press on the title (or
// Ctrl+Alt+K): own photos instead of the drawings, a picture set saved and
// loaded as a .zip the desktop program reads, and everything forgotten.
import { allFiles, putFile, removeFile, replaceAll, forgetAll } from './store.js';
import { listZip, unpack, writeZip, ZipError } from './zip.js';
import { renderPicture, drawingAsJpeg, importedPicture, PictureError } from './picture.js';
import { setUpCrop } from './crop.js';

const $ = (id) => document.getElementById(id);
const HOLD_MS = 3000;
const MiB = 1 << 20;
// What a set may hold: far more than 50 quiz pictures need, far less than
// would stall the tablet.
const MOST_ARCHIVE = 100 * MiB;
const MOST_PICTURE = 8 * MiB;
const MOST_LIST = 64 * 1024;

function holdToOpen(target, open) {
  let timer = 0;
  const stop = () => clearTimeout(timer);
  target.addEventListener('pointerdown', (event) => {
    stop();
    target.setPointerCapture(event.pointerId);
    timer = setTimeout(open, HOLD_MS);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) target.addEventListener(type, stop);
  target.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey && event.altKey && event.key.toLowerCase() === 'k') open();
  });
}

const bytesOf = async (blob) => new Uint8Array(await blob.arrayBuffer());

export function setUpParents({ core, quiz, pictures, pictureUrl, listBytes, restart }) {
  const dialog = $('parents');
  const message = $('parentMessage');
  const list = $('photoList');
  const say = (text) => (message.textContent = text);
  const LIST = core.listFile;
  let choosingFor = null;

  const showOwn = (files) => {
    for (const url of pictures.own.values()) URL.revokeObjectURL(url);
    pictures.own.clear();
    pictures.blobs.clear();
    for (const [key, value] of files) {
      if (key === 'list') continue;
      pictures.own.set(key, URL.createObjectURL(value));
      pictures.blobs.set(key, value);
    }
  };

  function fillList() {
    list.replaceChildren();
    for (const vegetable of quiz.vegetables()) {
      const item = document.createElement('li');
      const image = document.createElement('img');
      image.alt = '';
      image.src = pictureUrl(vegetable);
      const name = document.createElement('span');
      name.textContent = vegetable.name;
      const choose = document.createElement('button');
      choose.type = 'button';
      choose.textContent = 'Foto wählen';
      choose.setAttribute('aria-label', `Foto wählen für ${vegetable.name}`);
      choose.dataset.file = vegetable.file;
      choose.addEventListener('click', () => {
        choosingFor = vegetable.entry;
        $('fiPhoto').value = '';
        $('fiPhoto').click();
      });
      item.append(image, name, choose);
      if (pictures.own.has(vegetable.entry)) {
        const own = document.createElement('span');
        own.className = 'own';
        own.textContent = 'eigenes Foto';
        const back = document.createElement('button');
        back.type = 'button';
        back.textContent = 'Zeichnung zurück';
        back.setAttribute('aria-label', `Zeichnung zurück für ${vegetable.name}`);
        back.addEventListener('click', async () => {
          await removeFile(vegetable.entry);
          await showKept();
        });
        item.append(own, back);
      }
      list.append(item);
    }
  }

  // After a change of the store: its photos, and the list of the list now
  // loaded with them.
  async function showKept(files) {
    showOwn(files || (await allFiles()));
    fillList();
  }

  // The vegetable comes with the crop: another Foto wählen meanwhile must
  // not move the photo to its vegetable.
  const crop = setUpCrop(async (bitmap, square, entry) => {
    try {
      const blob = await renderPicture(bitmap, square);
      await putFile(entry, blob);
      await showKept();
      say('Das Foto ist gespeichert.');
    } catch {
      say('Das Foto ließ sich nicht speichern. Vielleicht ist der Speicher des Browsers voll.');
    }
  });

  $('fiPhoto').addEventListener('change', async () => {
    const file = $('fiPhoto').files[0];
    if (!file || choosingFor === null) return;
    try {
      crop.open(await createImageBitmap(file, { imageOrientation: 'from-image' }), file, choosingFor);
      say('');
    } catch {
      say(`»${file.name}« lässt sich nicht als Bild lesen.`);
    }
  });

  async function exportSet() {
    say('Die Bilder werden gesammelt …');
    const bytes = await listBytes();
    if (!bytes) throw new Error(`die Liste ${LIST} fehlt`);
    const entries = [{ name: LIST, bytes }];
    for (const vegetable of quiz.vegetables()) {
      const blob = pictures.blobs.get(vegetable.entry) || (await drawingAsJpeg(pictureUrl(vegetable)));
      entries.push({ name: vegetable.entry, bytes: await bytesOf(blob) });
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([writeZip(entries)], { type: 'application/zip' }));
    link.download = 'didirur-bilder.zip';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    say(`${entries.length - 1} Bilder und die Liste sind in didirur-bilder.zip gesichert.`);
  }

  // A set read whole before anything is kept: a bad archive changes nothing.
  // Only the list and the pictures it names are unpacked.
  async function importSet(file) {
    if (file.size > MOST_ARCHIVE) throw new ZipError(`»${file.name}« ist zu groß: ein Bildersatz hat höchstens 100 MiB.`);
    const archive = await bytesOf(file);
    const files = listZip(archive);
    // The set may lie in one folder inside the archive.
    const inOneFolder = (name) => {
      const [folder, file, ...deeper] = name.split('/');
      return folder !== '' && file === LIST && deeper.length === 0;
    };
    const listName = [...files.keys()].find((name) => name === LIST || inOneFolder(name));
    if (!listName) throw new ZipError(`Im .zip-Archiv fehlt die Liste ${LIST}.`);
    const folder = listName.slice(0, listName.length - LIST.length);
    // A copy: a view would keep the whole archive in the store.
    const bytes = (await unpack(archive, files.get(listName), MOST_LIST)).slice();
    const check = new core.Quiz(1);
    const error = check.loadList(bytes);
    const vegetables = check.vegetables();
    check.delete();
    if (error !== '') throw new ZipError(core.listFailedText(error));
    const kept = [['list', bytes]];
    for (const vegetable of vegetables) {
      const entry = files.get(`${folder}${vegetable.entry}`);
      if (!entry) continue; // the drawing stays
      const picture = await unpack(archive, entry, MOST_PICTURE);
      kept.push([vegetable.entry, await importedPicture(picture, vegetable.entry)]);
    }
    await replaceAll(kept);
    await restart(bytes);
    await showKept();
    say(`Geladen: die Liste und ${kept.length - 1} Bilder.`);
  }

  $('btExport').addEventListener('click', () => exportSet().catch((e) => say(`Das Sichern ging nicht: ${e.message}`)));
  $('btImport').addEventListener('click', () => {
    $('fiImport').value = '';
    $('fiImport').click();
  });
  $('fiImport').addEventListener('change', () => {
    const file = $('fiImport').files[0];
    if (file)
      importSet(file).catch((e) =>
        say(e instanceof ZipError || e instanceof PictureError
          ? e.message
          : `»${file.name}« lässt sich nicht laden: ${e.message}`));
  });
  $('btForget').addEventListener('click', async () => {
    if (!confirm('Alle eigenen Fotos, die eigene Liste und die Einstellungen dieses Quizes löschen?')) return;
    await forgetAll();
    await restart();
    await showKept(new Map());
    say('Alles ist gelöscht. Das Quiz zeigt wieder die Zeichnungen.');
  });
  $('btClose').addEventListener('click', () => {
    crop.close();
    dialog.close();
  });
  holdToOpen($('laTitle'), () => {
    if (dialog.open) return;
    fillList();
    say('');
    dialog.showModal();
  });

  // Own photos are known before the first question.
  return allFiles()
    .then(showOwn)
    .catch(() => {});
}
