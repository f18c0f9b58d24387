#!/usr/bin/env python3
"""A loopback stand-in for the online form service, for the demo and the tests.

It accepts JSON posts to /api/v1/forms/<form id> on 127.0.0.1, checks the HTTP Basic
credential it was started with, writes each accepted post as one JSON line to a file and
answers as a form service does: 201 with a small JSON body. A wrong or missing credential gets
401, a body that is not a JSON object 400, any other path 404.

    form_service.py --port 0 --credential-file FILE --out posts.jsonl [--port-file FILE]

The credential file holds the Base64 text of user:password (what follows "Basic "). With
--port 0 a free port is taken; it is printed as "port N" and written to --port-file.
"""
import argparse
import datetime
import hmac
import json
import sys
from http.server import BaseHTTPRequestHandler, HTTPServer

PREFIX = "/api/v1/forms/"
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

    def do_GET(self):
        self.answer(404, {"error": "not found"})

    def do_POST(self):
        if not self.path.startswith(PREFIX) or len(self.path) == len(PREFIX):
            self.answer(404, {"error": "not found"})
            return
        form_id = self.path[len(PREFIX):]
        given = self.headers.get("Authorization", "")
        expected = "Basic " + self.server.credential
        if not hmac.compare_digest(given.encode(), expected.encode()):
            self.answer(401, {"error": "unauthorized"})
            return
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY:
            self.answer(413, {"error": "body too large"})
            return
        raw = self.rfile.read(length)
        try:
            fields = json.loads(raw.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            fields = None
        if not isinstance(fields, dict):
            self.answer(400, {"error": "the body is not a JSON object"})
            return
        record = {
            "form": form_id,
            "contentType": self.headers.get("Content-Type", ""),
            "fields": fields,
            "received": datetime.datetime.now(datetime.timezone.utc).isoformat(),
        }
        with open(self.server.out, "a", encoding="utf-8") as f:
            f.write(json.dumps(record, ensure_ascii=False) + "\n")
        self.server.count += 1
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
