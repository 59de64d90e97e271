// The cover page of the text print: the business card, the chart's name and birth data (for a
// solar return also its base radix), the additional text and a small drawing of the chart. Its
// texts are German in both languages.
#include <QPointF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "print/Print.h"
#include "texts/TextdruckIntern.h"

namespace morvalen::texts::FormText {

using platform::MsgBox;
using platform::Surface;

namespace {

const QString kDeckblatt = QStringLiteral("TextanalyseDeckblatt");

void zeilenvorschub(Surface& s) {
    s.CurrentY(s.CurrentY() + s.TextHeight(QStringLiteral("Ag")));
    s.CurrentX(0);
}

void regel(Surface& s) {
    const Druckzustand& z = Zustand();
    Regel(z.links, z.breite - z.links - z.rechts);
    s.CurrentX(0);
}

// A name in bold, centred between the margins; a longer one is set smaller and cut.
void fett(Surface& s, const QString& text) {
    const Druckzustand& z = Zustand();
    s.FontBold(true);
    const double groesse = s.FontSize();
    const Print::Eingepasst e = Print::Titel_einpassen(s, text, z.breite - z.links - z.rechts);
    s.FontSize(e.groesse);
    Print_Centered(e.text);
    s.FontSize(groesse);
    s.FontBold(false);
    s.FontItalic(false);
}

// Date, time and zone; place and country; longitude and latitude.
void datenzeilen(const clHoroskop& h) {
    Print_Centered(Print::Datumtext(h) + QStringLiteral("    ") + Print::Uhrzeittext(h) + QStringLiteral("  ") +
                   h.Zeitzone_Kurzname_SZ());
    Print_Centered(h.Ort() + QStringLiteral("    ") + h.Land());
    Print_Centered(Print::Laengentext(h) + QStringLiteral("    ") + Print::Breitentext(h));
}

void titel(Surface& s, const Druckzustand& z) {
    s.FontName(z.schrift);
    s.FontSize(1.2 * z.kopf);
    s.FontBold(false);
}

// The glyph pen of the small chart, in device pixels. The cover layout's pen counts printer
// pixels, and on paper every pen is raised to the surface's thinnest, the aspect lines among
// them: the glyphs would come out as light as those. Their strokes are kept at least twice the
// thinnest pen on any printer; a heavier pen of the layout stays.
float glyphenstrich(const Surface& s, float layout) {
    return static_cast<float>(std::max<double>(layout, std::ceil(2 * s.MinimumPenPixels())));
}

}  // namespace

int DruckbildTextDeckblatt() {
    clCDruckbilder& L = Config_Druckbilder;
    long id = L.SearchDruckbild_Name(kDeckblatt);
    if (id == 0) {
        const Druckzustand& z = Zustand();
        const double einheit = z.breite / 1000;
        L.Druckbildname = kDeckblatt;
        // The English list shows it by the same name rather than by the record's last one.
        L.Druckbildname_en = kDeckblatt;
        L.Is_Predefined = false;
        L.Serie = false;
        L.FontName = QStringLiteral("Arial");
        L.Fontname_Gradzahl = QStringLiteral("Arial");
        L.Fontsize_Name = 1;
        L.Fontsize_Daten = 1;
        L.Fontsize_Gradzahl = 1;
        L.Fontsize_Achsen = 7;
        L.Fontsize_Zeichen = 10;
        L.Fontsize_Haeuser = 5;
        L.Kreis_X = static_cast<int16_t>(std::lround(z.breite / 2 / einheit));
        L.Kreis_Y = static_cast<int16_t>(std::lround(0.65 * z.hoehe / einheit));
        L.Kreis_aussen = 200;
        L.Kreis_aussen_klein = 150;
        L.Kreis_Achsen = L.Kreis_aussen + 40;
        L.Kreis_aussen_skala = L.Kreis_aussen_klein + 20;
        L.Kreis_Planeten = L.Kreis_aussen_klein - 20;
        L.Kreis_Planeten_zus = L.Kreis_aussen + 15;
        L.Kreis_innen = 28;
        L.Kreis_Haeuser = 37;
        L.Strich_dick = 5;
        L.Strich_duenn = 1;
        L.Strich_Asp = 1;
        L.Objectsize = 1.15f;
        L.Obj_strich = 2;
        L.Pladata_X = L.Pladata_Y = 0;
        L.Pladata_Y_WID = L.Pladata_X_WID = L.Asptab_X_WID = L.Vert_X_WID = 0;
        L.Pladata_Ja = L.Asptab_Ja = L.Vert_Ja = false;
        L.Write_Druckbild(true);
        id = L.SearchDruckbild_Name(kDeckblatt);
        if (id == 0) {
            MsgBox(QStringLiteral("Fehler beim Laden des Druckbildes nach Neuanlage"),
                   QStringLiteral("FormText.DruckbildTextDeckblatt"));
            return 0;
        }
    }
    if (L.Load_Druckbild(id) == 0) {
        MsgBox(QStringLiteral("Druckbild für Textanalyse Horoskopgrafik nicht gefunden; ID:") + QString::number(id),
               QStringLiteral("DruckbildTextDeckblatt"));
        return 0;
    }
    return 1;
}

bool Deckblatt(const QString& zusatztext) {
    Druckzustand& z = Zustand();
    Surface& s = *z.geraet;
    clCParameter& P = Config_Parameter;
    z.seite += 1;
    s.ForeColor(platform::vbBlack);
    s.FontName(z.schrift);
    s.FontSize(z.groesse);
    s.FontBold(false);
    s.FontItalic(false);
    s.FontUnderline(false);

    if (z.e.Visitenkarte) {
        s.CurrentX(z.links);
        s.CurrentY(z.oben);
        s.FontName(P.PString(Par_Visitenkarte_Font));
        fett(s, P.PString(Par_Visitenkarte_Name));
        Print_Centered(P.PString(Par_Visitenkarte_Adr1));
        Print_Centered(P.PString(Par_Visitenkarte_Adr2));
        Print_Centered(P.PString(Par_Visitenkarte_Adr3));
        s.FontName(z.schrift);
        s.DrawWidth(2);
        zeilenvorschub(s);
        regel(s);
    }

    const clHoroskop& C = Horoskop_akt;
    const QString kurz = Config_Horoskopart.Name_kurz();
    const QString fuer = QStringLiteral("Interpretationstexte für ") + Config_Horoskopart.Name();
    if (kurz == QLatin1String("RAD")) {
        s.CurrentX(z.links);
        s.CurrentY(z.hoehe / 6);
        if (!z.e.Zusatztext)
            for (int i = 0; i < 3; ++i) zeilenvorschub(s);
        titel(s, z);
        zeilenvorschub(s);
        Print_Centered(fuer + QStringLiteral(" von"));
        zeilenvorschub(s);
        fett(s, C.Name());
        zeilenvorschub(s);
        s.FontSize(z.groesse);
        datenzeilen(C);
        zeilenvorschub(s);
    } else if (kurz == QLatin1String("SOL")) {
        const clHoroskop* R = C.ReferenzHoroskop(1);
        // A catalogue of its own, so that the current kind stays the solar return.
        clCHoroskopart arten;
        if (!R || arten.Find_ID(R->Typ_ID()) == 0) {
            MsgBox(QStringLiteral("Horoskopart für Referenzhoroskop nicht gefunden: ") +
                       QString::number(R ? R->Typ_ID() : 0),
                   QStringLiteral("Druckerfehler"));
            return false;
        }
        s.CurrentX(z.links);
        s.CurrentY(z.hoehe / 7);
        titel(s, z);
        if (!z.e.Zusatztext)
            for (int i = 0; i < 4; ++i) zeilenvorschub(s);
        zeilenvorschub(s);
        Print_Centered(fuer);
        zeilenvorschub(s);
        fett(s, C.Name());
        s.FontSize(z.groesse);
        datenzeilen(C);
        zeilenvorschub(s);
        s.FontSize(z.groesse);
        const QString basis = QStringLiteral("Das Basishoroskop ist ") + arten.Name();
        const double laenge = 1.5 * s.TextWidth(basis);
        Regel(z.breite / 2 - laenge / 2, laenge);
        zeilenvorschub(s);
        Print_Centered(basis);
        zeilenvorschub(s);
        fett(s, R->Name());
        s.FontSize(0.8 * z.groesse);
        Print_Centered(Print::Datumtext(*R) + QStringLiteral("    ") + Print::Uhrzeittext(*R));
        Print_Centered(R->Ort() + QStringLiteral("    ") + R->Land());
        zeilenvorschub(s);
    }
    zeilenvorschub(s);

    if (z.e.Zusatztext) {
        s.DrawWidth(4);
        regel(s);
        s.FontSize(z.groesse);
        zeilenvorschub(s);
        s.FontBold(false);
        static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
        for (const QString& zeile : zusatztext.split(umbruch)) Print_Centered(zeile);
        zeilenvorschub(s);
        regel(s);
    }

    if (z.e.Horoskopgrafik && DruckbildTextDeckblatt() == 1) {
        // The small chart has no degree labels; the kind's own choice is given back afterwards.
        const float grade = Config_Horoskopart.ParameterN(7);
        Config_Horoskopart.ParameterN(7, 0);
        // The heavier glyph pen holds for this drawing only (also when it breaks off); the
        // stored layout keeps its own.
        struct Strich {
            float& feld;
            const float alt;
            ~Strich() { feld = alt; }
        } strich{Config_Druckbilder.Obj_strich, Config_Druckbilder.Obj_strich};
        strich.feld = glyphenstrich(s, strich.alt);
        // A chart that cannot be drawn has said why; the texts are printed all the same.
        Print::Print_Grafik_Serie(s, static_cast<float>(z.breite / 1000), 0, 0);
        Config_Horoskopart.ParameterN(7, grade);
    }

    Print_Fusszeile();
    New_Page(true);
    return true;
}

}  // namespace morvalen::texts::FormText
