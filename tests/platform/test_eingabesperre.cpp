// The input lock of long work: a main window with a menu entry on a shortcut and two child
// windows, one left open. While the lock lives, clicks, keys and shortcuts reach the open window
// (its drop-down lists too) and a message the work opens, nothing else; the held window does not
// close; a maximized open window keeps its buttons in the menu bar. Afterwards all is as before.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "platform/widgets/Eingabesperre.h"

namespace {

using morvalen::platform::Eingabesperre;

struct Kind {
    QMdiSubWindow* rahmen;
    QPushButton* knopf;
    QLineEdit* feld;
    QComboBox* liste;
    int klicks = 0;
};

class EingabesperreTest : public ::testing::Test {
protected:
    void SetUp() override {
        haupt_ = std::make_unique<QMainWindow>();
        befehl_ = haupt_->menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Befehl"));
        befehl_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        QObject::connect(befehl_, &QAction::triggered, [this] { ++befehle_; });
        flaeche_ = new QMdiArea;
        haupt_->setCentralWidget(flaeche_);
        for (Kind* k : {&offen_, &anderes_}) {
            auto* inhalt = new QWidget;
            auto* v = new QVBoxLayout(inhalt);
            k->knopf = new QPushButton(QStringLiteral("Knopf"));
            k->feld = new QLineEdit;
            k->liste = new QComboBox;
            k->liste->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
            for (QWidget* w :
                 {static_cast<QWidget*>(k->knopf), static_cast<QWidget*>(k->feld), static_cast<QWidget*>(k->liste)})
                v->addWidget(w);
            QObject::connect(k->knopf, &QPushButton::clicked, [k] { ++k->klicks; });
            k->rahmen = flaeche_->addSubWindow(inhalt);
            k->rahmen->resize(300, 200);
            k->rahmen->show();
        }
        haupt_->resize(800, 600);
        haupt_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt_.get()));
    }
    void TearDown() override { haupt_.reset(); }

    // Click, key and shortcut on both children; their effects are counted.
    void alleVersuchen() {
        for (Kind* k : {&offen_, &anderes_}) {
            QTest::mouseClick(k->knopf, Qt::LeftButton);
            k->feld->setFocus();
            QTest::keyClicks(k->feld, QStringLiteral("ab"));
            QTest::keyClick(k->feld, Qt::Key_K, Qt::ControlModifier);
        }
    }

    std::unique_ptr<QMainWindow> haupt_;
    QAction* befehl_ = nullptr;
    QMdiArea* flaeche_ = nullptr;
    Kind offen_, anderes_;
    int befehle_ = 0;
};

TEST_F(EingabesperreTest, OnlyTheOpenWindowTakesInputWhileTheLockLives) {
    {
        const Eingabesperre sperre({offen_.rahmen});
        alleVersuchen();
        EXPECT_EQ(offen_.klicks, 1);
        EXPECT_EQ(offen_.feld->text(), QStringLiteral("ab"));
        EXPECT_EQ(anderes_.klicks, 0);
        EXPECT_EQ(anderes_.feld->text(), QString());
        // The menu entry's shortcut does not belong to the open window: dropped also while the
        // focus stands in it.
        EXPECT_EQ(befehle_, 0);
        // A drop-down list of the open window opens and takes its choice.
        offen_.liste->setFocus();
        offen_.liste->showPopup();
        QWidget* popup = offen_.liste->view()->window();
        ASSERT_TRUE(popup->isVisible());
        QTest::keyClick(offen_.liste->view(), Qt::Key_Down);
        QTest::keyClick(offen_.liste->view(), Qt::Key_Return);
        EXPECT_EQ(offen_.liste->currentIndex(), 1);
    }
    // Afterwards every window takes input again.
    offen_.klicks = 0;
    alleVersuchen();
    EXPECT_EQ(offen_.klicks, 1);
    EXPECT_EQ(anderes_.klicks, 1);
    EXPECT_EQ(anderes_.feld->text(), QStringLiteral("ab"));
    EXPECT_EQ(befehle_, 2);
}

// A message the work opens (a modal window shown after the lock began) takes clicks and keys; the
// modal window that was up when the work began (the dialog whose button started it) does not.
TEST_F(EingabesperreTest, AMessageOfTheWorkTakesInputTheDialogThatStartedItDoesNot) {
    QDialog start(haupt_.get());
    auto* nochmal = new QPushButton(QStringLiteral("Nochmal"), &start);
    int starts = 0;
    QObject::connect(nochmal, &QPushButton::clicked, [&starts] { ++starts; });
    start.setWindowModality(Qt::ApplicationModal);
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    const Eingabesperre sperre;
    QTest::mouseClick(nochmal, Qt::LeftButton);
    EXPECT_EQ(starts, 0);

    QDialog meldung(&start);
    auto* ok = new QPushButton(QStringLiteral("OK"), &meldung);
    QObject::connect(ok, &QPushButton::clicked, &meldung, &QDialog::accept);
    bool beantwortet = false;
    QTimer::singleShot(0, &meldung, [&] {
        QTest::mouseClick(ok, Qt::LeftButton);
        beantwortet = true;
        // Should the click not have come through, the message still ends.
        if (meldung.isVisible()) meldung.reject();
    });
    EXPECT_EQ(meldung.exec(), QDialog::Accepted);
    EXPECT_TRUE(beantwortet);
}

// The window the work fills cannot be closed while the lock lives; every other window can.
TEST_F(EingabesperreTest, TheHeldWindowRefusesToClose) {
    {
        const Eingabesperre sperre({}, offen_.rahmen);
        EXPECT_FALSE(offen_.rahmen->close());
        EXPECT_TRUE(offen_.rahmen->isVisible());
        EXPECT_TRUE(anderes_.rahmen->close());
    }
    EXPECT_TRUE(offen_.rahmen->close());
}

// A maximized child window has its buttons in the main window's menu bar: they stay its own, and
// its close box there closes it; the menus of the bar stay shut.
TEST_F(EingabesperreTest, AMaximizedOpenWindowKeepsItsButtonsInTheMenuBar) {
    offen_.rahmen->showMaximized();
    QWidget* knoepfe = haupt_->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(knoepfe, nullptr);
    ASSERT_TRUE(knoepfe->isVisible());
    QTest::keyClick(haupt_->menuBar(), Qt::Key_D, Qt::AltModifier);
    QWidget* menue = QApplication::activePopupWidget();
    ASSERT_NE(menue, nullptr) << "Alt+D opens the menu without the lock";
    menue->close();
    const Eingabesperre sperre({offen_.rahmen});
    QTest::keyClick(haupt_->menuBar(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseClick(knoepfe, Qt::LeftButton, {}, QPoint(knoepfe->width() - 8, knoepfe->height() / 2));
    EXPECT_FALSE(offen_.rahmen->isVisible());
}

}  // namespace
