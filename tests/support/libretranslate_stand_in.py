#!/usr/bin/env python3
"""A small LibreTranslate-compatible server for the tests, on 127.0.0.1.

It answers as LibreTranslate's documented HTTP API does:

  POST /translate   q, source, target, format, api_key (JSON or a form)
                    200 {"translatedText": ...} (a list for a list of texts)
                    400 {"error": ...} for a missing q, source or target, an
                        unsupported language or format, or a body that is no JSON
                    403 {"error": "Invalid API key"} for a wrong or missing key
                        when started with --api-key
  GET  /languages   the languages it has, with their targets
  GET, HEAD /       a small page (what a connectivity probe finds)

Its translations come from a small dictionary; a text it does not know comes
back unchanged, line by line, as a server with no better idea sends it.

Usage: libretranslate_stand_in.py [--api-key KEY] [--languages zh,en,...]
It prints the port it listens on as the first line of its output, and ends
when its standard input closes (so it never outlives the test that started
it) or when it is ended by a signal.
"""

import argparse
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs

# The languages the issue names; the window's other ones (Thai, Arabic,
# Vietnamese, Norwegian, Lithuanian) are missing, as on a server whose
# operator did not install them.
DEFAULT_LANGUAGES = ["zh", "en", "ja", "ko", "fr", "de", "ru", "es", "id"]
NAMES = {
    "zh": "Chinese", "en": "English", "ja": "Japanese", "ko": "Korean", "fr": "French",
    "de": "German", "ru": "Russian", "es": "Spanish", "id": "Indonesian", "th": "Thai",
    "ar": "Arabic", "vi": "Vietnamese", "nb": "Norwegian", "lt": "Lithuanian",
}
DICTIONARY = {
    ("zh", "en"): {"你好": "Hello", "早上好": "Good morning", "月亮": "moon", "春天": "spring"},
    ("en", "zh"): {"Hello": "你好", "moon": "月亮"},
    ("zh", "ja"): {"你好": "こんにちは"},
    ("zh", "id"): {"你好": "Halo"},
    ("id", "zh"): {"Halo": "你好"},
}
MAX_BODY = 2 * 1024 * 1024


def translate(text, source, target):
    words = DICTIONARY.get((source, target), {})
    if text in words:
        return words[text]
    return "\n".join(words.get(line, line) for line in text.split("\n"))


class Handler(BaseHTTPRequestHandler):
    server_version = "LibreTranslateStandIn/1.0"

    def log_message(self, format, *args):  # quiet: the tests read only the port
        pass

    def answer(self, status, payload, content_type="application/json"):
        body = payload if isinstance(payload, bytes) else json.dumps(payload).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        if self.path == "/":
            self.answer(200, b"<html><body>LibreTranslate</body></html>", "text/html; charset=utf-8")
        elif self.path == "/languages":
            languages = self.server.languages
            self.answer(200, [{"code": code, "name": NAMES.get(code, code),
                               "targets": [t for t in languages if t != code]} for code in languages])
        elif self.path.split("?")[0] == "/translate":
            self.answer(405, {"error": "Method Not Allowed"})
        else:
            self.answer(404, {"error": "Not Found"})

    def read_request(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > MAX_BODY:
            return None
        raw = self.rfile.read(length)
        content_type = (self.headers.get("Content-Type") or "").split(";")[0].strip().lower()
        if content_type == "application/json":
            request = json.loads(raw.decode("utf-8"))
            return request if isinstance(request, dict) else None
        fields = parse_qs(raw.decode("utf-8"), keep_blank_values=True)
        return {name: values[0] for name, values in fields.items()}

    def do_POST(self):
        if self.path.split("?")[0] != "/translate":
            return self.answer(404, {"error": "Not Found"})
        try:
            request = self.read_request()
        except (ValueError, UnicodeDecodeError):
            request = None
        if request is None:
            return self.answer(400, {"error": "Invalid request: the body is no JSON object"})
        if self.server.api_key is not None and request.get("api_key") != self.server.api_key:
            return self.answer(403, {"error": "Invalid API key"})
        for name in ("q", "source", "target"):
            if not request.get(name):
                return self.answer(400, {"error": "Invalid request: missing %s parameter" % name})
        source, target = request["source"], request["target"]
        for code in (source, target):
            if code not in self.server.languages:
                return self.answer(400, {"error": "%s is not supported" % code})
        text_format = request.get("format", "text")
        if text_format not in ("text", "html"):
            return self.answer(400, {"error": "%s format is not supported" % text_format})
        q = request["q"]
        if isinstance(q, list):
            return self.answer(200, {"translatedText": [translate(str(t), source, target) for t in q]})
        self.answer(200, {"translatedText": translate(str(q), source, target)})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--api-key", default=None)
    parser.add_argument("--languages", default=",".join(DEFAULT_LANGUAGES))
    options = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.api_key = options.api_key
    server.languages = [code for code in options.languages.split(",") if code]
    print(server.server_address[1], flush=True)

    def end_with_input():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=end_with_input, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
