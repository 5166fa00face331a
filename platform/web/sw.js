// Keeps this build of the game for offline play. The cache's name is the
// build's (the version and a hash of the files it holds), so a new build
// fills a new cache and drops the old ones once it takes over.
"use strict";
const CACHE = "velmora-@VELMORA_BUILD@";
// What the game needs to start and play; the walkthrough pages are kept as
// they are visited.
const FILES = [@VELMORA_SW_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("velmora-") && n !== CACHE)
                                       .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The game's page answers whatever its query (?stage=, ?lang=).
  const page = request.mode === "navigate" && /\/(index\.html)?$/.test(new URL(request.url).pathname);
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: page }).then((kept) => kept || fetch(request).then((response) => {
      if (response.ok && response.type === "basic") cache.put(request, response.clone());
      return response;
    }))));
});
