#pragma once
// Morvalen's help window: the keyword index on the left, the page on the right, with back,
// forward and contents buttons. One instance, opened by the Help module.
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QLabel;

namespace morvalen::shell {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page (a file URL with an optional #anchor) of the help set in use.
    void Zeige(const QUrl& page);
    // Shows a notice in place of a page (missing help file, unknown keyword).
    void Zeige_Hinweis(const QString& html);
    // Fills the keyword index from the help set in use and puts text into its search field.
    void Fuelle_Index(const QString& text = QString());
    QUrl Seite() const;
    QTextBrowser* Browser() const { return browser_; }

    Q_INVOKABLE void Init_Language();

private:
    void oeffneStichwort();
    void sucheStichwort(const QString& text);

    QLineEdit* suche_;
    QListWidget* liste_;
    QTextBrowser* browser_;
    QToolButton* zurueck_;
    QToolButton* vor_;
    QToolButton* inhalt_;
    QLabel* indexTitel_;
};

}  // namespace morvalen::shell
