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
  apertium    a noun, adjective, adverb or infinitive of an Apertium
              analyser that a second analyser or list has, or that is used;
  inflected   the plural of such a word that an analyser reads too;

and none of these leaves it out:

  conjugated  a conjugated form or one with pronouns joined (quepo,
              dámelo) that no analyser reads as a noun, adjective or adverb
              and fewer than two dictionaries hold as one (see nominal);
  unwitnessed a word that wspanish alone admits and no other source vouches
              for (catatán, muito), or the plural of one (see second_witness);
  capitalised a word that only the lower-case copy of a name gives;
  name        a name written in lower case (américa), see is_name;
  foreign     an English word spelled as English spells, or that only the
              loose lists have (grand, input, royal);
  misspelt    a spelling that breaks the accent rules, or that loses to
              another accentuation of its letters (háber, encia);
  excluded    a word of the hand list data/hand/excluded.txt (abbreviations,
              Latin fragments, unadapted loans).

A word of the hand list data/hand/added.txt (a dictionary word that no
dictionary, usage list, prose or npm list gives, or that the sources hold as
no noun or adjective) is in, whatever the rules say.

The npm list has no k and no w, so a word with one of them, which it cannot
confirm, needs to be in data/hand/k-w.txt instead.

What each kept word is, and the forms of the verbs that join the list,
wordlist/forms.py says.
"""

import re

from wordlist import apertium, conjugation, corpus, foreign, plurals, spelling, stress
from wordlist.sources import DERIVED, FEMININE, PARTICIPLE, PLURAL, PREFIXED, STEM, VERB

ADMISSIONS = ("hunspell", "wspanish", "plural", "aspell", "derived", "participle", "apertium", "inflected", "added")

# Ranks in a list of words by use, and the band each falls in.
USAGE_BANDS = ((2000, 4), (5000, 3), (10000, 2), (50000, 1))


def usage_band(ranks, word):
    rank = ranks.get(word)
    if rank is None:
        return 0
    return next((band for limit, band in USAGE_BANDS if rank < limit), 0)


class Sources:
    def __init__(self, hunspell, aspell, wspanish, wspanish_capitalised, npm, common, encyclopedic, kw_words,
                 excluded, readings=None, english=frozenset(), english_capitalised=frozenset(), prose=None,
                 added=frozenset(), plurals_only=frozenset(), foreign_words=frozenset()):
        self.readings = readings or apertium.Readings()   # Apertium's analysers
        self.english = english                            # an English word list, lower case
        self.english_capitalised = english_capitalised    # its words written with a capital
        self.prose = prose or corpus.Counts()             # Spanish prose, with its capitals
        self.hunspell = hunspell
        self.aspell = aspell
        self.wspanish = wspanish
        self.wspanish_capitalised = wspanish_capitalised
        self.npm = npm
        self.common = common                # {word: rank} in film subtitles
        self.encyclopedic = encyclopedic    # {word: rank} in Wikipedia
        self.kw_words = kw_words
        self.excluded = excluded
        self.added = added                  # words put in by hand, each with its reason
        self.plurals_only = plurals_only    # plurals the sources hold as headwords, put right by hand
        self.foreign_words = foreign_words  # words of other languages the sources hold, told by hand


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
    """(every form the sources' flags conjugate and every form the conjugator
    makes of the verbs, the conjugator's forms with pronouns joined)."""
    forms, with_pronouns = set(), set()
    for d in (src.hunspell, src.aspell):
        forms.update(f for f, readings in d.forms.items() if any(k == VERB for k, _ in readings))
    for infinitive in verbs:
        v = conjugation.verb(infinitive)
        if v.conj is None:
            continue
        joined = v.with_pronouns()
        forms.update((v.conjugated() | joined) - {infinitive})
        with_pronouns.update(joined)
    return forms, with_pronouns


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


# Diminutives and superlatives made by rule.
DIMINUTIVE = re.compile(r"(ísim|[ck]?it|ecit|cit)[oa]s?$")


def has_kw(word):
    return "k" in word or "w" in word


class Judge:
    def __init__(self, src):
        self.src = src
        verbs = infinitives(src)
        self.verbs = verbs
        self.conjugated, self.pronoun_forms = conjugated_forms(src, verbs)
        self.participles = participle_forms(verbs)
        self.plurals_of = wspanish_plurals(src)
        self.capitalised = src.hunspell.capitalised | src.aspell.capitalised | src.wspanish_capitalised
        self._kept = {}
        self.candidates = candidates(src)   # the words to judge
        self.accentuations = {}
        for w in self.candidates:
            self.accentuations.setdefault(spelling.plain(w), set()).add(w)

    def in_npm(self, word):
        return spelling.plain(word) in self.src.npm

    def confirmed_by_npm(self, word):
        """The npm list has it, or, for a word it cannot have, the k-w hand list."""
        return word in self.src.kw_words if has_kw(word) else self.in_npm(word)

    def hunspell_nominal(self, word):
        h = self.src.hunspell
        if {PLURAL, FEMININE} & h.kinds(word):
            return True
        return h.has_inflection_flags(word)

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

    def stem_votes(self, stem):
        """How many of the three dictionaries hold a stem as a noun or
        adjective: hunspell and aspell with a flag of plural or feminine,
        wspanish as a headword."""
        return int(stem in self.src.wspanish) + sum(d.has_inflection_flags(stem)
                                                    for d in (self.src.hunspell, self.src.aspell))

    def lemmas(self, word):
        """The singulars and masculines a word may be the form of, the word itself first:
        {lemma: "self", "plural" or "feminine"}."""
        out = {word: "self"}
        h = self.src.hunspell
        if spelling.is_infinitive(word) and word in self.verbs:
            out = {}   # the infinitive names the verb; as a noun (cantares) an analyser must read it
        for d in (h, self.src.aspell):
            for kind, stem in d.forms.get(word, ()):
                if kind == PLURAL and word in plurals.plurals(stem):
                    out.setdefault(stem, "plural")
                elif kind == FEMININE and d is h and self._regular_feminine(word, stem):
                    out.setdefault(stem, "feminine")
        for head in self.plurals_of.get(word, ()):
            out.setdefault(head, "plural")
        return {w: k for w, k in out.items() if k == "self" or not (spelling.is_infinitive(w) and w in self.verbs)}

    def _regular_feminine(self, word, stem):
        """cansada(s) of cansado, whose feminine singular wspanish holds as a headword
        (hunspell's flag G is also given to nouns that have no feminine: saludo)."""
        singular = word[:-1] if word.endswith("s") else word
        return stem.endswith("o") and singular == stem[:-1] + "a" and singular in self.src.wspanish

    def nominal(self, word):
        """Whether the sources read a verb form as a noun, adjective or adverb too.

        The spelling dictionaries hold verb forms among their nouns (hunspell
        quedó/S, wspanish entramos), so where the analysers know the word
        one of them is not enough: an Apertium analyser must read it so, or
        two of the three dictionaries must hold it as a noun or adjective;
        three when the analysers, which know the common words, read a word
        in common use only as a verb form (used_as_a_verb). hunspell-es
        alone is enough for a rarer word of the shape nouns made from verbs
        take (hunspell_noun). A plural or feminine is one when its singular
        or masculine is a noun the list keeps (inflects_a_kept_noun).
        A word that no analyser knows is a form of a verb they lack, a rare
        one, whose nouns (macolla, traqueo, abejeo) only the dictionaries
        record: there one of them is enough.
        """
        r = self.src.readings
        if apertium.NOMINAL in r.kinds(word) and not self.unaccented_variant(word):
            return True
        if not r.known(word):
            return self.held_as_nominal(word)
        if self.stem_votes(word) >= (3 if self.used_as_a_verb(word) else 2) or self.hunspell_noun(word):
            return True
        return any(self.inflects_a_kept_noun(word, lemma, kind)
                   for lemma, kind in self.lemmas(word).items() if kind != "self")

    def hunspell_noun(self, word):
        """A word that hunspell-es holds with its plural flag, that has the
        shape of the nouns Spanish makes from verbs (noun_shaped), and that
        both the subtitles and Wikipedia use, though not commonly
        (used_as_a_verb): quiebre, agarre, alquila, derriba, rinde. The verb
        forms that hunspell-es lists as nouns by mistake are mostly forms in
        common use (quedó, llegue, pierde, buscarla), which need three
        dictionaries; those that text of one kind only uses, or none, may be
        forms that it lists among its nouns as well (amanezca, charlo), and
        need two."""
        if self.used_as_a_verb(word) or not self.src.hunspell.has_inflection_flags(word):
            return False
        if not (usage_band(self.src.common, word) and usage_band(self.src.encyclopedic, word)):
            return False
        return self.noun_shaped(word)

    def noun_shaped(self, word):
        """Whether a verb form has the shape of a noun made from its verb: an
        unstressed -o, -a or -e, the singular of the present or of its
        subjunctive (quiebre, alquila), not a form of another tense (amara,
        cantase, cantaste), a gerund, or one with pronouns joined
        (venderse, asómate)."""
        if word[-1] not in "oae" or any(c in "áéíóú" for c in word):
            return False
        for infinitive in self.verbs_of(word):
            v = conjugation.verb(infinitive)
            others = {f for tense in ("imperfect", "preterite") + conjugation.FROM_PRETERITE
                      for spellings in v.tense(tense) for f in spellings}
            if word in others or word in v.gerund() or word in v.with_pronouns():
                return False
        return True

    def verbs_of(self, word):
        """The infinitives whose forms the dictionaries' flags say the word is."""
        return {stem for d in (self.src.hunspell, self.src.aspell) for kind, stem in d.forms.get(word, ())
                if kind == VERB and stem in self.verbs}

    def inflects_a_kept_noun(self, word, lemma, kind):
        """Whether a plural or feminine (word) of lemma, a verb form that the
        analysers read only as one, is a noun by its singular or masculine:
        two dictionaries hold lemma as a noun (bregas, of brega), three
        when the word is in common use as the verb (used_as_a_verb: somos,
        creas); or the word is the usual plural of a noun that the list
        keeps and a dictionary holds with its flag of plural or feminine, or
        an analyser reads as one (quiebre: quiebres; suba: subas). A noun
        that only wspanish holds, which gives no plurals, needs the second
        dictionary: a plural made by rule that is a verb form has no other
        evidence (estil: estiles, of estilar); nor does a plural (pes:
        peses) or an unusual plural (debut: debutes) make one."""
        if self.used_as_a_verb(word):
            return self.stem_votes(lemma) >= 3
        if self.stem_votes(lemma) >= 2:
            return True
        return kind == "plural" and plurals.plurals(lemma)[0] == word and self.flagged_noun(lemma) \
            and not any(k == "plural" for k in self.lemmas(lemma).values()) and self.keeps(lemma)

    def flagged_noun(self, word):
        """Held as a noun or adjective with its inflections: by hunspell-es or
        aspell-es with a flag of plural or feminine, or by an analyser."""
        r = self.src.readings
        return any(d.has_inflection_flags(word) for d in (self.src.hunspell, self.src.aspell)) \
            or (apertium.NOMINAL in r.kinds(word) and not self.unaccented_variant(word))

    def keeps(self, word):
        """Whether the list keeps the word (judged once)."""
        if word not in self._kept:
            self._kept[word] = None      # a word under judgement is not kept by its own forms
            self._kept[word] = self.judge(word).kept
        return bool(self._kept[word])

    def used_as_a_verb(self, word):
        """Whether a word that the analysers read only as a verb form is in
        common use: among the 10,000 words the subtitles use most (salga,
        somos, canta), or used by them and by the prose of the manuals as
        well (emplea, almacena). A rarer word may be a noun that the
        analysers lack (calza, proclama)."""
        band = usage_band(self.src.common, word)
        return band >= 2 or (band >= 1 and self.src.prose.total.get(word, 0) >= 2)

    def held_as_nominal(self, word):
        """Whether a dictionary holds the word as a noun, adjective or adverb
        (or as another headword that is no verb form)."""
        return word in self.src.wspanish or self.plural_of_headword(word) or self.hunspell_nominal(word) \
            or self.aspell_nominal(word)

    def read_as_verb_form(self, word):
        """Whether the analysers read the word, in lower case, only as
        conjugated forms: a form of a verb the sources' flags and the
        conjugator do not make so (yerran of errar, clica of clicar)."""
        kinds = self.src.readings.kinds(word)
        return apertium.CONJUGATED in kinds and not (kinds - {apertium.CONJUGATED, apertium.NAME})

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
        conjugated = word in self.conjugated or self.read_as_verb_form(word)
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
        aspell_form = (STEM in a or PLURAL in a or (FEMININE in a and not conjugated)) and not self.misplaced_plural(word)
        if aspell_form and self.confirmed_by_npm(word):
            v.admitted.append("aspell")
        if {PREFIXED, DERIVED} & h and (in_w or a or self.confirmed_by_npm(word)):
            v.admitted.append("derived")
        if participle and ((self.participle_confirmed(word, h, a) and self.participle_is_headword(word))
                           or self.used_participle(word, h, a)):
            v.admitted.append("participle")
        if self.apertium_word(word, v):
            v.admitted.append("apertium")
        if self.inflected_word(word) or self.used_plural(word):
            v.admitted.append("inflected")
        if word in src.added:
            v.admitted.append("added")

        if word in src.foreign_words:
            v.left_out = "foreign"
        elif word in src.excluded:
            v.left_out = "excluded"
        elif word in src.added:
            pass   # checked by hand, with its reason
        elif conjugated and not self.nominal(word):
            v.left_out = "conjugated"
        elif word in self.capitalised and len(v.lists) <= 1:
            v.left_out = "capitalised"
        elif self.is_name(word):
            v.left_out = "name"
        elif self.is_foreign(word, v):
            v.left_out = "foreign"
        elif self.is_misspelt(word):
            v.left_out = "misspelt"
        elif v.admitted == ["wspanish"] and not self.second_witness(word, v):
            v.left_out = "unwitnessed"
        elif v.admitted == ["plural"] and not any(self.keeps(head) for head in heads):
            v.left_out = "unwitnessed"   # the plural of a headword that wspanish alone vouches for

        self._weigh(v, h, a, in_w, heads)
        return v

    # What Apertium adds.

    def participle_confirmed(self, word, h, a):
        """A participle needs the npm list, or both dictionaries and an
        analyser that reads it, or its masculine singular, as an adjective."""
        if self.confirmed_by_npm(word):
            return True
        return PARTICIPLE in h and PARTICIPLE in a and apertium.NOMINAL in self.src.readings.kinds(word)

    def used_participle(self, word, h, a):
        """A participle that both dictionaries and the npm list hold and the
        subtitles use among their 10,000 most common words (indicado,
        servido): a participle used that much is used as an adjective."""
        return PARTICIPLE in h and PARTICIPLE in a and self.confirmed_by_npm(word) \
            and usage_band(self.src.common, word) >= 2

    def apertium_word(self, word, v):
        """A noun, adjective, adverb or infinitive of an analyser (internet,
        chequeo, póker, cuartil) that a second analyser or list has too, or
        that the subtitles, Wikipedia or the prose use."""
        r = self.src.readings
        readers = r.count(word, apertium.NOMINAL) or r.count(word, apertium.INFINITIVE)
        if not readers or not self.reading_is_evidence(word):
            return False
        if {"hunspell", "aspell", "wspanish"} & v.lists:
            return True
        used = word in self.src.common or word in self.src.encyclopedic or self.src.prose.total.get(word)
        return readers >= 2 or bool(used) or self.confirmed_by_npm(word)

    def reading_is_evidence(self, word):
        """Whether an analyser's reading of the word can admit it: not for an
        unaccented variant, a word with k or w that data/hand/k-w.txt lacks,
        or a diminutive or superlative (cajita, tantísimo: the analysers hold
        them, and they are no headwords) that fewer than two dictionaries
        hold."""
        return not (self.unaccented_variant(word) or (has_kw(word) and word not in self.src.kw_words)
                    or (DIMINUTIVE.search(word) and self.dictionary_support(word) < 2))

    def inflected_word(self, word):
        """The plural of a word the analysers read as a noun or adjective,
        that an analyser reads as a form of it too, or the npm list has
        (martillo: martillos)."""
        r = self.src.readings
        if apertium.NOMINAL not in r.kinds(word) or not self.reading_is_evidence(word):
            return False
        if not (self.in_npm(word) or r.count(word, apertium.NOMINAL) >= 2):
            return False
        for end in ("s", "es"):
            if word.endswith(end):
                singular = word[:-len(end)]
                if singular in self.src.excluded:
                    return False
                if apertium.NOMINAL in r.kinds(singular) or self.stem_votes(singular):
                    return True
        return False

    def used_plural(self, word):
        """The plural, by the rules of plurals, of a noun or adjective of the
        analysers that no analyser or list has, but that Spanish text uses:
        the subtitles, Wikipedia, or the prose three times or more (búfer:
        búferes)."""
        r = self.src.readings
        if r.known(word) or has_kw(word) or DIMINUTIVE.search(word):
            return False
        if not (word in self.src.common or word in self.src.encyclopedic or self.src.prose.total.get(word, 0) >= 3):
            return False
        return any(s not in self.src.excluded and apertium.NOMINAL in r.kinds(s) and not self.unaccented_variant(s)
                   for s in plurals.singulars(word))

    def used_as_nominal(self, lemma):
        """Whether the use of a singular or masculine can be its plural's or
        feminine's: not when the lemma is a verb form that no analyser reads
        as a noun or adjective (the subtitles' caí is the verb, not the noun
        whose plural is caíes)."""
        if lemma not in self.conjugated and not self.read_as_verb_form(lemma):
            return True
        return apertium.NOMINAL in self.src.readings.kinds(lemma)

    def usage_is_a_name(self, word):
        """Whether the word's use in the subtitles and Wikipedia is a name's:
        an analyser reads it with a capital as a name, and none reads it in
        lower case as a noun, adjective, infinitive or participle (parís,
        carolina)."""
        r = self.src.readings
        return r.name(word) and not ({apertium.NOMINAL, apertium.INFINITIVE, apertium.PARTICIPLE} & r.kinds(word))

    def unknown_name(self, word):
        """Whether the use of a word that no analyser knows is a name's: the
        English list writes it only with a capital, or the prose mostly does
        (aron, in the subtitles the name Aron; árones, its plural by the
        rules, takes none of it)."""
        if self.src.readings.known(word) or self.src.readings.name(word):
            return False
        english = word in self.src.english_capitalised and word not in self.src.english
        return english or (self.src.prose.capital_share(word) or 0) >= 0.5

    def is_name(self, word):
        """A name written in lower case: used as a name (usage_is_a_name),
        used in the subtitles or Wikipedia, and written with a capital by a source, the
        English list or mostly by the prose (américa, berlín, samuel)."""
        if self.unknown_but_a_name(word):
            return True
        if not self.usage_is_a_name(word) or not (usage_band(self.src.common, word)
                                                   or usage_band(self.src.encyclopedic, word)):
            return False
        if self.src.aspell.has_inflection_flags(word):
            return False   # aspell-es writes names with their capital: this is a word too (pamela, teresa)
        share = self.src.prose.capital_share(word)
        return word in self.capitalised or word in self.src.english_capitalised or (share or 0) >= 0.5

    def second_witness(self, word, v):
        """Whether a source besides wspanish vouches for a word that wspanish
        alone admits: a dictionary, an analyser, or the word's use in the
        subtitles, Wikipedia or the prose, where that use is not a name's nor
        that of another spelling of its letters typed without its accents
        (sonreir, of sonreír). wspanish holds many headwords that are gone
        from the dictionary (catatán, ulmén) and foreign words of its
        etymologies (muito, vacanza); the npm list, which holds them all, is
        no witness."""
        if {"hunspell", "aspell"} & v.lists or self.src.readings.known(word):
            return True
        used = word in self.src.common or word in self.src.encyclopedic or self.src.prose.total.get(word)
        return bool(used) and not self.usage_is_a_name(word) and not self.unknown_name(word) \
            and self.accented_spelling(word) is None

    def accented_spelling(self, word):
        """An accented spelling of the letters of a word written without
        accents, that a dictionary besides wspanish holds or an analyser reads
        (sonreír for sonreir), or None."""
        if spelling.plain(word) != word:
            return None
        for other in self.accentuations.get(word, ()):
            if other != word and (self.src.readings.known(other) or
                                  self.src.hunspell.kinds(other) - {VERB} or self.src.aspell.kinds(other) - {VERB}):
                return other
        return None

    def lacks_its_accent(self, word):
        """A spelling without accents that no dictionary holds, whose accented
        spelling two of them hold as other than a verb form (italo: ítalo).
        Where a dictionary holds the spelling without accents, both may be
        right (video and vídeo), and the rule says nothing."""
        if spelling.plain(word) != word or self.dictionary_support(word):
            return False
        return any(other != word and self.dictionary_support(other) >= 2 for other in self.accentuations.get(word, ()))

    def unknown_but_a_name(self, word):
        """A word that the analysers read only with a capital, as a name, and
        that hunspell-es does not hold and aspell-es holds with no plural
        flag (abrahán, basilea, peñíscola)."""
        r = self.src.readings
        return r.name(word) and not r.known(word) and not self.src.hunspell.kinds(word) \
            and not self.src.aspell.has_inflection_flags(word)

    def is_foreign(self, word, v):
        """An English word that is spelled as English spells (grand, input,
        offset), that no Spanish dictionary holds, nor its singular (online,
        email, reset: the analysers read such words as they are typed in
        Spanish text), that one dictionary alone has and no analyser knows
        (force), or that only the loose lists have (royal, constable)."""
        if word not in self.src.english or word in self.src.kw_words:
            return False
        if foreign.english_spelling(word):
            return True
        if self.spanish_derivative(word):
            return False   # usable, of usar
        singulars = plurals.singulars(word)
        lemmas = [word] + singulars
        if not ({"hunspell", "aspell", "wspanish"} & v.lists) and not any(map(self.dictionary_support, lemmas)):
            return True
        if any(s not in self.src.english and s in self.src.wspanish for s in singulars):
            return False   # the plural of a Spanish headword that English lacks (cores, of cor; English's is core)
        if not self.src.readings.known(word) and self.dictionary_support(word) < 2:
            return True   # no analyser knows it, one dictionary has it (force)
        r = self.src.readings
        return not ({"hunspell", "aspell"} & v.lists) and \
            not any(apertium.NOMINAL in r.kinds(lemma) for lemma in lemmas)

    def spanish_derivative(self, word):
        """An adjective in -able or -ible of a verb of the sources that two
        analysers read as one (usable, of usar; not constable)."""
        if self.src.readings.count(word, apertium.NOMINAL) < 2:
            return False
        if word.endswith("able"):
            return word[:-4] + "ar" in self.verbs
        if word.endswith("ible"):
            return word[:-4] + "er" in self.verbs or word[:-4] + "ir" in self.verbs
        return False

    def dictionary_support(self, word):
        """How many of the three dictionaries hold the word, as it is
        spelled, as other than a verb form."""
        h, a = self.src.hunspell.kinds(word), self.src.aspell.kinds(word)
        return bool(h - {VERB}) + bool(a - {VERB}) + (word in self.src.wspanish)

    def better_accentuation(self, word):
        """Another accentuation of the word's letters that an analyser reads
        as a noun, adjective or infinitive and that more dictionaries hold.
        A verb form is often another accentuation of a noun (pátera,
        patera), so it does not count."""
        r = self.src.readings
        mine = self.dictionary_support(word)
        for other in self.accentuations.get(spelling.plain(word), ()):
            if other != word and {apertium.NOMINAL, apertium.INFINITIVE} & r.kinds(other) \
                    and self.dictionary_support(other) >= mine + 2:
                return other
        return None

    def unaccented_variant(self, word):
        """A spelling that no dictionary holds and that loses to a better
        accentuation (lineas: líneas): the analysers read text as it is
        typed, accents left out, and their reading is no evidence of it."""
        return not self.dictionary_support(word) and self.better_accentuation(word) is not None

    def is_misspelt(self, word):
        """A spelling that breaks the accent rules (sólos, segün); or one that
        no analyser reads, or that no dictionary holds, while a better
        accentuation of its letters exists (háber: haber; encia: encía;
        lineas: líneas)."""
        if stress.breaks_accent_rules(word) or not any(c in stress.VOWELS for c in word):
            return True   # no vowel: an abbreviation or a fragment (https)
        if self.lacks_its_accent(word):
            return True
        known = self.src.readings.known(word)
        plain = spelling.plain(word)
        if not known and plain != word and plain in self.verbs and word[-2] not in "íú":
            return True   # an infinitive is stressed on its ending (otéar, háber)
        if known and self.dictionary_support(word):
            return False
        return self.better_accentuation(word) is not None

    def misplaced_plural(self, word):
        """A plural of aspell's flags whose stress is not its singular's (numen: numenes)."""
        forms = self.src.aspell.forms.get(word, ())
        plural_of = [s for k, s in forms if k == PLURAL]
        if not plural_of or any(k == STEM for k, _ in forms):
            return False
        accents = sum(c in "áéíóú" for c in word)
        return all(word not in plurals.plurals(s) and any(
            spelling.plain(p) == spelling.plain(word) and sum(c in "áéíóú" for c in p) > accents
            for p in plurals.plurals(s)) for s in plural_of)

    def _weigh(self, v, h, a, in_w, heads):
        """The weight that orders words of the same letters: how much film
        subtitles use it, then how much Wikipedia does, then how many of the
        analysers, which hold the common words, read it, then a headword
        before an inflected form, then the number of sources, then the
        shorter stem."""
        word = v.word
        stems = [s for d in (self.src.hunspell, self.src.aspell) for k, s in d.forms.get(word, ())
                 if k in (STEM, PLURAL, FEMININE)]
        stems += list(heads)
        if in_w:
            stems.append(word)
        v.stem_length = min((len(s) for s in stems), default=len(word))
        v.headword = (STEM in h and self.hunspell_nominal(word)) or STEM in a or \
            (in_w and not ({PLURAL, FEMININE} & (h | a)))
        common, encyclopedic = self.usage(word)
        r = self.src.readings
        readers = sum(bool(d.get(word)) for d in r.lower)
        v.weight = (10000 * common + 1000 * encyclopedic + 100 * readers
                    + 50 * int(v.headword) + 10 * len(v.lists) + max(0, 9 - v.stem_length))

    def usage(self, word):
        """The bands of the word's use in the subtitles and in Wikipedia: its
        own, or its singular's or masculine's when higher (lapiceros uses
        lapicero's), where that is a noun's or adjective's; none that is a
        name's use (parís, carolina)."""
        common = encyclopedic = 0
        for lemma in self.lemmas(word):
            if self.usage_is_a_name(lemma) or self.unknown_name(lemma) \
                    or (lemma != word and not self.used_as_nominal(lemma)):
                continue
            common = max(common, usage_band(self.src.common, lemma))
            encyclopedic = max(encyclopedic, usage_band(self.src.encyclopedic, lemma))
        return common, encyclopedic


def candidates(src):
    """Every word of 5 to 9 letters that some source gives."""
    words = set()
    for d in (src.hunspell, src.aspell):
        words.update(d.forms)
    words.update(src.wspanish)
    words.update(p for head in src.wspanish for p in plurals.plurals(head))
    # Words that only the analysers have (póker, clicar) are found among
    # those that the subtitles, Wikipedia and the prose use.
    words.update(src.common, src.encyclopedic, src.prose.total)
    words.update(src.npm)   # without accents: cuartil, tutorial
    words.update(src.added)
    return {w for w in words if spelling.is_kept_word(w)}


def derive(src, judge=None):
    """{word: Verdict} for every candidate word."""
    judge = judge or Judge(src)
    return {w: judge.judge(w) for w in judge.candidates}
