#include "entry/fGMap.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "entry/Edit_Ort.h"
#include "entry/EntryHooks.h"
#include "entry/OrteZugriff.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/widgets/CenterForm.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;

namespace fGMap {

namespace {
constexpr int kMaxFelder = 20;
constexpr int kMaxKennzeichen = 10;
}  // namespace

QStringList Zerlege(const QString& zeile) {
    QString s = zeile + QLatin1Char(',');
    QChar trenner = QLatin1Char('|');
    QStringList felder;
    while (felder.size() < kMaxFelder) {
        const qsizetype b = s.lastIndexOf(trenner);
        if (b < 0) {
            if (trenner == QLatin1Char('|')) {
                trenner = QLatin1Char(',');
                continue;
            }
            break;
        }
        felder << s.mid(b + 1).trimmed();
        s.truncate(b);
    }
    while (felder.size() < 5) felder << QString();
    return felder;
}

double Zahl(const QString& feld) {
    static const QRegularExpression zahl(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto m = zahl.match(feld);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString Grad_Text(double v) {
    double d = std::trunc(v);
    const double m = std::fabs(std::floor(0.5 + 60.0 * (v - d)));
    if (d > 359) d = 0;
    QString t = QString::number(static_cast<long long>(d)) + QStringLiteral("° ") +
                QStringLiteral("%1").arg(static_cast<long long>(m), 2, 10, QLatin1Char('0'));
    if (v < 0 && d == 0) t.prepend(QLatin1Char('-'));
    return t;
}

QString Seite(bool englisch) {
    return englisch ? QStringLiteral("MorvalenGMap_en.html") : QStringLiteral("MorvalenGMap.html");
}

Form::Form(Edit_Ort::Form& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    Dialog_einrichten(this, QStringLiteral("fGMap"));
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    inpGeodaten_ = Feld(QStringLiteral("inpGeodaten"), this);
    inpGeodaten_->setMinimumWidth(480);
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
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Geographical data from map")
                     : QStringLiteral("Geografische Daten aus Landkarte"));
    label1_->setText(e ? QStringLiteral("Inserte the line from the webbrowser here")
                       : QStringLiteral("Hier die Zeile aus dem Webbrowser einfügen"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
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
    QStringList f = Zerlege(zeile);
    const double laenge = Zahl(f[0]);
    const double breite = Zahl(f[1]);
    // Values no place on earth has are refused before anything is written.
    if (std::fabs(laenge) > 180 || std::fabs(breite) > 90) {
        MsgBox(e ? QStringLiteral("The coordinates of the line lie outside the earth (longitude -180 to 180, "
                                  "latitude -90 to 90)")
                 : QStringLiteral("Die Koordinaten der Zeile liegen außerhalb der Erde (Länge -180 bis 180, "
                                  "Breite -90 bis 90)"),
               plat::vbOKOnly, titel);
        return;
    }
    const qsizetype blank = f[4].indexOf(QLatin1Char(' '));
    if (blank >= 0) f[4] = f[4].mid(blank + 1);

    int zone = -1;
    const QString& code = f[2];
    bool gefunden = false;
    if (!code.isEmpty()) {
        QSqlQuery q = Ausfuehren(morvalen::db::DB_Orte,
                                 QStringLiteral("SELECT Default_Zeitzone, Name FROM Land WHERE Landeskennzeichen = ? "
                                                "COLLATE JETNOCASE ORDER BY ID LIMIT 2"),
                                 {code});
        if (q.next()) {
            const QVariant z = q.value(0);
            const QString name = q.value(1).toString();
            if (!q.next()) {
                zone = z.isNull() ? -1 : z.toInt();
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
            const qint32 id = q.value(1).toInt();
            if (!q.next()) {
                zone = z.isNull() ? -1 : z.toInt();
                // The column takes 1 to 10 characters: another code is not learned.
                if (!code.isEmpty() && code.size() <= kMaxKennzeichen)
                    Ausfuehren(morvalen::db::DB_Orte,
                               QStringLiteral("UPDATE Land SET Landeskennzeichen = ? WHERE ID = ?"), {code, id});
            }
        }
    }

    editor_.Inp_Laenge()->setText(Grad_Text(laenge).trimmed());
    editor_.Inp_Breite()->setText(Grad_Text(breite).trimmed());
    editor_.Inp_Land()->setText(f[3].trimmed());
    editor_.Inp_Ort()->setText(f[4].trimmed());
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
    Form f(editor, &editor);
    f.exec();
}

}  // namespace fGMap
