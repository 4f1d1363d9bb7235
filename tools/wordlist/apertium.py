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


# The forms of a verb, as verb_reading names them.
PERSONAL, GERUND, PRONOUNS = "personal", "gerund", "pronouns"


def verb_reading(reading):
    """(infinitive, form) of a verb reading, form one of INFINITIVE, GERUND,
    PRONOUNS, PERSONAL, or PARTICIPLE + "-" + gender and number (m or f, sg
    or pl: "participle-f-sg"); None for a reading of no verb."""
    parts = reading.split("+")
    tags = TAG.findall(parts[0])
    if not tags or tags[0] not in VERB_TAGS:
        return None
    lemma = parts[0].split("<", 1)[0]
    if len(parts) > 1:
        return lemma, PRONOUNS
    if "inf" in tags:
        return lemma, INFINITIVE
    if "ger" in tags:
        return lemma, GERUND
    if "pp" in tags:
        gender = "f" if "f" in tags else "m"
        number = "pl" if "pl" in tags else "sg"
        return lemma, f"{PARTICIPLE}-{gender}-{number}"
    return lemma, PERSONAL


def units_of(text, words):
    """(surface, [readings]) of each unit of lt-proc's answer whose surface
    is one of the words."""
    wanted = set(words)
    for unit in UNIT.findall(text):
        fields = re.split(r"(?<!\\)/", unit)
        if fields[0] in wanted:
            yield fields[0], fields[1:]


def parse_verb_readings(text, words):
    """{word: {(infinitive, form)}} of the verb readings of lt-proc's answer,
    for the words that have one."""
    out = {}
    for surface, readings in units_of(text, words):
        found = {r for r in map(verb_reading, readings) if r}
        if found:
            out.setdefault(surface, set()).update(found)
    return out


def parse_numbers(text, words):
    """{word: {"pl:LEMMA", "sg"}}: for each word that has readings as a noun,
    adjective, adverb or the like, "pl:" and the lemma for the plural of
    another lemma (gatas: "pl:gato") and "sg" for any other (antes<adv>,
    casa<n><f><sg>, añicos<n><m><pl>, a plural that is its own lemma)."""
    out = {}
    for surface, readings in units_of(text, words):
        for reading in readings:
            if reading_kind(reading) == NOMINAL and "+" not in reading:
                lemma = reading.split("<", 1)[0]
                plural = "pl" in TAG.findall(reading) and lemma != surface
                out.setdefault(surface, set()).add("pl:" + lemma if plural else "sg")
    return out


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


def run_analyser(analyser, words, command="lt-proc"):
    """lt-proc's answer to the words, one a line."""
    return subprocess.run([command, "-a", analyser], input="\n".join(words) + "\n", check=True,
                          capture_output=True, text=True, encoding="utf-8").stdout


def analyse(analyser, words, command="lt-proc"):
    """{word: kinds} for each word, by one analyser run once."""
    words = list(words)
    return parse_output(run_analyser(analyser, words, command), words)


def capitalised(word):
    return word[:1].upper() + word[1:]


class Readings:
    """What each analyser reads each word as, written in lower case and with a capital."""

    def __init__(self, lower=(), upper=(), verbs=None, numbers=None):
        self.lower = list(lower)   # [{word: kinds}], one per analyser
        self.upper = list(upper)   # the same for the word with a capital
        self.verbs = verbs or {}   # {word: {(infinitive, form)}}: the verb readings of all the analysers
        self.numbers = numbers or {}   # {word: {"pl", "sg"}}: the number of their nominal readings

    def plural_only_of(self, word):
        """The lemmas whose plural the analysers read the word as, when they
        read it as a noun or adjective only so (gatas: {gato}); else none."""
        numbers = self.numbers.get(word, set())
        if not numbers or "sg" in numbers:
            return set()
        return {n[3:] for n in numbers}

    def verb_readings(self, word):
        """{(infinitive, form)} of the analysers' verb readings of the word in lower case."""
        return self.verbs.get(word, set())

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
    lower_maps, upper_maps, verbs, numbers = [], [], {}, {}
    for path in analysers:
        text = run_analyser(path, words, command)
        lower_maps.append(parse_output(text, words))
        for w, found in parse_verb_readings(text, words).items():
            verbs.setdefault(w, set()).update(found)
        for w, found in parse_numbers(text, words).items():
            numbers.setdefault(w, set()).update(found)
        by_cap = analyse(path, upper, command)
        upper_maps.append({w: by_cap[c] for w, c in zip(words, upper)})
    return Readings(lower_maps, upper_maps, verbs, numbers)
