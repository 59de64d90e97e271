#include "database/windows/Horoskopliste.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <unordered_map>

namespace morvalen::dbfenster {

Horoskopliste::Horoskopliste(Format format, QObject* parent) : QAbstractListModel(parent), format_(std::move(format)) {}

namespace {

// A row's place in the sorting: the first letters of its folded beginning packed into numbers
// (four UTF-16 units each, the first the highest), compared before any text. Most rows differ
// there; the sorting then moves small records that hold what it compares and reaches for no
// text of the row.
constexpr int kVornZeichen = 12;
struct Sortierplatz {
    std::array<quint64, kVornZeichen / 4> vorn{};
    int zeile = 0;
    bool ganzVorn = false;  // the beginning has at least kVornZeichen letters
};

Sortierplatz sortierplatz(const QString& anfang, int zeile) {
    Sortierplatz p;
    p.zeile = zeile;
    p.ganzVorn = anfang.size() >= kVornZeichen;
    if (!p.ganzVorn) return p;
    const QChar* c = anfang.constData();
    for (int i = 0; i < kVornZeichen; ++i)
        p.vorn[static_cast<size_t>(i / 4)] = (p.vorn[static_cast<size_t>(i / 4)] << 16) | c[i].unicode();
    return p;
}

}  // namespace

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
        // The whole lines' keys, for the few rows whose beginnings tie.
        std::unordered_map<int, db::NoCaseKey> zeile;
        auto ganz = [&](int i) -> const db::NoCaseKey& {
            auto it = zeile.find(i);
            if (it == zeile.end())
                it = zeile
                         .emplace(i,
                                  sortierung->zeile(eintraege[static_cast<size_t>(i)], anfang[static_cast<size_t>(i)]))
                         .first;
            return it->second;
        };
        auto vor = [&](int a, int b) {
            const QStringView x = anfang[static_cast<size_t>(a)].primary;
            const QStringView y = anfang[static_cast<size_t>(b)].primary;
            const qsizetype m = std::min(x.size(), y.size());
            const int c = x.first(m).compare(y.first(m));
            if (c != 0) return c < 0;
            return db::compareNoCaseKeys(ganz(a), ganz(b)) < 0;
        };
        std::vector<Sortierplatz> folge;
        folge.reserve(n);
        for (size_t i = 0; i < n; ++i) folge.push_back(sortierplatz(anfang[i].primary, static_cast<int>(i)));
        // Packed letters that differ order as the texts do; equal or short ones ask the texts.
        std::stable_sort(folge.begin(), folge.end(), [&](const Sortierplatz& a, const Sortierplatz& b) {
            if (a.ganzVorn && b.ganzVorn && a.vorn != b.vorn) return a.vorn < b.vorn;
            return vor(a.zeile, b.zeile);
        });
        // The rows into that order in place, cycle by cycle.
        std::vector<char> gesetzt(n, 0);
        for (size_t start = 0; start < n; ++start) {
            if (gesetzt[start]) continue;
            size_t ziel = start;
            Horoskopeintrag frei = std::move(eintraege[start]);
            for (;;) {
                gesetzt[ziel] = 1;
                const size_t quelle = static_cast<size_t>(folge[ziel].zeile);
                if (quelle == start) {
                    eintraege[ziel] = std::move(frei);
                    break;
                }
                eintraege[ziel] = std::move(eintraege[quelle]);
                ziel = quelle;
            }
        }
    }
    eintraege_ = std::move(eintraege);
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
