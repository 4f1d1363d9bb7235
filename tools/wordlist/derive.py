# SPDX-License-Identifier: GPL-3.0-or-later
"""Which words of the sources the contest accepts, and how well known each is.

A word of 5 to 9 letters is in the list when one of these admits it:

  hunspell    a stem of hunspell-es, or its plural or feminine (flags S, G),
              that wspanish or the npm list also has;
  wspanish    a headword of wspanish;
  plural      a plural of a wspanish headword by the rules of plurals.py,
              that a second list has too;
  aspell      a stem of aspell-es, or its plural or feminine, that the npm
              list also has;
  derived     a form hunspell-es makes with a prefix (in-, des-, re-...) or
              a nominal suffix (-ción, -aje, -ería...), with its plural,
              that a second list has too;
  participle  a past participle (cansado, cansadas) whose masculine
              singular is a noun or adjective headword of a source;

and none of these leaves it out:

  conjugated  a conjugated form or one with pronouns joined (quepo,
              dámelo) that no source reads as a noun, adjective or adverb;
  capitalised a word that only the lower-case copy of a name gives;
  excluded    a word of the hand list data/hand/excluded.txt (abbreviations,
              Latin fragments, unadapted loans).

The npm list has no k and no w, so a word with one of them, which it cannot
confirm, needs to be in data/hand/k-w.txt instead.
"""

from wordlist import conjugation, plurals, spelling
from wordlist.sources import DERIVED, FEMININE, PARTICIPLE, PLURAL, PREFIXED, STEM, VERB

ADMISSIONS = ("hunspell", "wspanish", "plural", "aspell", "derived", "participle")

# Ranks in a list of words by use, and the band each falls in.
USAGE_BANDS = ((2000, 4), (5000, 3), (10000, 2), (50000, 1))


def usage_band(ranks, word):
    rank = ranks.get(word)
    if rank is None:
        return 0
    return next((band for limit, band in USAGE_BANDS if rank < limit), 0)


class Sources:
    def __init__(self, hunspell, aspell, wspanish, wspanish_capitalised, npm, common, encyclopedic, kw_words,
                 excluded):
        self.hunspell = hunspell
        self.aspell = aspell
        self.wspanish = wspanish
        self.wspanish_capitalised = wspanish_capitalised
        self.npm = npm
        self.common = common                # {word: rank} in film subtitles
        self.encyclopedic = encyclopedic    # {word: rank} in Wikipedia
        self.kw_words = kw_words
        self.excluded = excluded


class Verdict:
    def __init__(self, word):
        self.word = word
        self.admitted = []      # the admissions that hold
        self.left_out = None    # the reason it is left out, if one holds
        self.lists = set()      # the sources that have the word
        self.headword = False
        self.stem_length = len(word)
        self.weight = 0

    @property
    def kept(self):
        return bool(self.admitted) and self.left_out is None


def infinitives(src):
    """The verbs of the sources: stems with conjugating flags, their prefixed
    infinitives (rehacer), and the verbs given by hand."""
    verbs = set(conjugation.IRREGULAR)
    for d in (src.hunspell, src.aspell):
        for stem in d.stems:
            if spelling.is_infinitive(stem) and d.has_verb_flags(stem, d.roles, d.aff):
                verbs.add(stem)
    for form, readings in src.hunspell.forms.items():
        if spelling.is_infinitive(form) and any(k == PREFIXED and s in verbs for k, s in readings):
            verbs.add(form)
    return verbs


def conjugated_forms(src, verbs):
    """Every form the sources' flags conjugate, and every form the conjugator
    makes of the verbs."""
    forms = set()
    for d in (src.hunspell, src.aspell):
        forms.update(f for f, readings in d.forms.items() if any(k == VERB for k, _ in readings))
    for verb in verbs:
        forms.update(conjugation.verb_forms(verb))
    return forms


def participle_forms(verbs):
    """The past participles of the verbs, with their feminines and plurals."""
    forms = set()
    for verb in verbs:
        for p in conjugation.verb(verb).participle():
            if p.endswith("o"):
                forms.update((p, p + "s", p[:-1] + "a", p[:-1] + "as"))
    return forms


def wspanish_plurals(src):
    """{plural: headwords} of the wspanish headwords that are not infinitives."""
    out = {}
    for head in src.wspanish:
        if spelling.is_infinitive(head):
            continue
        for p in plurals.plurals(head):
            if p != head:
                out.setdefault(p, set()).add(head)
    return out


def has_kw(word):
    return "k" in word or "w" in word


class Judge:
    def __init__(self, src):
        self.src = src
        verbs = infinitives(src)
        self.conjugated = conjugated_forms(src, verbs)
        self.participles = participle_forms(verbs)
        self.plurals_of = wspanish_plurals(src)
        self.capitalised = src.hunspell.capitalised | src.aspell.capitalised | src.wspanish_capitalised

    def in_npm(self, word):
        return spelling.plain(word) in self.src.npm

    def confirmed_by_npm(self, word):
        """The npm list has it, or, for a word it cannot have, the k-w hand list."""
        return word in self.src.kw_words if has_kw(word) else self.in_npm(word)

    def hunspell_nominal(self, word):
        h = self.src.hunspell
        if {PLURAL, FEMININE} & h.kinds(word):
            return True
        return STEM in h.kinds(word) and bool(h.stems.get(word, set()) & h.roles.inflection)

    def aspell_nominal(self, word):
        """aspell gives plurals to infinitives and to verb forms (boletar:
        boletares, esté: estés), so only the plural of a stem that is neither
        counts, and a stem with a plural flag only when it is no verb form."""
        a = self.src.aspell
        for kind, stem in a.forms.get(word, ()):
            if stem in self.conjugated or spelling.is_infinitive(stem):
                continue
            if kind == PLURAL or (kind == STEM and a.stems.get(word, set()) & a.roles.inflection):
                return True
        return False

    def nominal(self, word):
        """Whether a source reads the word as a noun, adjective or adverb (or as
        another headword that is no verb form)."""
        return word in self.src.wspanish or self.plural_of_headword(word) or self.hunspell_nominal(word) \
            or self.aspell_nominal(word)

    def plural_of_headword(self, word):
        """A plural of a wspanish headword that hunspell does not hold as a word
        without a plural (the adverbs encima, fuera, además are such stems),
        and that is no plural itself (calés, of calé)."""
        h = self.src.hunspell
        for head in self.plurals_of.get(word, ()):
            invariable = STEM in h.kinds(head) and not h.stems.get(head, set()) & h.roles.inflection
            if not invariable and PLURAL not in h.kinds(head) | self.src.aspell.kinds(head):
                return True
        return False

    def participle_is_headword(self, word):
        """Whether a participle form is the form of a noun or adjective
        headword of a source: the masculine forms when the masculine
        singular is one (cansado, cansados), the feminine forms when a source
        gives that headword a feminine (cansada, cansadas). A feminine noun
        alone (mesada) makes no mesado, and a masculine noun alone (llenado)
        no llenadas."""
        for end in ("os", "as", "o", "a"):
            if not word.endswith(end):
                continue
            root = word[:-len(end)]
            masculine, feminine = root + "o", root + "a"
            if end[0] == "o":
                return masculine in self.src.wspanish or self.hunspell_nominal(masculine) \
                    or self.aspell_nominal(masculine)
            h, a = self.src.hunspell, self.src.aspell
            return feminine in self.src.wspanish or FEMININE in h.kinds(feminine) \
                or (self.aspell_nominal(masculine) and bool(a.stems.get(masculine, set()) & a.roles.feminine))
        return False

    def judge(self, word):
        src = self.src
        v = Verdict(word)
        h = src.hunspell.kinds(word)
        a = src.aspell.kinds(word)
        in_w = word in src.wspanish
        in_n = self.in_npm(word)
        conjugated = word in self.conjugated
        heads = self.plurals_of.get(word, set())

        if h - {VERB}:
            v.lists.add("hunspell")
        if in_w:
            v.lists.add("wspanish")
        if a - {VERB}:
            v.lists.add("aspell")
        if in_n:
            v.lists.add("npm")

        # hunspell lists some participles as flagless stems (arrecido, embaído).
        participle = PARTICIPLE in h | a or word in self.participles
        flagless_participle = participle and not src.hunspell.stems.get(word)
        hunspell_form = {PLURAL, FEMININE} & h or (STEM in h and not flagless_participle)
        if hunspell_form and (in_w or self.confirmed_by_npm(word)):
            v.admitted.append("hunspell")
        if in_w:
            v.admitted.append("wspanish")
        if self.plural_of_headword(word) and (self.confirmed_by_npm(word) or h - {VERB} or PLURAL in a):
            v.admitted.append("plural")
            v.lists.add("wspanish")
        aspell_form = STEM in a or PLURAL in a or (FEMININE in a and not conjugated)
        if aspell_form and self.confirmed_by_npm(word):
            v.admitted.append("aspell")
        if {PREFIXED, DERIVED} & h and (in_w or a or self.confirmed_by_npm(word)):
            v.admitted.append("derived")
        if participle and self.confirmed_by_npm(word) and self.participle_is_headword(word):
            v.admitted.append("participle")

        if word in src.excluded:
            v.left_out = "excluded"
        elif conjugated and not self.nominal(word):
            v.left_out = "conjugated"
        elif word in self.capitalised and len(v.lists) <= 1:
            v.left_out = "capitalised"

        self._weigh(v, h, a, in_w, heads)
        return v

    def _weigh(self, v, h, a, in_w, heads):
        """The weight that orders words of the same letters: how much film
        subtitles use it, then how much Wikipedia does, then a headword before
        an inflected form, then the number of sources, then the shorter stem."""
        word = v.word
        stems = [s for d in (self.src.hunspell, self.src.aspell) for k, s in d.forms.get(word, ())
                 if k in (STEM, PLURAL, FEMININE)]
        stems += list(heads)
        if in_w:
            stems.append(word)
        v.stem_length = min((len(s) for s in stems), default=len(word))
        v.headword = (STEM in h and self.hunspell_nominal(word)) or STEM in a or \
            (in_w and not ({PLURAL, FEMININE} & (h | a)))
        v.weight = (10000 * usage_band(self.src.common, word) + 1000 * usage_band(self.src.encyclopedic, word)
                    + 100 * int(v.headword) + 10 * len(v.lists) + max(0, 9 - v.stem_length))


def candidates(src):
    """Every word of 5 to 9 letters that some source gives."""
    words = set()
    for d in (src.hunspell, src.aspell):
        words.update(d.forms)
    words.update(src.wspanish)
    words.update(p for head in src.wspanish for p in plurals.plurals(head))
    return {w for w in words if spelling.is_kept_word(w)}


def derive(src, judge=None):
    """{word: Verdict} for every candidate word."""
    judge = judge or Judge(src)
    return {w: judge.judge(w) for w in candidates(src)}
