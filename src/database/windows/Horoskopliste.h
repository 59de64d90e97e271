#pragma once
// The chart list of the horoscope browser and of the base-chart chooser: one row per stored chart
// with what its line needs, and the line itself formed only when the view or the name search asks
// for it (then kept). A database of tens of thousands of charts opens at once this way; a widget
// item per chart made the browser wait seconds.
#include <QAbstractListModel>
#include <QString>
#include <functional>
#include <vector>

#include "dbcore/Db.h"

namespace morvalen::dbfenster {

// One stored chart as its line needs it.
struct Horoskopeintrag {
    long id = 0;
    QString name;
    long ordner = 0;
    int tag = 0, monat = 0, jahr = 0;
    QString art;  // the display name of its kind as the kinds table stores it
};

class Horoskopliste : public QAbstractListModel {
    Q_OBJECT
public:
    using Format = std::function<QString(const Horoskopeintrag&)>;
    // The sort key of a beginning of a row's line that tells most lines apart at less cost (the
    // name column), and of the whole line (db::noCaseKey of the line, built without forming it)
    // from the beginning's key: each row's keys are formed once.
    using Schluessel = std::function<db::NoCaseKey(const Horoskopeintrag&)>;
    using Zeilenschluessel = std::function<db::NoCaseKey(const Horoskopeintrag&, const db::NoCaseKey& anfang)>;
    struct Sortierung {
        Schluessel anfang;
        Zeilenschluessel zeile;
    };

    explicit Horoskopliste(Format format, QObject* parent = nullptr);

    // Replaces every row. With a sorting the rows are put into the order of their lines compared
    // without regard to case (JETNOCASE); rows with equal lines keep the order they came in.
    void Setze(std::vector<Horoskopeintrag> eintraege, const Sortierung* sortierung = nullptr);
    void Leeren();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The line (display) and the chart's id (Qt::UserRole).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString Zeile(int row) const;
    long Id(int row) const;
    // The row of the chart with this id; -1 when it is not listed.
    int Zeile_von(long id) const;

private:
    Format format_;
    std::vector<Horoskopeintrag> eintraege_;
    mutable std::vector<QString> zeilen_;
};

}  // namespace morvalen::dbfenster
