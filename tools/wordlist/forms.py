# SPDX-License-Identifier: GPL-3.0-or-later
"""What each word of the list is: a headword, a feminine, a plural, or a form
of a verb, and which rule set takes it.

The classes, as data/words.txt writes them in its third column:

  lema            a headword as the dictionary gives it (añicos, víveres)
  femenino        the feminine of a headword
  plural          a plural of a noun or adjective
  infinitivo      the infinitive of a verb
  gerundio        a gerund (cantando)
  participio-ms   a past participle, masculine singular (cantado); -fs, -mp
                  and -fp for the feminine and the plurals
  personal-VERBO  a personal form of the verb whose infinitive is VERBO

A word may be several (canto: lema,personal-cantar). The classic rules take
the words with a class of CLASSIC; today's rules take every word of the list.

The forms of a verb of the list are those that the conjugator makes and the
dictionaries' verb flags make too (cantamos, but not the conjugator's penso
of pensar, whose flags make pienso), with those that an analyser reads as
that form of that verb and a dictionary holds (tengo, pidió, escrito, the
forms of an irregular stem); a verb that no dictionary conjugates (a verb of
the hand list or of the analysers) has the forms the conjugator makes that
an analyser reads so, and a verb the conjugator is given by hand all of its
own. Where nothing confirms the gerund or the participle, the conjugator's
is taken: a verb's gerund and participle are regular but for the verbs that
the dictionaries or the analysers know. Forms with pronouns joined are in no
class and in neither set.
"""

from wordlist import apertium, conjugation, plurals, spelling
from wordlist.sources import FEMININE as FEMININE_KIND, PARTICIPLE, VERB

LEMA, FEMENINO, PLURAL, INFINITIVO, GERUNDIO = "lema", "femenino", "plural", "infinitivo", "gerundio"
PARTICIPLES = ("participio-ms", "participio-fs", "participio-mp", "participio-fp")
PERSONAL = "personal-"
CLASSIC = frozenset((LEMA, FEMENINO, INFINITIVO, GERUNDIO, "participio-ms", "participio-fs"))
FIXED = frozenset((LEMA, FEMENINO, PLURAL, INFINITIVO, GERUNDIO) + PARTICIPLES)

# The reasons of data/rejected.txt, by the reason the rules leave a word out.
REJECTED_REASONS = {"name": "nombre", "capitalised": "nombre", "foreign": "extranjera", "misspelt": "mal-escrita"}
REASONS = ("nombre", "extranjera", "pronombres", "mal-escrita", "otra")


def valid_token(token):
    """Whether a class token is one of the list's."""
    if token in FIXED:
        return True
    verb = token[len(PERSONAL):]
    return token.startswith(PERSONAL) and spelling.is_spanish_word(verb) and spelling.is_infinitive(verb)


def is_classic(tokens):
    """Whether the classic rules take a word of these classes."""
    return bool(CLASSIC & set(tokens))


def participle_class(form):
    """The participle token of a participle's spelling by its ending (cantado: participio-ms), or None."""
    for end, token in (("os", "participio-mp"), ("as", "participio-fp"), ("o", "participio-ms"),
                       ("a", "participio-fs")):
        if form.endswith(end):
            return token
    return None


def infinitive_of(lemma):
    """The infinitive an analyser's verb lemma names (acercarse: acercar)."""
    if lemma.endswith("se") and spelling.is_infinitive(lemma[:-2]):
        return lemma[:-2]
    return lemma


class VerbForms:
    """The forms of the verbs of the list: {word: {class tokens}}."""

    def __init__(self, judge, verbs):
        self.judge = judge
        self.classes = {}
        src = judge.src
        flagged = {}     # {verb: the forms the dictionaries' verb flags make of it}
        made_participles = {}   # {verb: the participles their participle flags make}
        for d in (src.hunspell, src.aspell):
            for form, readings in d.forms.items():
                for kind, stem in readings:
                    if stem not in verbs:
                        continue
                    if kind == VERB:
                        flagged.setdefault(stem, set()).add(form)
                    elif kind == PARTICIPLE and participle_class(form):
                        made_participles.setdefault(stem, set()).add(form)
        read = {}        # {verb: {form: {what an analyser reads it as}}}
        for form, found in src.readings.verbs.items():
            for lemma, what in found:
                verb = infinitive_of(lemma)
                if verb in verbs:
                    read.setdefault(verb, {}).setdefault(form, set()).add(what)
        self.unconfirmed = set()    # the verbs whose gerund or participle no source confirms
        for verb in verbs:
            self._add_verb(verb, flagged.get(verb, set()), made_participles.get(verb, set()),
                           read.get(verb, {}))

    def _held(self, form):
        src = self.judge.src
        return form in src.hunspell.forms or form in src.aspell.forms or form in src.wspanish

    def _add(self, form, token):
        if spelling.is_kept_word(form):
            self.classes.setdefault(form, set()).add(token)

    def _add_verb(self, verb, flagged, made_participles, read):
        v = conjugation.verb(verb)
        if v.conj is None:
            return
        given = verb in conjugation.IRREGULAR
        personal = set()
        for name in list(conjugation.ENDINGS) + ["future", "conditional"]:
            for spellings in v.tense(name):
                personal.update(spellings)
        personal.update(v.vos_forms()[0])
        for spellings in v.imperatives().values():
            personal.update(spellings)
        personal |= {f for f in map(conjugation.unaccented_monosyllable, personal) if f}
        personal.discard("")
        personal.discard(verb)

        def confirmed(form, what):
            """The flags make the form, or, for a verb no dictionary conjugates, an analyser reads it so."""
            return given or form in flagged or (not flagged and what in read.get(form, ()))

        for form in personal:
            if confirmed(form, apertium.PERSONAL):
                self._add(form, PERSONAL + verb)
        for form in flagged:
            if apertium.PERSONAL in read.get(form, ()):
                self._add(form, PERSONAL + verb)     # pienso, tengo: an irregular stem

        self._add(verb, INFINITIVO)
        gerunds = [g for g in v.gerund() if confirmed(g, apertium.GERUND)] or \
            sorted(f for f in flagged if f.endswith("ndo"))   # heñir: hiñendo
        gerunds += [f for f, whats in read.items() if apertium.GERUND in whats and self._held(f)]
        participles = sorted(accented_participle(p, v.participle()) for p in made_participles)
        participles += [f for f, whats in read.items() if any(w.startswith(apertium.PARTICIPLE) for w in whats)
                        and self._held(f)]
        if given:
            participles += [p for p in v.participle() if p]
        if not gerunds or not participles:
            self.unconfirmed.add(verb)
        for g in gerunds or v.gerund():
            self._add(g, GERUNDIO)
        for p in participles or v.participle():
            token = participle_class(p)
            if token == "participio-ms" and (given or not participles):
                # The participles the flags make are the masculine singular's
                # four forms; where only that one is known, the others follow.
                for form, t in zip((p, p[:-1] + "a", p + "s", p[:-1] + "as"), PARTICIPLES):
                    self._add(form, t)
            elif token:
                self._add(p, token)


def accented_participle(made, conjugated):
    """A participle the flags make, with the accent of the conjugator's where
    the flags drop it: acreído, acreída… of acreer, which aspell-es makes
    acreido; any other as it is."""
    for c in conjugated:
        base = c[:-1]                        # acreíd, of acreído
        plain = base.replace("í", "i")
        if plain != base and made.startswith(plain) and made[len(plain):] in ("o", "a", "os", "as"):
            return base + made[len(plain):]
    return made


def list_verbs(judge, verdicts):
    """The verbs of the list: its infinitives that the sources conjugate or an
    analyser reads as one, and the infinitives of the sources' verbs too short
    or too long for the list (ser, contemplar) that the rules would keep: their
    forms of 5 to 9 letters (somos, contemplo) are the list's too."""
    r = judge.src.readings
    verbs = {w for w, v in verdicts.items() if v.kept and spelling.is_infinitive(w)
             and (w in judge.verbs or apertium.INFINITIVE in r.kinds(w))}
    verbs.update(w for w in judge.verbs if w not in verdicts and judge.judge(w).kept)
    return verbs


def nominal_classes(judge, verdict):
    """The classes of a word that the rules keep as other than a verb form:
    plural, femenino, lema; none for a participle that is no headword
    (causado), whose classes are the verb's."""
    word = verdict.word
    src = judge.src
    kinds = src.hunspell.kinds(word) | src.aspell.kinds(word)
    if spelling.is_infinitive(word) and word in judge.verbs:
        return set()
    if verdict.admitted == ["participle"] and not judge.participle_is_headword(word):
        return set()
    if "participle" in verdict.admitted and not judge.participle_is_headword(word) \
            and not judge.src.readings.count(word, apertium.NOMINAL) and "stem" not in kinds \
            and word not in src.wspanish:
        return set()
    lemmas = judge.lemmas(word)
    # The sources hold some plurals as stems (canterios, of canterio; blogs).
    singulars = [s for s in plurals.singulars(word) if s != word and word in plurals.plurals(s)
                 and (judge.keeps(s) if len(s) >= spelling.MIN_LETTERS else held_short(judge, s))]
    read_plural_of = src.readings.plural_only_of(word)
    if word in src.plurals_only:
        return {PLURAL}     # the hand list's: a headword's plural that the sources hold as a headword (canterios)
    if word not in src.added and read_plural_of:
        return {PLURAL}     # the analysers read it only as another word's plural (gatas, aloes, creps)
    if "plural" in lemmas.values() or "inflected" in verdict.admitted or "plural" in verdict.admitted \
            or singulars or feminine_plural(judge, word):
        # A plural is a headword when no source holds its singular (añicos, víveres).
        singulars += [w for w, k in lemmas.items() if k == "plural"]
        singulars += [word[:-1]] if feminine_plural(judge, word) else []
        singulars += [s for s in plurals.singulars(word) if s != word and word in plurals.plurals(s)
                      and (s in src.wspanish or held_short(judge, s))]
        # Or when wspanish holds it as a headword and a dictionary as a stem of
        # its own, and the analysers do not read it only as a plural (antes,
        # quizás; not gatas, aloes).
        entry = word in src.wspanish and "stem" in kinds and not read_plural_of
        if word in src.added or not singulars or entry:
            return {PLURAL, LEMA}
        return {PLURAL}
    if "feminine" in lemmas.values():
        return {FEMENINO, LEMA} if "stem" in kinds or word in src.added else {FEMENINO}
    return {LEMA}


def feminine_plural(judge, word):
    """Whether a dictionary makes the word as a feminine and, without its final
    s, the feminine singular of the same stem (gilas, gila, of gil)."""
    if not word.endswith("s"):
        return False
    for d in (judge.src.hunspell, judge.src.aspell):
        stems = {s for k, s in d.forms.get(word, ()) if k == FEMININE_KIND}
        if stems & {s for k, s in d.forms.get(word[:-1], ()) if k == FEMININE_KIND}:
            return True
    return False


def held_short(judge, word):
    """Whether a word too short for the list is a noun or adjective that a
    dictionary or an analyser holds (blog, of blogs; luz, of luces)."""
    src = judge.src
    return "stem" in src.hunspell.kinds(word) | src.aspell.kinds(word) or word in src.wspanish \
        or apertium.NOMINAL in src.readings.kinds(word)


def rejected_reason(judge, verdict):
    """The reason data/rejected.txt gives for a word the rules leave out."""
    if verdict.left_out in REJECTED_REASONS:
        return REJECTED_REASONS[verdict.left_out]
    if verdict.left_out == "unwitnessed" and judge.accented_spelling(verdict.word):
        return "mal-escrita"     # sonreir, of sonreír
    if any(what == apertium.PRONOUNS for _, what in judge.src.readings.verb_readings(verdict.word)) \
            or verdict.word in judge.pronoun_forms:
        return "pronombres"
    return "otra"


def classify(judge, verdicts):
    """({word: (weight, sorted classes)} of the list, {word: reason} of the words left out)."""
    verbs = list_verbs(judge, verdicts)
    forms = VerbForms(judge, verbs)
    out = {}
    for word, v in verdicts.items():
        if v.kept:
            tokens = nominal_classes(judge, v) | forms.classes.get(word, set())
            if tokens:
                out[word] = (v.weight, tokens)
    for word, tokens in forms.classes.items():
        if word in out:
            continue
        v = verdicts.get(word) or judge.judge(word)
        out[word] = (v.weight, set(tokens))
    rejected = {}
    for word, v in verdicts.items():
        if word not in out and (v.admitted or v.left_out == "conjugated"):
            rejected[word] = rejected_reason(judge, v)
    return {w: (weight, sorted(t)) for w, (weight, t) in out.items()}, rejected
