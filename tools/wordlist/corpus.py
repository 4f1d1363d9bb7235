# SPDX-License-Identifier: GPL-3.0-or-later
"""How often Spanish prose uses a word, and how often it writes it with a capital.

The prose is text in Spanish that Debian's packages ship: manual pages
(troff, often gzipped), HTML documentation and fortune files.  A folder is
read whole, file by file; markup is dropped (troff requests and escapes,
HTML tags and entities).  Each word is counted in lower case; where it
stands inside a sentence (after a lower-case word or a comma, not after a
full stop, a heading or a line break), its capital or its absence is
counted too, since there only a name is written with one.
"""

import gzip
import html
import os
import re

WORD = re.compile(r"[A-Za-zÑñÁÉÍÓÚÜáéíóúü]+")
# Characters that, right before a word, show that a letter can be part of
# another word (eñe, i with an accent of another language, digits...).
JOINED = re.compile(r"[\w'’@./\\-]")
TAGS = re.compile(r"<[^>]*>")
SCRIPT = re.compile(r"<(script|style)\b.*?</\1>", re.S | re.I)
TROFF_ESCAPE = re.compile(r"\\(f[BIRP1-4]|f\(..|f\[[^]]*\]|s[+-]?\d|\(..|\[[^]]*\]|[-&e|^ ]|\*\(..|\*.)")
MIDDLE = re.compile(r"[a-zñáéíóúü][\s]*,?\s+$|,\s+$")


class Counts:
    def __init__(self):
        self.total = {}       # {word in lower case: times used}
        self.lower = {}       # {word: times written in lower case inside a sentence}
        self.capital = {}     # {word: times written with a capital inside a sentence}

    def capital_share(self, word):
        """The share of the word's uses inside a sentence written with a capital, or None if it has none."""
        low, cap = self.lower.get(word, 0), self.capital.get(word, 0)
        return cap / (low + cap) if low + cap else None

    def most_used(self, n, keep=lambda w: True):
        """The n most used words that keep accepts, most used first (ties in byte order)."""
        ranked = sorted((w for w in self.total if keep(w)), key=lambda w: (-self.total[w], w))
        return ranked[:n]


def plain_text(name, raw):
    """The prose of one file, without its markup."""
    text = raw.decode("utf-8", errors="replace")
    if name.endswith((".html", ".htm", ".xhtml")):
        text = SCRIPT.sub(" ", text)
        return html.unescape(TAGS.sub(" ", text))
    if re.search(r"\.\d\w*$", name):       # a manual page
        lines = []
        for line in text.splitlines():
            if line.startswith((".", "'")):
                # A request; those that set text (.B, .I, .SH...) keep it, as a line of its own.
                head, _, rest = line.partition(" ")
                line = rest if head[1:] in ("B", "I", "BI", "BR", "IB", "IR", "RB", "RI", "SH", "SS", "TP", "IP") \
                    else ""
                line = line.replace('"', " ")
            lines.append(TROFF_ESCAPE.sub(" ", line))
        return "\n".join(lines)
    return text


def count_text(text, counts):
    for m in WORD.finditer(text):
        start, end = m.span()
        if (start > 0 and JOINED.match(text[start - 1]) and text[start - 1] not in ".") or \
                (end < len(text) and JOINED.match(text[end]) and text[end] not in ".-"):
            continue   # part of a name, a path, an address or a word of another spelling
        token = m.group()
        low = token.lower()
        counts.total[low] = counts.total.get(low, 0) + 1
        if len(token) > 1 and token.isupper():
            continue   # capitals throughout say nothing of the word
        before = text[max(0, start - 40):start]
        if "\n" in before[-3:] or not MIDDLE.search(before):
            continue   # the start of a sentence, a line or a heading
        if token == low:
            counts.lower[low] = counts.lower.get(low, 0) + 1
        elif token[0].isupper() and token[1:] == low[1:]:
            counts.capital[low] = counts.capital.get(low, 0) + 1


def read_file(path, counts):
    with open(path, "rb") as f:
        raw = f.read()
    name = path
    if path.endswith(".gz"):
        raw = gzip.decompress(raw)
        name = path[:-3]
    count_text(plain_text(os.path.basename(name), raw), counts)


def is_prose(path):
    """HTML, a manual page (name.1, name.1.gz) or a fortune file (no extension)."""
    name = os.path.basename(path[:-3] if path.endswith(".gz") else path)
    return name.endswith((".html", ".htm", ".xhtml")) or bool(re.search(r"\.\d\w*$", name)) or "." not in name


def read_paths(paths):
    """The counts of every file of prose under the paths (files or folders)."""
    counts = Counts()
    for top in paths:
        files = [top] if os.path.isfile(top) else \
            sorted(os.path.join(d, f) for d, _, fs in os.walk(top) for f in fs)
        for path in files:
            if is_prose(path):
                read_file(path, counts)
    return counts
