// The browser's own storage of this page: the parents' list and photos in
// IndexedDB, the small choices in localStorage. Nothing leaves the device.
const DB = 'didirur';
const FILES = 'files';
const PREFIX = 'didirur.'; // the choices' keys in localStorage

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(FILES);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function run(mode, work) {
  const db = await open();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = db.transaction(FILES, mode);
      const request = work(transaction.objectStore(FILES));
      transaction.oncomplete = () => resolve(request && request.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  } finally {
    db.close();
  }
}

export const getFile = (key) => run('readonly', (files) => files.get(key));
// Keys and values in one transaction, so that they belong together.
export const allFiles = () =>
  run('readonly', (files) => {
    const keys = files.getAllKeys();
    const values = files.getAll();
    return {
      get result() {
        return new Map(keys.result.map((key, i) => [key, values.result[i]]));
      },
    };
  });
export const putFile = (key, value) => run('readwrite', (files) => files.put(value, key));
export const removeFile = (key) => run('readwrite', (files) => files.delete(key));
// One transaction: a set replaces the other whole or not at all.
export const replaceAll = (entries) =>
  run('readwrite', (files) => {
    files.clear();
    for (const [key, value] of entries) files.put(value, key);
  });

export function choice(name) {
  try {
    return localStorage.getItem(`${PREFIX}${name}`);
  } catch {
    return null;
  }
}
export function remember(name, value) {
  try {
    localStorage.setItem(`${PREFIX}${name}`, String(value));
  } catch {
    // A browser that keeps nothing still plays.
  }
}

// Everything this page has kept: the photos, the list and the choices. Other
// pages of the same site keep theirs.
export async function forgetAll() {
  try {
    const ours = [];
    for (let i = 0; i < localStorage.length; ++i) if (localStorage.key(i).startsWith(PREFIX)) ours.push(localStorage.key(i));
    for (const key of ours) localStorage.removeItem(key);
  } catch {
    // nothing kept there
  }
  await new Promise((resolve) => {
    const request = indexedDB.deleteDatabase(DB);
    request.onsuccess = request.onerror = request.onblocked = () => resolve();
  });
}
