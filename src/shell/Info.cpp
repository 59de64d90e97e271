/*
 * Builds a fixed-size about dialog in its constructor: product name, tagline, version frame and OK
 * button. The tagline is the one text that depends on the language; Init_Language sets it, once
 * from the constructor and again whenever the main window changes the language.
 */
#include "shell/Info.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "config/clCParameter.h"
#include "platform/widgets/CenterForm.h"

namespace morvalen::shell {

Info::Info(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Info"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);

    auto* name = new QLabel(QStringLiteral("Morvalen"), this);
    name->setObjectName(QStringLiteral("Lab_Produkt"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setItalic(true);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);

    tagline_ = new QLabel(this);
    tagline_->setObjectName(QStringLiteral("Lab_Tagline"));
    tagline_->setAlignment(Qt::AlignCenter);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* zeilen = new QLabel(frame);
    zeilen->setObjectName(QStringLiteral("Lab_Zeilen"));
    zeilen->setAlignment(Qt::AlignCenter);
    // Both placeholders are filled by a single arg call, so a percent sign in the first text could
    // not be taken for the second placeholder.
    zeilen->setText(QStringLiteral("Version %1\n\nQt %2\nPlanetentheorie nach Montenbruck und Pfleger")
                        .arg(QStringLiteral(MORVALEN_VERSION), QString::fromLatin1(qVersion())));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(zeilen);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Com_OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* v = new QVBoxLayout(this);
    v->addWidget(name);
    v->addWidget(tagline_);
    v->addWidget(frame, 1);
    v->addWidget(ok, 0, Qt::AlignHCenter);

    // 4860 x 4920 twips at the screen's twips per pixel.
    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    // At 15 twips per pixel this gives 324 x 328 pixels.
    setFixedSize(qRound(4860 / tpp), qRound(4920 / tpp));
    // Needs tagline_, so it runs after the labels exist; centring comes last, once the size is
    // final.
    Init_Language();
    MVMOD2::Center_Form(this);
}

// Reads 2 as English and everything else, the unset 0 included, as German. Lab_Lang_Click finds
// this method by its name, so it must stay invokable and keep its signature.
void Info::Init_Language() {
    const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    tagline_->setText(englisch ? QStringLiteral("The Astrology Program") : QStringLiteral("Das Astrologie Programm"));
}

}  // namespace morvalen::shell
