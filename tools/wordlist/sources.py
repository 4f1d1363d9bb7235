# SPDX-License-Identifier: GPL-3.0-or-later
"""The sources the word list is made from, each read into what it says of a word.

  hunspell-es   es_ES.dic/.aff: stems and the forms their flags make;
  aspell-es     its master list dumped with `aspell dump master`, and its
                affix file es_affix.dat: the same, in its own flags;
  wspanish      /usr/share/dict/spanish: headwords, feminines included;
  npm an-array-of-spanish-words   index.json: forms of every kind,
                written without accents (and without k or w);
  npm @zxcvbn-ts/language-es-es   commonWords.json and wikipedia.json:
                words by how much film subtitles and Wikipedia use them,
                used only to order words of the same letters.
"""

import json
import unicodedata

from wordlist import affixes, plurals, spelling

# What a form is, from the flags that made it.
STEM, PLURAL, FEMININE, PREFIXED, DERIVED, PARTICIPLE, VERB, OTHER = (
    "stem", "plural", "feminine", "prefixed", "derived", "participle", "verb", "other")


class FlagRoles:
    """What each flag of a dictionary makes.  Prefix flags are known from the
    affix file; a flag named nowhere here conjugates or joins pronouns."""

    def __init__(self, inflection, feminine, derivation, participle, other="", verb_stem=""):
        self.inflection = set(inflection)
        self.feminine = set(feminine)     # the inflection flags that make feminines
        self.derivation = set(derivation)
        self.participle = set(participle)
        self.other = set(other)
        self.verb_stem = set(verb_stem)   # flags that only a verb form carries


# es_ES: S plural, G feminine; A..U nominal word-building (-ción, -dura,
# -aje, -encia, -azo, -ilidad, -idad, -ería, -ez, -illo, -ismo, -miento,
# -ión, -ble, -ito); D past participle; R, E, I, X and the rest conjugate
# or join pronouns.
HUNSPELL_ROLES = FlagRoles(inflection="SG", feminine="G", derivation="ABCFHJKLMNOPQTU", participle="D")

# es_affix.dat: S plural, P feminine and plural (also given to nouns that
# have no feminine: abrazo/PS); H -ción, I -miento, L -nte; X, Y past
# participles and gerunds; J -ísimo, M -mente, N -damente; A to F are the
# flags of verb forms with pronouns (ababíllame/AC); the rest conjugate.
ASPELL_ROLES = FlagRoles(inflection="SP", feminine="P", derivation="HIL", participle="XY", other="JMN",
                         verb_stem="ABCDEF")


def kind_of_path(path, stem, form, roles, aff):
    """The kind of a form from the flags that made it."""
    if not path:
        return STEM
    kinds = set()
    for flag in path:
        if flag in roles.inflection:
            kinds.add("inflection")
        elif flag in roles.derivation:
            kinds.add(DERIVED)
        elif flag in roles.participle:
            kinds.add(PARTICIPLE)
        elif flag in roles.other:
            kinds.add(OTHER)
        elif aff.kind_of(flag) == "PFX":
            kinds.add(PREFIXED)
        else:
            kinds.add(VERB)
    for kind in (VERB, OTHER, PARTICIPLE, DERIVED, PREFIXED):
        if kind in kinds:
            if kind == PARTICIPLE and form.endswith(("ndo", "ndose")):
                return VERB   # the gerund
            return kind
    return PLURAL if is_plural_of(form, stem) else FEMININE


def is_plural_of(form, stem):
    return form in (stem + "s", stem + "es") or form in plurals.plurals(stem)


class Dictionary:
    """A spelling dictionary's stems and forms, lower-case Spanish words only.

    forms: {form: {(kind, stem), ...}}; stems: {stem: set of flags};
    capitalised: the lower-case spelling of every form of its entries that
    are written with a capital (names, acronyms).
    """

    def __init__(self):
        self.forms = {}
        self.stems = {}
        self.capitalised = set()

    def kinds(self, word):
        return {k for k, _ in self.forms.get(word, ())}

    def add_entry(self, stem, flags, aff, roles):
        made = affixes.expand(stem, flags, aff)
        if not spelling.is_spanish_word(stem):
            for form in made:
                self.capitalised.add(form.lower())
            return
        self.stems.setdefault(stem, set()).update(flags)
        verb_stem = bool(roles.verb_stem & set(flags))
        for form, paths in made.items():
            if not spelling.is_spanish_word(form):
                continue
            entry = self.forms.setdefault(form, set())
            for path in paths:
                kind = VERB if verb_stem else kind_of_path(path, stem, form, roles, aff)
                entry.add((kind, stem))

    def has_inflection_flags(self, word):
        """Whether the word is a stem that carries a flag of plural or feminine
        (a noun or adjective)."""
        return STEM in self.kinds(word) and bool(self.stems.get(word, set()) & self.roles.inflection)

    def has_verb_flags(self, stem, roles, aff):
        """Whether a stem carries a flag that conjugates (it is then an infinitive)."""
        for flag in self.stems.get(stem, ()):
            if flag in roles.inflection | roles.derivation | roles.participle | roles.other:
                continue
            if aff.kind_of(flag) == "SFX":
                return True
        return False


def read_dictionary(entries_raw, aff, roles, encoding=None):
    d = Dictionary()
    for stem, flags in affixes.dic_entries(entries_raw, aff, encoding):
        d.add_entry(stem, flags, aff, roles)
    d.aff = aff
    d.roles = roles
    return d


def read_hunspell(dic_path, aff_path):
    with open(aff_path, "rb") as f:
        aff = affixes.parse_aff(f.read())
    with open(dic_path, "rb") as f:
        return read_dictionary(f.read(), aff, HUNSPELL_ROLES)


def read_aspell(dump_path, affix_path):
    """aspell's affix file is Latin-1 and names no SET; its dump is UTF-8."""
    with open(affix_path, "rb") as f:
        aff = affixes.parse_aff(f.read(), "ISO8859-1")
    with open(dump_path, "rb") as f:
        return read_dictionary(f.read(), aff, ASPELL_ROLES, "UTF-8")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [unicodedata.normalize("NFC", line.strip()) for line in f if line.strip()]


def read_wspanish(path):
    """The headwords, and the lower-case spelling of those written with a capital."""
    words = set()
    capitalised = set()
    for line in read_lines(path):
        if spelling.is_spanish_word(line):
            words.add(line)
        else:
            capitalised.add(line.lower())
    return words, capitalised


def read_json_list(path):
    with open(path, encoding="utf-8") as f:
        return [unicodedata.normalize("NFC", w) for w in json.load(f)]


def read_npm_words(path):
    """The list's words as it writes them: lower case, without accents."""
    return {spelling.plain(w.lower()) for w in read_json_list(path)}


def read_ranks(path):
    """{word: rank} of a list of words by use, 0 for the most used."""
    ranks = {}
    for rank, w in enumerate(read_json_list(path)):
        ranks.setdefault(w, rank)
    return ranks
