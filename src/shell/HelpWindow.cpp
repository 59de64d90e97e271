/*
 * Builds the help window and keeps the keyword index, the page browser and the buttons in step.
 * The window stores neither language nor folder but asks the Help module for them, and that module
 * in turn tells it which page, notice or index to show. Typing moves the selection in the sorted
 * list; Enter or activating a row looks the keyword up and loads its page.
 */
#include "shell/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/Help.h"

namespace morvalen::shell {

namespace {
// The language is read off the folder name, so it cannot differ from the set in use; any other
// folder counts as German.
bool englisch() { return Help::Help_File().endsWith(QLatin1String("MHelp_en/")); }
}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Hilfe"));
    resize(860, 600);

    zurueck_ = new QToolButton(this);
    zurueck_->setObjectName(QStringLiteral("Com_Zurueck"));
    vor_ = new QToolButton(this);
    vor_->setObjectName(QStringLiteral("Com_Vor"));
    inhalt_ = new QToolButton(this);
    inhalt_->setObjectName(QStringLiteral("Com_Inhalt"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(zurueck_);
    knoepfe->addWidget(vor_);
    knoepfe->addWidget(inhalt_);
    knoepfe->addStretch();

    auto* links = new QWidget(this);
    indexTitel_ = new QLabel(links);
    suche_ = new QLineEdit(links);
    suche_->setObjectName(QStringLiteral("inpStichwort"));
    liste_ = new QListWidget(links);
    liste_->setObjectName(QStringLiteral("lstStichworte"));
    auto* l = new QVBoxLayout(links);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(indexTitel_);
    l->addWidget(suche_);
    l->addWidget(liste_);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("Browser"));
    browser_->setOpenExternalLinks(true);

    auto* split = new QSplitter(this);
    split->addWidget(links);
    split->addWidget(browser_);
    split->setStretchFactor(1, 3);

    auto* v = new QVBoxLayout(this);
    v->addLayout(knoepfe);
    v->addWidget(split, 1);

    connect(zurueck_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(vor_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    // The browser's history signals switch both buttons, which start disabled because no page has
    // been visited yet.
    connect(browser_, &QTextBrowser::backwardAvailable, zurueck_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vor_, &QToolButton::setEnabled);
    connect(inhalt_, &QToolButton::clicked, this, [] { Help::Show_Help_Contents(); });
    // textEdited fires for typing but not for setText, which is why Fuelle_Index calls the search
    // itself.
    connect(suche_, &QLineEdit::textEdited, this, &HelpWindow::sucheStichwort);
    connect(suche_, &QLineEdit::returnPressed, this, &HelpWindow::oeffneStichwort);
    connect(liste_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { oeffneStichwort(); });
    zurueck_->setEnabled(false);
    vor_->setEnabled(false);
    // Needs all the widgets above. The browser has no source yet, so this first call only sets the
    // texts.
    Init_Language();
    Fuelle_Index();
}

void HelpWindow::Init_Language() {
    const bool en = englisch();
    setWindowTitle(en ? QStringLiteral("Morvalen Help") : QStringLiteral("Morvalen Hilfe"));
    zurueck_->setText(en ? QStringLiteral("Back") : QStringLiteral("Zurück"));
    vor_->setText(en ? QStringLiteral("Forward") : QStringLiteral("Vor"));
    inhalt_->setText(en ? QStringLiteral("Contents") : QStringLiteral("Inhalt"));
    indexTitel_->setText(en ? QStringLiteral("Index") : QStringLiteral("Stichwörter"));
    // The page on show moves to the same page of the set now in use.
    const QUrl alt = browser_->source();
    // A call without a change of set leaves page and index alone. After a change,
    // help/MHelp/solar.html#neu leads to help/MHelp_en/solar.html, and the fragment is copied
    // separately because toLocalFile drops it. If the new set lacks the page, the old one stays in
    // view.
    if (alt.isLocalFile() && !alt.toLocalFile().startsWith(Help::Help_File())) {
        QUrl neu = QUrl::fromLocalFile(Help::Help_File() + QFileInfo(alt.toLocalFile()).fileName());
        neu.setFragment(alt.fragment());
        if (QFileInfo::exists(neu.toLocalFile())) browser_->setSource(neu);
        Fuelle_Index(suche_->text());
    }
}

void HelpWindow::Zeige(const QUrl& page) {
    browser_->setSource(page);
    if (!page.fragment().isEmpty()) browser_->scrollToAnchor(page.fragment());
}

void HelpWindow::Zeige_Hinweis(const QString& html) {
    browser_->clearHistory();
    // setHtml does not change the source, so it is emptied first; otherwise a language switch
    // would take the former page as the one on show and replace the notice.
    browser_->setSource(QUrl());
    browser_->setHtml(html);
}

void HelpWindow::Fuelle_Index(const QString& text) {
    liste_->clear();
    for (const QString& k : Help::Keywords()) liste_->addItem(k);
    // Sorting has to come before the search, which takes the first item that matches.
    liste_->sortItems();
    suche_->setText(text);
    sucheStichwort(text);
}

QUrl HelpWindow::Seite() const { return browser_->source(); }

void HelpWindow::sucheStichwort(const QString& text) {
    for (int i = 0; i < liste_->count(); ++i) {
        // An empty text matches the first item; a text without a match leaves the current row as
        // it was.
        if (liste_->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            liste_->setCurrentRow(i);
            liste_->scrollToItem(liste_->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpWindow::oeffneStichwort() {
    // The selected row counts, not the typed text: typing "tra" and pressing Enter opens the first
    // keyword that begins with those letters.
    QListWidgetItem* item = liste_->currentItem();
    if (!item) return;
    const QUrl page = Help::Find_Keyword(item->text());
    if (!page.isEmpty()) Zeige(page);
}

}  // namespace morvalen::shell
