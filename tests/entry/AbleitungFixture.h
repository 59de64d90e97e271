#pragma once
// Fixture of the tests of the derived-chart dialogs: the entry fixture with the ephemeris database
// and the special-point sources, so that charts are really computed and stored, a München radix
// made in one call, and a switch that replaces the computation at OK by a recorder.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTime>

#include "EntryFixture.h"
#include "MuenchenHoroskop.h"
#include "astro/MVMOD2.h"
#include "astro/Sonderpunkte.h"
#include "config/clCGewichtung.h"
#include "dbcore/DBService2_Orte.h"
#include "entry/Eingabehilfen.h"
#include "horoscope/SonderpunktQuellen.h"

namespace morvalen::testing {

class AbleitungTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Ephe, copyShippedData(QStringLiteral("EP1.db")), &err)) << err.toStdString();
        MVMOD2::Sonderpunkte_Neustart();
        astro::Install_Sonderpunkt_Quellen();
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        Config_Gewichtung.Unload();
        savedHook_ = entry::Rechne_Horoskop_Hook();
    }
    void TearDown() override {
        entry::Rechne_Horoskop_Hook() = savedHook_;
        MVMOD2::Set_Chiron_Quelle(nullptr);
        MVMOD2::Sonderpunkte_Neustart();
        Config_Gewichtung.Unload();
        EntryTest::TearDown();
    }

    static long art(const char* code) { return Config_Horoskopart.Find_Short(QString::fromLatin1(code)); }

    // The computation at OK only counts and gives the chart the id storing would give it.
    void rechnenAufzeichnen(long id = 4711) {
        entry::Rechne_Horoskop_Hook() = [this, id] {
            ++gerechnet;
            Horoskop_akt.id(id);
        };
    }

    // A radix for München (summer time, Placidus) computed and stored; Horoskop_akt is fresh
    // afterwards. The notice that Luzifer cannot be computed is not kept.
    long radix(const QString& name, int tag = 15, int monat = 7, int jahr = 1985, QTime zeit = QTime(12, 0),
               int sommer = 1, long ordner = 1) {
        const long id = Muenchen_Horoskop(name, art("RAD"), tag, monat, jahr, zeit, sommer, ordner);
        EXPECT_GT(id, 0) << name.toStdString();
        for (const auto& m : messages.messages())
            EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
                << m.text.toStdString();
        messages.clear();
        return id;
    }

    // As a derived-chart command prepares Horoskop_akt: the base chart loaded (its data stay in
    // the chart's fields), the derived kind, the base as the only reference, id 0.
    static void abgeleitet(const char* code, long basis) {
        Horoskop_akt.Load_Horoskop(basis);
        const long a = art(code);
        Horoskop_akt.Typ_ID(a);
        Horoskop_akt.Add_Referenz(basis, true);
        Horoskop_akt.id(0);
        Config_Horoskopart.Find_ID(a);
    }
    // As a new-chart command prepares Horoskop_akt.
    static void neu(const char* code) {
        const long a = art(code);
        Horoskop_akt.Typ_ID(a);
        Horoskop_akt.New_Horoskop();
        Config_Horoskopart.Find_ID(a);
    }

    static QVariant feld(const char* sql, long id) {
        return scalar(db::DB_Horoskop, QString::fromLatin1(sql), {QVariant::fromValue<qlonglong>(id)});
    }
    static double laenge(long person, int punkt) {
        return scalar(db::DB_Horoskop, QStringLiteral("SELECT Länge FROM Planet WHERE Person_ID = ? AND Planet_ID = ?"),
                      {QVariant::fromValue<qlonglong>(person), punkt})
            .toDouble();
    }

    // Widgets of a dialog by name.
    template <class W>
    static W* w(QWidget& d, const char* name) {
        return child<W>(d, name);
    }
    static void klick(QWidget& d, const char* name) { child<QPushButton>(d, name)->click(); }
    // Types into a field and leaves it for another one, as the Tab key does.
    static void tippen(QWidget& d, const char* name, const QString& text, const char* weiter) {
        auto* e = child<QLineEdit>(d, name);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        // QTest types ASCII keys only; other text goes in as one insertion.
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(e, text);
        else
            e->insert(text);
        d.findChild<QWidget*>(QString::fromLatin1(weiter))->setFocus(Qt::TabFocusReason);
    }
    QStringList meldungen() const {
        QStringList m;
        for (const auto& r : messages.messages()) m << r.title + QStringLiteral(": ") + r.text;
        return m;
    }

    int gerechnet = 0;

private:
    std::function<void()> savedHook_;
};

}  // namespace morvalen::testing
