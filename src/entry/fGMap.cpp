/*
 * Takes a place's coordinates from a line copied out of the browser and puts them, with country
 * and place name, into the open place editor. Zeige opens the page and runs the dialog; OK splits
 * the line with Zerlege, reads both coordinates with Zahl and looks the country up in the Land
 * table, first by code, then by name. The editor's text fields are written after the coordinates
 * have passed their checks, so a refused line leaves them as they were and the dialog open. The
 * country's default time zone and the success flag travel through Edit_Ort::GMapDefaultTimezone
 * and Edit_Ort::GMapOK.
 */
#include "entry/fGMap.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "entry/Edit_Ort.h"
#include "entry/EntryHooks.h"
#include "entry/Koordinaten.h"
#include "entry/OrteZugriff.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/widgets/CenterForm.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;

namespace fGMap {

namespace {
// Bounds the split for a pasted line of any length. It must not fall below 5, or the place text in
// field 4 would be lost.
constexpr int kMaxFelder = 20;
constexpr int kMaxKennzeichen = 10;
}  // namespace

// Works from the right because the coordinates stand at that end, whatever precedes them. The
// appended comma leaves "8.54170," in field 0 of a line with "|", which Zahl accepts; a line
// without "|" gets an empty field 0 from it, so OK refuses it.
QStringList Zerlege(const QString& zeile) {
    QString s = zeile + QLatin1Char(',');
    QChar trenner = QLatin1Char('|');
    QStringList felder;
    while (felder.size() < kMaxFelder) {
        const qsizetype b = s.lastIndexOf(trenner);
        if (b < 0) {
            if (trenner == QLatin1Char('|')) {
                // No "|" is left, so the rest is split at commas from here on. "Weg 1, 8001
                // Zürich" in front of the first "|" gives "8001 Zürich" as field 4 and "Weg 1" as
                // field 5, which keeps the street out of the place text.
                trenner = QLatin1Char(',');
                continue;
            }
            break;
        }
        felder << s.mid(b + 1).trimmed();
        s.truncate(b);
    }
    // What is left is a field too: the page writes the place alone ("8001 Zürich|Schweiz|...")
    // when it knows no street in front of it.
    if (felder.size() < kMaxFelder) felder << s.trimmed();
    while (felder.size() < 5) felder << QString();
    return felder;
}

std::optional<double> Zahl(const QString& feld) {
    static const QRegularExpression zahl(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto m = zahl.match(feld);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    // A number too large for a double, such as "1e999", fits the pattern and is turned away here.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString Grad_Text(double v) {
    const double d = std::trunc(v);
    // The minutes are rounded with their sign and made positive afterwards. 16.37 gives floor(0.5
    // + 22.2) = 22; -0.5 gives floor(0.5 - 30) = -30, so 30.
    const double m = std::fabs(std::floor(0.5 + 60.0 * (v - d)));
    const double grad = std::fabs(d) > 359 ? 0 : std::fabs(d);
    // The editor's own text (it carries 60 minutes into the degrees); the sign stays in front
    // for the editor to turn into west or south.
    QString t = Grad_Anzeige(static_cast<float>(grad + m / 60.0));
    // The sign is taken from v and not from the degrees: -0.5 has 0 whole degrees and would
    // otherwise lose its west or south.
    if (v < 0) t.prepend(QLatin1Char('-'));
    return t;
}

bool Ist_Kennzeichen(const QString& code) {
    // The test for an empty code is needed because all_of is true for an empty range. isLetter
    // takes letters of any script, not just A to Z.
    return !code.isEmpty() && code.size() <= kMaxKennzeichen &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c.isLetter(); });
}

QString Seite(bool englisch) {
    return englisch ? QStringLiteral("MorvalenGMap_en.html") : QStringLiteral("MorvalenGMap.html");
}

// The editor is held by reference and must outlive the dialog. Init_Language comes last because it
// writes into the widgets created above it.
Form::Form(Edit_Ort::Form& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    Dialog_einrichten(this, QStringLiteral("fGMap"));
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    inpGeodaten_ = Feld(QStringLiteral("inpGeodaten"), this);
    inpGeodaten_->setMinimumWidth(480);
    labZeile_ = Benannt<QLabel>(QStringLiteral("labZeile"), this);
    comOK_ = Knopf(QStringLiteral("comOK"), this);
    comCancel_ = Knopf(QStringLiteral("comCancel"), this);
    comOK_->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(label1_);
    top->addWidget(inpGeodaten_);
    top->addWidget(labZeile_);
    top->addLayout(knoepfe);
    top->setSizeConstraint(QLayout::SetFixedSize);
    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { reject(); });
    Set_HelpContextID(this, 21010);
    Init_Language();
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    MVMOD2::Center_Form(this);
}

void Form::Init_Language() {
    // Kept in the member because comOK_Click picks the language of its messages by it.
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Geographical data from map")
                     : QStringLiteral("Geografische Daten aus Landkarte"));
    label1_->setText(e ? QStringLiteral("Inserte the line from the webbrowser here")
                       : QStringLiteral("Hier die Zeile aus dem Webbrowser einfügen"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    // Which line: the one the map page shows under the map, as the page writes it.
    labZeile_->setText(
        (e ? QStringLiteral("The line below the map, e.g. ") : QStringLiteral("Die Zeile unter der Karte, z. B. ")) +
        QStringLiteral("8001 Zürich|Schweiz|CH|47.37690|8.54170"));
    comOK_->setText(QStringLiteral("OK"));
}

void Form::comOK_Click() {
    const bool e = englisch_;
    const QString titel = e ? QStringLiteral("Error in takeover of geographical data")
                            : QStringLiteral("Fehler beim Übernehmen der Geografischen Daten");
    const QString zeile = inpGeodaten_->text();
    if (zeile.isEmpty()) {
        MsgBox(e ? QStringLiteral("The input field for the geografical data from the webbrowser is empty")
                 : QStringLiteral("Das Eingabefeld mit den Geografischen Daten aus der Landkarte ist leer"),
               plat::vbOKOnly, titel);
        return;
    }
    // Zerlege returns at least five entries, so f[0] to f[4] exist however short the line is.
    // Longitude is f[0], because it stands last in the line.
    QStringList f = Zerlege(zeile);
    const std::optional<double> laenge = Zahl(f[0]);
    const std::optional<double> breite = Zahl(f[1]);
    // A line without numbers for both coordinates, or with values no place on earth has, is
    // refused before anything is written: it would put the place at 0° 0'.
    if (!laenge || !breite) {
        MsgBox(e ? QStringLiteral("The line holds no numbers for the coordinates (longitude -180 to 180, "
                                  "latitude -90 to 90)")
                 : QStringLiteral("Die Zeile enthält keine Zahlen für die Koordinaten (Länge -180 bis 180, "
                                  "Breite -90 bis 90)"),
               plat::vbOKOnly, titel);
        return;
    }
    // The limits themselves pass: 180 and -90 are accepted.
    if (std::fabs(*laenge) > 180 || std::fabs(*breite) > 90) {
        MsgBox(e ? QStringLiteral("The coordinates of the line lie outside the earth (longitude -180 to 180, "
                                  "latitude -90 to 90)")
                 : QStringLiteral("Die Koordinaten der Zeile liegen außerhalb der Erde (Länge -180 bis 180, "
                                  "Breite -90 bis 90)"),
               plat::vbOKOnly, titel);
        return;
    }
    // Cuts the place text behind its first blank, so "8001 Zürich" becomes "Zürich"; a text
    // without a blank stays whole.
    const qsizetype blank = f[4].indexOf(QLatin1Char(' '));
    if (blank >= 0) f[4] = f[4].mid(blank + 1);

    // -1 goes to the editor when no single country is found or the country has no default zone.
    qint64 zone = -1;
    const QString& code = f[2];
    bool gefunden = false;
    if (!code.isEmpty()) {
        // LIMIT 2 is enough to tell one match from several. The values are read before the second
        // next(), which leaves the first row; a second row makes the code ambiguous, and the
        // search by name follows.
        QSqlQuery q = Ausfuehren(morvalen::db::DB_Orte,
                                 QStringLiteral("SELECT Default_Zeitzone, Name FROM Land WHERE Landeskennzeichen = ? "
                                                "COLLATE JETNOCASE ORDER BY ID LIMIT 2"),
                                 {code});
        if (q.next()) {
            const QVariant z = q.value(0);
            const QString name = q.value(1).toString();
            if (!q.next()) {
                zone = z.isNull() ? -1 : z.toLongLong();
                // The name stored in the table replaces the one from the page.
                f[3] = name;
                gefunden = true;
            }
        }
    }
    if (!gefunden) {
        QSqlQuery q = Ausfuehren(
            morvalen::db::DB_Orte,
            QStringLiteral(
                "SELECT Default_Zeitzone, ID FROM Land WHERE Name = ? COLLATE JETNOCASE ORDER BY ID LIMIT 2"),
            {f[3]});
        if (q.next()) {
            const QVariant z = q.value(0);
            const qint64 id = q.value(1).toLongLong();
            if (!q.next()) {
                zone = z.isNull() ? -1 : z.toLongLong();
                // The country learns the code only with the place stored under it, and only a
                // code of letters: a cancelled place or a stray "%" teaches it nothing.
                if (Ist_Kennzeichen(code)) editor_.Kennzeichen_vormerken(id, code);
            }
        }
    }

    editor_.Inp_Laenge()->setText(Grad_Text(*laenge).trimmed());
    editor_.Inp_Breite()->setText(Grad_Text(*breite).trimmed());
    editor_.Inp_Land()->setText(f[3].trimmed());
    editor_.Inp_Ort()->setText(f[4].trimmed());
    // Both globals are set before accept() ends exec(), so they are ready when Zeige returns to
    // its caller.
    Edit_Ort::GMapDefaultTimezone = zone;
    Edit_Ort::GMapOK = true;
    accept();
}

void Zeige(Edit_Ort::Form& editor) {
    const QString seite = plat::withSlash(plat::Paths::programFolder()) + Seite(Englisch());
    // The page needs no answer from the browser; without one the line can still be pasted.
    if (hooks().Oeffne_Seite)
        hooks().Oeffne_Seite(seite);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(seite));
    // exec() blocks until the dialog closes, so the page has to be opened before it.
    Form f(editor, &editor);
    f.exec();
}

}  // namespace fGMap
