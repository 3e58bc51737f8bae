// Ramp Rider's offline worker: every file of the game is cached when the worker installs, and
// each request goes to the network first (so a new build is picked up at once) and to the cache
// when the network is not there.
'use strict';
const CACHE = 'ramprider';
const FILES = ['./', 'index.html', 'ramprider.js', 'ramprider.wasm', 'ramprider.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'privacy_notice.html'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })
        .then((cached) => cached || Response.error())));
});
