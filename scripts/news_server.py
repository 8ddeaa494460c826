#!/usr/bin/env python3
"""A small news server on the loopback address for trying the main menu's news panel:

    scripts/news_server.py [--port 8765] [--version 1] [--folder DIR]

serves DIR (default: a fresh temporary folder filled with sample news for every platform folder)
at http://127.0.0.1:PORT/, the game's default news address. Raise --version to make the game show
the news again (it shows a version once per device). Stop it with Ctrl-C."""
import argparse
import functools
import http.server
import json
import os
import tempfile

from loopback_server import quiet_handler, serve

FOLDERS = ["news", "news/Android"] + ["news/%s/%s" % (os_, ed) for os_ in ("Linux", "Windows", "MacOS")
                                       for ed in ("Steam", "itch")]


def fill(root, version):
    for folder in FOLDERS:
        path = os.path.join(root, folder)
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, "newsVersion.txt"), "w") as f:
            f.write("%d\n" % version)
        with open(os.path.join(path, "news.txt"), "w") as f:
            json.dump({"title": "New levels soon",
                       "text": "World 10 is on its way: lava rivers, steam vents and a very patient owl.\n"
                               "(served from the folder /%s/)" % folder,
                       "link": "https://ninelives-game.example/news",
                       "linkText": "Read more on our site"}, f)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", type=int, default=8765)
    p.add_argument("--version", type=int, default=1)
    p.add_argument("--folder")
    a = p.parse_args()
    root = a.folder
    if not root:
        root = tempfile.mkdtemp(prefix="news-")
        fill(root, a.version)
    handler = quiet_handler(http.server.SimpleHTTPRequestHandler, "news server")
    serve(functools.partial(handler, directory=root), a.port, "news server", "serving " + root)


if __name__ == "__main__":
    main()
