// Zip archives for a picture set: written stored (uncompressed, JPEGs gain
// nothing from deflate), read stored or deflated, every entry's CRC-32
// checked. Errors are German, for the parents' corner to show.

export class ZipError extends Error {}

const crcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

export function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const LOCAL = 0x04034b50;
const CENTRAL = 0x02014b50;
const END = 0x06054b50;
const UTF8_NAMES = 0x0800;

function dosTimeAndDate(date) {
  const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
  const year = Math.min(Math.max(date.getFullYear(), 1980), 2107);
  const day = ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
  return [time, day];
}

// entries: [{ name, bytes: Uint8Array }] in their order. Returns a Uint8Array.
export function writeZip(entries, date = new Date()) {
  const [time, day] = dosTimeAndDate(date);
  const encoder = new TextEncoder();
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const entry of entries) {
    const name = encoder.encode(entry.name);
    const size = entry.bytes.length;
    if (size >= 0xffffffff || offset >= 0xffffffff) throw new ZipError('Die Bilder sind zusammen zu groß für ein .zip-Archiv.');
    const crc = crc32(entry.bytes);
    const head = new DataView(new ArrayBuffer(30));
    head.setUint32(0, LOCAL, true);
    head.setUint16(4, 20, true); // version needed: 2.0
    head.setUint16(6, UTF8_NAMES, true);
    head.setUint16(8, 0, true); // stored
    head.setUint16(10, time, true);
    head.setUint16(12, day, true);
    head.setUint32(14, crc, true);
    head.setUint32(18, size, true);
    head.setUint32(22, size, true);
    head.setUint16(26, name.length, true);
    locals.push(new Uint8Array(head.buffer), name, entry.bytes);

    const central = new DataView(new ArrayBuffer(46));
    central.setUint32(0, CENTRAL, true);
    central.setUint16(4, 20, true);
    central.setUint16(6, 20, true);
    central.setUint16(8, UTF8_NAMES, true);
    central.setUint16(10, 0, true);
    central.setUint16(12, time, true);
    central.setUint16(14, day, true);
    central.setUint32(16, crc, true);
    central.setUint32(20, size, true);
    central.setUint32(24, size, true);
    central.setUint16(28, name.length, true);
    central.setUint32(42, offset, true);
    centrals.push(new Uint8Array(central.buffer), name);
    offset += 30 + name.length + size;
  }
  if (entries.length > 0xffff) throw new ZipError('Zu viele Dateien für ein .zip-Archiv.');
  const centralSize = centrals.reduce((sum, part) => sum + part.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, END, true);
  end.setUint16(8, entries.length, true);
  end.setUint16(10, entries.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  const parts = [...locals, ...centrals, new Uint8Array(end.buffer)];
  const out = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

const notAZip = 'Die Datei ist kein lesbares .zip-Archiv.';
const damaged = (name) => new ZipError(`»${name}« im .zip-Archiv ist beschädigt (die Prüfsumme stimmt nicht).`);

const sizeText = (bytes) => (bytes >= 1 << 20 ? `${bytes / (1 << 20)} MiB` : `${bytes / 1024} KiB`);

// Unpacks into the declared size and no further: a small entry that would
// grow to gigabytes stops at its first byte too many.
async function inflate(packed, size, name) {
  const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const out = new Uint8Array(size);
  let length = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (length + value.length > size) {
        reader.cancel().catch(() => {});
        throw new ZipError(`»${name}« im .zip-Archiv ist beschädigt: es entpackt sich größer, als es angibt.`);
      }
      out.set(value, length);
      length += value.length;
    }
  } catch (error) {
    if (error instanceof ZipError) throw error;
    throw new ZipError(`»${name}« im .zip-Archiv ist beschädigt.`);
  }
  if (length !== size) throw damaged(name);
  return out;
}

function nameOf(bytes, flags) {
  if (flags & UTF8_NAMES) return new TextDecoder('utf-8').decode(bytes);
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder('latin1').decode(bytes);
  }
}

// The archive's directory, nothing unpacked yet: a Map from each file's name
// (folders left out) to where its data lies. Entries that share bytes are
// refused, so that no archive can unpack one small piece many times.
export function listZip(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const u16 = (at) => view.getUint16(at, true);
  const u32 = (at) => view.getUint32(at, true);
  const need = (at, length) => {
    if (at < 0 || at + length > bytes.length) throw new ZipError(notAZip);
  };
  let end = -1;
  for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 0xffff); --at) {
    if (u32(at) === END) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new ZipError(notAZip);
  const count = u16(end + 10);
  let at = u32(end + 16);
  if (count === 0xffff || at === 0xffffffff) throw new ZipError('Das .zip-Archiv ist im Format ZIP64, das hier nicht gelesen wird.');
  const files = new Map();
  for (let i = 0; i < count; ++i) {
    need(at, 46);
    if (u32(at) !== CENTRAL) throw new ZipError(notAZip);
    const flags = u16(at + 8);
    const nameLength = u16(at + 28);
    const local = u32(at + 42);
    need(at + 46, nameLength);
    const name = nameOf(bytes.subarray(at + 46, at + 46 + nameLength), flags);
    const entry = { name, flags, method: u16(at + 10), crc: u32(at + 16), packedSize: u32(at + 20), size: u32(at + 24), local };
    at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    if (name.endsWith('/')) continue;
    if (files.has(name)) throw new ZipError(`»${name}« steht zweimal im .zip-Archiv.`);
    need(local, 30);
    if (u32(local) !== LOCAL) throw new ZipError(notAZip);
    entry.start = local + 30 + u16(local + 26) + u16(local + 28);
    need(entry.start, entry.packedSize);
    files.set(name, entry);
  }
  const byPlace = [...files.values()].sort((a, b) => a.local - b.local);
  for (let i = 1; i < byPlace.length; ++i) {
    if (byPlace[i].local < byPlace[i - 1].start + byPlace[i - 1].packedSize)
      throw new ZipError(`»${byPlace[i - 1].name}« und »${byPlace[i].name}« überlappen sich im .zip-Archiv.`);
  }
  return files;
}

// One entry of listZip's, unpacked and checked; refused when it declares
// more than `most` bytes.
export async function unpack(bytes, entry, most) {
  const { name, flags, method, size } = entry;
  if (flags & 1) throw new ZipError(`»${name}« im .zip-Archiv ist verschlüsselt.`);
  if (size > most) throw new ZipError(`»${name}« im .zip-Archiv ist zu groß: erlaubt sind höchstens ${sizeText(most)}.`);
  const packed = bytes.subarray(entry.start, entry.start + entry.packedSize);
  let data;
  if (method === 0) data = packed;
  else if (method === 8) data = await inflate(packed, size, name);
  else throw new ZipError(`»${name}« ist mit einem Verfahren gepackt, das hier nicht gelesen wird.`);
  if (data.length !== size || crc32(data) !== entry.crc) throw damaged(name);
  return data;
}
