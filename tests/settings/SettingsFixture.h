#pragma once
// Fixture of the settings dialog tests: the computing wheel fixture (fresh copies of the shipped
// horoscope, places and ephemeris databases, a main window for chart windows), with helpers that
// act on a dialog as the user does and that drop every catalogue so that the next read comes
// fresh from the database, as after a restart.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "../wheel/RechenFixture.h"
#include "HoroskopAbfragen.h"
#include "config/clCDruckbilder.h"
#include "config/clCTierkreis.h"

namespace morvalen::testing {

// A colour no element of the wheel has by default: (0, 200, 200).
inline constexpr long kTeal = 200 * 256 + 200 * 65536;

class SettingsTest : public RechenTest, protected HoroskopAbfragen {
protected:
    template <class W>
    static W* kind(QWidget& dialog, const QString& name) {
        auto* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The user chooses the entry with this item data (or this position when byData is false).
    static void waehle(QComboBox* box, qint64 wert, bool byData = true) {
        ASSERT_NE(box, nullptr);
        const int i = byData ? box->findData(QVariant::fromValue(wert)) : static_cast<int>(wert);
        ASSERT_GE(i, 0) << box->objectName().toStdString() << " has no " << wert;
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static void druecke(QWidget& dialog, const char* name) {
        auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Types into a field and leaves it: the field's leaving check runs (focus to `weiter`).
    static void tippe(QLineEdit* feld, const QString& text, QWidget* weiter) {
        ASSERT_NE(feld, nullptr);
        QWidget* w = feld->window();
        if (!w->isVisible()) w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w, 1000));
        feld->setFocus(Qt::OtherFocusReason);
        feld->setText(text);
        weiter->setFocus(Qt::TabFocusReason);
    }
    // Starts over with a new copy of the shipped horoscope database (tables of cases that change it).
    void freshDatabase() {
        neuLaden();
        db::close(db::DB_Horoskop);
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(db::HorosFile), &err)) << err.toStdString();
        messages.clear();
    }
    // Every catalogue forgets what it read: the next read comes from the database.
    static void neuLaden() {
        resetCatalogues();
        Config_Tierkreis.Unload();
        Config_Druckbilder.Unload();
    }
};

}  // namespace morvalen::testing
