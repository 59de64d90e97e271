#include "shell/A_Startform.h"

#include <QPainter>
#include <QtMath>

#include "dbcore/Db.h"
#include "platform/Services.h"
#include "platform/widgets/CenterForm.h"
#include "shell/Befehle_Aktuell.h"
#include "shell/Befehle_Analyse.h"
#include "shell/Befehle_Ansichten.h"
#include "shell/Befehle_Datenbank.h"
#include "shell/Befehle_Details.h"
#include "shell/Befehle_Druck.h"
#include "shell/Befehle_Eingabe.h"
#include "shell/Befehle_Einstellungen.h"
#include "shell/Befehle_Einstellungen_Druck.h"
#include "shell/Befehle_Geo.h"
#include "shell/Befehle_Korrektur.h"
#include "shell/Befehle_Mond_Horizont.h"
#include "shell/Befehle_Rhythmus.h"
#include "shell/Befehle_Texte.h"
#include "shell/Befehle_Zeitraum.h"
#include "shell/Datenpanel.h"
#include "shell/Horoskopbefehle.h"
#include "shell/Morvalen_Main.h"
#include "shell/QtSprache.h"
#include "shell/Startup.h"

namespace morvalen::shell {

A_Startform::A_Startform(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("A_Startform"));
    setAttribute(Qt::WA_DeleteOnClose);
    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setSingleShot(true);
    // A coarse timer fires its second up to 5 % early or late; the start screen stays one second.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &A_Startform::Timer1_Timer);
    // 7500 x 3750 twips.
    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    setFixedSize(qRound(7500 / tpp), qRound(3750 / tpp));
}

bool A_Startform::Form_Load(const QString& commandLine) {
    Trace_aktiv = false;
    // The questions before the horoscope database is open (the uninstall's, the repair offer)
    // carry both languages in their text; their buttons take the interface's first language,
    // German, until the language setting can be read.
    Qt_Sprache(false);
    if (Ist_Uninstall(commandLine)) {
        Uninstall_Data();
        return false;
    }
    MVMOD2::Center_Form(this);
    // The second begins before the window shows: showing a start screen paints it at once
    // (fonts and all), and that drawing belongs to its second, not after it.
    timer_.start(1000);
    show();
    // The main window's menus, tool bar and status bar are built while the start screen waits
    // its second: the user waits only for the load step after it. Nothing of the data folder or
    // the databases is touched before the tick.
    QTimer::singleShot(0, this, &A_Startform::Hauptfenster_bauen);
    return true;
}

A_Startform::~A_Startform() {
    // A main window built but never loaded (the start ended before the tick) goes with the start screen.
    delete gebaut_.data();
}

void A_Startform::Hauptfenster_bauen() {
    if (gebaut_ || main_) return;
    gebaut_ = new Morvalen_Main;
    db::Treiber_laden();
}

void A_Startform::Timer1_Timer() {
    // The start screen stays on the screen for the whole load step, until a message of it.
    Morvalen_Main* main = gebaut_ ? gebaut_.data() : new Morvalen_Main;
    gebaut_ = nullptr;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // A message of the load step (a start refused, a copy that failed, the repair offer) comes
    // without the start screen, which stays on top of every other window and would hide it.
    main->Startbild_verbergen = [this] { hide(); };
    if (!main->MDIForm_Load()) {
        delete main;
        close();
        emit Start_fehlgeschlagen(1);
        return;
    }
    main_ = main;
    Installiere_Eingabedialoge();
    Installiere_Horoskopbefehle(*main);
    Installiere_Zeitraumbefehle(*main);
    Installiere_Mond_Horizont_Befehle(*main);
    Installiere_Datenpanel(*main);
    Installiere_Datenbankbefehle(*main);
    Installiere_Druckbefehle(*main);
    Installiere_Druckeinstellungen(*main);
    Installiere_Textbefehle(*main);
    Installiere_Analysebefehle(*main);
    Installiere_Rhythmusbefehle(*main);
    Installiere_Einstellungsbefehle(*main);
    Installiere_Geobefehle(*main);
    Installiere_Ansichtenbefehle(*main);
    Installiere_Aktuellbefehle(*main);
    Installiere_Korrekturbefehle(*main);
    Installiere_Detailbefehle(*main);
    main->showMaximized();
    close();
}

void A_Startform::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QColor tinte(0x1f, 0x3a, 0x5f);
    const QColor akzent(0xc0, 0x7a, 0x12);

    // A zodiac wheel on the left: two rings, twelve sign divisions, the cross of the axes.
    const double r = height() * 0.38;
    const QPointF c(height() * 0.5, height() * 0.5);
    p.setPen(QPen(tinte, 2));
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.78, r * 0.78);
    p.drawEllipse(c, r * 0.3, r * 0.3);
    for (int i = 0; i < 12; ++i) {
        const double a = qDegreesToRadians(30.0 * i);
        p.drawLine(c + QPointF(r * 0.78 * qCos(a), r * 0.78 * qSin(a)), c + QPointF(r * qCos(a), r * qSin(a)));
    }
    p.setPen(QPen(akzent, 2));
    p.drawLine(c - QPointF(r * 0.78, 0), c + QPointF(r * 0.78, 0));
    p.drawLine(c - QPointF(0, r * 0.78), c + QPointF(0, r * 0.78));

    const QRectF text(height(), 0, width() - height() - 16, height());
    QFont name = font();
    name.setPixelSize(qRound(height() * 0.2));
    name.setItalic(true);
    name.setBold(true);
    p.setFont(name);
    p.setPen(tinte);
    p.drawText(text.adjusted(0, 0, 0, -height() * 0.18), Qt::AlignCenter, QStringLiteral("Morvalen"));
    QFont zeile = font();
    zeile.setPixelSize(qRound(height() * 0.07));
    p.setFont(zeile);
    p.setPen(akzent);
    p.drawText(text.adjusted(0, height() * 0.22, 0, 0), Qt::AlignCenter,
               QStringLiteral("Das Astrologie Programm\nThe Astrology Program"));
    p.setPen(QPen(tinte, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace morvalen::shell
