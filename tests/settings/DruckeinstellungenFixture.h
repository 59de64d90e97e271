#pragma once
// Fixture of the print-settings tests: the print fixture's databases and charts, the layout
// editor's controls by name, a copy of a layout made through the editor, and the stored row of a
// layout to compare before and after.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

#include "../print/PrintFixture.h"
#include "settings/Conf_Grafik.h"
#include "settings/Schriftwahl.h"

namespace morvalen::testing {

class DruckeinstellungenTest : public PrintTest {
protected:
    void TearDown() override {
        settings::Set_Schriftwahl(nullptr);
        PrintTest::TearDown();
    }

    template <class W = QLineEdit>
    static W* ctl(QWidget* d, const char* name) {
        auto* w = d->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QComboBox* schema(QWidget* d) { return ctl<QComboBox>(d, "Combo_Schema"); }
    static void waehle(QWidget* d, const QString& name) {
        const int i = schema(d)->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        schema(d)->setCurrentIndex(i);
    }

    // A copy of the layout on show under a new name, through the editor's insert; its id.
    static long kopie(Conf_Grafik::Form& f, const QString& name) {
        ctl(&f, "Inp_Name_neu")->setText(name);
        klicke(&f, "Com_einfuegen");
        return zahl(QStringLiteral("SELECT id FROM C_Druckbilder WHERE Name = ?"), {name});
    }

    // Every column of a stored layout; empty when the row is gone.
    static QVariantList zeile(long id) {
        QSqlQuery q =
            run(QStringLiteral("SELECT * FROM C_Druckbilder WHERE id = ?"), {QVariant::fromValue<qlonglong>(id)});
        QVariantList werte;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i) werte << q.value(i);
        return werte;
    }
};

}  // namespace morvalen::testing
