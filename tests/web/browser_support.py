"""What the browser tests share: the built site served from this process, and
headless Chromium driven through chromium-driver, as a person's browser.

The site is <build>/site (BEXARO_WEB_SITE). Each test opens a browser of its
own with a fresh profile, so that no saved state, service worker or
permission passes from one test to the next. Screenshots go to
BEXARO_SCREENSHOT_DIR when it is set (docs/screenshots), else nowhere.
"""

import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = os.environ.get("BEXARO_WEB_SITE", "")
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
READY_TIMEOUT = 20


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".mo": "application/octet-stream", ".js": "text/javascript"}

    def log_message(self, *arguments):
        pass


class SiteServer:
    """The site over HTTP on 127.0.0.1, at a port of its own, until stopped."""

    def __init__(self, directory):
        handler = functools.partial(QuietHandler, directory=directory)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def chromium_options(width, language=None):
    options = webdriver.ChromeOptions()
    profile = tempfile.mkdtemp(prefix="bexaro-chromium-")
    arguments = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
                 f"--window-size={max(width, 500)},900"]
    # Chromium refuses to run as root with its sandbox.
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    if language:
        arguments.append(f"--lang={language}")
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
    for argument in arguments:
        options.add_argument(argument)
    return options, profile


class BrowserTest(unittest.TestCase):
    """One browser per test, on the site served for the whole class."""

    width = 900
    language = "en-US"

    @classmethod
    def setUpClass(cls):
        if not SITE or not os.path.isfile(os.path.join(SITE, "index.html")):
            raise unittest.SkipTest("BEXARO_WEB_SITE names no built site")
        cls.site = SiteServer(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.site.stop()

    def setUp(self):
        self.browser = self.open_browser(self.width, self.language)

    def tearDown(self):
        self.browser.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open_browser(self, width, language):
        options, self.profile = chromium_options(width, language)
        browser = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        # Headless windows are at least 500 pixels wide: a phone's width is emulated.
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": width, "height": 900, "deviceScaleFactor": 1, "mobile": False})
        # The clipboard and the page as a focused tab has them.
        browser.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        browser.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.site.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        return browser

    # --- Loading and reading the page ---
    def load(self, fragment=""):
        self.browser.get(self.site.url + (("#" + fragment) if fragment else ""))
        self.wait_ready()

    def wait_ready(self):
        self.wait_for(lambda: self.script("return document.documentElement.dataset.ready === 'true'"),
                      "the page never got ready")

    def wait_for(self, condition, message, timeout=READY_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        self.fail(message)

    def script(self, code, *arguments):
        return self.browser.execute_script(code, *arguments)

    def page(self):
        """The page on screen's element."""
        return self.browser.find_element(By.CSS_SELECTOR, ".page:not([hidden])")

    def display(self):
        return self.page().find_element(By.CSS_SELECTOR, "output").text

    def key(self, name):
        """The key of the page on screen with that accessible name."""
        return self.page().find_element(By.CSS_SELECTOR, f'button.key[aria-label="{name}"]')

    def click(self, *names):
        for name in names:
            self.key(name).click()

    def type(self, *keys):
        """Types on the page as a person does, with the keyboard going to the page."""
        body = self.browser.find_element(By.TAG_NAME, "body")
        for key in keys:
            body.send_keys(key)

    def press_with_control(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def show_page(self, name):
        self.browser.find_element(By.CSS_SELECTOR, f'[role=tab][data-page="{name}"]').click()
        self.wait_for(lambda: self.page().get_attribute("data-page") == name, f"page {name} never showed")

    def note(self):
        return self.browser.find_element(By.ID, "note").text

    def wait_note(self, expected):
        self.wait_for(lambda: self.note() == expected, f"the note never said {expected!r}, only {self.note()!r}",
                      timeout=5)

    def clipboard(self):
        return self.browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('refused: ' + e))")

    def set_clipboard(self, text):
        self.browser.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1](), (e) => arguments[1]())", text)

    def local_storage(self):
        return self.script("return Object.fromEntries(Object.entries(localStorage))")

    def screenshot(self, name):
        directory = os.environ.get("BEXARO_SCREENSHOT_DIR")
        if directory:
            os.makedirs(directory, exist_ok=True)
            self.browser.save_screenshot(os.path.join(directory, name))

    def accessibility_tree(self):
        return self.browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]


def main():
    unittest.main(verbosity=2)
