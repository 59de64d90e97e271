// The time graphic on paper: a header per page and the blocks of the screen, each scanned anew,
// laid out on the page width of the printer.
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <cmath>
#include <exception>

#include "config/DateTime.h"
#include "config/Ortstexte.h"
#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "entry/Datein_Transite.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Services.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"
#include "timegraphics/Trans_Grafik.h"

namespace morvalen::timegraphics {

using platform::Surface;

bool Debug_Resume() {
    const auto& h = zeitgrafikHooks().Debug_Mode;
    return h && h() == QLatin1String("RESUME");
}

void Trans_Grafik::Print_Grafik_Transit_Zeitraum(const QString& Drucktitel) {
    auto drucker = Print::Druckauftrag(this, Print::Druckname(Drucktitel, Print::Ansicht(Horoskop_akt)));
    if (!drucker) return;
    // The windows are drawn between the blocks, but no input reaches one: a second print would
    // begin on the printer this one is drawing on.
    const platform::Eingabesperre sperre;
    try {
        // A print stopped by the window's close is thrown away, not sent half-drawn.
        if (Print_auf(*drucker, Drucktitel))
            drucker->EndDoc();
        else
            drucker->KillDoc();
    } catch (const std::exception& e) {
        // A failed printout is thrown away rather than sent half-drawn.
        drucker->KillDoc();
        platform::Write_Infotext(QString());
        horoscope::Mauszeiger(false);
        platform::MsgBox(QStringLiteral("Fehler wurde ausgelöst durch Print_Grafik_Transit_Zeitraum\n") +
                             QString::fromUtf8(e.what()),
                         platform::vbOKOnly, QStringLiteral("Fehler"));
    }
}

bool Trans_Grafik::Print_auf(Surface& s, const QString& Drucktitel) {
    COMMON::Write_Trace(QStringLiteral("Enter Print_Grafik_Transit_Zeitraum"));
    zuVieleGemeldet_ = false;
    Config_Druckbilder.Load_Druckbild(Config_Druckbilder.ID_first(false));
    druckFont_ = Config_Druckbilder.FontName;
    druckFontGrad_ = Config_Druckbilder.Fontname_Gradzahl;
    horoscope::Mauszeiger(true);
    s.FontName(druckFont_);
    s.DrawStyle(platform::vbSolid);
    s.DrawWidth(1);
    s.ForeColor(platform::vbBlack);
    s.FontBold(true);
    s.FontSize(Config_Druckbilder.Fontsize_Daten > 0 ? Config_Druckbilder.Fontsize_Daten : 10);
    randX_ = Config_Druckbilder.X0 * s.Width() / 1000;
    randY_ = Config_Druckbilder.Y0 * s.Width() / 1000;
    seiteAkt_ = 1;

    const long typ = Horoskop_akt.Typ_ID();
    Config_Horoskopart.Find_ID(typ);
    if (Config_Horoskopart.Name_kurz() == QLatin1String("PUZ")) {
        QString titel = Drucktitel;
        Print_PUZ(s, titel);
        platform::Write_Infotext(QString());
        horoscope::Mauszeiger(false);
        return true;
    }
    if (clHoroskop* r = Horoskop_akt.ReferenzHoroskop(1)) r->Name(Drucktitel);
    // The scan reads the radix as it is now (a second printout recomputes every block).
    Scan_Daten_aus(Horoskop_akt, Zeitraum_Richtung, daten_);
    zeitraum_ = Zeitraum_aus(Zeitraum_Monat_von, Zeitraum_Jahr_von, Zeitraum_Monat_bis, Zeitraum_Jahr_bis);
    Print_Header(s);
    const QPointer<Trans_Grafik> selbst(this);
    for (int p = 1; p <= daten_.Anzahl_Punkte; ++p) {
        Config_Horoskopart.Find_ID(typ);
        if (!Config_Horoskopart.Planet_aktiv(p)) continue;
        Config_Planeten.Find_Zeichen(p);
        platform::Write_Infotext(QStringLiteral("Druck für ") + Config_Planeten.Name());
        QCoreApplication::processEvents();
        // The window closed meanwhile (its close box): the blocks still to come read the data
        // it gave up, the print stops here.
        if (!selbst || entladen_) {
            platform::Write_Infotext(QString());
            horoscope::Mauszeiger(false);
            return false;
        }
        if (!Debug_Resume()) {
            Print_Transit_Grafik(s, p);
            continue;
        }
        // The tolerant mode skips a block that fails and prints on.
        try {
            Print_Transit_Grafik(s, p);
        } catch (const std::exception& e) {
            COMMON::Write_Trace(QStringLiteral("Print_Trans_Grafik: ") + QString::fromUtf8(e.what()));
        }
    }
    platform::Write_Infotext(QString());
    horoscope::Mauszeiger(false);
    return true;
}

void Trans_Grafik::Print_Header(Surface& s) {
    COMMON::Write_Trace(QStringLiteral("Enter Print_Header"));
    const clHoroskop* r = Horoskop_akt.Referenz_ohne_Meldung(1);
    if (!r) return;
    const long typ = Horoskop_akt.Typ_ID();
    Config_Horoskopart.Find_ID(typ);
    const QString k = Config_Horoskopart.Name_kurz();
    Config_Horoskopart.Find_ID(r->Typ_ID());
    const QString rk = Config_Horoskopart.Name_kurz();
    Config_Horoskopart.Find_ID(typ);

    const QString datum = DateTime::FormatDatumstring(r->Jahr(), r->Monat(), r->Tag()) + QStringLiteral("    ");
    const QString zeit = QLocale().toString(r->zeit(), QLocale::ShortFormat);
    // The name (the print's title) takes the line up to the page's right end, less the birth
    // data behind it; a longer one is set smaller and cut.
    s.FontBold(false);
    const double daten = s.TextWidth(datum + zeit);
    s.FontBold(true);
    const QString abstand = QStringLiteral("   ");
    s.CurrentX(500);
    s.CurrentY(randY_);
    Print::Print_Titel(s, r->Name(), s.Width() - 900 - 500 - daten - s.TextWidth(abstand), false);
    s.Print(abstand, false);
    s.FontBold(false);
    COMMON::Write_Trace(QStringLiteral("Print_Header: Datum"));
    s.Print(datum, false);
    COMMON::Write_Trace(QStringLiteral("Print_Header: Zeit"));
    s.Print(zeit, false);
    const double ende1 = s.CurrentX();
    s.Print(QString(), true);
    COMMON::Write_Trace(QStringLiteral("Print_Header: L, B"));
    const config::Ortstexte ort = config::Ortstexte::forLanguage(englisch_);
    const QString ortszeile =
        (rk != QLatin1String("COM") ? r->Ort() + QStringLiteral("    ") + r->Land() + QStringLiteral("   ")
                                    : QString()) +
        ort.Laenge(r->Laenge()) + QStringLiteral("    ") + ort.Breite(r->Breite());
    const double ende2 = 500 + s.TextWidth(ortszeile);

    const QString zeitraum = Monatsname(Zeitraum_Monat_von, 1) + QStringLiteral(" ") +
                             QStringLiteral(" %1").arg(Zeitraum_Jahr_von) + QStringLiteral(" - ") +
                             Monatsname(Zeitraum_Monat_bis, 1) + QStringLiteral(" ") +
                             QStringLiteral(" %1").arg(Zeitraum_Jahr_bis);
    QString P;
    if (k == QLatin1String("TRZ"))
        P = QStringLiteral("Transite: ") + zeitraum;
    else if (k == QLatin1String("PRZ"))
        P = QStringLiteral("Progression: ") + zeitraum + QStringLiteral("  (") + Zeitraum_Richtung +
            QStringLiteral(")");
    else
        P = txtSonnenbogendirektion_ + QStringLiteral(" ") + zeitraum + QStringLiteral("  (") + Zeitraum_Richtung +
            QStringLiteral(")");
    COMMON::Write_Trace(QStringLiteral("Print_Header: Seite"));
    // The period and the page stand right-aligned beside the birth data; where a long name or
    // title, or a long place, leaves no room there, they go below it, and the blocks start two
    // lines lower. A place line longer than the page is set smaller.
    const double zeile = s.TextHeight(QStringLiteral("W"));
    const double luecke = s.TextWidth(QStringLiteral("    "));
    const QString Q = txtSeite_ + QStringLiteral(":  ") + QString::number(seiteAkt_);
    const bool daneben =
        s.Width() - 900 - s.TextWidth(P) >= ende1 + luecke && s.Width() - 900 - 1.3 * s.TextWidth(Q) >= ende2 + luecke;
    s.CurrentX(500);
    Print::Print_Text_Breite(s, ortszeile, s.Width() - 900 - 500);
    s.CurrentY(daneben ? randY_ : randY_ + 2 * zeile);
    s.CurrentX(s.Width() - 900 - s.TextWidth(P));
    s.Print(P, true);
    s.CurrentX(s.Width() - 900 - 1.3 * s.TextWidth(Q));
    s.Print(Q, true);
    posY_ = std::round((daneben ? 4 : 6) * zeile);
    COMMON::Write_Trace(QStringLiteral("Exit Print_Header"));
}

void Trans_Grafik::Print_Transit_Grafik(Surface& s, int Planet) {
    COMMON::Write_Trace(QStringLiteral("Enter Print_Trans_Grafik"));
    zeilen_.Leeren();
    COMMON::Write_Trace(
        QStringLiteral("Print_Trans_Grafik: JD_von = %1,  JD_bis=%2").arg(zeitraum_.von).arg(zeitraum_.bis));
    COMMON::Write_Trace(QStringLiteral("Print_Trans_Grafik: Calculate_Transit Planet=%1").arg(Planet));
    if (Calculate_Transit(daten_, Planet, zeitraum_.von, zeitraum_.bis, zeilen_) == Scan_Ende::Zu_viele)
        Zu_viele_melden();

    const double Wp = s.Width() - 900;
    const int n = zeilen_.Mit_Eintraegen();
    if (posY_ + randY_ + n * 300 > s.Height() - 2000) {
        ++seiteAkt_;
        s.NewPage();
        Print_Header(s);
    }
    s.FontName(druckFontGrad_);
    s.FontSize(7);
    s.ForeColor(platform::vbBlack);
    s.DrawStyle(platform::vbSolid);
    s.DrawWidth(1);

    Blockmasse m;
    m.links = 500;
    m.rechts = Wp;
    m.y0 = randY_ + posY_;
    m.Monat_oben = 200;
    m.Monat_Luft = 40;
    m.Font_Text = druckFontGrad_;
    m.Font_Monat = druckFont_;
    m.Groesse_Monat = 9;
    m.Farbschema = 2;
    m.Strich_Planet = 3;
    // The layout's left margin, which the chart pages keep too: the glyph's ink stays where the
    // printer reaches, clear of the paper's edge.
    m.Punkt_Tinte_links = randX_;
    m.Monatsname = [this](int mo, int f) { return Monatsname(mo, f); };
    m.Text_Abbruch = txtBerechnetBis_;
    const double H = Zeichne_Block(s, zeilen_, daten_, Planet, zeitraum_, m);
    // The header of a later page is printed in the font the block leaves.
    s.FontName(druckFont_);
    s.FontSize(9);
    s.FontBold(false);
    posY_ = posY_ + H + 300;
    COMMON::Write_Trace(QStringLiteral("Exit Print_Trans_Grafik"));
}

}  // namespace morvalen::timegraphics
