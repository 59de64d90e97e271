/*
 * Edits the colours of two schemes, 1 for the screen and 2 for the printer, one at a time.
 * ReadConfigdata copies a scheme from Config_Farbschema into the widgets, and Speichern_Farben
 * copies it back and writes it. In between, the widgets themselves hold the numbers: a property on
 * the six colour boxes, user data in the grid cells. schema_ names the scheme loaded, which
 * differs from the radio buttons for a moment during a switch, so storing must go by schema_.
 */
#include "settings/Conf_Farben.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "config/clCAspekte.h"
#include "config/clcFarbschema.h"
#include "entry/Dialogbau.h"
#include "platform/widgets/CenterForm.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::settings::T;

namespace Conf_Farben {
namespace {

// Red sits in the lowest byte, then green, then blue, the reverse of the usual hex notation: 255
// is pure red, 65280 pure green and 16711680 pure blue.
QColor alsFarbe(long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
// The inverse of alsFarbe: red 10, green 20, blue 30 gives 10 + 5120 + 1966080 = 1971210.
long alsRgb(const QColor& c) { return c.red() + 256L * c.green() + 65536L * c.blue(); }
// The catalogue deals in float, which holds whole numbers exactly up to 16777216; the largest
// colour, 16777215, just fits, so none is altered on the way.
long gerundet(float farbe) { return std::lround(farbe); }

}  // namespace

// Hands out a reference to one shared function object, so assigning to the result replaces the
// colour dialog for every later call.
std::function<QColor(const QColor&, QWidget*)>& Farbwahl() {
    static std::function<QColor(const QColor&, QWidget*)> wahl = [](const QColor& jetzt, QWidget* parent) {
        const QColor c = QColorDialog::getColor(jetzt, parent);
        // Cancelling the dialog gives an invalid colour; the present one is returned instead, so
        // callers need no case for it.
        return c.isValid() ? c : jetzt;
    };
    return wahl;
}

Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("Conf_Farben"), 21170);
    frameSchema_ = Benannt<QGroupBox>(QStringLiteral("Frame_Schema"), this);
    chkBildschirm_ = Benannt<QRadioButton>(QStringLiteral("chkBildschirm"), frameSchema_);
    chkDrucker_ = Benannt<QRadioButton>(QStringLiteral("chkDrucker"), frameSchema_);
    chkSchwarzweis_ = Benannt<QCheckBox>(QStringLiteral("Chk_Schwarzweis"), frameSchema_);
    frameElemente_ = Benannt<QGroupBox>(QStringLiteral("Frame_Elemente"), this);
    auto* framePlaneten = Benannt<QGroupBox>(QStringLiteral("Frame_Planeten"), this);
    frameAspekte_ = Benannt<QGroupBox>(QStringLiteral("Frame_Aspekte"), this);
    grid_ = Benannt<QTableWidget>(QStringLiteral("MSFlexGrid1"), frameAspekte_);
    grid_->setColumnCount(2);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without selection no highlight is painted over the cell background, which is what shows the
    // colour.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    comOK_ = Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Knopf(QStringLiteral("Com_Cancel"), this);
    comOK_->setDefault(true);

    auto* fs = new QVBoxLayout(frameSchema_);
    fs->addWidget(chkBildschirm_);
    fs->addWidget(chkDrucker_);
    fs->addWidget(chkSchwarzweis_);
    auto* fe = new QGridLayout(frameElemente_);
    auto* fp = new QGridLayout(framePlaneten);
    // Indexes 0 to 3 are the elements, 4 and 5 the planets. For i = 5 the label is Label6, the
    // button PicPlaneten_1, the slot picPlaneten_[1] and the grid row 1.
    for (int i = 0; i < 6; ++i) {
        label_[i] = Benannt<QLabel>(QStringLiteral("Label%1").arg(i + 1), i < 4 ? frameElemente_ : framePlaneten);
        QPushButton* box =
            Knopf(i < 4 ? QStringLiteral("PicElemente_%1").arg(i) : QStringLiteral("PicPlaneten_%1").arg(i - 4),
                  i < 4 ? frameElemente_ : framePlaneten);
        box->setFixedSize(48, 20);
        box->setFlat(true);
        box->setAutoFillBackground(true);
        if (i < 4)
            picElemente_[i] = box;
        else
            picPlaneten_[i - 4] = box;
        QGridLayout* g = i < 4 ? fe : fp;
        const int zeile = i < 4 ? i : i - 4;
        g->addWidget(label_[i], zeile, 0);
        g->addWidget(box, zeile, 1);
        // box is captured by value, so each button passes itself and not the last one made.
        connect(box, &QPushButton::clicked, this, [this, box] { Box_Click(box); });
    }
    (new QVBoxLayout(frameAspekte_))->addWidget(grid_);

    auto* links = new QVBoxLayout;
    links->addWidget(frameSchema_);
    links->addWidget(frameElemente_);
    links->addWidget(framePlaneten);
    links->addStretch(1);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addWidget(frameAspekte_, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(mitte);
    top->addLayout(knoepfe);
    resize(560, 420);

    // One of the two must be checked before ReadConfigdata runs, since that method takes the
    // scheme from them.
    chkBildschirm_->setChecked(true);
    connect(chkBildschirm_, &QRadioButton::clicked, this, [this] { Schema_gewechselt(); });
    connect(chkDrucker_, &QRadioButton::clicked, this, [this] { Schema_gewechselt(); });
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { Grid_Click(row); });
    connect(comOK_, &QPushButton::clicked, this, [this] {
        // When the write fails the dialog stays open with the colours as chosen.
        if (Speichern_Farben()) done(QDialog::Accepted);
    });
    // Gives up the edits of the scheme on show; a scheme already stored by switching to the other
    // one stays stored.
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    MVMOD2::Center_Form(this);
    // Must run before ReadConfigdata, which puts the column titles set here into the grid.
    Init_Language();
    ReadConfigdata();
}

void Form::Init_Language() {
    const bool e = morvalen::settings::Englisch();
    setWindowTitle(T(e, "Farbeinstellungen", "Color Settings"));
    frameSchema_->setTitle(T(e, "Farbschema für", "Colors for"));
    chkBildschirm_->setText(T(e, "Bildschirm", "Screen"));
    chkDrucker_->setText(T(e, "Drucker", "Printer"));
    chkSchwarzweis_->setText(T(e, "keine Farben", "black and white"));
    frameElemente_->setTitle(T(e, "Elemente", "Elements"));
    label_[0]->setText(T(e, "Feuer", "Fire"));
    label_[1]->setText(T(e, "Erde", "Earth"));
    label_[2]->setText(T(e, "Luft", "Air"));
    label_[3]->setText(T(e, "Wasser", "Water"));
    label_[4]->setText(T(e, "Planeten", "Planets"));
    label_[4]->setToolTip(T(e, "Farbe der Planetensymbole", "Color of main planet symbols"));
    label_[5]->setText(T(e, "Planeten zus.", "Planets add."));
    label_[5]->setToolTip(T(e, "Farbe der Planetensymbole für Zweit-Planeten bei Synastrie, Transite, etc.",
                            "Color of additional planet symbols in synastry, transites, etc."));
    frameAspekte_->setTitle(T(e, "Aspekte", "Aspects"));
    comCancel_->setText(T(e, "Abbruch", "Cancel"));
    comOK_->setText(QStringLiteral("OK"));
    // Kept as members because the titles are set anew each time ReadConfigdata fills the grid.
    kopfAspekt_ = T(e, "Aspekt", "Aspect");
    kopfFarbe_ = T(e, "Farbe", "Color");
}

// A box whose property was never set reads as 0, which is black.
long Form::Farbe(const QWidget* box) { return box->property("farbe").toLongLong(); }

// The property is the value that gets stored, and the style sheet only shows it; both are set here
// so that they cannot drift apart.
void Form::Box_setzen(QWidget* box, long farbe) {
    box->setProperty("farbe", QVariant::fromValue<qint64>(farbe));
    box->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(alsFarbe(farbe).name()));
}

void Form::ReadConfigdata() {
    const int s = chkBildschirm_->isChecked() ? 1 : 2;
    // The check box shows the scheme's own flag, kept apart from the colours, so switching it on
    // or off loses none of them.
    chkSchwarzweis_->setChecked(Config_Farbschema.Schwarzweis(s));
    // Read with the black-and-white mode off: a black-and-white scheme still shows its colours.
    Box_setzen(picElemente_[0], gerundet(Config_Farbschema.Farbe_Feuer(s, false)));
    Box_setzen(picElemente_[1], gerundet(Config_Farbschema.Farbe_Erde(s, false)));
    Box_setzen(picElemente_[2], gerundet(Config_Farbschema.Farbe_Luft(s, false)));
    Box_setzen(picElemente_[3], gerundet(Config_Farbschema.Farbe_Wasser(s, false)));
    Box_setzen(picPlaneten_[0], gerundet(Config_Farbschema.Farbe_Planeten(s, false)));
    Box_setzen(picPlaneten_[1], gerundet(Config_Farbschema.Farbe_Planetenzus(s, false)));

    grid_->setHorizontalHeaderLabels({kopfAspekt_, kopfFarbe_});
    morvalen::settings::Spaltenanteile(grid_, 0.6, 0.3);
    // Row i - 1 holds aspect id i; an id without an aspect shows an empty name.
    const int n = Config_Aspekte.Anzahl();
    // Rows count from 0 and ids from 1: with n = 13, row 12 holds id 13.
    grid_->setRowCount(n);
    for (int i = 1; i <= n; ++i) {
        // Find_ID has to return the very id asked for; any other result marks a gap in the ids.
        // The gap keeps its row, so that row and id stay in step.
        const bool da = Config_Aspekte.Find_ID(i) == i;
        auto* name = new QTableWidgetItem(da ? Config_Aspekte.Name() : QString());
        grid_->setItem(i - 1, 0, name);
        auto* farbe = new QTableWidgetItem;
        const long rgb = gerundet(Config_Farbschema.Farbe_Aspekt(s, i, false));
        // The number is kept as user data and is what Speichern_Farben reads; the background is
        // only its display.
        farbe->setData(Qt::UserRole, QVariant::fromValue<qint64>(rgb));
        farbe->setBackground(alsFarbe(rgb));
        grid_->setItem(i - 1, 1, farbe);
    }
    // Set after everything is loaded; from here on Speichern_Farben stores into this scheme.
    schema_ = s;
}

bool Form::Speichern_Farben() {
    // Taken from schema_ and not from the radio buttons, which already show the new scheme when
    // Schema_gewechselt calls this.
    const int s = schema_;
    Config_Farbschema.Schwarzweis(s, chkSchwarzweis_->isChecked());
    // Written with the same false as on reading, so real colours go back in even while black and
    // white is ticked.
    Config_Farbschema.Farbe_Feuer(s, false, static_cast<float>(Farbe(picElemente_[0])));
    Config_Farbschema.Farbe_Erde(s, false, static_cast<float>(Farbe(picElemente_[1])));
    Config_Farbschema.Farbe_Luft(s, false, static_cast<float>(Farbe(picElemente_[2])));
    Config_Farbschema.Farbe_Wasser(s, false, static_cast<float>(Farbe(picElemente_[3])));
    Config_Farbschema.Farbe_Planeten(s, false, static_cast<float>(Farbe(picPlaneten_[0])));
    Config_Farbschema.Farbe_Planetenzus(s, false, static_cast<float>(Farbe(picPlaneten_[1])));
    for (int i = 1; i <= grid_->rowCount(); ++i) {
        // A gap left by a deleted aspect has no colour to store.
        if (Config_Aspekte.Find_ID(i) != i || grid_->item(i - 1, 0)->text().isEmpty()) continue;
        // Id i is read from row i - 1, the same mapping that ReadConfigdata used to fill the grid.
        Config_Farbschema.Farbe_Aspekt(s, i, false,
                                       static_cast<float>(grid_->item(i - 1, 1)->data(Qt::UserRole).toLongLong()));
    }
    return Config_Farbschema.Write_Farbschema();
}

// Goes from stored number to colour, through the dialog and back to a number; after a cancel the
// box is set to the colour it had.
void Form::Box_Click(QWidget* box) { Box_setzen(box, alsRgb(Farbwahl()(alsFarbe(Farbe(box)), this))); }

// A click in either column opens the choice for that row, as the column is not passed on.
void Form::Grid_Click(int row) {
    QTableWidgetItem* zelle = grid_->item(row, 1);
    if (!zelle) return;
    grid_->setCurrentCell(row, 1);
    const long rgb = alsRgb(Farbwahl()(alsFarbe(zelle->data(Qt::UserRole).toLongLong()), this));
    zelle->setData(Qt::UserRole, QVariant::fromValue<qint64>(rgb));
    zelle->setBackground(alsFarbe(rgb));
}

void Form::Schema_gewechselt() {
    const int neu = chkBildschirm_->isChecked() ? 1 : 2;
    // Clicking the button that is already checked also arrives here; leaving early avoids a
    // needless store and reload.
    if (neu == schema_) return;
    if (!Speichern_Farben()) {
        // The scheme shown was not stored: it stays on show with its changes.
        (schema_ == 1 ? chkBildschirm_ : chkDrucker_)->setChecked(true);
        return;
    }
    // Reached only after a successful store, since it replaces every colour held in the widgets.
    ReadConfigdata();
}

void Show(QWidget* parent) {
    // The form is local and exec blocks until it is closed, so each call starts with the screen
    // scheme freshly read.
    Form f(parent);
    f.exec();
}

}  // namespace Conf_Farben
