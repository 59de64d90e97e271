// The planetary clock in the time-graphic window: computed while the window loads, drawn as one
// block per moving planet on the picture pages, printed page by page with a head of its own.
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>
#include <cmath>
#include <exception>
#include <functional>

#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "entry/Datein_Transite.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Services.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Print.h"
#include "timegraphics/Trans_Grafik.h"
#include "wheel/Glyphs.h"

namespace morvalen::timegraphics {

namespace {

constexpr double kTpp = 15.0;
int px(double twips) { return static_cast<int>(std::lround(twips / kTpp)); }

}  // namespace

Blockmasse Trans_Grafik::PUZ_Masse(double rechts, double y0, int Farbschema) const {
    Blockmasse m;
    m.links = 400;
    m.rechts = rechts;
    m.y0 = y0;
    m.Monat_oben = 150;
    m.Farbschema = Farbschema;
    m.Letzte_Zeile = 14;
    m.Zeile_Richtung = kPUZ_Richtung;
    m.Zeile_Wechsel = kPUZ_Zeichen;
    m.Wechsel_Zeichen = true;
    m.Monatsname = [this](int mo, int f) { return Monatsname(mo, f); };
    return m;
}

bool Trans_Grafik::Form_Load_PUZ(long typ) {
    const std::shared_ptr<bool> abbruch = abbruch_;
    QPointer<Trans_Grafik> selbst(this);
    labName_->setText(txtTitelPUZ_);
    labDaten_->setText(Periodentext());
    zeitraum_ = Zeitraum_aus(Zeitraum_Monat_von, Zeitraum_Jahr_von, Zeitraum_Monat_bis, Zeitraum_Jahr_bis);

    // The sky's point ids, aspect angles and the orbs of the clock's kind.
    Scan_Daten_fuer(Horoskop_akt, typ, Zeitraum_Richtung, daten_);
    daten_.Art = Zeitart::TRZ;
    Config_Horoskopart.Find_ID(typ);
    std::array<bool, 15> aktiv{};
    for (int p = 1; p <= 14; ++p) aktiv[static_cast<size_t>(p)] = Config_Horoskopart.Planet_aktiv(p);
    QCoreApplication::processEvents();
    if (*abbruch || !selbst) return false;

    puz_ = Calculate_PUZ(daten_, aktiv, zeitraum_.von, zeitraum_.bis, [&](double anteil) {
        platform::Write_Infotext(QString::number(std::lround(anteil * 100)) + QStringLiteral("%"));
        QCoreApplication::processEvents();
        return !(*abbruch || !selbst);
    });
    platform::Write_Infotext(QString());
    horoscope::Mauszeiger(false);
    // The window was closed meanwhile: nothing is drawn.
    if (*abbruch || !selbst) return false;

    const QString titel = QStringLiteral("Calculate_PUZ_single");
    for (const QString& t : PUZ_Meldungen(puz_, englisch_)) platform::MsgBox(t, platform::vbOKOnly, titel);
    if (!selbst) return false;

    Draw_PUZ();
    geladen_ = true;
    if (zeitgrafikHooks().Druck_enabled) zeitgrafikHooks().Druck_enabled(true);
    return true;
}

void Trans_Grafik::Draw_PUZ() {
    const double W = std::round(seiteBreite_ - 300);
    for (size_t k = 0; k < puz_.Planeten.size(); ++k) {
        Transit_Zeilen& z = puz_.Zeilen[k];
        const int m = z.Mit_Eintraegen();
        if (posY_ + 300.0 * m > seiteHoehe_) {
            if (seiteAkt_ + 1 >= kSeiten) {
                platform::MsgBox(QStringLiteral("Keine freie Seite mehr"), platform::vbOKOnly);
                return;
            }
            ++seiteAkt_;
            posY_ = 150;
        }
        platform::SurfaceWidget* seite = seiten_[seiteAkt_];
        // A block taller than the page makes the page longer; the window scrolls it.
        const double hoehe = posY_ + 300.0 * (m + 3) + 300;
        if (hoehe > seite->surface().image().height() * kTpp) {
            const QSize gross(stapel_->width(), px(hoehe));
            seite->surface().resize(gross);
            stapel_->setFixedHeight(std::max(stapel_->height(), gross.height()));
        }
        std::vector<Balken> balken;
        const double H =
            Zeichne_Block(seite->surface(), z, daten_, puz_.Planeten[k], zeitraum_, PUZ_Masse(W, posY_, 1), &balken);
        for (const Balken& b : balken) hotspots_.push_back(Hotspot{seiteAkt_, b, puz_.Planeten[k]});
        posY_ = posY_ + H + 300;
        seite->update();
    }
}

void Trans_Grafik::Print_PUZ(platform::Surface& s, QString& Drucktitel) {
    if (Drucktitel.isEmpty()) Drucktitel = txtTitelPUZ_;
    zeitraum_ = Zeitraum_aus(Zeitraum_Monat_von, Zeitraum_Jahr_von, Zeitraum_Monat_bis, Zeitraum_Jahr_bis);
    const double W = s.Width() - 900;
    Print_PUZ_Header(s, Drucktitel);
    for (size_t k = 0; k < puz_.Planeten.size(); ++k) {
        Transit_Zeilen& z = puz_.Zeilen[k];
        const int m = z.Mit_Eintraegen();
        if (posY_ + 300.0 * m > s.Height() - 2000) {
            ++seiteAkt_;
            s.NewPage();
            Print_PUZ_Header(s, Drucktitel);
        }
        Blockmasse masse = PUZ_Masse(W, posY_ + randY_, 2);
        // On paper the moving point's glyph keeps the layout's left margin; the frame begins at
        // 500, as the transit blocks' and the head's, so that a wide glyph (Pluto) stays clear
        // of its line.
        masse.links = 500;
        masse.Punkt_Tinte_links = randX_;
        masse.Monat_Luft = 40;
        const double H = Zeichne_Block(s, z, daten_, puz_.Planeten[k], zeitraum_, masse);
        posY_ = posY_ + H + 300;
    }
}

void Trans_Grafik::Print_PUZ_Header(platform::Surface& s, const QString& Text) {
    COMMON::Write_Trace(QStringLiteral("Enter Print_PUZ_Header"));
    // In the tolerant mode a step of the head that fails is skipped and the next one runs;
    // otherwise the failure ends the printout (the print entry reports it).
    const bool tolerant = Debug_Resume();
    const auto schritt = [tolerant](const std::function<void()>& tun) {
        if (!tolerant) {
            tun();
            return;
        }
        try {
            tun();
        } catch (const std::exception& e) {
            COMMON::Write_Trace(QStringLiteral("Print_PUZ_Header: ") + QString::fromUtf8(e.what()));
        }
    };
    schritt([&] { s.FontName(druckFont_); });
    schritt([&] { s.DrawStyle(platform::vbSolid); });
    schritt([&] { s.DrawWidth(1); });
    schritt([&] { s.ForeColor(platform::vbBlack); });
    schritt([&] { s.FontBold(true); });
    schritt([&] { s.FontSize(Config_Druckbilder.Fontsize_Daten > 0 ? Config_Druckbilder.Fontsize_Daten : 10); });
    schritt([&] { s.CurrentX(500); });
    schritt([&] { s.CurrentY(randY_); });
    const QString zeitraum = Monatsname(Zeitraum_Monat_von, 1) + QStringLiteral(" ") +
                             QStringLiteral(" %1").arg(Zeitraum_Jahr_von) + QStringLiteral(" - ") +
                             Monatsname(Zeitraum_Monat_bis, 1) + QStringLiteral(" ") +
                             QStringLiteral(" %1").arg(Zeitraum_Jahr_bis);
    const double rechts = s.Width() - 900;
    // The title takes the line up to the period at its right end, with a gap; a longer one is
    // set smaller and cut.
    schritt([&] {
        s.FontBold(false);
        const double frei = rechts - s.TextWidth(QStringLiteral("    ") + zeitraum) - 500;
        s.FontBold(true);
        Print::Print_Titel(s, Text, frei, false);
    });
    schritt([&] { s.FontBold(false); });
    schritt([&] { s.CurrentX(rechts - s.TextWidth(zeitraum)); });
    schritt([&] { s.CurrentY(randY_); });
    schritt([&] { s.Print(zeitraum); });
    COMMON::Write_Trace(QStringLiteral("Print_Header: Seite"));
    const QString seite = QStringLiteral("Seite: ") + QStringLiteral(" %1").arg(seiteAkt_);
    schritt([&] { s.CurrentX(rechts - 1.3 * s.TextWidth(seite)); });
    schritt([&] { s.Print(seite); });
    schritt([&] { posY_ = std::round(4 * s.TextHeight(QStringLiteral("W"))); });
    COMMON::Write_Trace(QStringLiteral("Exit Print_PUZ_Header"));
}

}  // namespace morvalen::timegraphics
