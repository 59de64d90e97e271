#!/usr/bin/env python3
"""Compare where two builds set the printed wheel's house numbers.

Each file is what the ink check tests gather under TINTE_NUMMERN=<file> (one line per printed page
checked, in the order the tests print them): the page's name, the ink check's faults, and per wheel
with houses the numbers inside at the usual size, inside smaller, outside the wheel, missing, inside
but not in their own house, and the farthest a number stands from its house's middle (degrees).

    tools/nummern-vergleich.py before.tsv after.tsv

prints the sums over all pages of both files and every page on which a number went smaller or
outside, or that got a fault, a missing number or one outside its own house.
"""
import sys

FELDER = ["usual size", "smaller", "outside", "missing", "not in own house"]


def lesen(datei):
    seiten = []
    with open(datei, encoding="utf-8") as f:
        for zeile in f:
            teile = zeile.rstrip("\n").split("\t")
            raeder = [[float(x) for x in r.split()] for r in teile[2:]]
            seiten.append((teile[0], int(teile[1]), raeder))
    return seiten


def summen(seiten):
    s = [0] * len(FELDER)
    weiteste = 0.0
    fehler = 0
    for _, f, raeder in seiten:
        fehler += f
        for r in raeder:
            for i in range(len(FELDER)):
                s[i] += int(r[i])
            weiteste = max(weiteste, r[5])
    return s, weiteste, fehler


def main():
    vorher, nachher = lesen(sys.argv[1]), lesen(sys.argv[2])
    if [s[0] for s in vorher] != [s[0] for s in nachher]:
        sys.exit("the two files hold different pages")
    print(f"{'':28}{'before':>10}{'after':>10}")
    (sv, wv, fv), (sn, wn, fn) = summen(vorher), summen(nachher)
    for i, name in enumerate(FELDER):
        print(f"{'numbers ' + name:28}{sv[i]:>10}{sn[i]:>10}")
    print(f"{'farthest from middle (deg)':28}{wv:>10.2f}{wn:>10.2f}")
    print(f"{'ink faults':28}{fv:>10}{fn:>10}")
    print(f"{'pages':28}{len(vorher):>10}{len(nachher):>10}")
    for (name, f0, r0), (_, f1, r1) in zip(vorher, nachher):
        schlechter = f1 > f0 or any(
            b[1] + b[2] > a[1] + a[2] or b[2] > a[2] or b[3] > a[3] or b[4] > a[4] for a, b in zip(r0, r1)
        )
        if schlechter:
            print(f"worse: {name}: faults {f0} -> {f1}; " + "; ".join(
                f"wheel {k + 1}: {a[:5]} -> {b[:5]}" for k, (a, b) in enumerate(zip(r0, r1)) if a != b))


if __name__ == "__main__":
    main()
