# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of a finished word list: its form, its size and words it must or must not hold."""

from wordlist import forms, spelling

# Words a fan expects in either rule set: feminines, nouns spelled like verb
# forms, and words that only a second source gives.
MUST_HAVE = [
    "camión", "empresa", "recurso", "rodilla", "equipaje", "imposible", "incapaz", "reacción", "inmortal",
    "inquietud", "galería", "vistazo", "puntería", "salvedad", "desenlace",
    "ataque", "apoyo", "anuncio", "ensayo", "desayuno", "abrazo", "impulso", "retorno", "asalto", "encargo",
    "sondeo", "mastitis", "kamikaze", "cretácico", "pífano", "pingüino",
    "cansado", "cansada", "cantar", "comer", "tensorial", "procesal", "escorial", "precio",
    "internet", "tutorial", "chequeo", "unido", "unida", "soleado",
    "desnatado", "tsunami", "masacre", "casca", "quiebre", "fundado", "estand", "progre", "clicar",
]
# Plurals that today's rules take and the classic ones do not.
PLURALS = [
    "casas", "perras", "canciones", "rojas", "niños", "cañones", "felices", "lápices", "agüeros", "inútiles",
    "autobuses", "ataques", "apoyos", "anuncios", "ensayos", "desayunos", "abrazos", "impulsos", "retornos",
    "asaltos", "encargos", "sondeos", "cansados", "cansadas", "lapiceros", "martillos", "chequeos", "blogs",
    "quiebres", "callaos",
]
# Words neither rule set takes: forms with pronouns joined, abbreviations,
# Latin fragments, lower-case copies of names, unadapted loans, misspellings,
# headwords long gone from the dictionary that only one list holds.
MUST_NOT_HAVE = [
    "irnos", "hágame", "háganme", "únalo", "dámelo", "dímelo", "dormirlas", "buscarla", "asómate", "cortaos",
    "coord", "aprox", "admón", "teléf", "depto",
    "priori", "cápita", "nullius", "honoris",
    "duitama", "zapatoca", "maxwell", "franklin",
    "software", "marketing", "leasing",
    "américa", "berlín", "carlos", "garcía", "samuel", "mallorca", "grand", "grant",
    "input", "offset", "contráis", "royal", "multi", "háber", "segün", "radío", "cómite", "táller", "ruínas",
    "sólos", "encia", "orgia", "numenes", "nolís",
    "catatán", "ulmén", "turpe", "acenia", "muito", "muita", "tótum", "vacanza", "sinistra",
    "italo", "crudio", "pixel", "sonreir", "improbo",
    "abrahán", "adonay", "américo", "antares", "basilea", "bierzo", "peñíscola",
    "raster", "zombie", "herejota", "viñuela", "acorar", "apunar",
]
# Words the classic rules leave out and today's take: plurals that are no
# headwords, personal forms of verbs, plurals of participles.
CURRENT_ONLY = [
    "cantaba", "cantamos", "comió", "single", "erguías", "copéis", "estés", "diésemos", "quepo", "yergo",
    "irguió", "seríamos", "quedó", "pierde", "llegue", "salga", "somos", "fueres", "entramos", "invita",
    "cantados", "cantadas", "causados",
] + PLURALS
# Words the classic rules take: headwords spelled like verb forms, gerunds,
# singular participles, pluralia tantum.
CLASSIC_TOO = [
    "cantando", "comiendo", "saliendo", "admirando", "callando", "cantado", "cantada", "comido",
    "resta", "cobra", "deriva", "acerca", "borra", "cancela", "abarca", "monta", "escora", "remonta", "desate",
    "apuesto", "canto", "añicos", "víveres", "enseres", "partido", "causado", "ofrecido", "ejecutado", "creado",
]
# Words and the classes they must have, and classes they must not.
CLASSES = [
    ("canto", {"lema", "personal-cantar"}, set()),
    ("casas", {"plural", "personal-casar"}, set()),
    ("partido", {"lema", "participio-ms"}, set()),
    ("causado", {"participio-ms"}, {"lema"}),
    ("ofrecido", {"participio-ms"}, {"lema"}),
    ("ejecutado", {"participio-ms"}, {"lema"}),
    ("creado", {"participio-ms"}, {"lema"}),
    ("cantada", {"participio-fs"}, set()),
    ("cantando", {"gerundio"}, set()),
    ("cantar", {"infinitivo"}, set()),
    ("resta", {"lema", "personal-restar"}, set()),
    ("añicos", {"lema"}, set()),
    ("lapiceros", {"plural"}, {"lema"}),
]
EXPECTED_RANGE = {"classic": (50000, 80000), "current": (230000, 320000)}   # about 62,000 and 274,000


def parse_line(line):
    """(word, weight, classes) of a line "word<TAB>weight<TAB>classes", classes
    a list of tokens; None for a line of another form."""
    parts = line.split("\t")
    if len(parts) != 3:
        return None
    word, weight, classes = parts
    if not weight.isdigit() or not weight.isascii():
        return None
    return word, int(weight), classes.split(",") if classes else []


def check_list(path, out):
    """Verify a produced word list; print findings to out; return True when sound."""
    with open(path, "rb") as f:
        raw = f.read()
    problems = []
    if b"\r" in raw:
        problems.append("CR bytes found; lines must end in LF only")
    if raw and not raw.endswith(b"\n"):
        problems.append("last line lacks its LF")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        print(f"FAIL not UTF-8: {e}", file=out)
        return False
    lines = text.split("\n")[:-1] if text else []
    parsed = [parse_line(line) for line in lines]
    malformed = [line for line, p in zip(lines, parsed) if p is None]
    if malformed:
        problems.append(f"{len(malformed)} lines are not word<TAB>weight<TAB>classes, e.g. {malformed[:3]}")
    entries = [p for p in parsed if p is not None]
    words = [w for w, _, _ in entries]
    classes = {w: set(t) for w, _, t in entries}
    bad_classes = [w for w, _, t in entries if not t or not all(map(forms.valid_token, t)) or len(set(t)) != len(t)]
    if bad_classes:
        problems.append(f"{len(bad_classes)} words have no classes, unknown ones or one twice, e.g. "
                        f"{[(w, ','.join(sorted(classes[w]))) for w in bad_classes[:3]]}")
    bad = [w for w in words if not spelling.is_kept_word(w)]
    if bad:
        problems.append(f"{len(bad)} words are not 5-9 lower-case Spanish letters, e.g. {bad[:3]}")
    if words != sorted(set(words)):
        problems.append("not sorted or has duplicates")
    sets = {"classic": {w for w, t in classes.items() if forms.is_classic(t)}, "current": set(words)}
    for name, members in sets.items():
        lo, hi = EXPECTED_RANGE[name]
        if not lo <= len(members) <= hi:
            problems.append(f"{len(members)} words in the {name} set, expected {lo}..{hi}")
    wanted = [(w, "classic", True) for w in MUST_HAVE + CLASSIC_TOO] + \
        [(w, "current", True) for w in MUST_HAVE + CLASSIC_TOO + CURRENT_ONLY] + \
        [(w, "classic", False) for w in CURRENT_ONLY + MUST_NOT_HAVE] + [(w, "current", False) for w in MUST_NOT_HAVE]
    for w, name, want in wanted:
        passed = (w in sets[name]) == want
        print(f"{'ok  ' if passed else 'FAIL'} {name} {'has' if want else 'lacks'} {w}", file=out)
        if not passed:
            problems.append(f"the {name} set {'lacks' if want else 'holds'} {w}")
    for w, must, must_not in CLASSES:
        got = classes.get(w, set())
        passed = must <= got and not must_not & got
        print(f"{'ok  ' if passed else 'FAIL'} {w} is {','.join(sorted(must))}"
              f"{' and not ' + ','.join(sorted(must_not)) if must_not else ''}", file=out)
        if not passed:
            problems.append(f"{w} is {','.join(sorted(got)) or 'not in the list'}")
    for name, members in sets.items():
        by_length = {}
        for w in members:
            by_length[len(w)] = by_length.get(len(w), 0) + 1
        counts = ", ".join(f"{n}: {by_length.get(n, 0)}" for n in range(spelling.MIN_LETTERS, spelling.MAX_LETTERS + 1))
        print(f"     {name}: {len(members)} words ({counts} letters)", file=out)
    for p in problems:
        print("FAIL " + p, file=out)
    print("check passed" if not problems else "check FAILED", file=out)
    return not problems
