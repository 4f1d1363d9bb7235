# SPDX-License-Identifier: GPL-3.0-or-later
"""The plural rules, word by word: each line is a case of one rule."""

import unittest

from wordlist.plurals import plurals

CASES = [
    # unstressed vowel, and stressed á é ó: -s
    ("casa", ["casas"]), ("tribu", ["tribus"]), ("café", ["cafés"]), ("sofá", ["sofás"]), ("dominó", ["dominós"]),
    # stressed í and ú: -es and -s
    ("esquí", ["esquíes", "esquís"]), ("tabú", ["tabúes", "tabús"]), ("jabalí", ["jabalíes", "jabalís"]),
    # consonants: -es, the written accent dropped or added as the stress asks
    ("árbol", ["árboles"]), ("mujer", ["mujeres"]), ("pared", ["paredes"]), ("reloj", ["relojes"]),
    ("canción", ["canciones"]), ("inglés", ["ingleses"]), ("autobús", ["autobuses"]),
    ("joven", ["jóvenes"]), ("examen", ["exámenes"]), ("origen", ["orígenes"]), ("cráter", ["cráteres"]),
    ("país", ["países"]), ("baúl", ["baúles"]), ("sándwich", ["sándwiches"]),
    # -z: -ces
    ("lápiz", ["lápices"]), ("pez", ["peces"]), ("raíz", ["raíces"]),
    # -y after a vowel: -yes, or -is in later loans
    ("rey", ["reyes", "reis"]), ("jersey", ["jerseyes", "jerséis"]),
    # -s and -x: invariable unless the last syllable is stressed or the only one
    ("crisis", ["crisis"]), ("lunes", ["lunes"]), ("tórax", ["tórax"]), ("bíceps", ["bíceps"]),
    ("mes", ["meses"]), ("fax", ["faxes"]),
    # loans: -s (and -es for some); two consonants at the end: -s
    ("club", ["clubs", "clubes"]), ("álbum", ["álbums", "álbumes"]), ("récord", ["récords"]),
    ("test", ["tests"]), ("tándem", ["tándems", "tándemes"]),
    # the stress moves
    ("régimen", ["regímenes"]), ("carácter", ["caracteres"]), ("espécimen", ["especímenes"]),
]


class Plurals(unittest.TestCase):
    def test_each_rule(self):
        for word, expected in CASES:
            with self.subTest(word=word):
                self.assertEqual(plurals(word), expected)


if __name__ == "__main__":
    unittest.main()
