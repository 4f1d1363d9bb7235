# SPDX-License-Identifier: GPL-3.0-or-later
"""What Apertium's Spanish analysers read a word as.

An analyser (a compiled lttoolbox transducer such as spa-cat.automorf.bin)
is run once over all the words, one a line, with `lt-proc -a`, which
answers a line such as

    ^ataque/ataque<n><m><sg>/atacar<vblex><prs><p3><sg>$

or ^berlín/*berlín$ for a word it does not know.  Each reading is a lemma
and its tags; a form with pronouns joined has a reading of several parts
joined by '+'.  A word written in lower case is read only as the words the
analyser holds in lower case; the same word with a capital is read as a
name too (Berlín<np>).
"""

import re
import subprocess

UNIT = re.compile(r"\^(.*?)(?<!\\)\$", re.S)
TAG = re.compile(r"<([^<>]+)>")

VERB_TAGS = {"vblex", "vbser", "vbhaver", "vbmod", "vaux"}

# What a reading is.
NOMINAL, NAME, CONJUGATED, INFINITIVE, PARTICIPLE = "nominal", "name", "conjugated", "infinitive", "participle"


def reading_kind(reading):
    """The kind of one reading, lemma<tags>[+clitic<tags>...]."""
    parts = reading.split("+")
    tags = TAG.findall(parts[0])
    if not tags:
        return None
    if tags[0] == "np":
        return NAME
    if tags[0] in VERB_TAGS:
        if len(parts) > 1:
            return CONJUGATED          # pronouns joined (dámelo, buscarla)
        # The infinitive and the participle (whose forms are adjectives as
        # well) are no conjugated forms; every other mood is, the gerund too.
        if "inf" in tags:
            return INFINITIVE
        if "pp" in tags:
            return PARTICIPLE
        return CONJUGATED
    return NOMINAL                     # nouns, adjectives, adverbs and the rest


def parse_unit(unit):
    """(surface, {kinds}) of one ^surface/reading/...$ unit; no kinds for an unknown word."""
    fields = re.split(r"(?<!\\)/", unit)
    surface, readings = fields[0], fields[1:]
    if len(readings) == 1 and readings[0].startswith("*"):
        return surface, set()
    return surface, {k for k in map(reading_kind, readings) if k}


def parse_output(text, words):
    """{word: kinds} from lt-proc's answer to the words, one a line.

    The answer has a unit per word on a line of its own; a multiword unit
    that took more than one line leaves its words out, and they count as
    unknown.
    """
    out = {w: set() for w in words}
    for unit in UNIT.findall(text):
        surface, kinds = parse_unit(unit)
        if surface in out:
            out[surface] |= kinds
    return out


def analyse(analyser, words, command="lt-proc"):
    """{word: kinds} for each word, by one analyser run once."""
    words = list(words)
    text = subprocess.run([command, "-a", analyser], input="\n".join(words) + "\n", check=True,
                          capture_output=True, text=True, encoding="utf-8").stdout
    return parse_output(text, words)


def capitalised(word):
    return word[:1].upper() + word[1:]


class Readings:
    """What each analyser reads each word as, written in lower case and with a capital."""

    def __init__(self, lower=(), upper=()):
        self.lower = list(lower)   # [{word: kinds}], one per analyser
        self.upper = list(upper)   # the same for the word with a capital

    def kinds(self, word):
        """The kinds of all the analysers' readings of the word in lower case."""
        out = set()
        for d in self.lower:
            out |= d.get(word, set())
        return out

    def known(self, word):
        return bool(self.kinds(word))

    def count(self, word, kind):
        """How many analysers read the word (in lower case) as that kind."""
        return sum(kind in d.get(word, ()) for d in self.lower)

    def name(self, word):
        """Whether an analyser reads the word, with a capital, as a name."""
        return any(NAME in d.get(word, ()) for d in self.upper)


def read_all(analysers, words, command="lt-proc"):
    words = sorted(words)
    upper = [capitalised(w) for w in words]
    lower_maps, upper_maps = [], []
    for path in analysers:
        lower_maps.append(analyse(path, words, command))
        by_cap = analyse(path, upper, command)
        upper_maps.append({w: by_cap[c] for w, c in zip(words, upper)})
    return Readings(lower_maps, upper_maps)
