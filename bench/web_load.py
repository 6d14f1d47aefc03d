#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""What a player of the page downloads, and how soon the title is painted.

  web_load.py PAGE_DIR TEST_PAGE_DIR [--loads N]

Prints the page's files, raw and compressed with gzip -9 (what a compressing
server sends), then loads the browser tests' build of the page (the same
program, which also tells the page's scripts what is on screen) N times (5
unless told), each in a new headless Chromium with an empty profile and no
cache, from a local server, and prints the time from the start of the
navigation to the first frame drawn after the title window came on screen
(performance.now() in the page, which counts from the navigation's start),
and their median.
"""

import gzip
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "web"))
from browser import Browser, PageServer, wait_for  # noqa: E402

# Runs in the page from its first script on: notes when the frame after the
# title's coming on screen is drawn.
WATCH_TITLE = """
(() => {
  const tick = () => {
    let shown = false;
    try {
      shown = !!window.pelmoraScreen &&
          JSON.parse(window.pelmoraScreen).some((w) => w.name === 'Form2');
    } catch (e) {}
    if (shown)
      requestAnimationFrame(() => { window.pelmoraTitlePainted = performance.now(); });
    else
      requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();
"""


def sizes(page_dir):
    total_raw = total_gzip = 0
    # The program's files are named by their bytes: pelmora.HASH.js, pelmora.HASH.wasm.
    for path in [page_dir / "index.html", *sorted(page_dir.glob("pelmora.*.js")),
                 *sorted(page_dir.glob("pelmora.*.wasm"))]:
        name = path.name
        data = path.read_bytes()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gzip += packed
        print(f"{name:26} {len(data) / 1e6:8.2f} MB raw {packed / 1e6:8.2f} MB gzip -9")
    print(f"{'total':26} {total_raw / 1e6:8.2f} MB raw {total_gzip / 1e6:8.2f} MB gzip -9")


def one_load(server):
    browser = Browser()
    try:
        browser.page("Page.addScriptToEvaluateOnNewDocument", source=WATCH_TITLE)
        browser.navigate(server.url)
        return wait_for("the title", lambda: browser.evaluate("window.pelmoraTitlePainted"), timeout=60,
                        interval=0.02)
    finally:
        browser.close()


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, test_page_dir = Path(argv[1]), Path(argv[2])
    loads = int(argv[argv.index("--loads") + 1]) if "--loads" in argv else 5
    sizes(page_dir)
    server = PageServer(test_page_dir)
    try:
        times = [one_load(server) for _ in range(loads)]
    finally:
        server.close()
    print("title painted after " + ", ".join(f"{t / 1000:.2f}" for t in times) + " s")
    print(f"median of {loads} cold loads: {statistics.median(times) / 1000:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
