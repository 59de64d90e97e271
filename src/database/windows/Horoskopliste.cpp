#include "database/windows/Horoskopliste.h"

#include <algorithm>
#include <numeric>

namespace morvalen::dbfenster {

Horoskopliste::Horoskopliste(Format format, QObject* parent) : QAbstractListModel(parent), format_(std::move(format)) {}

void Horoskopliste::Setze(std::vector<Horoskopeintrag> eintraege, const Schluessel& schluessel) {
    beginResetModel();
    if (schluessel) {
        // Each line is folded once; the sorting then compares plain texts.
        std::vector<db::NoCaseKey> keys;
        keys.reserve(eintraege.size());
        for (const Horoskopeintrag& e : eintraege) keys.push_back(schluessel(e));
        std::vector<int> folge(eintraege.size());
        std::iota(folge.begin(), folge.end(), 0);
        std::stable_sort(folge.begin(), folge.end(),
                         [&keys](int a, int b) { return db::compareNoCaseKeys(keys[a], keys[b]) < 0; });
        eintraege_.clear();
        eintraege_.reserve(eintraege.size());
        for (int i : folge) eintraege_.push_back(std::move(eintraege[i]));
    } else {
        eintraege_ = std::move(eintraege);
    }
    zeilen_.assign(eintraege_.size(), QString());
    endResetModel();
}

void Horoskopliste::Leeren() { Setze({}); }

int Horoskopliste::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(eintraege_.size());
}

QVariant Horoskopliste::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return Zeile(index.row());
    if (role == Qt::UserRole) return QVariant::fromValue<qlonglong>(Id(index.row()));
    return {};
}

QString Horoskopliste::Zeile(int row) const {
    if (row < 0 || row >= rowCount()) return QString();
    QString& z = zeilen_[static_cast<size_t>(row)];
    if (z.isNull()) {
        z = format_(eintraege_[static_cast<size_t>(row)]);
        if (z.isNull()) z = QLatin1String("");
    }
    return z;
}

long Horoskopliste::Id(int row) const {
    return row < 0 || row >= rowCount() ? 0 : eintraege_[static_cast<size_t>(row)].id;
}

int Horoskopliste::Zeile_von(long id) const {
    for (size_t i = 0; i < eintraege_.size(); ++i)
        if (eintraege_[i].id == id) return static_cast<int>(i);
    return -1;
}

}  // namespace morvalen::dbfenster
