// Colour settings: the colours chosen are in both schemes after a reload, the chart wheel is
// drawn with them, and switching schemes and cancelling keep exactly what the switch stored.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTableWidget>

#include "SettingsFixture.h"
#include "platform/widgets/ImageSurface.h"
#include "settings/Conf_Farben.h"
#include "settings/fConf_Aspekte.h"
#include "wheel/WheelDrawing.h"

namespace morvalen::testing {
namespace {

// Drives the colour dialog through its own widgets while a replaced Conf_Farben::Farbwahl() stands
// in for the colour picker: a helper puts a number in naechste_, clicks a box or an aspect cell,
// and the replacement returns that number as the colour. The outcome is read back from
// Config_Farbschema, from dumps of the two scheme tables, or by counting pixels in a wheel drawn
// off screen. Colours are longs with red in the lowest byte, so kOrange is 255 + 128 * 256 =
// 33023.
constexpr long kOrange = 255 + 128 * 256;  // (255, 128, 0)

class FarbenTest : public SettingsTest {
protected:
    // Farbwahl() hands out a reference to a function shared by the whole program, so the real one
    // is saved before it is replaced. The replacement captures this fixture and must not outlive
    // it.
    void SetUp() override {
        SettingsTest::SetUp();
        echteWahl_ = Conf_Farben::Farbwahl();
        Conf_Farben::Farbwahl() = [this](const QColor& jetzt, QWidget*) {
            if (naechste_ < 0) return jetzt;  // the user cancels the colour dialog
            // Unpacks the low byte first: 33023 gives red 255, green 128 and blue 0.
            return QColor(naechste_ & 0xFF, (naechste_ >> 8) & 0xFF, (naechste_ >> 16) & 0xFF);
        };
    }
    // Puts the real picker back, because the replacement would otherwise point to a destroyed
    // fixture when a later test opens the dialog.
    void TearDown() override {
        Conf_Farben::Farbwahl() = echteWahl_;
        SettingsTest::TearDown();
    }
    // The user clicks a colour box and picks `farbe` (-1: cancels the colour dialog).
    void waehleFarbe(QWidget& dlg, const char* box, long farbe) {
        // Has to be set before the click, since the replaced picker reads it while the click is
        // being handled.
        naechste_ = farbe;
        druecke(dlg, box);
    }
    // Aspects count from 1 and grid rows from 0, so aspect 15 is row 14. The signal is emitted
    // directly, so no mouse position is needed.
    void waehleAspektfarbe(QWidget& dlg, int aspekt, long farbe) {
        naechste_ = farbe;
        auto* g = kind<QTableWidget>(dlg, QStringLiteral("MSFlexGrid1"));
        emit g->cellClicked(aspekt - 1, 0);
    }
    // The fixed row order lets two dumps be compared as plain lists, over both tables at once.
    static QStringList schemata() {
        return dump(QStringLiteral("SELECT * FROM C_Farbschema ORDER BY id")) +
               dump(QStringLiteral("SELECT * FROM C_Farbschema_Aspekte ORDER BY 1, 2"));
    }
    long naechste_ = -1;
    std::function<QColor(const QColor&, QWidget*)> echteWahl_;
};

// Counts the pixels whose three channels each differ by less than 30 from the colour, which leaves
// room for blended line edges. For kOrange that means red from 226, green 99 to 157 and blue up to
// 29.
int pixelDerFarbe(const QImage& img, long rgb) {
    const QRgb want = qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            n += std::abs(qRed(c) - qRed(want)) < 30 && std::abs(qGreen(c) - qGreen(want)) < 30 &&
                 std::abs(qBlue(c) - qBlue(want)) < 30;
        }
    return n;
}

// Draw_Chart gets nothing but the surface, so the chart has to be set up with makeRadix() first.
// The white background keeps empty areas out of the colour counts.
QImage radixBild() {
    platform::ImageSurface surface(QSize(600, 600));
    surface.BackColor(platform::vbWhite);
    wheel::WheelDrawing drawing;
    drawing.Draw_Chart(surface);
    return surface.image().copy(0, 0, 600, 600);
}

TEST_F(FarbenTest, ColoursChosenForTheScreenAreStoredAndDrawnInTheWheel) {
    makeRadix();
    // With no teal pixel beforehand, the teal counted at the end can only come from the colours
    // chosen below.
    ASSERT_EQ(pixelDerFarbe(radixBild(), kTeal), 0);
    {
        Conf_Farben::Form dlg;
        waehleFarbe(dlg, "PicElemente_0", kTeal);  // fire: Aries, Leo, Sagittarius
        waehleFarbe(dlg, "PicPlaneten_0", kOrange);
        waehleAspektfarbe(dlg, 2, kTeal);
        druecke(dlg, "Com_OK");
        EXPECT_FALSE(dlg.isVisible());
    }
    neuLaden();
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, false), kTeal);
    EXPECT_EQ(Config_Farbschema.Farbe_Planeten(1, false), kOrange);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, 2, false), kTeal);
    EXPECT_NE(Config_Farbschema.Farbe_Feuer(2, false), kTeal);  // the printer scheme is untouched
    makeRadix();
    const QImage bild = radixBild();
    EXPECT_GT(pixelDerFarbe(bild, kTeal), 20);
    EXPECT_GT(pixelDerFarbe(bild, kOrange), 20);
}

TEST_F(FarbenTest, ASwitchStoresTheSchemeShownAndCancelDropsOnlyLaterChanges) {
    // Read before the dialog opens, as the reference for what the printer scheme must still hold
    // at the end.
    const float druckerFeuer = Config_Farbschema.Farbe_Feuer(2, false);
    Conf_Farben::Form dlg;
    waehleFarbe(dlg, "PicElemente_0", kTeal);
    // The click stores teal in the screen scheme and then shows the printer scheme. The orange
    // chosen next therefore belongs to the printer scheme, and Cancel drops it.
    kind<QRadioButton>(dlg, QStringLiteral("chkDrucker"))->click();
    EXPECT_EQ(Conf_Farben::Form::Farbe(kind<QWidget>(dlg, QStringLiteral("PicElemente_0"))), std::lround(druckerFeuer));
    waehleFarbe(dlg, "PicElemente_0", kOrange);
    druecke(dlg, "Com_Cancel");
    neuLaden();
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, false), kTeal);
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(2, false), druckerFeuer);
}

TEST_F(FarbenTest, UnchangedOkCancelledColourDialogAndBlackAndWhiteKeepTheColours) {
    const QStringList vorher = schemata();
    {
        Conf_Farben::Form dlg;
        waehleFarbe(dlg, "PicElemente_1", -1);
        waehleAspektfarbe(dlg, 1, -1);
        druecke(dlg, "Com_OK");
    }
    EXPECT_EQ(schemata(), vorher);
    {
        Conf_Farben::Form dlg;
        kind<QCheckBox>(dlg, QStringLiteral("Chk_Schwarzweis"))->setChecked(true);
        druecke(dlg, "Com_OK");
    }
    neuLaden();
    EXPECT_TRUE(Config_Farbschema.Schwarzweis(1));
    Conf_Farben::Form dlg;
    // A black-and-white scheme still shows its stored colours.
    EXPECT_EQ(Conf_Farben::Form::Farbe(kind<QWidget>(dlg, QStringLiteral("PicElemente_1"))),
              std::lround(Config_Farbschema.Farbe_Erde(1, false)));
    // Rules out that the comparison above passes merely because both colours are black.
    EXPECT_NE(Config_Farbschema.Farbe_Erde(1, false), 0);
}

TEST_F(FarbenTest, AnAspectAddedInThisRunGetsARowAndItsColourIsStored) {
    // The row and aspect numbers below rest on this count: the new aspect becomes number 15, in
    // row 14.
    ASSERT_EQ(Config_Aspekte.Anzahl(), 14);
    (void)Config_Farbschema.Farbe_Feuer(1, false);  // the colours are read before the aspect exists
    {
        fConf_Aspekte::Form editor;
        auto* g = kind<QTableWidget>(editor, QStringLiteral("DBGrid1"));
        g->setCurrentCell(14, fConf_Aspekte::Aspekt);
        g->item(14, fConf_Aspekte::Aspekt)->setText(QStringLiteral("Septil"));
        druecke(editor, "com_Close");
    }
    Conf_Farben::Form dlg;
    auto* grid = kind<QTableWidget>(dlg, QStringLiteral("MSFlexGrid1"));
    ASSERT_EQ(grid->rowCount(), 15);
    EXPECT_EQ(grid->item(14, 0)->text(), QStringLiteral("Septil"));
    waehleAspektfarbe(dlg, 15, kTeal);
    kind<QRadioButton>(dlg, QStringLiteral("chkDrucker"))->click();
    EXPECT_EQ(grid->rowCount(), 15);  // switching overwrites the rows
    druecke(dlg, "Com_OK");
    // Teal was chosen while the screen scheme was shown, so it must be stored under scheme 1
    // although OK is pressed with the printer scheme on display.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Farbe FROM C_Farbschema_Aspekte WHERE Farbschema_ID = 1 AND Aspekt_ID = 15"))
            .toLongLong(),
        kTeal);
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
}  // namespace morvalen::testing
