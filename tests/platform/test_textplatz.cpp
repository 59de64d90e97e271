// Room for the texts of a window laid out at fixed places: a control too narrow for its text
// grows, what stands right of it moves along, and its frame and the window grow around it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/Textplatz.h"

using morvalen::platform::Platz_fuer_Texte;
using morvalen::platform::Textbreite;

// Each case builds a small dialog that is never shown, runs Platz_fuer_Texte over it once and
// compares the geometry with the starting numbers. The long text must widen the layout, the short
// one must leave it untouched.
TEST(Platz_fuer_Texte, NarrowControlsGrowTheirNeighboursMoveAndFramesAndTheWindowGrow) {
    struct Fall {
        const char* was;
        QString text;
        bool waechst;
    };
    for (const Fall& f :
         {Fall{"text too long", QStringLiteral("Auslösungen für Planeten nach 7 Jahres Rhythmus"), true},
          Fall{"text that fits", QStringLiteral("Ja"), false}}) {
        SCOPED_TRACE(f.was);
        QDialog d;
        auto* rahmen = new QGroupBox(QStringLiteral("Layout"), &d);
        rahmen->setGeometry(8, 8, 200, 100);
        auto* box = new QCheckBox(f.text, rahmen);
        box->setGeometry(10, 20, 80, 20);
        auto* rechts = new QPushButton(QStringLiteral("OK"), rahmen);
        // Spans y 15 to 45 and so shares the check box's height (20 to 40), 10 pixels right of its
        // end at 90; the label at y 60 does not.
        rechts->setGeometry(100, 15, 60, 30);
        auto* darunter = new QLabel(QStringLiteral("x"), rahmen);
        darunter->setGeometry(120, 60, 40, 20);
        d.setFixedSize(220, 160);

        Platz_fuer_Texte(&d);

        EXPECT_GE(box->width(), Textbreite(box));
        EXPECT_GE(box->width(), box->sizeHint().width()) << "the whole text shows";
        // Measured rather than fixed, since the text's width depends on the font; for "Ja" it must
        // be 0, which also pins the button at 100.
        const int mehr = box->width() - 80;
        EXPECT_EQ(mehr > 0, f.waechst);
        EXPECT_EQ(rechts->x(), 100 + mehr) << "the neighbour on the same height moves along";
        EXPECT_FALSE(box->geometry().intersects(rechts->geometry()));
        EXPECT_EQ(darunter->x(), 120) << "a control below stays";
        // QRect::right() is x + width - 1, so the 1 gives the true edge.
        EXPECT_GE(rahmen->width(), rechts->geometry().right() + 1);
        EXPECT_GE(d.width(), rahmen->geometry().right() + 1);
        EXPECT_EQ(d.minimumWidth(), d.maximumWidth()) << "a fixed window stays fixed";
        // The lower bounds above would also pass if frame or window grew needlessly.
        if (!f.waechst) {
            EXPECT_EQ(rahmen->width(), 200);
            EXPECT_EQ(d.width(), 220);
        }
    }
}
