#pragma once
// Fixture of the data panel tests: the chart databases of the chart tests, the panel's catalogues
// unloaded before and after, and the radix of München, 15 July 1985, 12:00 summer time, Placidus,
// computed as the program computes it. Pictures are recorded at the panel's designed sizes.
#include <QStringList>

#include "../horoscope/HoroskopFixture.h"
#include "config/clCTierkreis.h"
#include "config/clcFarbschema.h"
#include "dbcore/DBService2_Orte.h"
#include "platform/widgets/RecordingSurface.h"
#include "texts/DatenZeichnung.h"
#include "wheel/GrafikHost.h"

namespace morvalen::testing {

class DatenTest : public HoroskopTest {
protected:
    void SetUp() override {
        HoroskopTest::SetUp();
        Config_Tierkreis.Unload();
        Config_Farbschema.Unload();
        wheel::grafikHost() = wheel::GrafikHost{};
    }
    void TearDown() override {
        wheel::grafikHost() = wheel::GrafikHost{};
        Config_Tierkreis.Unload();
        Config_Farbschema.Unload();
        HoroskopTest::TearDown();
    }

    // Horoskop_akt as the München radix of 1985 (not stored).
    void muenchen1985() {
        Ort_Daten od;
        od.Ort = QStringLiteral("München");
        od.Land = QStringLiteral("Deutschland");
        ASSERT_GE(DBService2::Find_Ort(od), 1);
        Horoskop_akt.Typ_ID(Art::RAD);
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Name(QStringLiteral("München 1985"));
        Horoskop_akt.Tag(15);
        Horoskop_akt.Monat(7);
        Horoskop_akt.Jahr(1985);
        Horoskop_akt.zeit(QTime(12, 0));
        Horoskop_akt.Ort_ID(od.Ort_ID);
        Horoskop_akt.Ort(od.Ort);
        Horoskop_akt.Land(od.Land);
        Horoskop_akt.Sommerzeit(1);
        Horoskop_akt.Haeusersystem_ID(System::PLA);
        Horoskop_akt.Ordner_ID(1);
        Horoskop_akt.Rechne_Horoskop(false);
        // Without a LUZ.DAT, Luzifer stays empty with one notice.
        for (const auto& m : messages.messages())
            EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
                << m.text.toStdString();
        messages.clear();
    }

    // The four pictures of the panel at their designed sizes (twips / 15 pixels).
    struct Bilder {
        platform::RecordingSurface person{QSize(269, 57)};
        platform::RecordingSurface aspekt{QSize(269, 361)};
        platform::RecordingSurface planeten{QSize(253, 337)};
        platform::RecordingSurface verteilung{QSize(253, 321)};

        void update(texts::DatenZeichnung& z) { z.Horoskop_Daten_Update(person, aspekt, planeten, verteilung); }
        void clear() {
            person.clearLog();
            aspekt.clearLog();
            planeten.clearLog();
            verteilung.clearLog();
        }
    };

    // The texts of the Print lines of a recording, in order.
    static QStringList printed(const QStringList& log) {
        QStringList out;
        for (const QString& l : log) {
            if (!l.startsWith(QLatin1String("Print "))) continue;
            const int q1 = l.indexOf(QLatin1Char('"'));
            const int q2 = l.lastIndexOf(QStringLiteral("\" font="));
            out << l.mid(q1 + 1, q2 - q1 - 1);
        }
        return out;
    }

    static void setEnglish(bool english) { Config_Parameter.PSingle(Par_Sprache, english ? 2.0f : 1.0f); }
};

}  // namespace morvalen::testing
