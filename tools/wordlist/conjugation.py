# SPDX-License-Identifier: GPL-3.0-or-later
"""The conjugated and pronoun-joined forms of Spanish verbs.

The word list drops every such form that no source reads as a noun,
adjective or adverb, so this module only has to name forms, never to judge
them: a form it makes that Spanish lacks removes nothing, since no source
offers it.  Regular verbs are conjugated by rule; the verbs whose forms the
hunspell dictionary lists one by one, without the flags that would make
them, are given here once by hand (IRREGULAR).
"""

from wordlist import stress

PERSONS = 6

# Endings by tense, for -ar, -er and -ir, persons yo, tú, él, nosotros,
# vosotros, ellos.
ENDINGS = {
    "present": ("o as a amos áis an", "o es e emos éis en", "o es e imos ís en"),
    "imperfect": ("aba abas aba ábamos abais aban", "ía ías ía íamos íais ían", "ía ías ía íamos íais ían"),
    "preterite": ("é aste ó amos asteis aron", "í iste ió imos isteis ieron", "í iste ió imos isteis ieron"),
    "subjunctive": ("e es e emos éis en", "a as a amos áis an", "a as a amos áis an"),
    "subjunctive_ra": ("ara aras ara áramos arais aran", "iera ieras iera iéramos ierais ieran",
                       "iera ieras iera iéramos ierais ieran"),
    "subjunctive_se": ("ase ases ase ásemos aseis asen", "iese ieses iese iésemos ieseis iesen",
                       "iese ieses iese iésemos ieseis iesen"),
    "subjunctive_future": ("are ares are áremos areis aren", "iere ieres iere iéremos iereis ieren",
                           "iere ieres iere iéremos iereis ieren"),
}
FUTURE = "é ás á emos éis án".split()
CONDITIONAL = "ía ías ía íamos íais ían".split()
# The tenses made on the preterite's stem (cup-iera, tuv-iese).
FROM_PRETERITE = ("subjunctive_ra", "subjunctive_se", "subjunctive_future")

SINGLE_PRONOUNS = "me te se lo la le nos os los las les".split()
PAIRS = [a + b for a in ("me", "te", "se", "nos", "os") for b in ("lo", "la", "los", "las", "le", "les")] + \
        ["se" + b for b in ("me", "te", "nos", "os", "le", "les")]


def conjugation_of(infinitive):
    """0, 1 or 2 for -ar, -er and -ir (-ír counts as -ir), or None."""
    for k, end in enumerate(("ar", "er", "ir")):
        if infinitive.endswith(end):
            return k
    return 2 if infinitive.endswith("ír") else None


def join(stem, ending, conj):
    """stem + ending with the spelling changes every verb makes.

    buscar: busqu-é; vencer: venz-o; coger: coj-o; distinguir: disting-o;
    leer: ley-ó, le-ímos; tañer: tañ-ó.
    """
    first = ending[:1]
    if conj == 0 and first in ("e", "é"):
        for plain, changed in (("gu", "gü"), ("c", "qu"), ("g", "gu"), ("z", "c")):
            if stem.endswith(plain):
                stem = stem[:-len(plain)] + changed
                break
    elif conj != 0 and first in ("a", "á", "o", "ó"):
        for plain, changed in (("gu", "g"), ("qu", "c"), ("c", "z"), ("g", "j")):
            if stem.endswith(plain):
                stem = stem[:-len(plain)] + changed
                break
    if conj != 0 and stem and ending.startswith("i"):
        last = stem[-1]
        if last in "ñ" or stem.endswith("ll") or stem.endswith("ch"):
            if ending[1:2] in ("e", "ó", "é"):
                ending = ending[1:]           # tañ-ó, bull-endo
        elif last in "aeoáéó" or (last == "u" and not stem.endswith(("gu", "qu"))):
            if ending[1:2] in ("e", "ó", "é"):
                ending = "y" + ending[1:]     # le-yó, constru-yendo
            elif last in "aeo":
                ending = "í" + ending[1:]     # le-ímos, le-ído
    return stem + ending


class Verb:
    """The forms of one verb: simple tenses, imperatives, participle, gerund."""

    def __init__(self, infinitive, irregular=None):
        self.infinitive = infinitive
        self.conj = conjugation_of(infinitive)
        self.stem = infinitive[:-2]
        self.given = irregular or {}

    def _regular(self, tense):
        return [join(self.stem, e, self.conj) for e in ENDINGS[tense][self.conj].split()]

    def _given(self, key):
        """Forms given by hand: a list of six (alternatives split by '|'), or None."""
        text = self.given.get(key)
        if text is None:
            return None
        return [alt.split("|") for alt in text.split()]

    def tense(self, name):
        """The six persons of a tense, each a list of spellings."""
        given = self._given(name)
        if given:
            return given
        if name in ("future", "conditional"):
            stem = self.given.get("future_stem", self.infinitive.replace("ír", "ir"))
            ends = FUTURE if name == "future" else CONDITIONAL
            return [[stem + e] for e in ends]
        if name in FROM_PRETERITE and "preterite_stem" in self.given:
            # Strong preterites take -iera, -iese and -iere whatever the
            # verb's conjugation; a stem ending in j drops the i (dijera).
            stem = self.given["preterite_stem"]
            ends = ENDINGS[name][1].split()
            if stem.endswith("j"):
                ends = [e[1:] for e in ends]
            return [[stem + e] for e in ends]
        if name == "preterite" and "preterite_stem" in self.given:
            stem = self.given["preterite_stem"]
            third_plural = "eron" if stem.endswith("j") else "ieron"
            return [[stem + e] for e in ("e", "iste", "o", "imos", "isteis", third_plural)]
        if name == "subjunctive" and "subjunctive_stem" in self.given:
            stem = self.given["subjunctive_stem"]
            return [[stem + e] for e in "a as a amos áis an".split()]
        if name == "present" and "yo" in self.given:
            forms = [[f] for f in self._regular("present")]
            forms[0] = self.given["yo"].split("|")
            return forms
        return [[f] for f in self._regular(name)]

    def participle(self):
        return self.given.get("participle", "").split("|") if "participle" in self.given else \
            [join(self.stem, "ado" if self.conj == 0 else "ido", self.conj)]

    def gerund(self):
        if "gerund" in self.given:
            return self.given["gerund"].split("|")
        return [join(self.stem, "ando" if self.conj == 0 else "iendo", self.conj)]

    def vos_forms(self):
        """Voseo: the present (cantás) and the imperative (cantá), stressed on the ending."""
        vowel = "aei"[self.conj]
        accented = stress.ACCENTED[vowel]
        imperative = self.given.get("vos", self.stem + accented).split("|")
        return [self.stem + accented + "s"], imperative

    def _short_tu(self):
        """The short imperative of venir, tener, poner, salir, hacer, decir and
        the verbs made from them: ven, prevén, sal, sobresal."""
        for ending, short in SHORT_IMPERATIVES:
            if self.infinitive.endswith(ending):
                form = self.infinitive[:-len(ending)] + short
                if short == "di" and form != "di":
                    return [form, form[:-1] + "í"]   # bendecir: bendí, and bendi by the rule
                return [stress.restress(form, len(form) - 2) if short[-1] == "n" else form]
        return None

    def imperatives(self):
        """{person: spellings} of the imperative: tú, vos, vosotros, usted, ustedes, nosotros."""
        subj = self.tense("subjunctive")
        present = self.tense("present")
        _, vos = self.vos_forms()
        tu = self.given.get("tu")
        return {
            "tú": tu.split("|") if tu else (self._short_tu() or []) + present[2],
            "vos": vos,
            "vosotros": self.given.get("vosotros", self.infinitive[:-1] + "d").split("|"),
            "usted": subj[2],
            "ustedes": subj[5],
            "nosotros": self.given["nosotros"].split("|") if "nosotros" in self.given else subj[3],
        }

    def conjugated(self):
        """Every simple form but the infinitive: the tenses, the imperatives, the voseo, the gerund."""
        out = set()
        for name in list(ENDINGS) + ["future", "conditional"]:
            for spellings in self.tense(name):
                out.update(spellings)
        present_vos, _ = self.vos_forms()
        out.update(present_vos)
        for spellings in self.imperatives().values():
            out.update(spellings)
        out.update(self.gerund())
        out.discard("")
        return out | {f for f in map(unaccented_monosyllable, out) if f}

    def with_pronouns(self):
        """The infinitive, the gerund and the imperatives with one or two pronouns joined."""
        out = set()
        bases = [(self.infinitive, "")] + [(g, "") for g in self.gerund()]
        for person, spellings in self.imperatives().items():
            for s in spellings:
                bases.append((s, person))
        for base, person in bases:
            if not base:
                continue
            for pronouns in SINGLE_PRONOUNS + PAIRS:
                form = base
                if person == "nosotros" and (pronouns.startswith("nos") or pronouns.startswith("se")):
                    form = base[:-1]                  # cantemos + nos: cantémonos
                elif person == "vosotros" and pronouns.startswith("os"):
                    form = base if self.infinitive == "ir" else base[:-1]   # cantad + os: cantaos
                out.add(add_pronouns(form, base, pronouns))
        return out


def unaccented_monosyllable(form):
    """criáis -> criais: a form of one syllable is written without its accent
    (and was written with it before 2010), or None."""
    for i, c in enumerate(form):
        if c in "áéíóú":
            plain = stress.remove_accent(form, i)
            if len(stress.nuclei(plain)) == 1:
                return plain
    return None


def add_pronouns(form, base, pronouns):
    """form + pronouns, with the accent the stress of base asks for."""
    ns = stress.nuclei(base)
    k = stress.stressed_nucleus(base)
    if k is None:
        return form + pronouns
    at = stress.accent_position(base, ns[k])
    return stress.restress(form + pronouns, min(at, len(form) - 1))


# Verbs whose imperative drops its ending, and the verbs made from them.
SHORT_IMPERATIVES = (("venir", "ven"), ("tener", "ten"), ("poner", "pon"), ("salir", "sal"),
                     ("hacer", "haz"), ("decir", "di"))

# Verbs whose forms the hunspell dictionary lists as flagless entries, given
# by what differs from the rule.  Keys: yo (first person of the present),
# present / subjunctive / preterite / imperfect (six forms, alternatives
# split by '|'), preterite_stem (a strong preterite, whose -iera, -iese and
# -iere tenses follow), subjunctive_stem, future_stem, tu, vos, vosotros,
# nosotros (imperatives), participle, gerund.
def _like_reir(infinitive):
    """reír, freír, sonreír: the e of the stem turns i, stressed or written
    without its accent where one syllable is left (riais, rio)."""
    p = infinitive[:-4]
    return dict(present=f"{p}río {p}ríes {p}ríe {p}reímos {p}reís {p}ríen",
                subjunctive=f"{p}ría {p}rías {p}ría {p}riamos {p}riais|{p}riáis {p}rían",
                imperfect=f"{p}reía {p}reías {p}reía {p}reíamos {p}reíais {p}reían",
                preterite=f"{p}reí {p}reíste {p}rio|{p}rió {p}reímos {p}reísteis {p}rieron",
                subjunctive_ra=f"{p}riera {p}rieras {p}riera {p}riéramos {p}rierais {p}rieran",
                subjunctive_se=f"{p}riese {p}rieses {p}riese {p}riésemos {p}rieseis {p}riesen",
                subjunctive_future=f"{p}riere {p}rieres {p}riere {p}riéremos {p}riereis {p}rieren",
                future_stem=p + "reir", participle=p + "reído", gerund=p + "riendo", tu=p + "ríe",
                vos=p + "reí", vosotros=p + "reíd")


IRREGULAR = {
    "reír": _like_reir("reír"),
    "freír": _like_reir("freír"),
    "sonreír": _like_reir("sonreír"),
    "caber": dict(yo="quepo", subjunctive_stem="quep", preterite_stem="cup", future_stem="cabr"),
    "erguir": dict(present="irgo|yergo irgues|yergues irgue|yergue erguimos erguís irguen|yerguen",
                   subjunctive="irga|yerga irgas|yergas irga|yerga irgamos|yergamos irgáis|yergáis irgan|yergan",
                   preterite="erguí erguiste irguió erguimos erguisteis irguieron",
                   subjunctive_ra="irguiera irguieras irguiera irguiéramos irguierais irguieran",
                   subjunctive_se="irguiese irguieses irguiese irguiésemos irguieseis irguiesen",
                   subjunctive_future="irguiere irguieres irguiere irguiéremos irguiereis irguieren",
                   tu="irgue|yergue", gerund="irguiendo"),
    "embaír": dict(present="embayo embaís embaí embaímos embaís embaen",
                   subjunctive="embaya embayas embaya embayamos embayáis embayan",
                   imperfect="embaía embaías embaía embaíamos embaíais embaían",
                   preterite="embaí embaíste embayó embaímos embaísteis embayeron",
                   subjunctive_ra="embayera embayeras embayera embayéramos embayerais embayeran",
                   subjunctive_se="embayese embayeses embayese embayésemos embayeseis embayesen",
                   subjunctive_future="embayere embayeres embayere embayéremos embayereis embayeren",
                   future_stem="embair", participle="embaído", gerund="embayendo", vosotros="embaíd",
                   vos="embaí"),
    "atañer": dict(),
    "oler": dict(present="huelo hueles huele olemos oléis huelen",
                 subjunctive="huela huelas huela olamos oláis huelan", tu="huele"),
    "oír": dict(present="oigo oyes oye oímos oís oyen",
                subjunctive="oiga oigas oiga oigamos oigáis oigan",
                imperfect="oía oías oía oíamos oíais oían",
                preterite="oí oíste oyó oímos oísteis oyeron",
                future_stem="oir", participle="oído", gerund="oyendo", tu="oye", vos="oí", vosotros="oíd"),
    "garuar": dict(present="garúo garúas garúa garuamos garuáis garúan",
                   subjunctive="garúe garúes garúe garuemos garuéis garúen", tu="garúa"),
    "desdar": dict(present="desdoy desdas desda desdamos desdais desdan",
                   subjunctive="desdé desdes|desdés desdé desdemos desdeis desden",
                   preterite="desdí desdiste desdio|desdió desdimos desdisteis desdieron",
                   subjunctive_ra="desdiera desdieras desdiera desdiéramos desdierais desdieran",
                   subjunctive_se="desdiese desdieses desdiese desdiésemos desdieseis desdiesen",
                   subjunctive_future="desdiere desdieres desdiere desdiéremos desdiereis desdieren",
                   vosotros="desdad"),
    "desandar": dict(preterite_stem="desanduv"),
    "rehenchir": dict(present="rehíncho rehínches rehínche rehenchimos rehenchís rehínchen",
                      subjunctive="rehíncha rehínchas rehíncha rehinchamos rehincháis rehínchan",
                      preterite="rehenchí rehenchiste rehinchió rehenchimos rehenchisteis rehinchieron",
                      subjunctive_ra="rehinchiera rehinchieras rehinchiera rehinchiéramos rehinchierais "
                                     "rehinchieran",
                      subjunctive_se="rehinchiese rehinchieses rehinchiese rehinchiésemos rehinchieseis "
                                     "rehinchiesen",
                      subjunctive_future="rehinchiere rehinchieres rehinchiere rehinchiéremos rehinchiereis "
                                         "rehinchieren",
                      tu="rehínche", gerund="rehinchiendo"),
    "andar": dict(preterite_stem="anduv"),
    "estar": dict(present="estoy estás está estamos estáis están",
                  subjunctive="esté estés esté estemos estéis estén", preterite_stem="estuv", tu="está"),
    "dar": dict(present="doy das da damos dais dan", subjunctive="dé des dé demos deis den",
                preterite="di diste dio dimos disteis dieron",
                subjunctive_ra="diera dieras diera diéramos dierais dieran",
                subjunctive_se="diese dieses diese diésemos dieseis diesen",
                subjunctive_future="diere dieres diere diéremos diereis dieren", vosotros="dad", vos="da"),
    "ser": dict(present="soy eres es somos sois son", subjunctive="sea seas sea seamos seáis sean",
                imperfect="era eras era éramos erais eran",
                preterite="fui fuiste fue fuimos fuisteis fueron",
                subjunctive_ra="fuera fueras fuera fuéramos fuerais fueran",
                subjunctive_se="fuese fueses fuese fuésemos fueseis fuesen",
                subjunctive_future="fuere fueres fuere fuéremos fuereis fueren",
                tu="sé", vos="sé", participle="sido", gerund="siendo"),
    "haber": dict(present="he has ha|hay hemos habéis han",
                  subjunctive="haya hayas haya hayamos hayáis hayan",
                  preterite_stem="hub", future_stem="habr", tu="he", vos="habé"),
    "ir": dict(present="voy vas va vamos vais van", subjunctive="vaya vayas vaya vayamos vayáis vayan",
               imperfect="iba ibas iba íbamos ibais iban",
               preterite="fui fuiste fue fuimos fuisteis fueron",
               subjunctive_ra="fuera fueras fuera fuéramos fuerais fueran",
               subjunctive_se="fuese fueses fuese fuésemos fueseis fuesen",
               subjunctive_future="fuere fueres fuere fuéremos fuereis fueren",
               future_stem="ir", tu="ve", vos="andá", vosotros="id", nosotros="vamos|vayamos",
               participle="ido", gerund="yendo"),
    "arrecir": dict(),
    "empecer": dict(yo="empezco", subjunctive_stem="empezc"),
    "balbucir": dict(),
    "aterir": dict(),
    "colorir": dict(),
    "orvallar": dict(),
    "desvaír": dict(present="desvayo desvaís desvaí desvaímos desvaís desvaen",
                    subjunctive="desvaya desvayas desvaya desvayamos desvayáis desvayan",
                    imperfect="desvaía desvaías desvaía desvaíamos desvaíais desvaían",
                    preterite="desvaí desvaíste desvayó desvaímos desvaísteis desvayeron",
                    subjunctive_ra="desvayera desvayeras desvayera desvayéramos desvayerais desvayeran",
                    subjunctive_se="desvayese desvayeses desvayese desvayésemos desvayeseis desvayesen",
                    subjunctive_future="desvayere desvayeres desvayere desvayéremos desvayereis desvayeren",
                    future_stem="desvair", participle="desvaído", gerund="desvayendo", vosotros="desvaíd",
                    vos="desvaí"),
}


def verb(infinitive):
    return Verb(infinitive, IRREGULAR.get(infinitive))


def verb_forms(infinitive):
    """All forms of a verb but its infinitive: conjugated and with pronouns joined."""
    v = verb(infinitive)
    if v.conj is None:
        return set()
    return (v.conjugated() | v.with_pronouns()) - {infinitive}
