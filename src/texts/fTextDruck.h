#pragma once
// "Texte drucken": the modal dialog in which the user sets the options of the text print (font,
// sizes, margins, cover page, keywords, page breaks, output to a text file) and starts it. The
// options are common parameters 10-17 and 24-30; the dialog shows the defaults until they were
// stored once, and stores them before the first print. The dialog stays open after a print;
// "Abbruch" stops a running print before its next hot spot and closes the dialog.
#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace morvalen::texts {

class fTextDruck : public QDialog {
    Q_OBJECT
public:
    explicit fTextDruck(QWidget* parent = nullptr);

    // The font dialog (printer fonts): the chosen family and size, nothing for Cancel. Tests put
    // their stand-in here.
    struct Schriftwahl {
        QString name;
        double groesse = 0;
    };
    static std::function<std::optional<Schriftwahl>(const QString& start, QWidget* parent)>& Schriftdialog();
    // The save-file dialog of the text file: the chosen path, empty for Cancel.
    static std::function<QString(const QString& start, QWidget* parent)>& Dateidialog();

    Q_INVOKABLE void Init_Language();
    // Checks the font, the sizes and the margins (a message for each that fails) and stores the
    // settings; false when one failed, and then nothing is stored.
    bool Save_Settings();

    bool Geaendert() const { return changed_; }
    bool Druckt() const { return druckt_; }

public slots:
    void reject() override;

protected:
    // Ctrl+Return in the additional text starts a new line, as its hint says.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Com_Druck_Click();
    void chkTextfile_Click();
    void comFont_Click();
    void comDateiname_Click();
    bool Show_Invalid(QWidget* control, const QString& feld);
    void geaendert() { changed_ = true; }

    bool changed_ = false;
    bool druckt_ = false;
    bool englisch_ = false;
    QTabWidget* tab_;
    QLabel* tHoroskopart_;
    QGroupBox *frameDeckblatt_, *frameText_, *frameSchrift_, *frameRaender_;
    QCheckBox *chkDeckblatt_, *chkVisitenkarte_, *chkGrafik_, *chkZusatztext_;
    QPlainTextEdit* inpZusatztext_;
    QLabel* label6_;
    QCheckBox *chkStichworte_, *chkNewPage_, *chkTextfile_;
    QLineEdit* inpDateiname_;
    QPushButton* comDateiname_;
    QPushButton* comFont_;
    QLineEdit *inpFontsize_, *inpFontsizeHead_;
    QLabel *label10_, *label11_;
    QLineEdit *inpLeft_, *inpTop_, *inpRight_, *inpBottom_;
    QLabel *label2_, *label3_, *label4_, *label5_;
    QPushButton *comDruck_, *comCancel_;
};

// Opens the dialog modally.
void Show_TextDruck(QWidget* parent = nullptr);

}  // namespace morvalen::texts
