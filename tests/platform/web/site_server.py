"""A static server for the browser build's served folder, as the README asks
one to be set up: a file with a .br (or .gz) beside it is sent as that, with
Content-Encoding, when the browser accepts it; conditional requests get 304.
It counts the bytes it sends for each path, which is what the network
carried (a service worker's own downloads included)."""
import email.utils
import functools
import http.server
import os
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".webmanifest": "application/manifest+json", ".json": "application/json", ".css": "text/css",
         ".txt": "text/plain; charset=utf-8", ".png": "image/png", ".pack": "application/octet-stream"}


class Site:
    """The folder served and what was sent; `root` may be switched to another build while serving."""

    def __init__(self, root):
        self.root = root
        self.lock = threading.Lock()
        self.sent = []  # (path, bytes of the body, status)

    def take(self):
        with self.lock:
            out, self.sent = self.sent, []
        return out


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, site=None, **kwargs):
        self.site = site
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.send(True)

    def do_HEAD(self):
        self.send(False)

    def send(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        rel = os.path.normpath(path.lstrip("/")) if path != "/" else "index.html"
        if rel.startswith("..") or os.path.isabs(rel):
            return self.answer(404, path)
        file = os.path.join(self.site.root, rel)
        if os.path.isdir(file):
            file = os.path.join(file, "index.html")
        if not os.path.isfile(file):
            return self.answer(404, path)
        accepted = [a.split(";")[0].strip() for a in self.headers.get("Accept-Encoding", "").split(",")]
        encoding, sent = None, file
        for enc, ext in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(file + ext):
                encoding, sent = enc, file + ext
                break
        stat = os.stat(file)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        tag = '"%x-%x%s"' % (int(stat.st_mtime * 1000), stat.st_size, "-" + encoding if encoding else "")
        if self.headers.get("If-None-Match") == tag or (
                "If-None-Match" not in self.headers and self.headers.get("If-Modified-Since") == modified):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            with self.site.lock:
                self.site.sent.append((path, 0, 304))
            return
        with open(sent, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Last-Modified", modified)
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            self.wfile.write(data)
        with self.site.lock:
            self.site.sent.append((path, len(data) if body else 0, 200))

    def answer(self, status, path):
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()
        with self.site.lock:
            self.site.sent.append((path, 0, status))


def serve(root, port=0):
    """Serves `root` on 127.0.0.1 (any free port by default); returns (server, site)."""
    site = Site(root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, site=site))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, site
