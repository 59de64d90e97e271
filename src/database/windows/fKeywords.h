#pragma once
// The keywords editor: a grid of the search keywords (table Suchwörter) of the current horoscope
// Horoskop_akt, one line per keyword and a last empty line for a new one. A changed line is
// written at once, a new keyword is stored with the horoscope's id, and Delete removes the
// selected lines' rows; the window itself has nothing to save.
#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace fKeywords {

// The keyword rows of one horoscope as a one-column table with a new line at the end. Every
// write is one statement with bound values; a write the database refuses is reported through
// the message service and the grid shows the table as it is.
class Modell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Modell(long personId, QObject* parent = nullptr);

    // Reads the rows of the horoscope again, in the order they were added.
    void Neu_lesen();
    void Spaltenkopf(const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Deletes the rows of the lines (the new line has none).
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    struct Zeile {
        long id = 0;
        QString wort;
    };
    long personId_;
    QString kopf_;
    std::vector<Zeile> zeilen_;
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();
    Modell* modell() const { return modell_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Zeilen_loeschen();

    Modell* modell_;
    QLabel* labTemporaer_;  // shown for a temporary horoscope: it goes at exit, keywords and all
    QTableView* grid_;
    QPushButton* comClose_;
};

// Shows the editor modally for Horoskop_akt.
void Show(QWidget* parent = nullptr);

}  // namespace fKeywords
