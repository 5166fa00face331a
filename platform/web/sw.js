// Keeps the game for offline play, in one cache shared by every build. The
// page asks for each of its files as NAME?v=HASH (the hash of its bytes): such
// a file never changes, so it is answered from the cache and fetched only
// when missing, and an update downloads just the files whose bytes changed.
// The page itself is asked of the network first, so a new build is what the
// next start shows; offline, the last page whose files were all kept starts
// (the page marks itself kept, see index.html). Anything else is asked of
// the network first and kept as a fallback (the walkthrough pages, icons).
"use strict";
const CACHE = "velmora-files";
const PAGE_TIMEOUT_MS = 5000;

self.addEventListener("install", (event) => { event.waitUntil(self.skipWaiting()); });

self.addEventListener("activate", (event) => {
  // Caches of the builds that had one cache each. The page is asked for
  // while the worker starts (navigation preload), not after.
  const preload = self.registration.navigationPreload ? self.registration.navigationPreload.enable() : null;
  event.waitUntil(Promise.resolve(preload).catch(() => {}).then(() => caches.keys())
    .then((names) => Promise.all(names.filter((n) => n.startsWith("velmora-") && n !== CACHE)
                                       .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

const scope = () => new URL(self.registration.scope);
const isPage = (url) => url.pathname === scope().pathname || url.pathname === scope().pathname + "index.html";
const pageKey = () => new URL("index.html", scope()).href;
const newPageKey = (build) => pageKey() + "?build=" + encodeURIComponent(build);

// One download of a file however many ask for it at once.
const pending = new Map();

function kept(request) {
  const key = request.url;
  return caches.open(CACHE).then((cache) => cache.match(key).then((hit) => {
    if (hit) return hit;
    if (!pending.has(key)) {
      pending.set(key, fetch(request).then((response) => {
        const put = response.ok && response.type === "basic" ? cache.put(key, response.clone()) : Promise.resolve();
        return put.then(() => response, () => response);
      }).finally(() => pending.delete(key)));
    }
    return pending.get(key).then((response) => response.clone());
  }));
}

function timeout(ms) {
  return new Promise((resolve, reject) => setTimeout(() => reject(new Error("timed out")), ms));
}

// The page from the network, handed on as it arrives and kept under its
// build's name until the page says its files are all kept; offline (or too
// slow), the last page kept whole.
function page(event) {
  const request = event.request;
  const network = Promise.resolve(event.preloadResponse).then((preloaded) => preloaded || fetch(request));
  return Promise.race([network, timeout(PAGE_TIMEOUT_MS)])
    .then((response) => {
      if (response.ok && response.type === "basic") {
        const copy = response.clone();
        event.waitUntil(Promise.all([caches.open(CACHE), copy.text()]).then(([cache, text]) => {
          const m = /<meta name="velmora-build" content="([^"]+)">/.exec(text);
          if (m) return cache.put(newPageKey(m[1]), new Response(text, { headers: copy.headers }));
        }).catch(() => {}));
      }
      return response;
    })
    .catch(() => caches.open(CACHE).then((cache) => cache.match(pageKey())).then((hit) => hit || fetch(request)));
}

function fresh(request) {
  return fetch(request).then((response) => {
    if (response.ok && response.type === "basic" && !isPage(new URL(request.url))) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy)).catch(() => {});
    }
    return response;
  }).catch((error) => caches.open(CACHE).then((cache) => cache.match(request)
    .then((hit) => hit || cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || Promise.reject(error))));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (request.mode === "navigate" && isPage(url)) event.respondWith(page(event));
  else if (url.searchParams.has("v")) event.respondWith(kept(request));
  else event.respondWith(fresh(request));
});
