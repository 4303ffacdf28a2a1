#!/usr/bin/env python3
"""How the pages look in headless Chromium: the dark scheme, each page at a
phone's 360 pixels with no caption cut, and Arabic from the browser's
preferred languages, right to left with its numbers left to right."""

import browser_support
from browser_support import BrowserTest, By

# Every element whose text the page shows, with whether its text may wrap.
CUT_TEXTS = """
return [...document.querySelectorAll(`.page:not([hidden]) button, .page:not([hidden]) .text:not(.wrap):not(.display),
                                      .page:not([hidden]) .indicator, header button, header summary`)]
  .filter((e) => e.offsetParent && e.scrollWidth > e.clientWidth + 1)
  .map((e) => (e.getAttribute('aria-label') || e.textContent) + ': ' + e.scrollWidth + ' > ' + e.clientWidth);
"""


def luminance(css_colour):
    red, green, blue = (int(part) for part in css_colour[css_colour.index("(") + 1:].split(",")[:3])
    return (0.2126 * red + 0.7152 * green + 0.0722 * blue) / 255


class DarkScheme(BrowserTest):
    def test_the_pages_follow_the_dark_scheme(self):
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                     {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self.load()
        self.show_page("programmer")
        body = self.browser.find_element(By.TAG_NAME, "body")
        self.assertLess(luminance(body.value_of_css_property("background-color")), 0.2)
        self.assertGreater(luminance(body.value_of_css_property("color")), 0.8)
        key = self.key("Digit 7")
        self.assertLess(luminance(key.value_of_css_property("background-color")), 0.3)
        self.assertGreater(luminance(key.value_of_css_property("color")), 0.8)
        self.screenshot("web-programmer-dark.png")


class Narrow(BrowserTest):
    width = 360

    def test_no_caption_is_cut_at_360_pixels(self):
        self.load()
        for page in ("basic", "programmer", "float"):
            with self.subTest(page=page):
                self.show_page(page)
                self.assertEqual(self.script(CUT_TEXTS), [])
                self.assertLessEqual(self.script("return document.documentElement.scrollWidth"), 360)
                page_element = self.page()
                self.assertLessEqual(page_element.get_property("scrollWidth"), page_element.get_property("clientWidth"))
                if page == "programmer":
                    self.screenshot("web-narrow.png")

    def test_a_long_value_breaks_rather_than_widening_the_page(self):
        self.load("page=programmer&word=64&base=bin&expr=-1")
        self.assertEqual(self.key("Binary").text.replace("\n", " "), " ".join(["1111"] * 16))
        self.assertEqual(self.script(CUT_TEXTS), [])
        self.assertLessEqual(self.script("return document.documentElement.scrollWidth"), 360)
        self.assertLessEqual(self.page().get_property("scrollWidth"), self.page().get_property("clientWidth"))

    def test_a_part_put_away_comes_back_when_asked_for(self):
        self.load()
        self.show_page("programmer")
        bits = self.browser.find_element(By.CSS_SELECTOR, "#parts button")
        self.assertEqual(bits.text, "Bits")
        self.assertEqual(bits.get_attribute("aria-keyshortcuts"), "Control+B")
        shown = bits.get_attribute("aria-pressed") == "true"
        self.press_with_control("b")
        bits = self.browser.find_element(By.CSS_SELECTOR, "#parts button")
        self.assertEqual(bits.get_attribute("aria-pressed"), "false" if shown else "true")
        self.assertEqual(self.key("Bit 0").is_displayed(), not shown)


class Arabic(BrowserTest):
    language = "ar"

    def test_arabic_reads_right_to_left_with_numbers_left_to_right(self):
        self.load()
        root = self.browser.find_element(By.TAG_NAME, "html")
        self.assertEqual(root.get_attribute("lang"), "ar")
        self.assertEqual(root.get_attribute("dir"), "rtl")
        tabs = [tab.text for tab in self.browser.find_elements(By.CSS_SELECTOR, "[role=tab]")]
        self.assertNotIn("basic", tabs)
        self.click_digits_and_check_direction()
        self.show_page("programmer")
        self.type("1", "2", "3", "4", "5")
        self.assertEqual(self.display(), "12 345")
        output = self.page().find_element(By.CSS_SELECTOR, "output")
        self.assertEqual(output.value_of_css_property("direction"), "ltr")
        bits = self.page().find_element(By.CSS_SELECTOR, "button.key[aria-label]")
        self.assertEqual(self.script("return getComputedStyle(arguments[0].closest('[dir]')).direction", bits), "ltr")
        self.screenshot("web-ar.png")

    def click_digits_and_check_direction(self):
        # The basic page's keypad is mirrored: A is on the right, F on the left.
        keys = self.page().find_elements(By.CSS_SELECTOR, "button.key")
        first, last = keys[0], keys[5]
        self.assertGreater(first.location["x"], last.location["x"])
        first_row_captions = [key.text for key in keys[:6]]
        self.assertEqual(first_row_captions, ["A", "B", "C", "D", "E", "F"])
        self.assertEqual(self.display(), "0")


if __name__ == "__main__":
    browser_support.main()
