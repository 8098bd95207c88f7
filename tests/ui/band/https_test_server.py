#!/usr/bin/env python3
"""A small HTTPS server on 127.0.0.1 for the browser band's tests.

It makes a throw-away self-signed certificate, listens on a port the system
picks, prints "port <n>" and then one "GET <path>" line per request it answers.
It serves a page whose body is a solid green block titled "band test page". It ends when its standard input closes, so it never outlives its test.
"""
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import threading

PAGE = (b"<!DOCTYPE html><html><head><title>band test page</title></head>"
        b"<body style='margin:0;background:rgb(0,160,0)'>"
        b"<div id='text'>served over loopback</div></body></html>")


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print(f"GET {self.path}", flush=True)
        if self.path != "/news/101.html":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a refused certificate ends the handshake with an error: expected


def certificate(folder):
    key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec",
                    "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    with tempfile.TemporaryDirectory() as folder:
        cert, key = certificate(folder)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server = Server(("127.0.0.1", 0), Handler)
        # The handshake happens in the request's own thread, so a client that
        # drops it (as when it rejects the certificate) holds up nothing.
        server.socket = context.wrap_socket(server.socket, server_side=True,
                                            do_handshake_on_connect=False)
    print(f"port {server.server_address[1]}", flush=True)
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
