# SPDX-License-Identifier: GPL-3.0-or-later
"""The rules that weigh Apertium's readings, the English list, the prose and
the accent rules, on small made-up sources; nothing is installed or run."""

import unittest

from wordlist import affixes, apertium, corpus, derive, foreign, sources, spelling, stress

HUNSPELL_AFF = """SET UTF-8
FLAG UTF-8
SFX S Y 3
SFX S 0 s [aeiouéó]
SFX S 0 es [lrnd]
SFX S z ces z
SFX G Y 2
SFX G o a o
SFX G o as o
SFX R Y 8
SFX R ar ó ar
SFX R ar o ar
SFX R ar as ar
SFX R ar a ar
SFX R ar e ar
SFX R ar es ar
SFX R ar ando ar
SFX R r rla r
SFX D Y 4
SFX D r do [ai]r
SFX D r dos [ai]r
SFX D r da [ai]r
SFX D r das [ai]r
"""

# quedó/S, buscarla/S: verb forms that the dictionary lists as nouns, the
# fault this file is about; casca/S a noun spelled like a verb form.
HUNSPELL_DIC = """25
quedar/R
quedó/S
buscar/R
buscarla/S
cascar/R
casca/S
indicar/RD
lapicero/S
berlín/S
Berlín
grand
green
internet
martillar/R
martillo/S
haber
recibir/D
encía/S
macollar/R
yerran
force/S
usar/R
cuartil
"""

ASPELL_AFF = """SFX S Y 2
SFX S 0 s [aeiouéó]
SFX S 0 es [nr]
SFX X Y 1
SFX X r do [ai]r
"""

ASPELL_DUMP = """casca/S
numen/S
háber
internet
indicar/X
encía/S
"""

WSPANISH = {"casca", "haber", "encía", "encia", "royal", "lapicero", "prisa", "martillo", "macolla", "yerran"}
NPM = {"quedo", "buscarla", "casca", "cascas", "indicado", "indicados", "lapicero", "lapiceros", "berlin", "grand",
       "green", "royal", "haber", "encia", "numenes", "martillo", "martillos", "prisa", "paris", "internet",
       "macolla", "yerran", "force", "online", "usable"}


def readings():
    """Two made-up analysers: what each reads the words as, in lower case and with a capital."""
    n, c, i, p, name = apertium.NOMINAL, apertium.CONJUGATED, apertium.INFINITIVE, apertium.PARTICIPLE, \
        apertium.NAME
    first = {"quedó": {c}, "buscarla": {c}, "casca": {c}, "indicado": {p}, "lapicero": {n}, "lapiceros": {n},
             "haber": {i}, "encía": {n}, "internet": {n}, "martillos": {n, c}, "martillo": {n}, "prisa": {n},
             "parís": {c}, "chequeo": {n, c}, "yerran": {c}, "online": {n}, "https": {n}, "usable": {n},
             "búfer": {n}}
    second = {"internet": {n}, "prisa": {n}, "haber": {i}, "chequeo": {n}, "online": {n}, "https": {n},
              "usable": {n}}
    upper = {"berlín": {name}, "parís": {name, c}}
    return apertium.Readings([first, second], [upper, {}])


def make_sources(**changes):
    h_aff = affixes.parse_aff(HUNSPELL_AFF.encode())
    a_aff = affixes.parse_aff(ASPELL_AFF.encode("latin-1"), "ISO8859-1")
    prose = corpus.Counts()
    prose.total.update({"chequeo": 3, "búfer": 5, "búferes": 3, "https": 9, "macolla": 1})   # macolla: a second witness
    fields = dict(
        hunspell=sources.read_dictionary(HUNSPELL_DIC.encode(), h_aff, sources.HUNSPELL_ROLES),
        aspell=sources.read_dictionary(ASPELL_DUMP.encode(), a_aff, sources.ASPELL_ROLES, "UTF-8"),
        wspanish=WSPANISH, wspanish_capitalised=set(), npm={spelling.plain(w) for w in NPM},
        common={"quedó": 10, "buscarla": 3000, "berlín": 900, "lapicero": 40000, "parís": 100, "prisa": 3000,
                "indicado": 3000, "casca": 20000},
        encyclopedic={}, kw_words=set(), excluded=set(),
        readings=readings(), english={"grand", "green", "royal", "internet", "online", "force", "usable"}, english_capitalised=set(),
        prose=prose)
    fields.update(changes)
    return derive.Sources(**fields)


# (word, kept, why it is left out when it is)
VERDICTS = [
    ("quedó", False, "conjugated"),       # hunspell alone lists the verb form as a noun
    ("buscarla", False, "conjugated"),    # a form with a pronoun, listed as a noun by hunspell alone
    ("casca", True, None),                # two dictionaries hold the noun, though the analysers do not
    ("martillos", True, None),            # a verb form the analysers read as a plural noun too
    ("indicado", True, None),             # a participle the subtitles use much
    ("berlín", False, "name"),            # known only as a name, with a capital, and used as one
    ("grand", False, "foreign"),          # English spelling
    ("royal", False, "foreign"),          # English, and only the loose lists have it
    ("internet", True, None),             # English too, but the analysers and dictionaries have it
    ("háber", False, "misspelt"),         # an infinitive stressed off its ending
    ("encia", False, "misspelt"),         # the analysers read encía, that more dictionaries hold
    ("chequeo", True, None),              # only the analysers have it, and the prose uses it
    ("macolla", True, None),              # a form of a verb the analysers lack: one dictionary's noun is enough
    ("yerran", False, "conjugated"),      # the analysers read it as a verb form the conjugator does not make
    ("online", False, "foreign"),         # English that no Spanish dictionary holds, though the analysers read it
    ("force", False, "foreign"),          # English that one dictionary alone has and no analyser knows
    ("usable", True, None),               # English too, but an adjective of usar that two analysers read
    ("https", False, "misspelt"),         # no vowel
    ("búferes", True, None),              # a plural the prose uses, of a noun of the analysers
]


class Evidence(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.judge = derive.Judge(make_sources())

    def test_each_rule(self):
        for word, kept, left_out in VERDICTS:
            with self.subTest(word=word):
                v = self.judge.judge(word)
                self.assertEqual(v.kept, kept, f"admitted {v.admitted}, left out {v.left_out}")
                if left_out:
                    self.assertEqual(v.left_out, left_out)

    def test_where_the_analysers_know_a_word_a_dictionary_alone_is_no_evidence_of_a_noun(self):
        self.assertEqual(self.judge.judge("quedó").left_out, "conjugated")
        judge = derive.Judge(make_sources(readings=apertium.Readings()))
        self.assertIsNone(judge.judge("quedó").left_out)   # no analyser knows it: hunspell's noun is taken
        self.assertIsNone(judge.judge("casca").left_out)

    def test_a_verb_form_that_the_subtitles_and_the_prose_use_needs_three_dictionaries(self):
        two = WSPANISH - {"casca"}   # hunspell and aspell hold it
        self.assertIsNone(derive.Judge(make_sources(wspanish=two)).judge("casca").left_out)
        prose = corpus.Counts()
        prose.total["casca"] = 2
        judge = derive.Judge(make_sources(prose=prose, wspanish=two))
        self.assertEqual(judge.judge("casca").left_out, "conjugated")

    def test_a_plural_does_not_inherit_the_use_of_a_verb_form(self):
        self.assertEqual(self.judge.usage("casca"), (1, 0))
        self.assertEqual(self.judge.usage("cascas"), (0, 0))

    def test_a_plural_inherits_the_use_of_its_singular(self):
        self.assertEqual(self.judge.usage("lapiceros"), self.judge.usage("lapicero"))
        self.assertGreater(self.judge.judge("lapiceros").weight, 10000)

    def test_a_names_use_is_not_the_words(self):
        self.assertEqual(self.judge.usage("parís"), (0, 0))
        self.assertEqual(self.judge.usage("prisa")[0], 3)

    def test_a_plural_whose_stress_moved_is_no_plural(self):
        self.assertTrue(self.judge.misplaced_plural("numenes"))
        self.assertNotIn("aspell", self.judge.judge("numenes").admitted)


# Nouns that the analysers read only as verb forms, and the plurals of nouns
# the list keeps: a dictionary of their own, so that the cases above stay as
# they are.
NOUNS_AFF = """SET UTF-8
FLAG UTF-8
SFX S Y 3
SFX S 0 s [aeiou]
SFX S 0 es [lrnt]
SFX S 0 s t
SFX E Y 7
SFX E ebrar iebre ebrar
SFX E ebrar iebres ebrar
SFX E ebrar iebra ebrar
SFX E ebrar iebro ebrar
SFX E ar aste ar
SFX E ar ando ar
SFX E r rla r
SFX R Y 6
SFX R ar o ar
SFX R ar a ar
SFX R ar as ar
SFX R ar e ar
SFX R ar es ar
SFX R ar aste ar
"""

# quiebre/S, charlo/S, llegue/S: hunspell's nouns spelled like verb forms; a
# noun (quiebre), a verb form no text uses (charlo), one in common use
# (llegue). suba/S: a noun no analyser knows, whose plural they read as a
# verb form; estil, a noun that wspanish alone holds, whose plural is one;
# quin/S, a stem that only hunspell holds, whose plural English has.
NOUNS_DIC = """13
quebrar/E
quiebre/S
charlar/R
charlo/S
llegar/R
llegue/S
subar/R
suba/S
estilar/R
debutar/R
debut/S
quebraste/S
quin/S
"""


def noun_sources(**changes):
    n, c = apertium.NOMINAL, apertium.CONJUGATED
    lower = {w: {c} for w in ("quiebre", "quiebres", "charlo", "charlos", "llegue", "llegues", "subas", "estiles",
                               "debutes", "quebraste")}
    lower.update({"debut": {n}})
    fields = dict(
        hunspell=sources.read_dictionary(NOUNS_DIC.encode(), affixes.parse_aff(NOUNS_AFF.encode()),
                                         sources.HUNSPELL_ROLES),
        aspell=sources.read_dictionary(b"", affixes.parse_aff(b""), sources.ASPELL_ROLES, "UTF-8"),
        wspanish={"estil", "cor"}, wspanish_capitalised=set(),
        npm={"quiebre", "quiebres", "charlo", "charlos", "llegue", "llegues", "suba", "subas", "estil", "estiles",
             "debut", "debutes", "cores", "quebraste", "quines"},
        common={"quiebre": 20000, "llegue": 1000, "quebraste": 20000},
        encyclopedic={"quiebre": 30000, "quebraste": 30000, "cor": 40000},   # cor: a second witness to wspanish
        kw_words=set(), excluded=set(), readings=apertium.Readings([lower]), english={"cores", "quines"},
        english_capitalised=set())
    fields.update(changes)
    return derive.Sources(**fields)


class NounsSpelledLikeVerbForms(unittest.TestCase):
    def test_verdicts(self):
        judge = derive.Judge(noun_sources())
        for word, kept in [
                ("quiebre", True),      # hunspell's noun, of a noun's shape, that both usage lists have
                ("quiebres", True),     # the usual plural of a noun the list keeps
                ("charlo", False),      # hunspell's noun, but no text uses it: maybe a verb form it lists
                ("charlos", False),     # so its plural has nothing to go by
                ("llegue", False),      # a verb form in common use: hunspell alone is no evidence
                ("suba", True),         # no analyser knows it: hunspell's noun is taken
                ("subas", True),        # and its plural, which they read as a verb form
                ("estiles", False),     # the plural by rule of a noun that only wspanish holds
                ("debutes", False),     # not the usual plural (debuts)
                ("quebraste", False),   # another tense's form: no noun has that shape
                ("cores", True),        # English has it, but as the plural of core; Spanish's is cor's
                ("quines", False)]:     # English's, and its singular only hunspell holds, as no headword
            with self.subTest(word=word):
                v = judge.judge(word)
                self.assertEqual(v.kept, kept, f"admitted {v.admitted}, left out {v.left_out}")

    def test_both_usage_lists_are_needed(self):
        judge = derive.Judge(noun_sources(encyclopedic={}))
        self.assertEqual(judge.judge("quiebre").left_out, "conjugated")
        self.assertEqual(judge.judge("quiebres").left_out, "conjugated")

    def test_the_shape_of_a_noun_made_from_a_verb(self):
        judge = derive.Judge(noun_sources())
        for word, shaped in [("quiebre", True), ("charlo", True), ("quebraste", False), ("quebrando", False),
                             ("quebrarla", False), ("quebró", False)]:
            with self.subTest(word=word):
                self.assertEqual(judge.noun_shaped(word), shaped)


class HandLists(unittest.TestCase):
    def test_an_added_word_is_in_whatever_the_rules_say(self):
        src = make_sources(added={"estand", "grand"})
        judge = derive.Judge(src)
        self.assertIn("estand", derive.candidates(src))
        for word in ("estand", "grand"):   # no source has estand; grand is foreign by the rules
            with self.subTest(word=word):
                v = judge.judge(word)
                self.assertTrue(v.kept)
                self.assertEqual(v.admitted, ["added"] if word == "estand" else v.admitted)
        self.assertFalse(derive.Judge(make_sources()).judge("estand").kept)


class NameUse(unittest.TestCase):
    def test_the_use_of_a_name_that_no_analyser_knows_is_not_the_words(self):
        fields = dict(wspanish={"aron"}, npm={"aron", "arones"}, common={"aron": 20000})
        judge = derive.Judge(make_sources(**fields))
        self.assertEqual(judge.usage("árones"), (1, 0))   # the plural takes aron's use
        judge = derive.Judge(make_sources(english_capitalised={"aron"}, **fields))
        self.assertEqual(judge.usage("aron"), (0, 0))     # English writes Aron with a capital: a name
        self.assertEqual(judge.usage("árones"), (0, 0))


class AccentRules(unittest.TestCase):
    def test_spellings_that_break_the_rules(self):
        for word, broken in [("sólos", True), ("segün", True), ("ruínas", True), ("circuítos", True),
                             ("guión", True), ("éstos", True), ("canción", False), ("árbol", False),
                             ("retahíla", False), ("búho", False), ("reír", False), ("país", False),
                             ("pingüino", False), ("pingüínos", True), ("dónde", False), ("cuántos", False), ("construí", False),
                             ("táller", False)]:
            with self.subTest(word=word):
                self.assertEqual(stress.breaks_accent_rules(word), broken)


class EnglishSpelling(unittest.TestCase):
    def test_english_spellings(self):
        for word, english in [("grand", True), ("grant", True), ("stand", True), ("input", True),
                              ("offset", True), ("casting", True), ("hotel", False), ("animal", False),
                              ("tests", False), ("convoy", False), ("single", False)]:
            with self.subTest(word=word):
                self.assertEqual(foreign.english_spelling(word), english)


class Analysers(unittest.TestCase):
    def test_lt_proc_output(self):
        text = ("^ataque/ataque<n><m><sg>/atacar<vblex><prs><p3><sg>$\n^berlín/*berlín$\n"
                "^buscarla/buscar<vblex><inf>+lo<prn><enc><p3><f><sg>$\n^cansado/cansar<vblex><pp><m><sg>$\n"
                "^haber/haber<vbhaver><inf>/haber<n><m><sg>$\n^Berlín/Berlín<np><loc>$\n"
                "^asómate/asomarse<vblex><pron><imp><p2><sg>+prpers<prn><enc><p2><mf><sg>$\n")
        words = ["ataque", "berlín", "buscarla", "cansado", "haber", "Berlín", "asómate", "unread"]
        got = apertium.parse_output(text, words)
        self.assertEqual(got["ataque"], {apertium.NOMINAL, apertium.CONJUGATED})
        self.assertEqual(got["berlín"], set())
        self.assertEqual(got["buscarla"], {apertium.CONJUGATED})
        self.assertEqual(got["cansado"], {apertium.PARTICIPLE})
        self.assertEqual(got["haber"], {apertium.INFINITIVE, apertium.NOMINAL})
        self.assertEqual(got["Berlín"], {apertium.NAME})
        self.assertEqual(got["asómate"], {apertium.CONJUGATED})
        self.assertEqual(got["unread"], set())

    def test_the_verb_readings_name_the_verb_and_the_form(self):
        text = ("^ataque/ataque<n><m><sg>/atacar<vblex><prs><p3><sg>$\n^saliendo/salir<vblex><ger>$\n"
                "^cantadas/cantar<vblex><pp><f><pl>$\n^cantar/cantar<vblex><inf>$\n"
                "^asómate/asomarse<vblex><pron><imp><p2><sg>+prpers<prn><enc><p2><mf><sg>$\n^casa/casa<n><f><sg>$\n")
        got = apertium.parse_verb_readings(text, ["ataque", "saliendo", "cantadas", "cantar", "asómate", "casa"])
        self.assertEqual(got, {"ataque": {("atacar", apertium.PERSONAL)}, "saliendo": {("salir", apertium.GERUND)},
                               "cantadas": {("cantar", "participle-f-pl")},
                               "cantar": {("cantar", apertium.INFINITIVE)},
                               "asómate": {("asomarse", apertium.PRONOUNS)}})

    def test_the_number_of_the_nominal_readings(self):
        text = ("^antes/antes<adv>$\n^gatas/gato<n><f><pl>$\n^casas/casa<n><f><pl>/casar<vblex><pri><p2><sg>$\n"
                "^mes/mes<n><m><sg>$\n^cantando/cantar<vblex><ger>$\n^añicos/añicos<n><m><pl>$\n")
        got = apertium.parse_numbers(text, ["antes", "gatas", "casas", "mes", "cantando", "añicos"])
        self.assertEqual(got, {"antes": {"sg"}, "gatas": {"pl:gato"}, "casas": {"pl:casa"}, "mes": {"sg"},
                               "añicos": {"sg"}})


class Prose(unittest.TestCase):
    def test_capitals_are_counted_inside_sentences_only(self):
        counts = corpus.Counts()
        corpus.count_text("Viajó a Berlín con prisa. Prisa no tenía, pero vio Berlín y\nBerlín otra vez.",
                          counts)
        self.assertEqual(counts.total["berlín"], 3)
        self.assertEqual(counts.capital.get("berlín"), 2)   # the third starts a line
        self.assertEqual(counts.lower.get("prisa"), 1)      # the second starts a sentence
        self.assertEqual(counts.capital_share("berlín"), 1.0)

    def test_markup_is_dropped(self):
        page = corpus.plain_text("a.html", "<p>Una <b>casa</b> roja</p><script>var x</script>".encode())
        self.assertEqual(page.split(), ["Una", "casa", "roja"])
        man = corpus.plain_text("ls.1", ".TH LS 1\n.SH NOMBRE\nls \\- lista \\fBficheros\\fR\n".encode())
        self.assertIn("ficheros", man.split())
        self.assertNotIn("TH", man.split())


if __name__ == "__main__":
    unittest.main()
