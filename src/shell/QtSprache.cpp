/*
 * Switches Qt's own texts by keeping at most one German translator installed.
 */
#include "shell/QtSprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTranslator>

namespace morvalen::shell {

namespace {
// Turns null when the application deletes its child translator, so a later call never frees it
// twice.
QPointer<QTranslator> g_qt;
}  // namespace

QString Qt_Uebersetzungsordner() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool Qt_Sprache(bool englisch) {
    if (g_qt) {
        QCoreApplication::removeTranslator(g_qt);
        delete g_qt;
    }
    // Without an application nothing is loaded, yet German also returns true.
    if (englisch || !QCoreApplication::instance()) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                 Qt_Uebersetzungsordner())) {
        // Any earlier translator is already gone, leaving Qt's built-in English.
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    g_qt = t;
    return true;
}

}  // namespace morvalen::shell
