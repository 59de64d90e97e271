#include "database/windows/Horoskopliste.h"

#include <QStringView>
#include <algorithm>
#include <numeric>

namespace morvalen::dbfenster {

Horoskopliste::Horoskopliste(Format format, QObject* parent) : QAbstractListModel(parent), format_(std::move(format)) {}

void Horoskopliste::Setze(std::vector<Horoskopeintrag> eintraege, const Sortierung* sortierung) {
    beginResetModel();
    if (sortierung) {
        // Each beginning is folded once; the sorting then compares plain texts. Where the letters
        // of two beginnings differ, that difference orders the whole lines too; only where one
        // beginning's letters begin the other's are the whole lines' keys needed.
        const size_t n = eintraege.size();
        std::vector<db::NoCaseKey> anfang;
        anfang.reserve(n);
        for (const Horoskopeintrag& e : eintraege) anfang.push_back(sortierung->anfang(e));
        std::vector<db::NoCaseKey> zeile(n);
        std::vector<char> zeileDa(n, 0);
        auto ganz = [&](int i) -> const db::NoCaseKey& {
            if (!zeileDa[static_cast<size_t>(i)]) {
                zeile[static_cast<size_t>(i)] =
                    sortierung->zeile(eintraege[static_cast<size_t>(i)], anfang[static_cast<size_t>(i)]);
                zeileDa[static_cast<size_t>(i)] = 1;
            }
            return zeile[static_cast<size_t>(i)];
        };
        auto vor = [&](int a, int b) {
            const QStringView x = anfang[static_cast<size_t>(a)].primary;
            const QStringView y = anfang[static_cast<size_t>(b)].primary;
            const qsizetype m = std::min(x.size(), y.size());
            const int c = x.first(m).compare(y.first(m));
            if (c != 0) return c < 0;
            return db::compareNoCaseKeys(ganz(a), ganz(b)) < 0;
        };
        std::vector<int> folge(n);
        std::iota(folge.begin(), folge.end(), 0);
        std::stable_sort(folge.begin(), folge.end(), vor);
        std::vector<Horoskopeintrag> sortiert;
        sortiert.reserve(n);
        for (int i : folge) sortiert.push_back(std::move(eintraege[static_cast<size_t>(i)]));
        eintraege_ = std::move(sortiert);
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
