#!/usr/bin/python3
"""The browser's site measured, as ratios in one run: its size as a visitor
fetches it, compressed with gzip; the time from navigation start to the first
page with its keys drawn, beside a static page of 25 buttons from the same
server in the same browser; and the time from a key press to the display
showing its result, over many presses of each page.

  bench/web_site.py [SITE] [--rounds N] [--presses N]

SITE is the built site (build/web/site). Needs Debian's python3-selenium,
chromium and chromium-driver (tools/install-dependencies.sh web).
"""

import argparse
import functools
import gzip
import http.server
import os
import shutil
import statistics
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# The page a browser draws fastest with 25 keys: the yardstick.
STATIC_PAGE = """<!doctype html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>25 buttons</title></head>
<body><div style="display:grid;grid-template-columns:repeat(5,1fr);gap:4px">
""" + "".join(f"<button type=button>{i}</button>" for i in range(25)) + """
</div><script>performance.mark('bexaro-keys-drawn');document.documentElement.dataset.ready='true';</script>
</body></html>"""

# When the mark was set, and when the frame after it was drawn: "drawn".
DRAWN = """
const done = arguments[arguments.length - 1];
const wait = () => {
  const mark = performance.getEntriesByName('bexaro-keys-drawn')[0];
  if (!mark) { setTimeout(wait, 5); return; }
  requestAnimationFrame(() => setTimeout(() => done(performance.getEntriesByName('bexaro-drawn')[0]?.startTime
                                                    ?? performance.mark('bexaro-drawn').startTime), 0));
};
wait();
"""

# Presses alternate between two keys that both change the display; each press is timed from
# the click to the display showing the new text.
PRESSES = """
const [first, second, count] = arguments;
const page = document.querySelector('.page:not([hidden])');
const output = page.querySelector('output');
const keys = [page.querySelector(`button.key[aria-label="${first}"]`), page.querySelector(`button.key[aria-label="${second}"]`)];
const times = [];
for (let i = 0; i < count; ++i) {
  const before = output.textContent;
  const start = performance.now();
  keys[i % 2].click();
  const shown = output.textContent;
  times.push(performance.now() - start);
  if (shown === before) return 'the display did not change at press ' + i;
}
return times;
"""


def gzip_size(path):
    with open(path, "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=9, mtime=0))


def sizes(site):
    """Each file's bytes, raw and gzip-compressed."""
    rows = []
    for root, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(root, name)
            rows.append((os.path.relpath(path, site), os.path.getsize(path), gzip_size(path)))
    return sorted(rows)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def do_GET(self):
        if self.path.startswith("/static-25.html"):
            body = STATIC_PAGE.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *arguments):
        pass


def browser():
    options = webdriver.ChromeOptions()
    profile = tempfile.mkdtemp(prefix="bexaro-bench-")
    for argument in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
                     "--window-size=900,900"] + (["--no-sandbox"] if os.geteuid() == 0 else []):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.set_script_timeout(120)
    return driver, profile


def drawn(driver, url, cold=False):
    """Milliseconds from navigation start to the keys drawn; cold: with nothing kept of the site."""
    if cold:
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        origin = url.split("/static-25.html")[0].rstrip("/")
        driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
    driver.get(url)
    return driver.execute_async_script(DRAWN)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("site", nargs="?", default=os.path.join(here, "..", "build", "web", "site"))
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--presses", type=int, default=1000)
    options = parser.parse_args()
    site = os.path.abspath(options.site)

    rows = sizes(site)
    catalogues = [row for row in rows if row[0].startswith("locale/")]
    biggest = max(catalogues, key=lambda row: row[2]) if catalogues else ("", 0, 0)
    visit = [row for row in rows if not row[0].startswith("locale/")] + ([biggest] if catalogues else [])
    print("Size (bytes, and gzip -9):")
    for name, raw, packed in visit:
        print(f"  {name:28} {raw:9} {packed:9}")
    print(f"  {'a visit (largest catalogue)':28} {sum(r[1] for r in visit):9} {sum(r[2] for r in visit):9}"
          f"  = {sum(r[2] for r in visit) / 1000:.1f} KB gzip (limit 400 KB)")
    print(f"  {'every file of the site':28} {sum(r[1] for r in rows):9} {sum(r[2] for r in rows):9}")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    driver, profile = browser()
    try:
        # The browser's own first start is no page's: one visit each before anything is counted.
        drawn(driver, base + "static-25.html", cold=True)
        drawn(driver, base, cold=True)
        print("Navigation start to the first page with its keys drawn (ms, median of "
              f"{options.rounds} visits of each, alternating):")
        for cold, what in ((True, "a first visit (cache and storage cleared)"),
                           (False, "a visit again (the browser's cache, the service worker)")):
            static, ours = [], []
            for _ in range(options.rounds):
                static.append(drawn(driver, base + "static-25.html", cold))
                ours.append(drawn(driver, base, cold))
            ratio = statistics.median(ours) / statistics.median(static)
            print(f"  {what}: static page {statistics.median(static):.1f}, Bexaro {statistics.median(ours):.1f}"
                  f"  = {ratio:.2f}x  (limit 2x)")

        print(f"Key press to display update, {options.presses} presses (ms):")
        for page, keys in (("basic", ("Digit 1", "Clear")), ("programmer", ("Digit 7", "Clear entry")),
                           ("float", ("Digit 7", "Clear entry"))):
            driver.get(base)
            driver.execute_async_script(DRAWN)
            driver.execute_script(f"document.querySelector('[role=tab][data-page=\"{page}\"]').click()")
            times = driver.execute_script(PRESSES, keys[0], keys[1], options.presses)
            if isinstance(times, str):
                print(f"  {page}: {times}")
                continue
            # The browser gives time in steps of 0.1 ms at best: the mean tells what the median rounds.
            mean = sum(times) / len(times)
            times.sort()
            print(f"  {page:10} median {statistics.median(times):.3f}, mean {mean:.3f}, 95th percentile"
                  f" {times[int(len(times) * 0.95)]:.3f}, most {times[-1]:.3f}  (limit: median under 1)")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()


if __name__ == "__main__":
    main()
