#!/usr/bin/env python3
"""What outlives the page in headless Chromium: the saved state in the
browser's storage, with the state file's records and version, a damaged entry
set aside with a note; links whose fragment opens a page with its result, a
bad one ignored with a note and never run as code; Copy link; and the site
reloading with the network gone once it was opened."""

import json

import browser_support
from browser_support import BrowserTest, By, Keys

# Half a second for a change to be due (the platform's SaveDelay), and some.
SAVED_WITHIN = 3


class SavedState(BrowserTest):
    def wait_saved(self, condition):
        """The saved state once it meets the condition."""
        def saved():
            state = json.loads(self.local_storage().get("bexaro-state") or "null")
            return state if state and condition(state) else None
        return self.wait_for(saved, "the state was never saved as expected", timeout=SAVED_WITHIN)

    def test_a_reload_finds_the_page_as_it_was_left(self):
        self.load()
        self.show_page("programmer")
        self.type(Keys.F3, Keys.F5, "1", "F")
        state = self.wait_saved(lambda s: s["sections"].get("Programmer", {}).get("WordSize") == 16
                                and s["sections"]["App"]["Page"] == "programmer")
        self.assertEqual(state["format"], "bexaro-state")
        self.assertEqual(state["version"], 2)
        self.browser.refresh()
        self.wait_ready()
        self.assertEqual(self.page().get_attribute("data-page"), "programmer")
        self.assertEqual(self.display(), "1F")
        self.assertEqual(self.key("16-bit word").get_attribute("aria-pressed"), "true")
        self.assertEqual(self.key("Hexadecimal").get_attribute("aria-pressed"), "true")

    def test_a_damaged_entry_is_set_aside_with_a_note(self):
        self.load()
        damaged = '{"format": "bexaro-state", "version":'
        self.script("localStorage.setItem('bexaro-state', arguments[0])", damaged)
        self.browser.refresh()
        self.wait_ready()
        kept = [name for name in self.local_storage() if name.startswith("bexaro-state.damaged-")]
        self.assertEqual(len(kept), 1, self.local_storage())
        self.assertEqual(self.local_storage()[kept[0]], damaged)
        self.assertEqual(self.note(), f"The saved state could not be read: it is kept as "
                                      f"{kept[0][len('bexaro-'):]}, and the calculator starts afresh")
        # The page works, and the state is good again.
        self.click("Digit 4", "Digit 2")
        self.assertEqual(self.display(), "42")
        self.assertEqual(json.loads(self.local_storage()["bexaro-state"])["version"], 2)


class Links(BrowserTest):
    def test_a_link_opens_with_its_result_and_copy_link_gives_one(self):
        self.load("page=programmer&word=16&expr=(0x1F<<3)|7")
        self.assertEqual(self.page().get_attribute("data-page"), "programmer")
        self.assertEqual(self.display(), "255")
        self.assertEqual(self.key("16-bit word").get_attribute("aria-pressed"), "true")
        # Followed once: a reload shows what the user does next.
        self.assertEqual(self.script("return location.hash"), "")
        self.browser.find_element(By.ID, "copy-link").click()
        self.wait_note("Link copied")
        link = self.clipboard()
        self.assertEqual(link, self.site.url + "#page=programmer&word=16&signedness=signed&base=dec&expr=0xFF")
        self.browser.quit()
        self.browser = self.open_browser(self.width, self.language)
        self.browser.get(link)
        self.wait_ready()
        self.assertEqual(self.display(), "255")
        self.assertEqual(self.key("16-bit word").get_attribute("aria-pressed"), "true")

    def test_a_bad_fragment_is_ignored_with_a_note(self):
        self.load("page=programmer&base=hexa")
        self.assertEqual(self.page().get_attribute("data-page"), "basic")
        self.assertEqual(self.note(), "Link not followed: base takes hex, dec, oct or bin, not 'hexa'")
        self.assertEqual(self.display(), "0")

    def test_nothing_in_a_fragment_runs_or_becomes_markup(self):
        attack = "keys=<img src=x onerror=window.pwned=1>&expr=<script>window.pwned=1</script>"
        self.load(attack)
        self.assertEqual(self.note(), "Link not followed: expr and keys cannot be used together")
        # A fragment that changes while the page is open is followed too.
        self.browser.get(self.site.url + "#page=programmer&expr=<img src=x onerror=window.pwned=1>")
        self.wait_for(lambda: self.note().startswith("Not entered: "), f"no refusal, only {self.note()!r}")
        self.assertIsNone(self.script("return window.pwned"))
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "img, script:not([src])"), [])


class OfflineAndInstallable(BrowserTest):
    def test_the_browser_can_install_the_site(self):
        self.load()
        self.browser.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        errors = self.browser.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        self.assertEqual(errors, [])
        manifest = self.browser.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(json.loads(manifest["data"])["name"], "Bexaro")

    def test_the_site_reloads_with_the_network_gone(self):
        self.load()
        # The service worker keeps the site, then takes the page over.
        self.browser.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0]())")
        self.browser.refresh()
        self.wait_ready()
        self.wait_for(lambda: self.script("return !!navigator.serviceWorker.controller"),
                      "the service worker never took the page")
        self.site.stop()
        try:
            self.browser.refresh()
            self.wait_ready()
            self.click("Digit 6", "Multiply", "Digit 7", "Equals")
            self.assertEqual(self.display(), "42")
        finally:
            self.site = browser_support.SiteServer(browser_support.SITE)
            type(self).site = self.site


if __name__ == "__main__":
    browser_support.main()
