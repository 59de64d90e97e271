#pragma once
// The program's help: HTML pages in the program folder, one set per language (help/MHelp/ in
// German, help/MHelp_en/ in English), shown in Morvalen's own help window. Each set has the
// contents page "contents.html", a keyword index "keywords.txt" (lines "keyword<TAB>page") and
// the pages of the windows' help context ids in "contexts.txt" (lines "id<TAB>page"); both sets
// use the same page names.
//
// F1 in any window opens the page of the nearest help context id: set it on the window with
// Set_HelpContextID (the main window installs the F1 handler).
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace Help {

// Chooses the help set of the current language (common parameter 36: 2 English).
void Set_Help_File();
// The help set in use, a folder ending in '/'.
QString Help_File();

void Show_Help_Contents();
// Opens the page of a keyword of the index (letter case does not count); an unknown keyword
// opens the index at that text with a notice.
void Show_Help_Keyword(const QString& Keyword);
// Opens the page of a window's help context id (the contents page for an unknown id).
void Show_Help_Context(int id);

void Set_HelpContextID(QWidget* window, int id);
// The help context id of a widget or its nearest parent that has one; 0 for none.
int HelpContextID(const QWidget* widget);

// The page of a keyword or a context id in the current set; empty when there is none.
QUrl Find_Keyword(const QString& Keyword);
QUrl Find_Context(int id);
// Every keyword of the index of the current set, in the index's order.
QStringList Keywords();

// The help window (nullptr while it was never opened).
QWidget* Window();
// Closes the help window (shutdown).
void Close();
// Installs the F1 handler on the application (once).
void Install_F1();

}  // namespace Help
