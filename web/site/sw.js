// Keeps every file of the page in the browser after the first visit, so the
// quiz plays without a network. precache.js (written by scripts/web.sh)
// names the files and a version taken from their contents.
importScripts('precache.js');
const CACHE = `didirur-${self.precache.version}`;

// Past the HTTP cache: a stale file there would mix two builds in one cache.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(self.precache.files.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('didirur-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's test seed and the like live in the query; the files do not.
  event.respondWith(
    caches.match(request, { ignoreSearch: true, cacheName: CACHE }).then((hit) => hit || fetch(request)));
});
