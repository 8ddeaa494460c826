"""What the small try-out servers share: a request handler that logs with the server's name, and
serving on the loopback address only until Ctrl-C."""
import http.server


def quiet_handler(base, label):
    """`base` with its request log lines led by `label`."""
    class Handler(base):
        def log_message(self, fmt, *args):
            print("%s: %s" % (label, fmt % args), flush=True)
    return Handler


def serve(handler, port, label, what):
    """Serves `handler` at http://127.0.0.1:PORT/ until Ctrl-C; `what` tells what is served."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print("%s: %s at http://127.0.0.1:%d/" % (label, what, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
