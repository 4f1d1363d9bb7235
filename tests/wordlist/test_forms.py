# SPDX-License-Identifier: GPL-3.0-or-later
"""Each word's classes, the two rule sets they make, and the reasons of the
words left out, on small made-up sources; nothing is installed or run."""

import io
import unittest

from wordlist import affixes, apertium, cli, derive, forms, sources, spelling

# R conjugates -ar verbs, E pensar (whose e turns ie), D makes the
# participle's four forms, L joins a pronoun.
HUNSPELL_AFF = """SET UTF-8
FLAG UTF-8
SFX S Y 2
SFX S 0 s [aeiouéó]
SFX S 0 es [lrnd]
SFX G Y 4
SFX G o a o
SFX G o as o
SFX G l la l
SFX G l las l
SFX R Y 5
SFX R ar o ar
SFX R ar as ar
SFX R ar a ar
SFX R ar amos ar
SFX R ar ando ar
SFX E Y 4
SFX E ensar ienso ensar
SFX E ensar iensa ensar
SFX E ar amos ar
SFX E ar ando ar
SFX D Y 4
SFX D r do [ai]r
SFX D r dos [ai]r
SFX D r da [ai]r
SFX D r das [ai]r
SFX L Y 1
SFX L r rlo r
SFX I Y 2
SFX I eñir iño eñir
SFX I eñir iñendo eñir
"""

HUNSPELL_DIC = """28
cantar/RDL
canto/S
pensar/ED
casar/R
casa/S
causar/RD
cansar/RD
cansado/GS
lapicero/S
añicos
escribir/R
escrito/S
caber
sonreír
restar/R
resta/S
ítalo/GS
video/S
vídeo/S
heñir/I
gil/GS
ante/S
antes
gallos
gata/S
gatas
aloes
aloe/S
enseres
"""

ASPELL_AFF = """SFX S Y 1
SFX S 0 s [aeiouéó]
"""

ASPELL_DUMP = """lapicero/S
ítalo/PS
vídeo/S
"""

WSPANISH = {"gallos", "antes", "gatas", "enseres", "antenado", "canto", "casa", "lapicero", "añicos", "cansado", "cansada", "escrito", "catatán", "abrahán", "sonreir",
            "resta"}
NPM = {"cantar", "pensar", "casar", "causar", "cansar", "casas", "lapiceros", "añicos", "escribir", "caber",
       "sonreir", "catatan", "abrahan", "restar", "resta", "canto", "casa", "lapicero", "cansado", "cansada",
       "escrito", "italo", "video", "antenados", "heñir", "gil", "gila", "gilas",
       "ante", "antes", "gata", "gatas", "aloes", "aloe", "enseres", "gallos"}


def readings():
    n, c, i, p = apertium.NOMINAL, apertium.CONJUGATED, apertium.INFINITIVE, apertium.PARTICIPLE
    lower = {"canto": {n, c}, "casas": {n, c}, "casa": {n, c}, "pienso": {c}, "escrito": {n, p},
             "cantarlo": {c}, "lapicero": {n}, "sonreír": {i}, "resta": {c},
             "italo": {n}, "video": {n}, "vídeo": {n}}
    verbs = {"pienso": {("pensar", apertium.PERSONAL)}, "escrito": {("escribir", "participle-m-sg")},
             "cantarlo": {("cantar", apertium.PRONOUNS)}, "casas": {("casarse", apertium.PERSONAL)}}
    upper = {"abrahán": {apertium.NAME}}
    numbers = {"antes": {"sg"}, "gatas": {"pl:gata"}, "aloes": {"pl:aloe"}, "añicos": {"sg"}, "enseres": {"pl:enser"}}
    return apertium.Readings([lower], [upper], verbs, numbers)


def make_sources(**changes):
    fields = dict(
        hunspell=sources.read_dictionary(HUNSPELL_DIC.encode(), affixes.parse_aff(HUNSPELL_AFF.encode()),
                                         sources.HUNSPELL_ROLES),
        aspell=sources.read_dictionary(ASPELL_DUMP.encode(), affixes.parse_aff(ASPELL_AFF.encode("latin-1"),
                                                                              "ISO8859-1"),
                                       sources.ASPELL_ROLES, "UTF-8"),
        wspanish=WSPANISH, wspanish_capitalised=set(), npm={spelling.plain(w) for w in NPM},
        common={"sonreir": 5000, "resta": 3000}, encyclopedic={}, kw_words=set(), excluded=set(),
        readings=readings(), added={"resta", "enseres"}, plurals_only={"gallos"})
    fields.update(changes)
    return derive.Sources(**fields)


def classified(**changes):
    judge = derive.Judge(make_sources(**changes))
    return forms.classify(judge, derive.derive(judge.src, judge))


# (word, its classes; None when it is in neither set)
CLASSES = [
    ("canto", "lema,personal-cantar"),          # a noun spelled like a form of its verb
    ("cantamos", "personal-cantar"),            # a personal form that is nothing else
    ("cantando", "gerundio"),                   # the flags' gerund
    ("cantado", "participio-ms"), ("cantada", "participio-fs"),
    ("cantados", "participio-mp"), ("cantadas", "participio-fp"),
    ("cantar", "infinitivo"),
    ("cantarlo", None),                         # a pronoun joined
    ("pienso", "personal-pensar"),              # an irregular form an analyser reads and the flags make
    ("penso", None),                            # the conjugator's regular form, which the flags do not make
    ("pensando", "gerundio"),
    ("casas", "personal-casar,plural"),         # the analyser's casarse names the verb casar
    ("lapiceros", "plural"),                    # the plural of a noun of the list is no headword
    ("añicos", "lema"),                         # a plural whose singular is none: a headword
    ("antes", "lema,plural"),                   # a headword of wspanish and hunspell, spelled like ante's plural
    ("gatas", "plural"),                        # the same, but the analysers read it only as a plural
    ("aloes", "plural"),                        # the analysers read it only as the plural of aloe
    ("enseres", "lema"),                        # they read it as the plural of enser, but the hand list has it
    ("gallos", "plural"),                       # held as a headword, but the hand list of plurals has it
    ("cansado", "lema,participio-ms"),          # a participle that is an adjective headword
    ("cansada", "femenino,participio-fs"),      # its feminine
    ("cansadas", "participio-fp,plural"),
    ("gilas", "plural"),                        # the feminine's plural, though the masculine is no -o
    ("causado", "participio-ms"),               # a participle that no source holds as a noun or adjective
    ("escrito", "lema,participio-ms"),          # an irregular participle an analyser reads
    ("escribido", None),                        # the conjugator's regular participle, which nothing confirms
    ("hiñendo", "gerundio"),                    # the flags' gerund, where the conjugator's is wrong
    ("heñendo", None),
    ("antenados", None),                        # the plural of a headword that wspanish alone holds
    ("quepo", "personal-caber"),                # a verb the conjugator is given by hand
    ("resta", "lema,personal-restar"),          # a headword of the hand list, spelled like a verb form
    ("catatán", None),                          # wspanish alone, with no second witness
    ("abrahán", None),                          # a name
    ("sonreir", None),                          # used, but as sonreír typed without its accent
    ("italo", None),                            # no dictionary holds it, two hold ítalo
    ("ítalo", "lema"),
    ("video", "lema"), ("vídeo", "lema"),       # a dictionary holds each: both may be right
]

# (word, the reason data/rejected.txt gives)
REJECTED = [
    ("cantarlo", "pronombres"),
    ("abrahán", "nombre"),
    ("sonreir", "mal-escrita"),
    ("italo", "mal-escrita"),
    ("catatán", "otra"),
]


class Classes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.listed, cls.rejected = classified()

    def test_each_word_has_its_classes(self):
        for word, want in CLASSES:
            with self.subTest(word=word):
                got = self.listed.get(word)
                self.assertEqual(",".join(got[1]) if got else None, want)

    def test_the_classic_rules_take_headwords_feminines_and_the_non_personal_forms(self):
        classic = {w for w, (_, tokens) in self.listed.items() if forms.is_classic(tokens)}
        for word, want in CLASSES:
            if want is None:
                continue
            with self.subTest(word=word):
                takes = bool({"lema", "femenino", "infinitivo", "gerundio", "participio-ms", "participio-fs"}
                             & set(want.split(",")))
                self.assertEqual(word in classic, takes)
        self.assertTrue({"canto", "cantando", "cantado", "cantada", "añicos", "resta"} <= classic)
        self.assertFalse({"cantamos", "casas", "lapiceros", "cantados", "pienso", "quepo"} & classic)

    def test_each_word_left_out_has_its_reason(self):
        for word, reason in REJECTED:
            with self.subTest(word=word):
                self.assertEqual(self.rejected.get(word), reason)
        self.assertFalse(set(self.rejected) & set(self.listed))

    def test_a_witness_besides_wspanish_keeps_its_word(self):
        for name, change in [("the prose", dict(common={"catatán": 40000})),
                             ("a dictionary", dict(aspell=sources.read_dictionary(
                                 "catatán\n".encode(), affixes.parse_aff(b"", "ISO8859-1"), sources.ASPELL_ROLES,
                                 "UTF-8")))]:
            with self.subTest(name):
                listed, _ = classified(**change)
                self.assertIn("catatán", listed)

    def test_a_word_of_the_hand_list_of_foreign_words_is_told_as_foreign(self):
        listed, rejected = classified(foreign_words={"catatán", "lapicero"})
        self.assertEqual(rejected.get("catatán"), "extranjera")
        self.assertEqual(rejected.get("lapicero"), "extranjera")
        self.assertNotIn("lapicero", listed)

    def test_a_verb_left_out_takes_its_forms_with_it(self):
        listed, rejected = classified(excluded={"cantar"})
        for word in ("cantamos", "cantando", "cantado"):
            self.assertNotIn(word, listed)
        self.assertEqual(listed["canto"][1], ["lema"])   # the noun stays


class Files(unittest.TestCase):
    def test_the_list_and_the_rejected_words_are_written_sorted_one_a_line(self):
        out = io.BytesIO()
        cli.write_list({"ñandú": (5, ["lema"]), "canto": (30, ["lema", "personal-cantar"])}, out)
        self.assertEqual(out.getvalue().decode(), "canto\t30\tlema,personal-cantar\nñandú\t5\tlema\n")
        out = io.BytesIO()
        cli.write_rejected({"dámelo": "pronombres", "berlín": "nombre"}, out)
        self.assertEqual(out.getvalue().decode(), "berlín\tnombre\ndámelo\tpronombres\n")


class Tokens(unittest.TestCase):
    def test_valid_tokens(self):
        for token, valid in [("lema", True), ("femenino", True), ("plural", True), ("infinitivo", True),
                             ("gerundio", True), ("participio-ms", True), ("participio-fp", True),
                             ("personal-quedar", True), ("personal-reír", True), ("personal-quedo", False),
                             ("personal-", False), ("participio-xs", False), ("Lema", False), ("", False)]:
            with self.subTest(token=token):
                self.assertEqual(forms.valid_token(token), valid)

    def test_participle_classes_by_ending(self):
        for form, token in [("cantado", "participio-ms"), ("cantada", "participio-fs"),
                            ("cantados", "participio-mp"), ("cantadas", "participio-fp"), ("cantar", None)]:
            with self.subTest(form=form):
                self.assertEqual(forms.participle_class(form), token)


if __name__ == "__main__":
    unittest.main()


class AccentedParticiple(unittest.TestCase):
    def test_the_flags_participle_takes_the_conjugators_accent(self):
        for made, conjugated, want in [
                ("acreido", ["acreído"], "acreído"), ("acreidas", ["acreído"], "acreídas"),
                ("cantado", ["cantado"], "cantado"),          # no accent to give
                ("leído", ["leído"], "leído"),                # already right
                ("reidor", ["reído"], "reidor")]:             # no form of the participle
            with self.subTest(made=made):
                self.assertEqual(forms.accented_participle(made, conjugated), want)

