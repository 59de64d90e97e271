#!/usr/bin/env python3
"""Erzeugt die Deutungstexte RadixIntr.TXT und SolarIntr.TXT und schreibt BasicIntr.TXT.

Die Texte entstehen aus den Bausteinen in zeichen.py, punkte.py, haeuser.py und kerne.py
(Radix und Solar) und aus den Abschnitten in basis.py (die allgemeinen Texte). Die Dateien
werden in Windows-1252 mit CR LF geschrieben, so wie das Programm sie liest.

Aufruf: python3 tools/texte-gen/texte_gen.py [Zielordner]   (Vorgabe: data/texte)

Die Schlüssel sind die der Datenanzeige: "Sonne 5", "Sonne H10", "KON Sonne Mond",
"HARM Sonne Mond", "SPAN Sonne Mond", "Sonne Mond", im Solar zusätzlich "REF Sonne 5",
"REF Sonne H12", "RR_HARM Sonne Mond" und "RR_SPAN Sonne Mond". Aspektabschnitte tragen beide
Reihenfolgen der Namen, weil die Zelle des Rasters die Spalte vor der Zeile nennt.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from basis import BASIS  # noqa: E402
from haeuser import HAEUSER  # noqa: E402
from intro import INTRO_RADIX, INTRO_SOLAR, HINWEIS  # noqa: E402
from kerne import KERN  # noqa: E402
from paare import PAARE  # noqa: E402
from punkte import PUNKTE  # noqa: E402
from zeichen import ELEMENT_SATZ, ZEICHEN  # noqa: E402

TAG = re.compile(r"<[^<>]*>")


def cap(s):
    return s[:1].upper() + s[1:]


def woerter(text):
    return len(TAG.sub(" ", text).split())


def wahl(liste, *zahlen):
    """Eine feste, aber über die Kombinationen gestreute Wahl aus einer Liste."""
    n = 0
    for i, z in enumerate(zahlen):
        n += (2 * i + 3) * z
    return liste[n % len(liste)]


class Abschnitt:
    def __init__(self, keys, zeilen, short=None, faelle=None, min_w=60, max_w=150):
        self.keys = keys
        self.zeilen = zeilen
        self.short = list(dict.fromkeys(short or []))[:6]
        self.faelle = faelle or []
        self.min_w, self.max_w = min_w, max_w

    def pruefen(self):
        n = woerter(" ".join(self.zeilen))
        if not (self.min_w <= n <= self.max_w):
            raise SystemExit("%s: %d Wörter" % (self.keys[0], n))
        if self.short and not 3 <= len(self.short) <= 6:
            raise SystemExit("%s: %d Stichworte" % (self.keys[0], len(self.short)))
        for z in self.zeilen + [t for _, t in self.faelle]:
            # Ein Tag ist ein Wort für sich: vor und hinter ihm ein Blank oder das Zeilenende.
            for m in TAG.finditer(z):
                if "INCLUDE" in m.group(0):
                    continue  # Einfügungen dürfen am Wort kleben; sie werden vorher ersetzt.
                vor = z[m.start() - 1] if m.start() > 0 else " "
                nach = z[m.end()] if m.end() < len(z) else " "
                if vor != " " or nach != " ":
                    raise SystemExit("%s: Tag nicht frei: %r" % (self.keys[0], z))
        return n

    def zeilen_der_datei(self):
        out = ["<SECTION>" + "; ".join(self.keys)]
        out += self.zeilen
        if self.short:
            out += ["<SUBSECTION>Short", ", ".join(self.short), "</SUBSECTION>"]
        if self.faelle:
            out.append("<CASE>")
            for keys, text in self.faelle:
                out += ["<CASESECTION>" + "; ".join(keys), text, "</CASESECTION>"]
            out.append("</CASE>")
        out.append("</SECTION>")
        out.append("")
        return out


def beide(prefix, a, b):
    return [prefix + a["name"] + " " + b["name"], prefix + b["name"] + " " + a["name"]]


# ---------------------------------------------------------------------------------------------
# Radix

HERAUSFORDERUNG = [
    "Schwierig wird es, wenn {schatten} überhandnimmt; dann hilft es, {rat}.",
    "Eine Herausforderung dieser Stellung ist {schatten}. Es lohnt sich, {rat}.",
    "Achten Sie auf {schatten}: Oft hilft es schon, {rat}.",
]
ZEIGT = [
    "{im} zeigt sich {was} <BOLD> {a0} </BOLD> und {a1}.",
    "{was} wirkt hier <BOLD> {a0} </BOLD> und {a1}, mitunter auch {a3}.",
    "{im} äußert sich {was} {stil}; man erlebt Sie dabei als <BOLD> {a2} </BOLD> und {a0}.",
]
SUCHT = [
    "{Nom} sucht {im_klein} {suche}.",
    "Was {nom} beschreibt, braucht in diesem Zeichen {suche}.",
    "Auf diesem Gebiet suchen Sie {suche}.",
]


def punkt_im_zeichen(pi, p, si, z):
    v = pi + si
    fmt = dict(im=cap(z["im"]), im_klein=z["im"], was=p["was"], a0=z["adj"][0], a1=z["adj"][1], a2=z["adj"][2],
               a3=z["adj"][3], stil=z["stil"], nom=p["nom"], Nom=cap(p["nom"]), suche=z["suche"],
               schatten=z["schatten"], rat=z["rat"])
    zeilen = ["<CNEWPAGE>", "<HEAD> %s %s </HEAD>" % (p["name"], z["im"]), p["desc"][v % 2]]
    challenge = wahl(HERAUSFORDERUNG, pi, si).format(**fmt)
    if p["name"] in ("Sonne", "Mond", "Aszendent"):
        zeilen.append(KERN[p["name"]][si] + " " + challenge)
    else:
        zi = (3 * pi + 5 * si) % len(ZEIGT)
        satz = [ZEIGT[zi].format(**fmt)]
        if p["name"] in KERN:
            satz.append(KERN[p["name"]][si])
        # Nicht zweimal hintereinander mit "Im Widder ..." beginnen: nach einem Satz, der mit dem
        # Zeichen anfängt, folgt das Bild, das das Zeichen als Subjekt nennt.
        mit_zeichen = ZEIGT[zi].startswith("{im}")
        satz.append(z["bild"][0 if mit_zeichen else (pi + si) % 2])
        if p["name"] not in KERN:
            such = SUCHT[1:] if mit_zeichen else SUCHT
            satz.append(wahl(such, si, pi).format(**fmt))
        if (pi + si) % 3 == 0:
            satz.append(ELEMENT_SATZ[z["element"]])
        satz.append(challenge)
        zeilen.append(" ".join(satz))
    faelle = []
    if p["name"] not in ("Aszendent", "Medium Coeli"):
        faelle.append((beide("KON ", p, PUNKTE[14]),
                       "<ITALIC> Am Aszendenten: </ITALIC> Weil %s eng mit dem Aszendenten verbunden ist, "
                       "prägt die Art %s auch Ihr Auftreten. Andere bemerken diese Seite zuerst an Ihnen, "
                       "oft bevor Sie selbst sie wahrnehmen." % (p["nom"], z["gen"])))
        faelle.append((beide("KON ", p, PUNKTE[15]),
                       "<ITALIC> Am Medium Coeli: </ITALIC> Weil %s am Medium Coeli steht, wird die Färbung "
                       "%s zu einem Teil Ihres öffentlichen Bildes. Sie suchen eine Aufgabe, in der Sie so "
                       "%s und %s sein dürfen, wie es Ihnen entspricht." % (p["nom"], z["gen"], z["adj"][0], z["adj"][1])))
    return Abschnitt(["%s %d" % (p["name"], si + 1)], zeilen, p["kw"][:2] + z["kw"][:3], faelle)


HAUS_EINSTIEG = [
    "Das {ord_nom} Haus steht für {feld}.",
    "Im {ord} Haus geht es um {feld}.",
]


def punkt_im_haus(pi, p, hi, h):
    fmt = dict(ord=h["ord"], ord_nom=h["ord"][:-1], feld=h["feld"])
    zeilen = ["<HEAD> %s im %s Haus </HEAD>" % (p["name"], h["ord"]),
              " ".join([wahl(HAUS_EINSTIEG, pi, hi).format(**fmt),
                        p["desc"][(pi + hi + 1) % 2],
                        p["haus"][(pi + hi) % 2].format(wo=h["wo"])]),
              "Die Leitfrage dieses Hauses lautet: <ITALIC> %s </ITALIC> %s" % (h["frage"], p["rat"])]
    return Abschnitt(["%s H%d" % (p["name"], hi + 1)], zeilen, p["kw"][:2] + h["kw"])


ASPEKT_ART = {
    "HARM": dict(
        titel="harmonischer Aspekt",
        einstieg="Ein harmonischer Winkel verbindet {a} mit {b}.",
        satz="harm",
        schluss=["Was so leicht zusammenwirkt, wird oft für selbstverständlich gehalten. Nutzen Sie diese Begabung bewusst, dann trägt sie besonders weit.",
                 "Diese Verbindung ist eine Quelle von Kraft: Sie wirkt von selbst, entfaltet aber erst durch Übung ihre volle Stärke.",
                 "Die Leichtigkeit dieses Aspekts ist ein Geschenk. Sie lädt dazu ein, beide Seiten gemeinsam einzusetzen, statt sich auf den bequemen Weg zu verlassen."],
        kw=["Ergänzung", "Leichtigkeit"]),
    "SPAN": dict(
        titel="spannungsvoller Aspekt",
        einstieg="Ein spannungsvoller Winkel verbindet {a} mit {b}.",
        satz="span",
        schluss=["Spannung ist kein Unglück, sondern Antrieb: Wer beide Seiten ernst nimmt, gewinnt aus diesem Aspekt viel Energie.",
                 "Mit den Jahren lernen Sie, beiden Kräften ihren Platz zu geben. Dann wird aus dem inneren Widerstreit eine besondere Stärke.",
                 "Es geht nicht darum, eine Seite zu unterdrücken. Fruchtbar wird diese Verbindung, wenn Sie bewusst zwischen beiden vermitteln."],
        kw=["Spannung", "Entwicklung"]),
    "KON": dict(
        titel="Konjunktion",
        einstieg="{A} und {bn} stehen nah beieinander und wirken wie eine Einheit.",
        satz="kon",
        schluss=["Eine Konjunktion betont beide Kräfte; wie sie sich anfühlt, hängt davon ab, ob die beiden gut zueinander passen.",
                 "Diese Verschmelzung ist ein Schwerpunkt Ihres Horoskops. Es hilft, beide Seiten auch einzeln zu erkennen, um sie bewusst zu lenken.",
                 "Wo zwei Kräfte so eng verbunden sind, lassen sie sich kaum trennen. Das gibt Ihnen Nachdruck, kann aber auch einseitig machen."],
        kw=["Verschmelzung", "Betonung"]),
    "": dict(
        titel="Verbindung",
        einstieg="Zwischen {ad} und {bd} besteht eine Verbindung.",
        satz="neutral",
        schluss=["Wie leicht oder schwer Sie diese Verbindung erleben, hängt vom Winkel ab: Harmonische Winkel lassen beide Kräfte zusammenwirken, spannungsvolle fordern Sie heraus, beide bewusst auszubalancieren. In jedem Fall lohnt es sich, beide Seiten zu kennen.",
                 "Ob die Verbindung eher fließt oder reibt, zeigt der Winkel zwischen beiden Punkten. Sicher ist, dass Sie diese zwei Seiten nicht getrennt voneinander erleben: Die eine ruft stets auch die andere auf den Plan."],
        kw=["Verbindung"]),
}


def aspekt(ai, a, bi, b, art, solar=False, rr=False):
    d = ASPEKT_ART[art]
    fmt = dict(a=a["akk"], b=b["dat"], bn=b["nom"], A=cap(a["nom"]), ad=a["dat"], bd=b["dat"])
    prefix = ("RR_" if rr else "") + (art + " " if art else "")
    titel = "%s – %s: %s" % (a["name"], b["name"], d["titel"])
    if rr:
        titel = "%s – %s: Thema aus dem Radix" % (a["name"], b["name"])
    saetze = []
    if rr:
        saetze.append("Dieser Aspekt des Solarhoroskops wiederholt ein Thema Ihres Geburtshoroskops: "
                      "Schon dort sind %s und %s %s verbunden." % (
                          a["nom"], b["nom"], "harmonisch" if art == "HARM" else "spannungsvoll"))
    elif solar:
        saetze.append("Im Solarhoroskop dieses Jahres gilt: " + d["einstieg"].format(**fmt))
    else:
        saetze.append(d["einstieg"].format(**fmt))
    saetze.append(a[d["satz"]].format(x=b["was"]))
    second = "neutral" if d["satz"] == "kon" else d["satz"]
    paar = PAARE.get((a["name"], b["name"]))
    if paar and d["satz"] in paar:
        saetze.append(paar[d["satz"]])
    else:
        saetze.append(b[second].format(x=a["was"]))
    if rr:
        saetze.append(wahl(["In diesem Jahr wird das vertraute Muster besonders spürbar; Sie können bewusst damit umgehen, weil Sie es kennen.",
                            "Das Jahr bringt dieses Lebensthema erneut auf den Tisch. Was Sie früher daraus gelernt haben, hilft Ihnen jetzt.",
                            "Weil sich ein Grundmuster wiederholt, lohnt sich ein Blick zurück: Wie sind Sie bisher mit diesem Thema umgegangen?"], ai, bi))
    elif solar:
        saetze.append(wahl(["Für dieses Jahr bedeutet das: Beide Themen rufen einander auf und verlangen, gemeinsam bedacht zu werden.",
                            "Im Lauf des Jahres zeigt sich diese Verbindung in Begegnungen und Ereignissen, die beide Seiten zugleich ansprechen.",
                            "Die Verbindung gilt für das Jahr bis zum nächsten Geburtstag; sie färbt Entscheidungen, ohne sie vorwegzunehmen."], ai, bi))
    else:
        saetze.append(wahl(d["schluss"], ai, bi))
    zeilen = ["<HEAD> %s </HEAD>" % titel, "<ITALIC> <DESCRIPTION> </ITALIC>", " ".join(saetze)]
    abschnitt = Abschnitt(beide(prefix, a, b), zeilen, [a["kw"][0], b["kw"][0]] + d["kw"] + (["Wiederholung"] if rr else []))
    if woerter(" ".join(zeilen)) < 60:
        zeilen[-1] += " " + a["rat"]
    if woerter(" ".join(zeilen)) < 60:
        zeilen[-1] += " " + b["rat"]
    return abschnitt


def paare():
    for ai in range(len(PUNKTE)):
        for bi in range(ai + 1, len(PUNKTE)):
            yield ai, PUNKTE[ai], bi, PUNKTE[bi]


def radix():
    out = [Abschnitt(["Intro"], INTRO_RADIX["Intro"], min_w=40, max_w=250),
           Abschnitt(["Intro_RAD"], INTRO_RADIX["Intro_RAD"], min_w=40, max_w=250)]
    for pi, p in enumerate(PUNKTE):
        for si, z in enumerate(ZEICHEN):
            out.append(punkt_im_zeichen(pi, p, si, z))
        for hi, h in enumerate(HAEUSER):
            out.append(punkt_im_haus(pi, p, hi, h))
    for ai, a, bi, b in paare():
        for art in ("KON", "HARM", "SPAN", ""):
            out.append(aspekt(ai, a, bi, b, art))
    return out


# ---------------------------------------------------------------------------------------------
# Solar

def solar_zeichen(pi, p, si, z):
    fmt = dict(im=z["im"], was=p["was"], stil=z["stil"])
    if p["name"] == "Aszendent":
        kern = ("Der Aszendent des Solarhoroskops %s gibt dem ganzen Jahr seine Färbung: Sie gehen "
                "%s an das heran, was kommt. %s" % (z["im"], z["stil"], ELEMENT_SATZ[z["element"]]))
    else:
        kern = "Im Solarhoroskop steht %s %s: %s zeigt sich in diesem Jahr %s." % (p["nom"], z["im"], p["was"], z["stil"])
    zeilen = ["<HEAD> Solar: %s %s </HEAD>" % (p["name"], z["im"]),
              " ".join([p["jahr"], kern, z["bild"][(pi + si) % 2],
                        wahl(["Worauf Sie achten sollten: {Schatten} kann Ihnen in diesem Jahr im Weg stehen. Versuchen Sie, {rat}.",
                              "Gefragt ist in diesem Jahr, {rat}; sonst droht {schatten} die Oberhand zu gewinnen."],
                             pi, si).format(schatten=z["schatten"], Schatten=cap(z["schatten"]), rat=z["rat"])])]
    faelle = []
    if p["name"] not in ("Aszendent", "Medium Coeli"):
        faelle.append((beide("KON ", p, PUNKTE[14]),
                       "<ITALIC> Am Aszendenten: </ITALIC> Weil %s eng mit dem Aszendenten verbunden ist, rückt "
                       "%s in diesem Jahr in den Vordergrund. Die Färbung %s zeigt sich dann schon im ersten "
                       "Eindruck, den Sie machen, und in der Art, wie Sie neue Situationen angehen."
                       % (p["nom"], p["was"], z["gen"])))
        faelle.append((beide("KON ", p, PUNKTE[15]),
                       "<ITALIC> Am Medium Coeli: </ITALIC> Weil %s eng mit dem Medium Coeli verbunden ist, "
                       "betrifft dieses Thema in diesem Jahr vor allem Beruf, Ziele und Ihr Ansehen. Was Sie "
                       "%s angehen, wird von anderen deutlich wahrgenommen." % (p["nom"], z["stil"])))
    return Abschnitt(["%s %d" % (p["name"], si + 1)], zeilen, p["kw"][:2] + z["kw"][:3], faelle)


def solar_haus(pi, p, hi, h):
    zeilen = ["<HEAD> Solar: %s im %s Haus </HEAD>" % (p["name"], h["ord"]),
              " ".join([h["jahr"], p["jahr"], p["haus"][(pi + hi) % 2].format(wo=h["wo"])]),
              "Die Frage des Jahres: <ITALIC> %s </ITALIC>" % h["frage"]]
    a = Abschnitt(["%s H%d" % (p["name"], hi + 1)], zeilen, p["kw"][:2] + h["kw"])
    if woerter(" ".join(zeilen)) < 60:
        zeilen[1] += " " + p["rat"]
    return a


def solar_ref_zeichen(pi, p, si, z):
    zeilen = ["<HEAD> Im Radix: %s %s </HEAD>" % (p["name"], z["im"]),
              " ".join(["Im Geburtshoroskop steht %s %s." % (p["nom"], z["im"]),
                        "%s ist von Grund auf %s und %s." % (p["was"], z["adj"][0], z["adj"][1]),
                        "Auf diesem Gebiet suchen Sie %s." % z["suche"],
                        z["bild"][(pi + si + 1) % 2],
                        wahl(["Das Solarhoroskop zeigt, wie diese Grundanlage im kommenden Jahr angesprochen wird: ob sie Rückenwind bekommt oder sich neu bewähren muss.",
                              "Diese Anlage bleibt Ihr Leben lang dieselbe; das Solarhoroskop zeigt, in welchem Umfeld und mit welchem Schwerpunkt sie in diesem Jahr wirkt.",
                              "Vergleichen Sie diese Grundanlage mit der Stellung im Solar: Wo beide zusammenpassen, fällt Ihnen das Jahr leichter, wo sie sich unterscheiden, lernen Sie Neues."],
                             pi, si)])]
    return Abschnitt(["REF %s %d" % (p["name"], si + 1)], zeilen, p["kw"] + z["kw"][:2])


def solar_ref_haus(pi, p, hi, h):
    zeilen = ["<HEAD> Im Radix: %s im %s Haus </HEAD>" % (p["name"], h["ord"]),
              " ".join(["Im Geburtshoroskop steht %s im %s Haus, dem Bereich für %s." % (p["nom"], h["ord"], h["feld"]),
                        p["haus"][(pi + hi + 1) % 2].format(wo=h["wo"]),
                        wahl(["Im Solarjahr fragt sich, ob dieses Lebensthema bestärkt oder in einen neuen Zusammenhang gestellt wird.",
                              "Das Solarhoroskop zeigt, ob dieser vertraute Bereich im kommenden Jahr im Vordergrund steht oder eher im Hintergrund mitwirkt.",
                              "Was Sie hier von Grund auf mitbringen, ist die Basis, auf der die Themen des Solarjahres aufbauen."],
                             pi, hi)])]
    a = Abschnitt(["REF %s H%d" % (p["name"], hi + 1)], zeilen, p["kw"][:2] + h["kw"][:2])
    if woerter(" ".join(zeilen)) < 60:
        zeilen[1] += " " + p["rat"]
    return a


SELBST = {
    "KON": ("Konjunktion",
            "Im Solarhoroskop steht {nom} genau auf {gen_ref} Stellung im Geburtshoroskop. {was} kehrt damit gleichsam zum Ursprung zurück: "
            "Was Sie von Grund auf mitbringen, wird in diesem Jahr ungefiltert spürbar und verlangt, bewusst gelebt zu werden.",
            ["Rückkehr", "Betonung"]),
    "HARM": ("harmonischer Aspekt",
             "Im Solarhoroskop bildet {nom} einen harmonischen Winkel zu {gen_ref} Stellung im Geburtshoroskop. {was} findet in diesem Jahr "
             "leicht Anschluss an das, was Sie ohnehin mitbringen; Neues und Vertrautes ergänzen sich.",
             ["Einklang", "Rückenwind"]),
    "SPAN": ("spannungsvoller Aspekt",
             "Im Solarhoroskop bildet {nom} einen spannungsvollen Winkel zu {gen_ref} Stellung im Geburtshoroskop. {was} wird in diesem Jahr "
             "anders gefordert, als Sie es gewohnt sind; alte Muster passen nicht mehr ohne Weiteres und wollen angepasst werden.",
             ["Reibung", "Anpassung"]),
    "": ("Bezug zum Radix",
         "Im Solarhoroskop steht {nom} in Beziehung zu {gen_ref} Stellung im Geburtshoroskop. Wie {was} sich in diesem Jahr anfühlt, "
         "hängt davon ab, ob der Winkel die vertraute Anlage stützt oder herausfordert.",
         ["Bezug", "Geburtshoroskop"]),
}


def aspekt_selbst(pi, p, art):
    titel, text, kw = SELBST[art]
    gen_ref = "ihrer eigenen" if p["nom"].startswith("die ") or p["name"] in ("Venus", "Lilith") else "seiner eigenen"
    if p["nom"].startswith("das "):
        gen_ref = "seiner eigenen"
    zeilen = ["<HEAD> %s im Solar und im Radix: %s </HEAD>" % (p["name"], titel), "<ITALIC> <DESCRIPTION> </ITALIC>",
              " ".join([text.format(nom=p["nom"], gen_ref=gen_ref, was=p["was"]), p["jahr"], p["rat"]])]
    return Abschnitt([(art + " " if art else "") + p["name"] + " " + p["name"]], zeilen, [p["kw"][0]] + kw)


def solar():
    out = [Abschnitt(["Intro"], INTRO_SOLAR["Intro"], min_w=40, max_w=250),
           Abschnitt(["Intro_SOL"], INTRO_SOLAR["Intro_SOL"], min_w=40, max_w=250)]
    for pi, p in enumerate(PUNKTE):
        for si, z in enumerate(ZEICHEN):
            out.append(solar_zeichen(pi, p, si, z))
        for hi, h in enumerate(HAEUSER):
            out.append(solar_haus(pi, p, hi, h))
        for si, z in enumerate(ZEICHEN):
            out.append(solar_ref_zeichen(pi, p, si, z))
        for hi, h in enumerate(HAEUSER):
            out.append(solar_ref_haus(pi, p, hi, h))
    for ai, a, bi, b in paare():
        for art in ("HARM", "SPAN"):
            out.append(aspekt(ai, a, bi, b, art, solar=True, rr=True))
        for art in ("KON", "HARM", "SPAN", ""):
            out.append(aspekt(ai, a, bi, b, art, solar=True))
    # Mit Aspekten zum Radix verbindet eine Zelle auch einen Punkt des Solars mit demselben Punkt
    # des Radix ("Sonne Sonne").
    for pi, p in enumerate(PUNKTE):
        for art in ("KON", "HARM", "SPAN", ""):
            out.append(aspekt_selbst(pi, p, art))
    return out


# ---------------------------------------------------------------------------------------------
# Basis

def basis():
    out = []
    for key, text in BASIS:
        out.append(Abschnitt([key], text.split("\n"), min_w=80, max_w=200))
    return out


def schreiben(pfad, kopf, abschnitte, module=()):
    zeilen = list(kopf)
    for name, text in module:
        zeilen += ["<TEXTMODUL>" + name] + text + ["</TEXTMODUL>", ""]
    worte = 0
    for a in abschnitte:
        worte += a.pruefen()  # noqa
        zeilen += a.zeilen_der_datei()
    with open(pfad, "wb") as f:
        f.write("\r\n".join(zeilen).encode("cp1252") + b"\r\n")
    print("%-15s %5d Abschnitte %7d Wörter" % (os.path.basename(pfad), len(abschnitte), worte))


KOPF = ["Deutungstexte von Morvalen. Zeilen außerhalb der Abschnitte sind Notizen und werden nicht gelesen.",
        "Erzeugt mit tools/texte-gen/texte_gen.py; bitte dort ändern.", ""]


def main():
    ziel = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "texte")
    os.makedirs(ziel, exist_ok=True)
    basis_abschnitte = basis()
    for a in basis_abschnitte:
        if any(TAG.search(z) for z in a.zeilen):
            raise SystemExit(a.keys[0] + ": die allgemeinen Texte zeigen Tags wörtlich an")
    schreiben(os.path.join(ziel, "BasicIntr.TXT"), KOPF, basis_abschnitte)
    schreiben(os.path.join(ziel, "RadixIntr.TXT"), KOPF, radix(), [("Hinweis", HINWEIS)])
    schreiben(os.path.join(ziel, "SolarIntr.TXT"), KOPF, solar(), [("Hinweis", HINWEIS)])


if __name__ == "__main__":
    main()
