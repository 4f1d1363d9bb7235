# SPDX-License-Identifier: GPL-3.0-or-later
"""The conjugator: the forms it names for a verb, with pronouns and accents."""

import unittest

from wordlist.conjugation import add_pronouns, verb_forms

# (infinitive, forms it must name, forms it must not)
CASES = [
    ("cantar", "canto cantaba cantó cantaré cantaría cante cantara cantase cantare cantando cantad "
               "cántalo cantémonos cantaos cantármelo cantándote cantá cantás cantalo cantámelo",
     "cantar cantado cantada cantados"),
    ("buscar", "busqué busque búsquelo", "buscé"),
    ("leer", "leyó leímos leyendo", "leió leiendo"),
    ("tañer", "tañó tañendo", "tañió"),
    ("dar", "dámelo doy diésemos dalo dale", "dar"),
    ("decir", "dímelo dinos", ""),
    ("ir", "irnos idos vámonos yendo fuimos", ""),
    ("unir", "únalo unime úneme", ""),
    ("atar", "atate átate", ""),
    ("caber", "quepo cupieron quepamos cabré", "cabo"),
    ("erguir", "yergo irgo irguió erguías irguiera", ""),
    ("estar", "estés estuvimos estoy", ""),
    ("ser", "seríamos somos fueron sé", ""),
    ("criar", "criais crieis", ""),
    ("reír", "riais ríete rio", "reáis"),
    ("vivir", "vivíos vivís", "viviós"),
    ("prevenir", "prevén prevenlo", ""),
    ("sobresalir", "sobresal", ""),
    ("oír", "oigo oílo óyelo oíd", ""),
]


class Conjugation(unittest.TestCase):
    def test_forms_of_each_verb(self):
        for infinitive, present, absent in CASES:
            forms = verb_forms(infinitive)
            for form in present.split():
                with self.subTest(verb=infinitive, form=form):
                    self.assertIn(form, forms)
            for form in absent.split():
                with self.subTest(verb=infinitive, absent=form):
                    self.assertNotIn(form, forms)

    def test_pronouns_and_the_accent(self):
        # (the form the pronouns join, the form whose stress counts, pronouns, result)
        for form, base, pronouns, joined in [
            ("da", "da", "melo", "dámelo"),        # three syllables, stressed on the first
            ("cantá", "cantá", "lo", "cantalo"),  # the voseo's accent goes with one pronoun
            ("cantá", "cantá", "melo", "cantámelo"),
            ("cantar", "cantar", "lo", "cantarlo"),
            ("cantar", "cantar", "melo", "cantármelo"),
            ("cuenta", "cuenta", "me", "cuéntame"),  # the accent on the strong vowel of ue
            ("cuida", "cuida", "lo", "cuídalo"),     # ui: on the second
            ("oír", "oír", "lo", "oírlo"),           # the hiatus keeps its accent
            ("erguí", "erguí", "me", "erguime"),     # u of gui is no vowel
            ("vivi", "vivid", "os", "vivíos"),       # i stressed beside o
            ("busque", "busque", "lo", "búsquelo"),
        ]:
            with self.subTest(joined=joined):
                self.assertEqual(add_pronouns(form, base, pronouns), joined)


if __name__ == "__main__":
    unittest.main()
