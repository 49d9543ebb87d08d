// The quiz picture as the desktop shows it: a 250 x 250 JPEG on white, the
// content in the middle 190. Cropped photos, the drawings and every picture
// of a loaded set are stored in this one form.
const PICTURE = 250;
const CONTENT = 190;
const MOST_PIXELS = 40e6; // a large phone photo; past it decoding costs too much

const toBlob = (canvas) =>
  new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('JPEG'))), 'image/jpeg', 0.9));

function whiteCanvas() {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = PICTURE;
  const context = canvas.getContext('2d');
  context.fillStyle = '#fff';
  context.fillRect(0, 0, PICTURE, PICTURE);
  context.imageSmoothingQuality = 'high';
  return { canvas, context };
}

// A square of the source, fitted into the desktop's picture on white.
export function renderPicture(source, square) {
  const { canvas, context } = whiteCanvas();
  const margin = (PICTURE - CONTENT) / 2;
  context.drawImage(source, square.x, square.y, square.side, square.side, margin, margin, CONTENT, CONTENT);
  return toBlob(canvas);
}

// A drawing as the desktop's JPEG: the whole drawing in the 190 box.
export async function drawingAsJpeg(url) {
  const image = new Image();
  image.src = url;
  await image.decode();
  const w = image.naturalWidth || PICTURE;
  const h = image.naturalHeight || PICTURE;
  const side = Math.max(w, h);
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = side;
  const context = canvas.getContext('2d');
  context.drawImage(image, (side - w) / 2, (side - h) / 2, w, h);
  return renderPicture(canvas, { x: 0, y: 0, side });
}

const u16be = (bytes, at) => (bytes[at] << 8) | bytes[at + 1];
const u32be = (bytes, at) => ((bytes[at] << 24) | (bytes[at + 1] << 16) | u16be(bytes, at + 2)) >>> 0;

// Width and height from a JPEG's or PNG's header, read before anything is
// decoded; null for other formats.
export function headerSize(bytes) {
  if (bytes.length >= 24 && u32be(bytes, 0) === 0x89504e47 && u32be(bytes, 12) === 0x49484452)
    return [u32be(bytes, 16), u32be(bytes, 20)];
  if (bytes[0] !== 0xff || bytes[1] !== 0xd8) return null;
  for (let at = 2; at + 9 <= bytes.length && bytes[at] === 0xff; ) {
    const marker = bytes[at + 1];
    if (marker === 0xff) {
      ++at; // fill byte
      continue;
    }
    if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker))
      return [u16be(bytes, at + 7), u16be(bytes, at + 5)];
    at += 2 + u16be(bytes, at + 2);
  }
  return null;
}

export class PictureError extends Error {}

// A picture from a loaded set, stored as the quiz picture it shows as: one
// that fits in 250 x 250 unscaled in the middle, as the desktop shows it, a
// larger one fitted whole into the 190 box. Refused past MOST_PIXELS.
export async function importedPicture(bytes, name) {
  const tooLarge = () =>
    new PictureError(`Das Bild ${name} im .zip-Archiv ist zu groß: erlaubt sind höchstens 40 Millionen Bildpunkte.`);
  const declared = headerSize(bytes);
  if (declared && declared[0] * declared[1] > MOST_PIXELS) throw tooLarge();
  let bitmap;
  try {
    bitmap = await createImageBitmap(new Blob([bytes]));
  } catch {
    throw new PictureError(`Das Bild ${name} im .zip-Archiv lässt sich nicht lesen.`);
  }
  try {
    const { width, height } = bitmap;
    if (width * height > MOST_PIXELS) throw tooLarge();
    const { canvas, context } = whiteCanvas();
    const scale = width <= PICTURE && height <= PICTURE ? 1 : CONTENT / Math.max(width, height);
    const w = Math.round(width * scale);
    const h = Math.round(height * scale);
    context.drawImage(bitmap, Math.floor((PICTURE - w) / 2), Math.floor((PICTURE - h) / 2), w, h);
    return await toBlob(canvas);
  } finally {
    bitmap.close();
  }
}
