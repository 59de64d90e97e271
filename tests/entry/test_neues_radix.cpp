// A new radix entered through the real dialogs with the shipped places, computed and stored by
// the chart's own computation: München, 15.07.1985 12:00 summer time is 10:00 UT, and the stored
// Sun stands where Swiss Ephemeris puts it.
#ifdef MORVALEN_HAVE_SWE

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include "Swe.h"

#include "AbleitungFixture.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "astro/Sonderpunkte.h"
#include "config/clCGewichtung.h"
#include "entry/Dateneingabe.h"
#include "horoscope/SonderpunktQuellen.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

class NeuesRadixTest : public AbleitungTest {
protected:
    void SetUp() override {
        AbleitungTest::SetUp();
        useShippedPlaces();
    }
};

TEST_F(NeuesRadixTest, MuenchenInSummerTimeIsStoredWithTheSunOfSwissEphemeris) {
    // As the command "&Neues Radix" prepares the chart.
    Horoskop_akt.Typ_ID(1);
    Config_Horoskopart.Find_ID(1);
    Horoskop_akt.New_Horoskop();

    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        auto type = [&f](const char* name, const QString& text, const char* next) {
            auto* e = child<QLineEdit>(f, name);
            e->setFocus(Qt::TabFocusReason);
            e->setText(text);
            f.findChild<QWidget*>(QString::fromLatin1(next))->setFocus(Qt::TabFocusReason);
        };
        type("Inp_Name", QStringLiteral("Probe München"), "Inp_Datum");
        type("Inp_Datum", QStringLiteral("15.07.1985"), "Inp_Zeit");
        type("Inp_Zeit", QStringLiteral("12:00"), "Inp_Ort");
        type("Inp_Ort", QStringLiteral("München"), "Inp_Name");
        EXPECT_EQ(child<QLabel>(f, "Lab_Land")->text(), QStringLiteral("Deutschland"));
        EXPECT_TRUE(child<QCheckBox>(f, "Chk_Sommerzeit")->isChecked());
        child<QPushButton>(f, "com_OK")->click();
    });
    Dateneingabe::Show();

    for (const auto& m : messages.messages()) ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
    const long id = Horoskop_akt.id();
    ASSERT_GT(id, 0) << (messages.count() ? messages.last().text.toStdString() : std::string());
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(
        q.prepare(QStringLiteral("SELECT Name, Tag, Monat, Jahr, zeit, Sommerzeit, Ort_ID, Ordner_ID, "
                                 "Alt_Zeitzone FROM Person WHERE id = ?")));
    q.addBindValue(static_cast<qlonglong>(id));
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Probe München"));
    EXPECT_EQ(q.value(1).toInt(), 15);
    EXPECT_EQ(q.value(2).toInt(), 7);
    EXPECT_EQ(q.value(3).toInt(), 1985);
    EXPECT_TRUE(q.value(4).toString().startsWith(QStringLiteral("12:00"))) << q.value(4).toString().toStdString();
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 11635);
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toInt(), 0);

    // Universal time: clock time less zone less summer time.
    const QTime z = Horoskop_akt.zeit();
    const double ut = z.hour() + z.minute() / 60.0 - Horoskop_akt.Zeitzone() - Horoskop_akt.Sommerzeit();
    EXPECT_DOUBLE_EQ(ut, 10.0);

    QSqlQuery sonne(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(sonne.prepare(QStringLiteral("SELECT Länge FROM Planet WHERE Person_ID = ? AND Planet_ID = 1")));
    sonne.addBindValue(static_cast<qlonglong>(id));
    ASSERT_TRUE(sonne.exec() && sonne.next());
    const double gespeichert = sonne.value(0).toDouble();

    // The chart's series take the Julian date in UT as their time; Swiss Ephemeris' apparent Sun at
    // the same date.
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    const double jd = MVMOD1::MJD(15, 7, 1985, 10.0) + 2400000.5;
    double xx[6];
    char err[AS_MAXCH];
    ASSERT_GE(swe_calc(jd, SE_SUN, SEFLG_SWIEPH, xx, err), 0) << err;
    swe_close();
    EXPECT_LT(std::fabs(MVMOD2::Winkel_Differenz(gespeichert, xx[0])) * 3600.0, 10.0)
        << "stored " << gespeichert << ", Swiss Ephemeris " << xx[0];
}

}  // namespace

#endif  // MORVALEN_HAVE_SWE
