#!/usr/bin/env python3
"""Writes the page's words as a PO template, every message in the context "page".

Hosts translate the page's words in that context (platform::Translate), apart
from the window's and the terminal's own sentences. The words come from the page
markup (page/*.xaml): accessible names and help sentences, placeholders, and the
captions and labels that are words; and from the page's C++ (page/*.cpp: the
display's notices and the refusals' reasons, marked with TrNoop), which xgettext
has read into PAGE_CODE.pot. Symbols, digits, operation names and the bases'
names (HEX, dec, AND, ROL...) stay as they are in every language: programmers
read them so: the operations are not extracted, and the bases' names are, with a
note to keep them, since they label what the user sees.

Usage: page_messages.py OUTPUT.pot PAGE_CODE.pot FILE.xaml...  (paths in references are as given)
"""
import html
import re
import sys

# What each attribute is, for the translator.
ATTRIBUTES = {
    "AutomationProperties.Name": "The accessible name of a key or field: what a screen reader says, "
    "the shortcut list's action and the tooltip's name.",
    "AutomationProperties.HelpText": "One sentence of help: a tooltip, the accessible description "
    "and the shortcut list's explanation.",
    "PlaceholderText": "Shown in an empty entry field; keep the expression as it is.",
    "Content": "A key's caption: keep it short, about as long as the English.",
    "Text": "A label on the page.",
}
ATTRIBUTE = re.compile(r'(?<![\w.])(' + "|".join(re.escape(a) for a in ATTRIBUTES) + r')="([^"]*)"')
# The bases' names, which programmers read as they are everywhere.
BASES = {"hex", "dec", "oct", "bin"}
BASE_NOTE = ("The name of a base, as programmers write it in every language: keep it as it is "
             "(copy it), unless programmers of your language write it otherwise.")


def IsWord(text):
    """A caption or label that a person reads as a word, not a symbol, number or operation's name."""
    if text.lower() in BASES:
        return True
    # Operation names are written in capitals (AND, ROL, CE); words have small letters.
    return re.search(r"[a-z]{2}", text) is not None


def Wording(text):
    """The text as the catalogue holds it: each value (a number standing alone, not part of
    a word such as 0x1F, or a part in single quotes) replaced by %1, %2... in order, as
    the markup loader makes it a message with arguments (platform::MarkupWords)."""
    values = []

    def Placeholder(match):
        values.append(match.group(0))
        n = len(values)
        return f"'%{n}'" if match.group(0).startswith("'") else f"%{n}"

    return re.sub(r"'[^']*'|(?<![0-9A-Za-z])[0-9]+(?![0-9A-Za-z])", Placeholder, text), len(values)


def Quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


CONTEXT = "page"


def InContext(template):
    """The template's messages, each given the page's context; the header (the first entry) is left as it is."""
    lines = []
    seen_header = False
    for line in template.splitlines():
        if line.startswith("msgid "):
            if seen_header:
                lines.append(f'msgctxt "{CONTEXT}"')
            seen_header = True
        lines.append(line)
    # Without its header: the output has its own.
    text = "\n".join(lines)
    return text[text.find("\n\n") + 2:] if "\n\n" in text else ""


def main():
    output, code, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    messages = {}  # text -> (comments, references), in order of appearance
    for path in files:
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for match in ATTRIBUTE.finditer(source):
            attribute, raw = match.group(1), match.group(2)
            text = html.unescape(raw)
            if not text.strip():
                continue
            if attribute in ("Content", "Text") and not IsWord(text):
                continue
            line = source.count("\n", 0, match.start()) + 1
            wording, values = Wording(text)
            comments, references = messages.setdefault(wording, ([], []))
            if values and "Each %1, %2... is a number of the text: keep it." not in comments:
                comments.append("Each %1, %2... is a number of the text: keep it.")
            note = BASE_NOTE if text.lower() in BASES else ATTRIBUTES[attribute]
            if note not in comments:
                comments.append(note)
            references.append(f"{path}:{line}")
    with open(output, "w", encoding="utf-8") as out:
        out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n"Content-Transfer-Encoding: 8bit\\n"\n')
        for text, (comments, references) in messages.items():
            out.write("\n")
            for comment in comments:
                out.write(f"#. {comment}\n")
            out.write("#: " + " ".join(references) + "\n")
            out.write(f'msgctxt "{CONTEXT}"\nmsgid {Quote(text)}\nmsgstr ""\n')
        with open(code, encoding="utf-8") as f:
            words = InContext(f.read())
        if words:
            out.write("\n" + words + "\n")


if __name__ == "__main__":
    main()
