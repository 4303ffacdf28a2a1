#!/usr/bin/env python3
"""The three pages in headless Chromium as a person uses them: keys clicked
and typed, the display read, pages switched by tab and by keyboard, the
expression entry and its history, copy and paste through the clipboard, the
bits' accents in colour, and the names Chromium's accessibility tree gives."""

import browser_support
from browser_support import BrowserTest, By, Keys


class BasicPage(BrowserTest):
    def test_clicked_and_typed_keys_reach_the_display(self):
        self.load()
        self.assertEqual(self.page().get_attribute("data-page"), "basic")
        self.assertEqual(self.display(), "0")
        self.click("Digit 1", "Digit 2", "Add", "Digit 3", "Equals")
        self.assertEqual(self.display(), "15")
        self.type(Keys.ESCAPE, "7", "*", "6", Keys.ENTER)
        self.assertEqual(self.display(), "42")
        # F5 is the hexadecimal key's, not the browser's reload.
        self.type(Keys.F5)
        self.assertEqual(self.display(), "2a")
        self.assertEqual(self.key("Digit A").get_attribute("disabled"), None)
        self.type(Keys.F6)
        self.assertEqual(self.key("Digit A").get_attribute("disabled"), "true")
        # A disabled key does nothing, typed or clicked.
        self.type("b")
        self.assertEqual(self.display(), "42")
        self.screenshot("web-basic.png")

    def test_the_display_is_an_output_a_screen_reader_hears(self):
        self.load()
        output = self.page().find_element(By.CSS_SELECTOR, "output")
        self.assertEqual(output.get_attribute("aria-live"), "polite")
        self.assertEqual(output.get_attribute("aria-label"), "Display")
        self.assertEqual(self.key("Equals").get_attribute("aria-keyshortcuts"), "= Enter")
        self.assertEqual(self.key("Clear").get_attribute("aria-keyshortcuts"), "Escape Delete Clear")
        self.assertEqual(self.key("Hexadecimal").get_attribute("title"), "Show the number in hexadecimal")

    def test_f1_lists_the_keys_the_page_declares(self):
        self.load()
        self.type(Keys.F1)
        rows = [[cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in self.browser.find_elements(By.CSS_SELECTOR, "#shortcut-rows tr")]
        self.assertIn(["F5", "Hexadecimal", "Show the number in hexadecimal"], rows)
        self.assertIn(["Escape, Delete, Clear", "Clear", "Clear the display and the pending operation"], rows)
        self.assertIn(["Enter", "Equals", ""], rows)
        self.assertIn(["Ctrl+2, Alt+2", "programmer", "Show page 2"], rows)
        self.type(Keys.F1)
        self.assertFalse(self.browser.find_element(By.ID, "shortcuts").is_displayed())


class ProgrammerPage(BrowserTest):
    def test_words_bases_and_bits_follow_the_keys(self):
        self.load()
        self.show_page("programmer")
        self.type(Keys.F3, Keys.F5, "F", "F")
        self.assertEqual(self.display(), "FF")
        self.assertEqual(self.key("16-bit word").get_attribute("aria-pressed"), "true")
        self.click("Shift left", "Digit 1", "Equals")
        self.assertEqual(self.display(), "1FE")
        self.assertEqual(self.key("Decimal").text, "510")
        self.assertEqual(self.key("Binary").text, "1 1111 1110")
        self.assertEqual(self.key("Bit 0").get_attribute("aria-pressed"), "false")
        self.assertEqual(self.key("Bit 1").get_attribute("aria-pressed"), "true")
        self.assertEqual(self.key("Bit 16").get_attribute("disabled"), "true")
        # A bit key flips its bit.
        self.click("Bit 0")
        self.assertEqual(self.display(), "1FF")
        # The carry flag is an indicator, which no click reaches.
        self.assertEqual(self.page().find_elements(By.CSS_SELECTOR, "button.key[aria-label='Carry flag']"), [])
        self.screenshot("web-programmer.png")

    def test_the_expression_entry_and_its_history(self):
        self.load()
        self.show_page("programmer")
        # Ctrl+E moves the keyboard into the entry, as in the window.
        self.press_with_control("e")
        entry = self.browser.switch_to.active_element
        self.assertEqual(entry.get_attribute("aria-label"), "Expression entry")
        entry.send_keys("(0x1F<<3)|7", Keys.ENTER)
        self.assertEqual(self.display(), "255")
        history = self.page().find_element(By.CSS_SELECTOR, "ol[aria-label='History']")
        self.assertEqual([item.text for item in history.find_elements(By.TAG_NAME, "button")], ["(0x1F<<3)|7 = 255"])
        # A refused text stays in its field, told beneath it.
        entry.send_keys("1+", Keys.ENTER)
        error = self.page().find_element(By.CSS_SELECTOR, ".field .error")
        self.assertEqual(error.text, "Not entered: expected a number or '('")
        self.assertEqual(entry.get_attribute("aria-invalid"), "true")
        self.assertEqual(entry.get_attribute("value"), "1+")
        entry.send_keys(Keys.ESCAPE)
        # "(" typed on the page starts an expression.
        self.type("(")
        entry = self.browser.switch_to.active_element
        self.assertEqual(entry.get_attribute("value"), "(")
        entry.send_keys(Keys.BACKSPACE, "2*3", Keys.ENTER)
        self.assertEqual(self.display(), "6")
        # An item of the history is recalled by a click.
        history.find_elements(By.TAG_NAME, "button")[-1].click()
        self.assertEqual(self.display(), "255")
        self.browser.find_element(By.ID, "clear-history").click()
        self.assertEqual(history.find_elements(By.TAG_NAME, "button"), [])

    def test_copy_paste_and_copy_as_through_the_clipboard(self):
        self.load()
        self.show_page("programmer")
        self.type("2", "5", "5")
        self.press_with_control("c")
        self.assertEqual(self.clipboard(), "255")
        self.wait_note("Copied")
        self.set_clipboard("0x1F")
        self.press_with_control("v")
        self.assertEqual(self.display(), "31")
        self.set_clipboard("zz")
        self.browser.find_element(By.ID, "paste").click()
        self.wait_note("Not pasted: not a decimal number")
        self.browser.find_element(By.CSS_SELECTOR, "#copy-as summary").click()
        menu = self.browser.find_element(By.ID, "copy-as-menu")
        labels = [item.text for item in menu.find_elements(By.TAG_NAME, "button")]
        self.assertEqual(labels, ["Hex (0x…)", "Binary (0b…)", "Octal (0o…)", "All four bases"])
        menu.find_elements(By.TAG_NAME, "button")[0].click()
        self.wait_for(lambda: self.clipboard() == "0x1F", "Copy as never copied the hexadecimal text")

    def test_pages_switch_by_tab_and_by_keyboard(self):
        self.load()
        self.type("9")
        self.press_with_control("2")
        self.assertEqual(self.page().get_attribute("data-page"), "programmer")
        tabs = self.browser.find_elements(By.CSS_SELECTOR, "[role=tab]")
        self.assertEqual([tab.get_attribute("aria-selected") for tab in tabs], ["false", "true", "false"])
        self.assertEqual([tab.get_attribute("aria-keyshortcuts") for tab in tabs],
                         ["Control+1 Alt+1", "Control+2 Alt+2", "Control+3 Alt+3"])
        self.press_with_control("3")
        self.assertEqual(self.page().get_attribute("data-page"), "float")
        # The arrows move along the tabs.
        tabs[2].send_keys(Keys.ARROW_LEFT)
        self.assertEqual(self.page().get_attribute("data-page"), "programmer")
        self.show_page("basic")
        # The page left is as it was.
        self.assertEqual(self.display(), "9")


class FloatPage(BrowserTest):
    def test_floats_typed_and_their_bits_in_colour(self):
        self.load()
        self.show_page("float")
        self.type("1", ".", "5")
        self.click("Add", "Digit 1", "Equals")
        self.assertEqual(self.display(), "2.5")
        colours = {name: self.key(name).value_of_css_property("background-color")
                   for name in ("Bit 31", "Bit 30", "Bit 22", "Bit 0", "Bit 40")}
        # Sign, exponent and fraction each in a colour of its own, and none like a bit outside the format.
        self.assertEqual(len(set(colours[name] for name in ("Bit 31", "Bit 30", "Bit 0", "Bit 40"))), 4, colours)
        self.assertEqual(self.key("Bit 30").get_attribute("aria-pressed"), "true")
        # What a colour says, a screen reader hears.
        self.assertEqual(self.key("Bit 31").get_attribute("aria-description"), "sign bit")
        self.assertEqual(self.key("Bit 30").get_attribute("aria-description"), "exponent bit")
        self.assertEqual(self.key("Bit 40").get_attribute("disabled"), "true")
        self.click("Double precision")
        self.assertEqual(self.key("Bit 40").get_attribute("disabled"), None)
        self.screenshot("web-float.png")


class AccessibilityTree(BrowserTest):
    def test_keys_reach_assistive_technology_by_their_names(self):
        self.load()
        self.show_page("programmer")
        nodes = self.accessibility_tree()
        named = {}
        for node in nodes:
            role = node.get("role", {}).get("value")
            name = node.get("name", {}).get("value")
            if role and name:
                named.setdefault(role, set()).add(name)
        for name in ("Digit 7", "Rotate left", "Shift left", "Equals", "Clear entry", "Bit 63"):
            self.assertIn(name, named.get("button", set()), name)
        self.assertIn("Expression entry", named.get("textbox", set()))
        self.assertIn("Word size in bits", named.get("spinbutton", set()))
        self.assertIn("History", named.get("list", set()))
        self.assertIn("Display", named.get("status", set()))
        self.assertIn("programmer", named.get("tab", set()))


if __name__ == "__main__":
    browser_support.main()
