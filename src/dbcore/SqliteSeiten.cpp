#include "dbcore/SqliteSeiten.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>

namespace morvalen::db {

namespace {

bool varint(const QByteArray& d, qsizetype& i, qsizetype ende, qint64& v) {
    v = 0;
    for (int n = 0; n < 9; ++n, ++i) {
        if (i >= ende || i < 0 || i >= d.size()) return false;
        const auto c = static_cast<quint8>(d.at(i));
        if (n == 8) {
            v = static_cast<qint64>((static_cast<quint64>(v) << 8) | c);
            ++i;
            return true;
        }
        v = static_cast<qint64>((static_cast<quint64>(v) << 7) | (c & 0x7f));
        if (!(c & 0x80)) {
            ++i;
            return true;
        }
    }
    return false;
}

}  // namespace

SqliteSeiten::SqliteSeiten(const QString& file) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) d_ = f.readAll();
    init();
}

SqliteSeiten::SqliteSeiten(QByteArray daten) : d_(std::move(daten)) { init(); }

void SqliteSeiten::init() {
    bestimme_Groesse();
    benutzt_.assign(anzahl_ + 1, 0);
    gelesen_.assign(anzahl_ + 1, 0);
}

qsizetype SqliteSeiten::zelle(quint32 nr, int k) const {
    const int t = typ(nr);
    return lage(nr) + be16(kopf(nr) + (t == 2 || t == 5 ? 12 : 8) + 2 * k);
}

// A b-tree page whose header and cell pointers lie inside the page.
bool SqliteSeiten::gueltig(quint32 nr) const {
    if (nr < 1 || nr > anzahl_) return false;
    const int t = typ(nr);
    if (t != 2 && t != 5 && t != 10 && t != 13) return false;
    const qsizetype h = kopf(nr) - lage(nr);
    const int kopfgroesse = t == 2 || t == 5 ? 12 : 8;
    const int n = be16(kopf(nr) + 3);
    if (h + kopfgroesse + 2 * n > nutzbar_) return false;
    for (int k = 0; k < n; ++k) {
        const int o = be16(kopf(nr) + kopfgroesse + 2 * k);
        if (o < h + kopfgroesse + 2 * n || o + 4 > nutzbar_) return false;
    }
    return true;
}

SqliteSeiten::Baum SqliteSeiten::gehe(quint32 wurzel) {
    Baum b;
    std::vector<quint32> stapel{wurzel};
    while (!stapel.empty()) {
        const quint32 nr = stapel.back();
        stapel.pop_back();
        if (nr < 1 || nr > anzahl_ || benutzt_[nr] || !gueltig(nr)) {
            b.vollstaendig = false;
            continue;
        }
        benutzt_[nr] = 1;
        const int t = typ(nr);
        const qsizetype h = kopf(nr);
        const int n = be16(h + 3);
        if (t == 5 || t == 2) {
            stapel.push_back(be32(h + 8));
            for (int k = n - 1; k >= 0; --k) stapel.push_back(be32(zelle(nr, k)));
        }
        if (t == 13) b.blaetter.push_back(nr);
        if (t == 13 || t == 10 || t == 2) {
            b.eintraege += n;
            for (int k = 0; k < n; ++k) markiere_Ueberlauf(nr, k);
        }
        if (t == 10 || t == 2) {
            // An index entry ends with the row id of its row.
            ++runde_;
            for (int k = 0; k < n; ++k) {
                Zelle z;
                QByteArray p;
                std::vector<Wert> werte;
                if (nutzlast(nr, k, z, p) && datensatz(p, werte) && !werte.empty() &&
                    werte.back().typ == SQLITE_INTEGER)
                    b.zeilen_ids.push_back(werte.back().i);
            }
        }
    }
    return b;
}

std::optional<qint32> SqliteSeiten::benutzerversion() const {
    return kopf_heil_ ? std::optional<qint32>(static_cast<qint32>(be32(60))) : std::nullopt;
}

std::optional<qint32> SqliteSeiten::anwendungskennung() const {
    return kopf_heil_ ? std::optional<qint32>(static_cast<qint32>(be32(68))) : std::nullopt;
}

void SqliteSeiten::markiere_Freiliste() {
    if (!kopf_heil_) return;
    quint32 stamm = be32(32);
    for (quint32 runde = 0; stamm >= 1 && stamm <= anzahl_ && !benutzt_[stamm] && runde < anzahl_; ++runde) {
        benutzt_[stamm] = 1;
        const qsizetype o = lage(stamm);
        const quint32 n = std::min<quint32>(be32(o + 4), static_cast<quint32>(nutzbar_ / 4 - 2));
        for (quint32 k = 0; k < n; ++k) {
            const quint32 blatt = be32(o + 8 + 4 * k);
            if (blatt >= 1 && blatt <= anzahl_) benutzt_[blatt] = 1;
        }
        stamm = be32(o);
    }
}

std::vector<quint32> SqliteSeiten::gehe_noch_einmal(quint32 wurzel) {
    std::vector<char> vorher;
    vorher.swap(benutzt_);
    benutzt_.assign(anzahl_ + 1, 0);
    std::vector<quint32> b = gehe(wurzel).blaetter;
    benutzt_.swap(vorher);
    return b;
}

void SqliteSeiten::markiere(quint32 nr) {
    if (nr >= 1 && nr <= anzahl_) benutzt_[nr] = 1;
}

std::vector<quint32> SqliteSeiten::verwaiste() const {
    std::vector<quint32> v;
    for (quint32 nr = 2; nr <= anzahl_; ++nr)
        if (!benutzt_[nr] && typ(nr) == 13 && gueltig(nr)) v.push_back(nr);
    return v;
}

std::vector<SqliteSeiten::Zeile> SqliteSeiten::zeilen(quint32 nr) const {
    std::vector<Zeile> z;
    if (!gueltig(nr) || typ(nr) != 13) return z;
    const int n = be16(kopf(nr) + 3);
    ++runde_;
    for (int k = 0; k < n; ++k) {
        Zelle c;
        QByteArray p;
        Zeile zeile;
        if (!nutzlast(nr, k, c, p) || !datensatz(p, zeile.werte)) continue;
        zeile.rowid = c.rowid;
        z.push_back(std::move(zeile));
    }
    return z;
}

SqliteSeiten::Grenzen SqliteSeiten::grenzen(quint32 blatt) const {
    if (eltern_.empty()) {
        eltern_.assign(anzahl_ + 1, 0);
        const auto nimm = [this](quint32 kind, quint32 nr) {
            if (kind < 1 || kind > anzahl_) return;
            quint32& e = eltern_[kind];
            e = e == 0 || e == nr ? nr : kMehrere;
        };
        for (quint32 nr = 1; nr <= anzahl_; ++nr) {
            if (typ(nr) != 5 || !gueltig(nr)) continue;
            const int n = be16(kopf(nr) + 3);
            for (int k = 0; k < n; ++k) nimm(be32(zelle(nr, k)), nr);
            nimm(be32(kopf(nr) + 8), nr);
        }
    }
    // The key of cell k of a table interior page: the largest row id of the child left of it.
    const auto schluessel = [this](quint32 nr, int k) -> std::optional<sqlite3_int64> {
        qsizetype i = zelle(nr, k) + 4;
        qint64 v = 0;
        if (!varint(d_, i, lage(nr) + nutzbar_, v)) return std::nullopt;
        return v;
    };
    Grenzen g;
    g.spitze = blatt;
    // A tree is never deeper than this; a deeper climb goes in circles through damaged pages.
    for (int tiefe = 0; tiefe < 40 && (!g.unter || !g.ober); ++tiefe) {
        const quint32 kind = g.spitze;
        const quint32 p = kind <= anzahl_ ? eltern_[kind] : 0;
        if (p == 0 || p == kMehrere) break;
        const int n = be16(kopf(p) + 3);
        int i = be32(kopf(p) + 8) == kind ? n : -1;
        for (int k = 0; k < n && i < 0; ++k)
            if (be32(zelle(p, k)) == kind) i = k;
        if (i < 0) break;
        if (!g.unter && i > 0) g.unter = schluessel(p, i - 1);
        if (!g.ober && i < n) g.ober = schluessel(p, i);
        g.spitze = p;
    }
    return g;
}

// Payload size and where the local part of a cell begins; with the row id for a table leaf.
bool SqliteSeiten::lies_Zelle(quint32 nr, int k, Zelle& z) const {
    const int t = typ(nr);
    qsizetype i = zelle(nr, k);
    const qsizetype ende = lage(nr) + nutzbar_;
    if (t == 2) i += 4;
    if (t == 5) return false;
    if (!varint(d_, i, ende, z.laenge) || z.laenge < 0) return false;
    if (t == 13 && !varint(d_, i, ende, z.rowid)) return false;
    const qint64 u = nutzbar_;
    const qint64 x = t == 13 ? u - 35 : ((u - 12) * 64 / 255) - 23;
    const qint64 m = ((u - 12) * 32 / 255) - 23;
    z.lokal = z.laenge;
    if (z.laenge > x) {
        const qint64 kk = m + ((z.laenge - m) % (u - 4));
        z.lokal = kk <= x ? kk : m;
    }
    z.anfang = i;
    if (i + z.lokal + (z.lokal < z.laenge ? 4 : 0) > ende) return false;
    if (z.lokal < z.laenge) z.ueberlauf = be32(i + z.lokal);
    return true;
}

void SqliteSeiten::markiere_Ueberlauf(quint32 nr, int k) {
    Zelle z;
    if (!lies_Zelle(nr, k, z)) return;
    qint64 rest = z.laenge - z.lokal;
    for (quint32 s = z.ueberlauf; rest > 0 && s >= 1 && s <= anzahl_ && !benutzt_[s]; s = be32(lage(s))) {
        benutzt_[s] = 1;
        rest -= nutzbar_ - 4;
    }
}

bool SqliteSeiten::nutzlast(quint32 nr, int k, Zelle& z, QByteArray& p) const {
    if (!lies_Zelle(nr, k, z)) return false;
    // Overflow pages beside the cell's own page cannot hold more than the file has pages.
    if (z.laenge > static_cast<qint64>(anzahl_) * (nutzbar_ - 4) + nutzbar_) return false;
    p = d_.mid(z.anfang, static_cast<qsizetype>(z.lokal));
    for (quint32 s = z.ueberlauf; p.size() < z.laenge; s = be32(lage(s))) {
        if (s < 1 || s > anzahl_ || s == nr || gelesen_[s] == runde_) return false;
        gelesen_[s] = runde_;
        p += d_.mid(lage(s) + 4, std::min<qsizetype>(nutzbar_ - 4, z.laenge - p.size()));
    }
    return p.size() == z.laenge;
}

bool SqliteSeiten::datensatz(const QByteArray& p, std::vector<Wert>& werte) {
    qsizetype i = 0;
    qint64 kopfgroesse = 0;
    if (!varint(p, i, p.size(), kopfgroesse) || kopfgroesse < i || kopfgroesse > p.size()) return false;
    std::vector<qint64> typen;
    while (i < kopfgroesse) {
        qint64 t = 0;
        if (!varint(p, i, kopfgroesse, t) || t == 10 || t == 11 || t < 0) return false;
        typen.push_back(t);
    }
    qsizetype o = static_cast<qsizetype>(kopfgroesse);
    for (const qint64 t : typen) {
        Wert w;
        static constexpr int breite[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        const qint64 n = t >= 12 ? (t - 12) / 2 : breite[t];
        if (n > p.size() - o) return false;
        if (t >= 1 && t <= 7) {
            quint64 v = ((static_cast<quint8>(p.at(o)) & 0x80) && t <= 6) ? ~quint64(0) : 0;
            for (qint64 j = 0; j < n; ++j) v = (v << 8) | static_cast<quint8>(p.at(o + j));
            if (t == 7) {
                w.typ = SQLITE_FLOAT;
                std::memcpy(&w.r, &v, sizeof w.r);
            } else {
                w.typ = SQLITE_INTEGER;
                w.i = static_cast<sqlite3_int64>(v);
            }
        } else if (t == 8 || t == 9) {
            w.typ = SQLITE_INTEGER;
            w.i = t - 8;
        } else if (t >= 12) {
            w.typ = t % 2 ? SQLITE_TEXT : SQLITE_BLOB;
            w.b = p.mid(o, static_cast<qsizetype>(n));
        }
        o += static_cast<qsizetype>(n);
        werte.push_back(std::move(w));
    }
    return true;
}

// The page size of an intact header; else the size under which most pages read as b-tree
// pages (the header of page 1 was overwritten). Text is read as UTF-8, the encoding of
// Morvalen's files: a file in another encoding is not read page by page.
void SqliteSeiten::bestimme_Groesse() {
    if (d_.startsWith(QByteArray("SQLite format 3\0", 16))) {
        if (u8(56) > 1) return;
        const int g = be16(16) == 1 ? 65536 : be16(16);
        if (g >= 512 && g <= 65536 && (g & (g - 1)) == 0 && u8(20) < 64) {
            groesse_ = g;
            nutzbar_ = g - u8(20);
            kopf_heil_ = true;
        }
    }
    if (!groesse_) {
        qsizetype bester = 0;
        int beste = 0;
        for (int g = 512; g <= 65536; g *= 2) {
            groesse_ = nutzbar_ = g;
            anzahl_ = static_cast<quint32>(d_.size() / g);
            qsizetype n = 0;
            for (quint32 nr = 2; nr <= anzahl_; ++nr) n += gueltig(nr) && be16(kopf(nr) + 3) > 0;
            if (n > bester) {
                bester = n;
                beste = g;
            }
        }
        groesse_ = nutzbar_ = beste;
    }
    anzahl_ = groesse_ ? static_cast<quint32>(d_.size() / groesse_) : 0;
}

}  // namespace morvalen::db
