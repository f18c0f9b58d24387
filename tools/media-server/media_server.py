#!/usr/bin/env python3
"""Static file server for the course media (the repository's media/ folder).

Serves GET and HEAD on 127.0.0.1 only, answers single HTTP range requests with
206 and Content-Range (video seeking needs them), keeps connections alive
(HTTP/1.1 with Content-Length on every answer) and refuses any path that would
leave the root. Repeated slashes are one: lesson media addresses are the media
base ("http://127.0.0.1:8765/newClass/") followed by a path that begins with
"/", so they hold "newClass//<media id>/...".

The remote switch file is served like any file, from
<root>/parlino/news/<name>.

    python3 tools/media-server/media_server.py [--port 8765] [--root media]
"""

import argparse
import email.utils
import http.server
import mimetypes
import os
import posixpath
import re
import sys
import urllib.parse

DEFAULT_PORT = 8765
DEFAULT_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "media")
RANGE_RE = re.compile(r"^bytes=(\d*)-(\d*)$")

mimetypes.add_type("audio/mpeg", ".mp3")
mimetypes.add_type("video/mp4", ".mp4")
mimetypes.add_type("video/x-flv", ".flv")
mimetypes.add_type("application/xml", ".xml")


class MediaHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True  # headers and body leave at once, with no delayed-ACK stall
    server_version = "MediaServer/1.0"
    root = os.path.abspath(DEFAULT_ROOT)
    quiet = False

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def local_path(self):
        """The file under the root that the request names, or None."""
        path = urllib.parse.urlsplit(self.path).path
        path = urllib.parse.unquote(path)
        if "\x00" in path or "\\" in path:
            return None
        clean = posixpath.normpath("/" + re.sub(r"/+", "/", path))
        parts = [p for p in clean.split("/") if p]
        if any(p in (".", "..") for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        root = os.path.realpath(self.root)
        if full != root and not full.startswith(root + os.sep):
            return None
        return full

    def send_plain(self, status, text, extra=None):
        body = (text + "\n").encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        full = self.local_path()
        if full is None:
            self.send_plain(403, "forbidden")
            return
        if not os.path.isfile(full):
            self.send_plain(404, "not found")
            return
        size = os.path.getsize(full)
        start, end = 0, size - 1
        status = 200
        wanted = self.headers.get("Range")
        if wanted:
            m = RANGE_RE.match(wanted.strip())
            if not m or (m.group(1) == "" and m.group(2) == ""):
                self.send_plain(416, "bad range", {"Content-Range": "bytes */%d" % size})
                return
            if m.group(1) == "":  # the last N bytes
                length = int(m.group(2))
                start = max(0, size - length)
            else:
                start = int(m.group(1))
                if m.group(2) != "":
                    end = min(int(m.group(2)), size - 1)
            if start >= size or start > end:
                self.send_plain(416, "range not satisfiable", {"Content-Range": "bytes */%d" % size})
                return
            status = 206
        length = end - start + 1
        self.send_response(status)
        self.send_header("Content-Type", mimetypes.guess_type(full)[0] or "application/octet-stream")
        self.send_header("Content-Length", str(length))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(full), usegmt=True))
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
        self.end_headers()
        if self.command == "HEAD":
            return
        with open(full, "rb") as f:
            f.seek(start)
            left = length
            while left > 0:
                chunk = f.read(min(65536, left))
                if not chunk:
                    break
                self.wfile.write(chunk)
                left -= len(chunk)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serve the course media on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=int(os.environ.get("PARLINO_MEDIA_PORT", DEFAULT_PORT)))
    parser.add_argument("--root", default=os.environ.get("PARLINO_MEDIA_ROOT", DEFAULT_ROOT))
    parser.add_argument("--quiet", action="store_true", help="do not log requests")
    args = parser.parse_args(argv)
    MediaHandler.root = os.path.abspath(args.root)
    MediaHandler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), MediaHandler)
    server.daemon_threads = True
    sys.stderr.write("serving %s on http://127.0.0.1:%d/\n" % (MediaHandler.root, server.server_address[1]))
    sys.stderr.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
