#!/usr/bin/env python3
"""Prints the README's performance table from one run of tools/bench-readme.sh.

    python3 tools/bench-table.py [build/bench-readme.json]

Every figure is the wall time of the benchmark as it ran there (pinned to one core, on a virtual X
display), the median where the benchmark repeats itself; rows name their benchmark so that a figure
can be measured again alone. The heading line gives the machine, the date and the load of the run.
"""
import json
import sys

# (what the user waits for, target, benchmark names; several names give "a / b / c").
ROWS = [
    ("one radix chart from a Julian date: 14 points with speeds, Placidus cusps, four aspect layers, "
     "distribution", "", ["BM_RadixChart"]),
    ("the same moments by Swiss Ephemeris, 11 bodies with speeds and Placidus houses (comparison only, "
     "never in the program)", "", ["BM_SweElevenBodiesAndPlacidus"]),
    ("ten bodies of one moment from the series", "", ["BM_SeriesTenBodies"]),
    ("the same ten bodies by Swiss Ephemeris with its files (comparison only)", "", ["BM_SweTenBodiesFiles"]),
    ("`MJD`, `CALDAT` and `LMST` of one moment", "", ["BM_MjdCaldatLmst"]),
    ("one Chiron lookup", "", ["BM_ChironLookup"]),
    ("mean node and Lilith of one date", "", ["BM_NodeAndLilith"]),
    ("MC, AC and cusps 11, 12, 2, 3 by Placidus / by Koch", "", ["BM_CuspsPlacidus", "BM_CuspsKoch"]),
    ("common parameter read", "", ["BM_ParameterRead"]),
    ("start to main window shown, databases in place / with the first-run copy of the three databases",
     "< 0.5 s", ["BM_StartupToMainWindow", "BM_StartupWithFirstRunCopy"]),
    ("the whole program started as a process to its main window on the screen, less the start screen's "
     "second (median of 15)", "", ["BM_StartupWholeProcess/iterations:15/manual_time"]),
    ("a bare Qt 6 main window shown maximized / the same with a menu and a line of text, each started and "
     "measured as the row above (`bench/qt-leerfenster`, for comparison)", "",
     [("BM_StartupWholeProcess", "qt_median_ms", "ms"), ("BM_StartupWholeProcess", "qt_text_median_ms", "ms")]),
    ("`Draw_Chart` of a full radix into a 1600 x 1200 window picture", "< 10 ms", ["BM_DrawChartRadix"]),
    ("`Horoskop_Daten_Update` of the same radix into the data panel's four pictures", "< 5 ms",
     ["BM_HoroskopDatenUpdate"]),
    ("the glyph set drawn onto a window picture", "", ["BM_GlyphSetOnWindowPicture"]),
    ("one radix chart page with its tables printed to an A4 PDF file: Standard layout / thirteen points in one "
     "stellium on the bold layout, whose crowded ring tries its orders and sizes / a Tromsø radix with narrow "
     "houses and the 25 new and full moons and eclipses of 2026 on the bold layout", "< 150 ms",
     ["BM_PrintChartPagePdf/0", "BM_PrintChartPagePdf/1", "BM_PrintChartPagePdf/2"]),
    ("a 1 MB text file loaded and 500 keys answered", "< 50 ms", ["BM_TextFile500Keys"]),
    ("saving one computed radix again (one transaction with its file sync)", "", ["BM_SaveRadix"]),
    ("loading one radix into a fresh object", "", ["BM_LoadRadix"]),
    ("loading a chart by id among 100 / 10,000 stored charts", "", ["BM_LoadById/100", "BM_LoadById/10000"]),
    ("`Find_Ort` of a full name / of a three-letter prefix", "", ["BM_FindOrt_FullName", "BM_FindOrt_Prefix3"]),
    ("place list for \"*wien*\" in all countries / the LIKE alone", "",
     ["BM_FillListOrte_Contains", "BM_LikePlacesContaining"]),
    ("the browser opened on all kinds with 1,000 / 5,000 / 50,000 stored charts (every opening after the "
     "first)", "< 300 ms at 50,000",
     ["BM_BrowserOpenAllKinds/1000/min_time:2.000", "BM_BrowserOpenAllKinds/5000/min_time:2.000",
      "BM_BrowserOpenAllKinds/50000/min_time:2.000"]),
    ("the browser's name search while the user types, 5,000 / 50,000 charts", "",
     ["BM_BrowserNameSearch/5000", "BM_BrowserNameSearch/50000"]),
    ("the first opening of the browser after the start, 10,000 / 50,000 charts, file in the system's cache",
     "", ["BM_ErsteBrowseroeffnung/charts:10000/cold:0", "BM_ErsteBrowseroeffnung/charts:50000/cold:0"]),
    ("the same, file dropped from the system's cache first", "",
     ["BM_ErsteBrowseroeffnung/charts:10000/cold:1", "BM_ErsteBrowseroeffnung/charts:50000/cold:1"]),
    ("the same from the click on the main window's menu entry to the list on the screen", "",
     ["BM_ErsteBrowseroeffnungVomMenue/charts:10000/cold:0", "BM_ErsteBrowseroeffnungVomMenue/charts:50000/cold:0"]),
    ("the same, file dropped from the system's cache", "",
     ["BM_ErsteBrowseroeffnungVomMenue/charts:10000/cold:1", "BM_ErsteBrowseroeffnungVomMenue/charts:50000/cold:1"]),
    ("the first extended search after the start, the Sun with any aspect, 10,000 / 50,000 charts", "",
     ["BM_ErsteSucheAspektVonSonne/charts:10000/cold:0", "BM_ErsteSucheAspektVonSonne/charts:50000/cold:0"]),
    ("the same, file dropped from the system's cache", "",
     ["BM_ErsteSucheAspektVonSonne/charts:10000/cold:1", "BM_ErsteSucheAspektVonSonne/charts:50000/cold:1"]),
    ("the browser refilled from that search's result", "",
     ["BM_BrowserNachErsterSuche/charts:10000/cold:0", "BM_BrowserNachErsterSuche/charts:50000/cold:0"]),
    ("extended search, the Sun with any aspect, 1,000 / 10,000 / 50,000 charts (after the first)",
     "< 1 s at 10,000",
     ["BM_SucheAspektVonSonne/1000", "BM_SucheAspektVonSonne/10000", "BM_SucheAspektVonSonne/50000"]),
    ("the same, Sun square Moon", "",
     ["BM_SucheSonneQuadratMond/1000", "BM_SucheSonneQuadratMond/10000", "BM_SucheSonneQuadratMond/50000"]),
    ("search by a keyword list of 1,000 / 20,000 items over 50,000 charts", "< 1 s for 1,000",
     ["BM_SucheSchluesselwoerter/50000/1000/0", "BM_SucheSchluesselwoerter/50000/20000/0"]),
    ("the same, 1,000 items, one in ten ending in \"*\"", "", ["BM_SucheSchluesselwoerter/50000/1000/1"]),
    ("a check of the whole horoscope file at the start, 50,000 charts: PRAGMA quick_check / integrity_check, "
     "file in the system's cache", "",
     ["BM_StartPruefungHoroskopdatei/50000/0/0", "BM_StartPruefungHoroskopdatei/50000/1/0"]),
    ("the same, file dropped from the system's cache", "",
     ["BM_StartPruefungHoroskopdatei/50000/0/1", "BM_StartPruefungHoroskopdatei/50000/1/1"]),
    ("aspect finder over one year, every point against the Sun, exact moments, 300 results / the same for a "
     "radix beyond the polar circle (66.66 S, Regiomontanus), whose AC the scan follows, 312 results", "< 100 ms",
     ["BM_AspektFinderJahrAllePunkte/1", "BM_AspektFinderJahrAllePunktePolar/1"]),
    ("the aspect finder's window from \"Finden\" to its last row: every point against the Sun over twenty "
     "years, 5,971 results listed in its grid on the screen", "",
     ["BM_AspektFinderFensterZwanzigJahre"]),
    ("a one-year transit time graphic, 13 moving points against a radix, 1,323 entries", "< 50 ms",
     ["BM_TransitScanTRZYear"]),
    ("the same positions by Swiss Ephemeris (comparison only)", "", ["BM_SweTRZYearPositions"]),
    ("the planetary clock of one year, 528 entries", "< 100 ms", ["BM_PlanetenuhrJahr"]),
    ("astro-map redraw of a click into a 1600 x 1000 picture / with the outlines read again / the planetary "
     "lines alone", "< 200 ms", ["BM_GeoRedraw", "BM_GeoRedrawWithOutlineQuery", "BM_GeoLines"]),
    ("compaction / backup / restore of 50,000 charts (144 MB), files in the system's cache", "",
     ["BM_Komprimieren/charts:50000/cold:0", "BM_Sichern/charts:50000/cold:0",
      "BM_Wiederherstellen/charts:50000/cold:0"]),
    ("the same, files dropped from the system's cache", "",
     ["BM_Komprimieren/charts:50000/cold:1", "BM_Sichern/charts:50000/cold:1",
      "BM_Wiederherstellen/charts:50000/cold:1"]),
    ("repair of 100,000 charts (297 MB) whose Person and Aspekt roots are garbled", "",
     ["BM_Reparieren/charts:100000"]),
    ("its longest pause between two calls of the heartbeat (the cancel button's reaction) / its peak of "
     "memory beyond the file's map", "", [("BM_Reparieren", "longest_gap_s", "s"), ("BM_Reparieren", "anon_peak_MB", "MB")]),
]

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def zeit(ns):
    for unit, f in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= f:
            v = ns / f
            break
    else:
        unit, v = "ns", ns
    text = f"{v:.3g}" if v < 100 else f"{v:,.0f}"
    return f"{text} {unit}"


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "build/bench-readme.json"
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        runs[b["name"]] = b

    def finde(name):
        for full, b in runs.items():
            if full == name or full.startswith(name + "/"):
                return b
        return None

    c = data["context"]
    print(f"Run of {c['date'][:10]}: {c['num_cpus']} cores at {c['mhz_per_cpu']} MHz, load average "
          f"{', '.join(f'{x:.1f}' for x in c['load_avg'])} at its start.\n")
    print("| what | target | benchmark | wall time |")
    print("|---|---|---|---|")
    for text, ziel, namen in ROWS:
        werte = []
        for n in namen:
            # A plain name gives the benchmark's time; (name, counter, unit) one of its counters.
            name, zaehler, einheit = (n, None, None) if isinstance(n, str) else n
            b = finde(name)
            if b is None or (zaehler and zaehler not in b):
                werte.append("–")
            elif einheit == "MB":
                werte.append(f"{b[zaehler]:.0f} MB")
            elif zaehler:
                werte.append(zeit(b[zaehler] * (1e9 if einheit == "s" else 1e6)))
            elif "median_ms" in b:
                werte.append(zeit(b["median_ms"] * 1e6))
            else:
                werte.append(zeit(b["real_time"] * UNIT_NS[b["time_unit"]]))
        namen_kurz = [n if isinstance(n, str) else n[0] for n in namen]
        kurz = " ".join(f"`{n}`" for n in dict.fromkeys(n.split("/")[0] for n in namen_kurz))
        print(f"| {text} | {ziel} | {kurz} | {' / '.join(werte)} |")


if __name__ == "__main__":
    main()
