#!/usr/bin/env python3
"""A small game backend on the loopback address for trying the web edition:

    scripts/backend_server.py [--port 8766] [--level-unlock 20] [--companion 0] [--reset 0]

answers the game's backend requests (login by custom id, user data, statistics, leaderboards)
at http://127.0.0.1:PORT/, the game's default backend address. Every account it creates holds
the given progress counters as its user data. It keeps nothing on disk. Stop it with Ctrl-C.
It answers a browser's cross-origin requests too (the web edition's page is served from another
address): every answer allows any origin, and the browser's preflight (OPTIONS) is answered."""
import argparse
import http.server
import json
import secrets

from loopback_server import quiet_handler, serve

ACCOUNTS = {}   # custom id -> player id
SESSIONS = {}   # session token -> player id
DATA = {}       # player id -> {key: text}
STATS = {}      # player id -> {name: value}
START = {}


class Handler(quiet_handler(http.server.BaseHTTPRequestHandler, "backend")):
    def cross_origin(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Methods", "POST, OPTIONS")
        self.send_header("Access-Control-Allow-Headers", "Content-Type, X-Session-Token")
        self.send_header("Access-Control-Max-Age", "600")

    def answer(self, status, body):
        text = json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(text)))
        self.cross_origin()
        self.end_headers()
        self.wfile.write(text)

    def do_OPTIONS(self):
        self.send_response(204)
        self.cross_origin()
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_POST(self):
        try:
            n = min(int(self.headers.get("Content-Length", "0")), 1 << 16)
            body = json.loads(self.rfile.read(n) or b"{}")
        except ValueError:
            return self.answer(400, {"errorMessage": "The request is not JSON."})
        player = SESSIONS.get(self.headers.get("X-Session-Token", ""))
        if self.path == "/login":
            custom = str(body.get("customId", ""))
            if not custom:
                return self.answer(400, {"errorMessage": "No custom id."})
            new = custom not in ACCOUNTS
            if new:
                if not body.get("createAccount"):
                    return self.answer(404, {"errorMessage": "No such account."})
                ACCOUNTS[custom] = "P" + secrets.token_hex(6).upper()
                DATA[ACCOUNTS[custom]] = dict(START)
                STATS[ACCOUNTS[custom]] = {}
            token = secrets.token_hex(16)
            SESSIONS[token] = ACCOUNTS[custom]
            return self.answer(200, {"playerId": ACCOUNTS[custom], "newlyCreated": new, "sessionToken": token})
        if player is None:
            return self.answer(401, {"errorMessage": "Not logged in."})
        if self.path == "/user-data/get":
            return self.answer(200, {"data": {k: {"value": v} for k, v in DATA[player].items()}})
        if self.path == "/user-data/update":
            DATA[player].update({str(k): str(v) for k, v in body.get("data", {}).items()})
            return self.answer(200, {})
        if self.path == "/statistics/get":
            return self.answer(200, {"statistics": [{"name": k, "value": v} for k, v in STATS[player].items()]})
        if self.path == "/statistics/update":
            for s in body.get("statistics", []):
                STATS[player][str(s.get("name"))] = int(s.get("value", 0))
            return self.answer(200, {})
        if self.path in ("/leaderboard", "/leaderboard/around-player"):
            stat = str(body.get("statistic", ""))
            rows = sorted(((v.get(stat, 0), p) for p, v in STATS.items()), reverse=True)
            return self.answer(200, {"entries": [{"position": i, "playerId": p, "displayName": p, "value": v}
                                                 for i, (v, p) in enumerate(rows)]})
        return self.answer(404, {"errorMessage": "No such request."})


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", type=int, default=8766)
    p.add_argument("--level-unlock", type=int, default=20)
    p.add_argument("--companion", type=int, default=0)
    p.add_argument("--reset", type=int, default=0)
    a = p.parse_args()
    START.update({"LevelUnlock": str(a.level_unlock), "LevelUnlockCompanion": str(a.companion),
                  "LevelUnlockReset": str(a.reset)})
    serve(Handler, a.port, "backend", "listening")


if __name__ == "__main__":
    main()
