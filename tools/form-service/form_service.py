#!/usr/bin/env python3
"""A loopback stand-in for the online form service, for the demo and the tests.

It accepts JSON posts to /api/v1/forms/<form id> on 127.0.0.1, checks the HTTP Basic
credential it was started with, writes each accepted post as one JSON line to a file and
answers as a form service does: 201 with a small JSON body. A wrong or missing credential gets
401, a body that is not a JSON object 400, any other path 404.

It also stands in for the maker's lesson resolver: a URL-encoded POST of `num` and `model` to
/thirdAd/3.php is recorded the same way (with "path" and the decoded "form" variables) and
answered with the plain-text address of a web lesson page on this service,
/web/<model>/<num>, which a GET answers with a small page.

    form_service.py --port 0 --credential-file FILE --out posts.jsonl [--port-file FILE]

The credential file holds the Base64 text of user:password (what follows "Basic "). With
--port 0 a free port is taken; it is printed as "port N" and written to --port-file.
"""
import argparse
import datetime
import hmac
import json
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, HTTPServer

PREFIX = "/api/v1/forms/"
RESOLVER = "/thirdAd/3.php"
WEB = "/web/"
MAX_BODY = 64 * 1024


class Handler(BaseHTTPRequestHandler):
    server_version = "form-service"

    def log_message(self, fmt, *args):  # quiet: the posts file is the record
        pass

    def answer(self, status, obj):
        body = json.dumps(obj).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer_text(self, status, text, content_type="text/plain; charset=utf-8"):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def record(self, obj):
        obj["received"] = datetime.datetime.now(datetime.timezone.utc).isoformat()
        with open(self.server.out, "a", encoding="utf-8") as f:
            f.write(json.dumps(obj, ensure_ascii=False) + "\n")
        self.server.count += 1

    def do_GET(self):
        if self.path.startswith(WEB) and len(self.path) > len(WEB):
            self.answer_text(200, "<html><body><p>web lesson %s</p></body></html>" %
                             urllib.parse.quote(self.path[len(WEB):]), "text/html; charset=utf-8")
            return
        self.answer(404, {"error": "not found"})

    def body(self):
        """The request body, or None (answered 413) when its length is missing or too large."""
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY:
            self.answer(413, {"error": "body too large"})
            return None
        return self.rfile.read(length)

    def resolve(self):
        raw = self.body()
        if raw is None:
            return
        raw = raw.decode("utf-8", "replace")
        form = {k: v[0] for k, v in urllib.parse.parse_qs(raw, keep_blank_values=True).items()}
        self.record({"path": RESOLVER, "contentType": self.headers.get("Content-Type", ""), "form": form})
        host, port = self.server.server_address[:2]
        address = "http://%s:%d%s%s/%s" % (host, port, WEB, urllib.parse.quote(form.get("model", ""), safe=""),
                                         urllib.parse.quote(form.get("num", ""), safe=""))
        self.answer_text(200, address)

    def do_POST(self):
        if self.path == RESOLVER:
            self.resolve()
            return
        if not self.path.startswith(PREFIX) or len(self.path) == len(PREFIX):
            self.answer(404, {"error": "not found"})
            return
        form_id = self.path[len(PREFIX):]
        given = self.headers.get("Authorization", "")
        expected = "Basic " + self.server.credential
        if not hmac.compare_digest(given.encode(), expected.encode()):
            self.answer(401, {"error": "unauthorized"})
            return
        raw = self.body()
        if raw is None:
            return
        try:
            fields = json.loads(raw.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            fields = None
        if not isinstance(fields, dict):
            self.answer(400, {"error": "the body is not a JSON object"})
            return
        self.record({"form": form_id, "contentType": self.headers.get("Content-Type", ""), "fields": fields})
        self.answer(201, {"id": self.server.count, "form": form_id})


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--credential-file", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--port-file")
    a = p.parse_args()
    with open(a.credential_file, encoding="utf-8") as f:
        credential = f.read().strip()
    if not credential:
        sys.exit("form_service: the credential file is empty")
    server = HTTPServer(("127.0.0.1", a.port), Handler)
    server.credential = credential
    server.out = a.out
    server.count = 0
    port = server.server_address[1]
    if a.port_file:
        with open(a.port_file, "w", encoding="utf-8") as f:
            f.write(str(port))
    print("port", port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
