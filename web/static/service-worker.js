// Keeps the page's files, so that after the first visit it opens with no
// network: each file from the cache, the network only for what it lacks.
// A new version (this file changed) takes every file from the network, past
// the browser's HTTP cache, into a new cache, takes over at once and drops
// the old cache; the page then tells that a reload gives the new version.
const cacheName = 'quorvel-__VERSION__';
const files = __FILES__;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  const request = url.origin === location.origin && url.pathname.endsWith('/') ? new Request(url.origin + url.pathname + 'index.html') : event.request;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true })).then((kept) => kept || fetch(event.request)));
});
