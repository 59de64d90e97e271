#include "dbcore/SqliteSeiten.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstring>
#include <utility>

namespace morvalen::db {

namespace {

bool varint(const uchar* d, qint64 n, qint64& i, qint64 ende, qint64& v) {
    v = 0;
    for (int k = 0; k < 9; ++k, ++i) {
        if (i >= ende || i < 0 || i >= n) return false;
        const quint8 c = d[i];
        if (k == 8) {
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

bool varint(const QByteArray& d, qint64& i, qint64 ende, qint64& v) {
    return varint(reinterpret_cast<const uchar*>(d.constData()), d.size(), i, ende, v);
}

// Pages of work between two heartbeats: a few milliseconds on the largest pages.
constexpr quint32 kTakt = 64;

// The bytes of a value of each serial type below 12 (10 and 11 are reserved).
constexpr int kBreite[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};

// The bytes of a value of serial type t, which must be a valid one.
qint64 breite(qint64 t) { return t >= 12 ? (t - 12) / 2 : kBreite[t]; }

// The storage class of a value of serial type t.
char klasse(qint64 t) {
    if (t == 0) return SQLITE_NULL;
    if (t == 7) return SQLITE_FLOAT;
    if (t < 12) return SQLITE_INTEGER;
    return t % 2 ? SQLITE_TEXT : SQLITE_BLOB;
}

// A text of the file in UTF-16 (kodierung 2 little-endian, 3 big-endian) in UTF-8, exactly as
// SQLite itself reads it as UTF-8 (sqlite3_column_text): a unit of a surrogate pair takes the next
// unit with it, whatever that is, and an odd byte at the end is dropped. A row read through SQLite
// and the same row read from its page are then one reading, also where a text holds a surrogate
// without its partner: another decoding would hold them apart, and the gate would set apart as
// changed a row its whole index holds as it is.
QByteArray utf8(const QByteArray& text, int kodierung) {
    const qsizetype n = text.size() & ~qsizetype{1};
    const auto einheit = [&](qsizetype i) -> quint32 {
        const auto a = static_cast<quint8>(text[i]), b = static_cast<quint8>(text[i + 1]);
        return kodierung == 2 ? (quint32{b} << 8) | a : (quint32{a} << 8) | b;
    };
    QByteArray u;
    u.reserve(n * 2);
    for (qsizetype i = 0; i < n;) {
        quint32 c = einheit(i);
        i += 2;
        if (c >= 0xD800 && c < 0xE000 && i < n) {
            const quint32 c2 = einheit(i);
            i += 2;
            c = (c2 & 0x03FF) + ((c & 0x003F) << 10) + (((c & 0x03C0) + 0x0040) << 10);
        }
        if (c < 0x80) {
            u += static_cast<char>(c);
        } else if (c < 0x800) {
            u += static_cast<char>(0xC0 + ((c >> 6) & 0x1F));
            u += static_cast<char>(0x80 + (c & 0x3F));
        } else if (c < 0x10000) {
            u += static_cast<char>(0xE0 + ((c >> 12) & 0x0F));
            u += static_cast<char>(0x80 + ((c >> 6) & 0x3F));
            u += static_cast<char>(0x80 + (c & 0x3F));
        } else {
            u += static_cast<char>(0xF0 + ((c >> 18) & 0x07));
            u += static_cast<char>(0x80 + ((c >> 12) & 0x3F));
            u += static_cast<char>(0x80 + ((c >> 6) & 0x3F));
            u += static_cast<char>(0x80 + (c & 0x3F));
        }
    }
    return u;
}

// The types of the schema table's rows as each encoding writes them.
bool ist_Schematyp(const QByteArray& text, int kodierung) {
    for (const char* typ : {"table", "index", "view", "trigger"}) {
        QByteArray b;
        for (const char* c = typ; *c; ++c) {
            if (kodierung == 3) b.append('\0');
            b.append(*c);
            if (kodierung == 2) b.append('\0');
        }
        if (text == b) return true;
    }
    return false;
}

}  // namespace

SqliteSeiten::SqliteSeiten(const QString& file, std::function<bool()> lebenszeichen)
    : datei_(file), lebenszeichen_(std::move(lebenszeichen)) {
    // Mapped, the file costs the memory of the pages being read, not its size.
    if (datei_.open(QIODevice::ReadOnly) && datei_.size() > 0) {
        n_ = datei_.size();
        p_ = datei_.map(0, n_);
        if (!p_) {
            eigen_ = datei_.readAll();
            p_ = reinterpret_cast<const uchar*>(eigen_.constData());
            n_ = eigen_.size();
        }
    }
    init();
}

SqliteSeiten::SqliteSeiten(QByteArray daten, std::function<bool()> lebenszeichen)
    : eigen_(std::move(daten)), lebenszeichen_(std::move(lebenszeichen)) {
    p_ = reinterpret_cast<const uchar*>(eigen_.constData());
    n_ = eigen_.size();
    init();
}

void SqliteSeiten::init() {
    bestimme_Groesse();
    benutzt_.assign(anzahl_ + 1, 0);
    gelesen_.assign(anzahl_ + 1, 0);
    bestimme_Kodierung();
}

bool SqliteSeiten::schlag() const {
    if (abgebrochen_) return false;
    if (++takt_ % kTakt == 0 && lebenszeichen_ && !lebenszeichen_()) abgebrochen_ = true;
    return !abgebrochen_;
}

QByteArray SqliteSeiten::stueck(qint64 von, qint64 laenge) const {
    von = std::clamp<qint64>(von, 0, n_);
    laenge = std::clamp<qint64>(laenge, 0, n_ - von);
    return QByteArray(reinterpret_cast<const char*>(p_ + von), static_cast<qsizetype>(laenge));
}

qint64 SqliteSeiten::zelle(quint32 nr, int k) const {
    const int t = typ(nr);
    return lage(nr) + be16(kopf(nr) + (t == 2 || t == 5 ? 12 : 8) + 2 * k);
}

// A b-tree page whose header and cell pointers lie inside the page.
bool SqliteSeiten::gueltig(quint32 nr) const {
    if (nr < 1 || nr > anzahl_) return false;
    const int t = typ(nr);
    if (t != 2 && t != 5 && t != 10 && t != 13) return false;
    const qint64 h = kopf(nr) - lage(nr);
    const int kopfgroesse = t == 2 || t == 5 ? 12 : 8;
    const int n = be16(kopf(nr) + 3);
    if (h + kopfgroesse + 2 * n > nutzbar_) return false;
    for (int k = 0; k < n; ++k) {
        const int o = be16(kopf(nr) + kopfgroesse + 2 * k);
        if (o < h + kopfgroesse + 2 * n || o + 4 > nutzbar_) return false;
    }
    return true;
}

void SqliteSeiten::lies_Baumseite(quint32 nr, Baum& b, bool ids, std::vector<quint32>& stapel) {
    const int t = typ(nr);
    const qint64 h = kopf(nr);
    const int n = be16(h + 3);
    if (t == 5 || t == 2) {
        stapel.push_back(be32(h + 8));
        for (int k = n - 1; k >= 0; --k) stapel.push_back(be32(zelle(nr, k)));
    }
    if (t == 13) b.blaetter.push_back(nr);
    if (t == 13 || t == 10 || t == 2) b.eintraege += n;
    if ((t == 10 || t == 2) && ids) {
        ++runde_;
        for (int k = 0; k < n; ++k)
            if (const auto id = zeilen_id_im_Index(nr, k)) b.zeilen_ids.push_back(*id);
    }
}

SqliteSeiten::Baum SqliteSeiten::gehe(quint32 wurzel, bool ids) {
    Baum b;
    std::vector<quint32> stapel{wurzel};
    while (!stapel.empty()) {
        if (!schlag()) {
            b.vollstaendig = false;
            break;
        }
        const quint32 nr = stapel.back();
        stapel.pop_back();
        if (nr < 1 || nr > anzahl_ || benutzt_[nr] || !gueltig(nr)) {
            b.vollstaendig = false;
            continue;
        }
        benutzt_[nr] = 1;
        lies_Baumseite(nr, b, ids, stapel);
        const int t = typ(nr);
        if (t == 13 || t == 10 || t == 2)
            for (int k = 0; k < be16(kopf(nr) + 3); ++k) markiere_Ueberlauf(nr, k);
    }
    return b;
}

SqliteSeiten::Baum SqliteSeiten::folge(quint32 wurzel, bool ids) {
    Baum b;
    if (besucht_.size() != anzahl_ + 1) besucht_.assign(anzahl_ + 1, 0);
    const quint32 gang = ++gang_;
    std::vector<quint32> stapel{wurzel};
    while (!stapel.empty()) {
        if (!schlag()) {
            b.vollstaendig = false;
            break;
        }
        const quint32 nr = stapel.back();
        stapel.pop_back();
        const bool im_Bereich = nr >= 1 && nr <= anzahl_;
        if (im_Bereich && benutzt_[nr]) b.genommene.push_back(nr);
        if (!im_Bereich || benutzt_[nr] || besucht_[nr] == gang || !gueltig(nr)) {
            b.vollstaendig = false;
            continue;
        }
        besucht_[nr] = gang;
        b.seiten.push_back(nr);
        lies_Baumseite(nr, b, ids, stapel);
    }
    return b;
}

void SqliteSeiten::nimm(const std::vector<quint32>& seiten) {
    for (const quint32 nr : seiten) {
        if (!schlag()) return;
        if (nr < 1 || nr > anzahl_ || benutzt_[nr]) continue;
        benutzt_[nr] = 1;
        const int t = typ(nr);
        if (gueltig(nr) && (t == 13 || t == 10 || t == 2))
            for (int k = 0; k < be16(kopf(nr) + 3); ++k) markiere_Ueberlauf(nr, k);
    }
}

std::optional<sqlite3_int64> SqliteSeiten::zeilen_id_im_Index(quint32 nr, int k) const {
    Zelle z;
    if (!lies_Zelle(nr, k, z)) return std::nullopt;
    if (z.lokal < z.laenge) {
        // Over overflow pages: the whole record. The caller has begun a round of the page.
        QByteArray p;
        std::vector<Wert> werte;
        if (nutzlast(nr, k, z, p) && datensatz(p, werte, false) && !werte.empty() && werte.back().typ == SQLITE_INTEGER)
            return werte.back().i;
        return std::nullopt;
    }
    // An index entry ends with the row id of its row: its header read in place, the last value
    // found behind the others.
    const qint64 a = z.anfang, e = z.anfang + z.lokal;
    qint64 i = a, kopfgroesse = 0;
    if (!varint(p_, n_, i, e, kopfgroesse) || kopfgroesse < i - a || kopfgroesse > z.lokal) return std::nullopt;
    qint64 lage = a + kopfgroesse, letzte = -1, letzte_lage = 0;
    while (i < a + kopfgroesse) {
        qint64 t = 0;
        if (!varint(p_, n_, i, a + kopfgroesse, t) || t == 10 || t == 11 || t < 0) return std::nullopt;
        letzte = t;
        letzte_lage = lage;
        lage += breite(t);
        if (lage > e) return std::nullopt;
    }
    if (letzte == 8 || letzte == 9) return letzte - 8;
    if (letzte < 1 || letzte > 6) return std::nullopt;
    quint64 v = (u8(letzte_lage) & 0x80) ? ~quint64(0) : 0;
    for (qint64 j = 0; j < breite(letzte); ++j) v = (v << 8) | static_cast<quint8>(u8(letzte_lage + j));
    return static_cast<sqlite3_int64>(v);
}

std::optional<qint32> SqliteSeiten::benutzerversion() const {
    return kopf_heil_ ? std::optional<qint32>(static_cast<qint32>(be32(60))) : std::nullopt;
}

std::optional<qint32> SqliteSeiten::anwendungskennung() const {
    return kopf_heil_ ? std::optional<qint32>(static_cast<qint32>(be32(68))) : std::nullopt;
}

bool SqliteSeiten::reserviert(quint32 nr) const {
    if (!kopf_heil_) return false;
    const quint32 sperre = static_cast<quint32>(1073741824 / groesse_) + 1;
    if (nr == sperre) return true;
    // With auto-vacuum a pointer-map page stands before each stretch of the pages it maps.
    if (be32(52) == 0 || nr < 2) return false;
    const quint32 je = static_cast<quint32>(nutzbar_ / 5) + 1;
    quint32 karte = (nr - 2) / je * je + 2;
    if (karte == sperre) ++karte;
    return karte == nr;
}

// The free list the header names, followed whole: every trunk and leaf a page of the file that
// no tree takes and no other place of the list names, the chain ending, and as many pages found
// as the header counts. The header's page count, where it is valid, is the file's.
bool SqliteSeiten::pruefe_Freiliste(std::vector<char>& frei, bool baeume) const {
    const quint32 soll = be32(36);
    const quint32 hoechstens = static_cast<quint32>(nutzbar_ / 4 - 2);
    const auto frei_zu_nehmen = [&](quint32 nr) {
        return nr >= 2 && nr <= anzahl_ && !frei[nr] && !(baeume && benutzt_[nr]) && !reserviert(nr);
    };
    quint64 gefunden = 0;
    for (quint32 stamm = be32(32); stamm != 0;) {
        if (!frei_zu_nehmen(stamm) || !schlag()) return false;
        frei[stamm] = 1;
        ++gefunden;
        const qint64 o = lage(stamm);
        const quint32 n = be32(o + 4);
        if (n > hoechstens) return false;
        for (quint32 k = 0; k < n; ++k) {
            const quint32 blatt = be32(o + 8 + 4 * k);
            if (!frei_zu_nehmen(blatt)) return false;
            frei[blatt] = 1;
            ++gefunden;
        }
        stamm = be32(o);
    }
    if (gefunden != soll) return false;
    return be32(92) != be32(24) || be32(28) == 0 || be32(28) == anzahl_;
}

void SqliteSeiten::markiere_Freiliste() {
    freiliste_heil_ = false;
    if (!kopf_heil_) return;
    std::vector<char> frei(anzahl_ + 1, 0);
    if (!pruefe_Freiliste(frei)) return;
    for (quint32 nr = 2; nr <= anzahl_; ++nr)
        if (frei[nr]) benutzt_[nr] = 1;
    frei_ = std::move(frei);
    // A page outside the trees and the list that reads as a trunk naming free pages tells that
    // the header no longer names the whole list (its fields zeroed, say): the freed leaves that
    // trunk names look like leaves the damage cut off their tree.
    for (quint32 nr = 2; nr <= anzahl_; ++nr) {
        if (!schlag()) return;
        if (benutzt_[nr] || reserviert(nr) || gueltig(nr)) continue;
        const qint64 o = lage(nr);
        const quint32 n = be32(o + 4);
        bool stamm = be32(o) <= anzahl_ && n >= 1 && n <= static_cast<quint32>(nutzbar_ / 4 - 2);
        for (quint32 k = 0; stamm && k < n; ++k) {
            const quint32 blatt = be32(o + 8 + 4 * k);
            stamm = blatt >= 2 && blatt <= anzahl_ && !benutzt_[blatt];
        }
        if (stamm) return;
    }
    freiliste_heil_ = true;
}

std::vector<quint32> SqliteSeiten::freiliste() const {
    std::vector<quint32> v;
    if (!kopf_heil_) return v;
    std::vector<char> frei(anzahl_ + 1, 0);
    if (!pruefe_Freiliste(frei, false)) return v;
    for (quint32 nr = 2; nr <= anzahl_; ++nr)
        if (frei[nr]) v.push_back(nr);
    return v;
}

std::vector<quint32> SqliteSeiten::freie_Blaetter() const {
    std::vector<quint32> v;
    for (quint32 nr = 2; nr < frei_.size() && schlag(); ++nr)
        if (frei_[nr] && typ(nr) == 13 && gueltig(nr)) v.push_back(nr);
    return v;
}

std::vector<quint32> SqliteSeiten::wurzellose() const {
    lies_Eltern();
    std::vector<quint32> v;
    for (quint32 nr = 2; nr <= anzahl_ && schlag(); ++nr)
        if (!benutzt_[nr] && eltern_[nr] == 0 && (typ(nr) == 5 || typ(nr) == 13) && gueltig(nr)) v.push_back(nr);
    return v;
}

std::optional<quint32> SqliteSeiten::erstes_Blatt(quint32 nr) const {
    // A tree is never deeper than this; a deeper descent goes in circles through damaged pages.
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        if (!gueltig(nr)) return std::nullopt;
        if (typ(nr) == 13) return nr;
        if (typ(nr) != 5) return std::nullopt;
        nr = be16(kopf(nr) + 3) > 0 ? be32(zelle(nr, 0)) : be32(kopf(nr) + 8);
    }
    return std::nullopt;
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
    for (quint32 nr = 2; nr <= anzahl_ && schlag(); ++nr)
        if (!benutzt_[nr] && typ(nr) == 13 && gueltig(nr)) v.push_back(nr);
    return v;
}

std::vector<quint32> SqliteSeiten::lose_Indexblaetter() const {
    std::vector<quint32> v;
    for (quint32 nr = 2; nr <= anzahl_ && schlag(); ++nr)
        if (!benutzt_[nr] && typ(nr) == 10 && gueltig(nr)) v.push_back(nr);
    return v;
}

std::vector<SqliteSeiten::Zeile> SqliteSeiten::zeilen(quint32 nr, bool mit_Zerrissenen) const {
    std::vector<Zeile> z;
    if (!schlag() || !gueltig(nr) || typ(nr) != 13) return z;
    const int n = be16(kopf(nr) + 3);
    ++runde_;
    for (int k = 0; k < n; ++k) {
        Zelle c;
        QByteArray p;
        Zeile zeile;
        const bool ganz = nutzlast(nr, k, c, p);
        if (ganz ? !datensatz(p, zeile.werte)
                 : !mit_Zerrissenen || !lies_Zelle(nr, k, c) || c.lokal >= c.laenge ||
                       !datensatz(p, zeile.werte, true, true))
            continue;
        zeile.rowid = c.rowid;
        zeile.ueberlauf = c.lokal < c.laenge;
        zeile.zerrissen = zeile.ueberlauf && (!ganz || !kette_heil(nr, c));
        z.push_back(std::move(zeile));
    }
    return z;
}

int SqliteSeiten::unerklaert(quint32 nr) const {
    if (!gueltig(nr) || typ(nr) != 13) return 0;
    std::vector<std::pair<qint64, qint64>> belegt;
    ungezaehlte(nr, &belegt);
    const qint64 inhalt = be16(kopf(nr) + 5) == 0 ? 65536 : be16(kopf(nr) + 5);
    std::vector<char> frei(static_cast<size_t>(nutzbar_), 0);
    for (qint64 o = inhalt; o < nutzbar_; ++o) frei[static_cast<size_t>(o)] = 1;
    for (const auto& [a, e] : belegt)
        for (qint64 o = std::max(a, inhalt); o < std::min<qint64>(e, nutzbar_); ++o) frei[static_cast<size_t>(o)] = 0;
    const qint64 offen = std::count(frei.begin(), frei.end(), 1);
    return static_cast<int>(std::max<qint64>(0, offen - u8(kopf(nr) + 7)));
}

std::vector<SqliteSeiten::Zeile> SqliteSeiten::ungezaehlte(quint32 nr,
                                                           std::vector<std::pair<qint64, qint64>>* genommen_aus) const {
    std::vector<Zeile> z;
    if (!schlag() || !gueltig(nr) || typ(nr) != 13) return z;
    const qint64 seite = lage(nr), zeiger = kopf(nr) + 8 - seite;
    const int n = be16(kopf(nr) + 3);
    const qint64 inhalt = be16(kopf(nr) + 5) == 0 ? 65536 : be16(kopf(nr) + 5);
    // The bytes a cell of the leaf takes, from its pointer: its header, its local payload, and the
    // number of its first overflow page.
    const auto ende = [&](qint64 o, const Zelle& c) {
        return std::max<qint64>(o + 4, c.anfang - seite + c.lokal + (c.lokal < c.laenge ? 4 : 0));
    };
    // The stretches of the cell area the page accounts for, sorted: the cells it counts and its
    // free blocks (a chain in ascending order).
    std::vector<std::pair<qint64, qint64>> belegt;
    for (int k = 0; k < n; ++k) {
        Zelle c;
        if (lies_Zelle(nr, k, c)) belegt.emplace_back(zelle(nr, k) - seite, ende(zelle(nr, k) - seite, c));
    }
    for (qint64 frei = be16(kopf(nr) + 1), vorige = 0; frei > vorige && frei + 4 <= nutzbar_;) {
        belegt.emplace_back(frei, frei + std::max(4, be16(seite + frei + 2)));
        vorige = frei;
        frei = be16(seite + frei);
    }
    std::sort(belegt.begin(), belegt.end());
    const auto frei = [&belegt](qint64 a, qint64 e) {
        const auto i = std::lower_bound(belegt.begin(), belegt.end(), std::pair{e, qint64(0)});
        return i == belegt.begin() || std::prev(i)->second <= a;
    };
    ++runde_;
    std::vector<std::pair<qint64, qint64>> genommen;
    for (int k = n; zeiger + 2 * (k + 1) <= inhalt; ++k) {
        const qint64 o = be16(kopf(nr) + 8 + 2 * k);
        Zelle c;
        if (o < inhalt || o + 4 > nutzbar_ || !lies_Zelle(nr, k, c)) continue;
        const qint64 e = ende(o, c);
        if (e > nutzbar_ || !frei(o, e) ||
            std::any_of(genommen.begin(), genommen.end(), [&](const auto& g) { return g.first < e && o < g.second; }))
            continue;
        QByteArray p;
        Zeile zeile;
        if (!nutzlast(nr, k, c, p) || !datensatz(p, zeile.werte)) continue;
        zeile.rowid = c.rowid;
        zeile.ueberlauf = c.lokal < c.laenge;
        zeile.zerrissen = zeile.ueberlauf && !kette_heil(nr, c);
        genommen.emplace_back(o, e);
        z.push_back(std::move(zeile));
    }
    if (genommen_aus) {
        *genommen_aus = std::move(belegt);
        genommen_aus->insert(genommen_aus->end(), genommen.begin(), genommen.end());
    }
    return z;
}

int SqliteSeiten::nullzellen(quint32 nr) const {
    if (!gueltig(nr) || typ(nr) != 13) return 0;
    int n = 0;
    for (int k = 0; k < be16(kopf(nr) + 3); ++k) {
        Zelle c;
        n += lies_Zelle(nr, k, c) && c.laenge == 0 && c.rowid == 0;
    }
    return n;
}

SqliteSeiten::Ueberlaufstand SqliteSeiten::ueberlauf(quint32 nr) const {
    Ueberlaufstand u;
    if (!schlag() || !gueltig(nr)) return u;
    for (int k = 0; k < be16(kopf(nr) + 3); ++k) {
        Zelle z;
        if (!lies_Zelle(nr, k, z) || z.lokal >= z.laenge) continue;
        u.hat = true;
        u.heil = u.heil && kette_heil(nr, z);
    }
    return u;
}

void SqliteSeiten::zaehle_Ueberlauf() const {
    if (!ueberlauf_zahl_.empty()) return;
    ueberlauf_zahl_.assign(anzahl_ + 1, 0);
    auf_Liste_.assign(anzahl_ + 1, 0);
    kette_.assign(anzahl_ + 1, 0);
    for (const quint32 nr : freiliste()) auf_Liste_[nr] = 1;
    for (quint32 nr = 1; nr <= anzahl_ && schlag(); ++nr) {
        const int t = typ(nr);
        if ((t != 13 && t != 10 && t != 2) || auf_Liste_[nr] || !gueltig(nr)) continue;
        for (int k = 0; k < be16(kopf(nr) + 3); ++k) {
            Zelle z;
            if (!lies_Zelle(nr, k, z) || z.lokal >= z.laenge) continue;
            const quint32 kette = ++ketten_;
            qint64 rest = z.laenge - z.lokal;
            for (quint32 s = z.ueberlauf; rest > 0 && s >= 1 && s <= anzahl_ && kette_[s] != kette && schlag();
                 s = be32(lage(s))) {
                kette_[s] = kette;
                if (ueberlauf_zahl_[s] < 2) ++ueberlauf_zahl_[s];
                rest -= nutzbar_ - 4;
            }
        }
    }
}

// SQLite's own check holds a chain to as many pages as the payload needs, the last one ending
// it. An overflow page begins with the number of the next one, whose first byte is 0 in every
// file of fewer than 2^24 pages: a page that reads as a b-tree page is none.
bool SqliteSeiten::kette_heil(quint32 nr, const Zelle& z) const {
    if (z.lokal >= z.laenge) return true;
    zaehle_Ueberlauf();
    if (abgebrochen_) return false;
    // The cell's own chain is one of those counted, unless its page is on the free list.
    const int eigen = nr <= anzahl_ && !auf_Liste_[nr] ? 1 : 0;
    const quint32 kette = ++ketten_;
    qint64 rest = z.laenge - z.lokal;
    quint32 s = z.ueberlauf;
    for (; rest > 0; s = be32(lage(s))) {
        if (s < 1 || s > anzahl_ || s == nr || kette_[s] == kette || auf_Liste_[s] || ueberlauf_zahl_[s] > eigen ||
            seitenart(s) != 0 || reserviert(s) || !schlag())
            return false;
        kette_[s] = kette;
        rest -= nutzbar_ - 4;
    }
    return s == 0 && !text_genullt(nr, z);
}

bool SqliteSeiten::text_genullt(quint32 nr, const Zelle& z) const {
    if (typ(nr) != 13 || z.lokal >= z.laenge) return false;
    // The record's header where it lies on the leaf (all but records of thousands of columns): the
    // stretches of the payload its texts take that reach beyond the leaf.
    qint64 i = z.anfang, kopfgroesse = 0;
    if (!varint(p_, n_, i, z.anfang + z.lokal, kopfgroesse) || kopfgroesse < i - z.anfang || kopfgroesse > z.lokal)
        return false;
    std::vector<std::pair<qint64, qint64>> texte;
    for (qint64 o = kopfgroesse; i < z.anfang + kopfgroesse;) {
        qint64 t = 0;
        if (!varint(p_, n_, i, z.anfang + kopfgroesse, t) || t == 10 || t == 11 || t < 0) return false;
        const qint64 b = breite(t);
        // Values beyond the payload: no record SQLite reads.
        if (b > z.laenge - o) return false;
        if (t >= 13 && t % 2 == 1 && o + b > z.lokal) texte.emplace_back(o, o + b);
        o += b;
    }
    // The chain holds (kette_heil has followed it): as many pages as the payload needs, each once.
    qint64 von = z.lokal;
    for (quint32 s = z.ueberlauf; !texte.empty() && von < z.laenge && s >= 1 && s <= anzahl_ && schlag();
         s = be32(lage(s))) {
        const qint64 n = std::min<qint64>(nutzbar_ - 4, z.laenge - von);
        bool null = true;
        for (qint64 j = 0; j < n && null; ++j) null = u8(lage(s) + 4 + j) == 0;
        // Four zero bytes of a text hold a NUL character in every encoding (in UTF-16 two of them
        // may be the halves of two characters).
        if (null)
            for (const auto& [a, b] : texte)
                if (std::min(b, von + n) - std::max(a, von) >= 4) return true;
        von += n;
    }
    return false;
}

void SqliteSeiten::zeilen_ids(quint32 nr, std::vector<sqlite3_int64>& ids) const {
    if (!schlag() || !gueltig(nr) || typ(nr) != 13) return;
    for (int k = 0; k < be16(kopf(nr) + 3); ++k) {
        Zelle z;
        if (lies_Zelle(nr, k, z)) ids.push_back(z.rowid);
    }
}

std::vector<sqlite3_int64> SqliteSeiten::index_ids(const std::vector<quint32>& seiten) const {
    std::vector<sqlite3_int64> ids;
    for (const quint32 nr : seiten) {
        if (!schlag()) break;
        if (!gueltig(nr) || (typ(nr) != 10 && typ(nr) != 2)) continue;
        ++runde_;
        for (int k = 0; k < be16(kopf(nr) + 3); ++k)
            if (const auto id = zeilen_id_im_Index(nr, k)) ids.push_back(*id);
    }
    return ids;
}

std::vector<std::vector<SqliteSeiten::Wert>> SqliteSeiten::index_eintraege(const std::vector<quint32>& seiten) const {
    std::vector<std::vector<Wert>> eintraege;
    for (const quint32 nr : seiten) {
        if (abgebrochen_) break;
        je_Indexeintrag(nr, [&eintraege](const std::vector<Wert>& werte) { eintraege.push_back(werte); });
    }
    return eintraege;
}

void SqliteSeiten::je_Indexeintrag(quint32 nr, const std::function<void(const std::vector<Wert>&)>& je) const {
    if (!schlag() || !gueltig(nr) || (typ(nr) != 10 && typ(nr) != 2)) return;
    ++runde_;
    Zelle z;
    QByteArray p;
    std::vector<Wert> werte;
    for (int k = 0; k < be16(kopf(nr) + 3); ++k) {
        werte.clear();
        if (nutzlast(nr, k, z, p) && datensatz(p, werte)) je(werte);
    }
}

void SqliteSeiten::je_Zeile(quint32 nr, const std::function<void(const Zeile&)>& je) const {
    if (!schlag() || !gueltig(nr) || typ(nr) != 13) return;
    ++runde_;
    Zelle c;
    QByteArray p;
    Zeile zeile;
    for (int k = 0; k < be16(kopf(nr) + 3); ++k) {
        zeile.werte.clear();
        if (!nutzlast(nr, k, c, p) || !datensatz(p, zeile.werte)) continue;
        zeile.rowid = c.rowid;
        zeile.ueberlauf = c.lokal < c.laenge;
        zeile.zerrissen = zeile.ueberlauf && !kette_heil(nr, c);
        je(zeile);
    }
}

SqliteSeiten::Klassen SqliteSeiten::klassen(quint32 nr) const {
    Klassen kl;
    if (!schlag() || !gueltig(nr) || typ(nr) != 13) return kl;
    const int n = be16(kopf(nr) + 3);
    ++runde_;
    for (int k = 0; k < n; ++k) {
        Zelle z;
        if (!lies_Zelle(nr, k, z)) continue;
        const size_t anfang = kl.typen.size();
        // The header in place, where it lies on the page (all but records of thousands of columns).
        qint64 i = z.anfang, kopfgroesse = 0;
        bool ok = varint(p_, n_, i, z.anfang + z.lokal, kopfgroesse) && kopfgroesse >= i - z.anfang;
        if (ok && kopfgroesse <= z.lokal) {
            qint64 koerper = kopfgroesse;
            while (ok && i < z.anfang + kopfgroesse) {
                qint64 t = 0;
                ok = varint(p_, n_, i, z.anfang + kopfgroesse, t) && t != 10 && t != 11 && t >= 0;
                if (!ok) break;
                koerper += breite(t);
                kl.typen.push_back(klasse(t));
            }
            ok = ok && koerper <= z.laenge;
        } else if (ok) {
            QByteArray p;
            std::vector<Wert> werte;
            ok = nutzlast(nr, k, z, p) && datensatz(p, werte, false);
            for (const Wert& w : werte) kl.typen.push_back(static_cast<char>(w.typ));
        }
        if (!ok) {
            kl.typen.resize(anfang);
            continue;
        }
        kl.ende.push_back(static_cast<quint32>(kl.typen.size()));
    }
    return kl;
}

void SqliteSeiten::lies_Eltern() const {
    if (!eltern_.empty()) return;
    eltern_.assign(anzahl_ + 1, 0);
    const auto nimm = [this](quint32 kind, quint32 nr) {
        if (kind < 1 || kind > anzahl_) return;
        quint32& e = eltern_[kind];
        e = e == 0 || e == nr ? nr : kMehrere;
    };
    for (quint32 nr = 1; nr <= anzahl_ && schlag(); ++nr) {
        if (typ(nr) != 5 || !gueltig(nr)) continue;
        const int n = be16(kopf(nr) + 3);
        for (int k = 0; k < n; ++k) nimm(be32(zelle(nr, k)), nr);
        nimm(be32(kopf(nr) + 8), nr);
    }
}

SqliteSeiten::Grenzen SqliteSeiten::grenzen(quint32 blatt) const {
    lies_Eltern();
    // The key of cell k of a table interior page: the largest row id of the child left of it.
    const auto schluessel = [this](quint32 nr, int k) -> std::optional<sqlite3_int64> {
        qint64 i = zelle(nr, k) + 4;
        qint64 v = 0;
        if (!varint(p_, n_, i, lage(nr) + nutzbar_, v)) return std::nullopt;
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
    qint64 i = zelle(nr, k);
    const qint64 ende = lage(nr) + nutzbar_;
    if (t == 2) i += 4;
    if (t == 5) return false;
    if (!varint(p_, n_, i, ende, z.laenge) || z.laenge < 0) return false;
    if (t == 13 && !varint(p_, n_, i, ende, z.rowid)) return false;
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
    for (quint32 s = z.ueberlauf; rest > 0 && s >= 1 && s <= anzahl_ && !benutzt_[s] && schlag(); s = be32(lage(s))) {
        benutzt_[s] = 1;
        rest -= nutzbar_ - 4;
    }
}

bool SqliteSeiten::nutzlast(quint32 nr, int k, Zelle& z, QByteArray& p) const {
    if (!lies_Zelle(nr, k, z)) return false;
    // Overflow pages beside the cell's own page cannot hold more than the file has pages.
    if (z.laenge > static_cast<qint64>(anzahl_) * (nutzbar_ - 4) + nutzbar_) return false;
    // Into the buffer the caller holds: a pass over every row of a large file reads millions.
    const qint64 von = std::clamp<qint64>(z.anfang, 0, n_), laenge = std::clamp<qint64>(z.lokal, 0, n_ - von);
    p.resize(static_cast<qsizetype>(laenge));
    if (laenge > 0) std::memcpy(p.data(), p_ + von, static_cast<size_t>(laenge));
    for (quint32 s = z.ueberlauf; p.size() < z.laenge; s = be32(lage(s))) {
        if (s < 1 || s > anzahl_ || s == nr || gelesen_[s] == runde_ || !schlag()) return false;
        gelesen_[s] = runde_;
        p += stueck(lage(s) + 4, std::min<qint64>(nutzbar_ - 4, z.laenge - p.size()));
    }
    return p.size() == z.laenge;
}

bool SqliteSeiten::datensatz(const QByteArray& p, std::vector<Wert>& werte, bool texte, bool teilweise) const {
    qint64 i = 0;
    qint64 kopfgroesse = 0;
    if (!varint(p, i, p.size(), kopfgroesse) || kopfgroesse < i || kopfgroesse > p.size()) return false;
    // One list of serial types for every record read: millions on a large file.
    thread_local std::vector<qint64> typen;
    typen.clear();
    while (i < kopfgroesse) {
        qint64 t = 0;
        if (!varint(p, i, kopfgroesse, t) || t == 10 || t == 11 || t < 0) return false;
        typen.push_back(t);
    }
    qsizetype o = static_cast<qsizetype>(kopfgroesse);
    for (const qint64 t : typen) {
        Wert w;
        qint64 n = breite(t);
        const bool geschnitten = n > p.size() - o;
        if (geschnitten) {
            if (!teilweise) return false;
            if (t < 12) break;
            n = p.size() - o;
        }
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
            if (texte && w.typ == SQLITE_TEXT && kodierung_ != 1) w.b = utf8(w.b, kodierung_);
        }
        o += static_cast<qsizetype>(n);
        werte.push_back(std::move(w));
        if (geschnitten) break;
    }
    return true;
}

// The page size under which most pages read as b-tree pages; the header's own when the pages
// bear it out as well as any other. One changed byte of the header must not hide every page: a
// page size of 1024 read where the pages have 4096 finds their cell pointers beyond the page's
// end, one of 8192 finds every other page.
void SqliteSeiten::bestimme_Groesse() {
    int aus_kopf = 0, reserve = 0;
    if (n_ >= 100 && std::memcmp(p_, "SQLite format 3\0", 16) == 0) {
        const int g = be16(16) == 1 ? 65536 : be16(16);
        if (g >= 512 && g <= 65536 && (g & (g - 1)) == 0 && u8(20) < 64) {
            aus_kopf = g;
            reserve = u8(20);
        }
    }
    const auto punkte = [this](int g, int r) {
        groesse_ = g;
        nutzbar_ = g - r;
        anzahl_ = static_cast<quint32>(n_ / g);
        qint64 n = 0;
        for (quint32 nr = 1; nr <= anzahl_ && schlag(); ++nr) n += gueltig(nr) && be16(kopf(nr) + 3) > 0;
        return n;
    };
    qint64 bester = 0, kopf_punkte = -1;
    int beste = 0;
    for (int g = 512; g <= 65536; g *= 2) {
        const qint64 n = punkte(g, g == aus_kopf ? reserve : 0);
        if (g == aus_kopf) kopf_punkte = n;
        if (n > bester) {
            bester = n;
            beste = g;
        }
    }
    if (aus_kopf && kopf_punkte >= bester) beste = aus_kopf;
    kopf_heil_ = aus_kopf && beste == aus_kopf;
    groesse_ = beste;
    nutzbar_ = beste - (kopf_heil_ ? reserve : 0);
    anzahl_ = groesse_ ? static_cast<quint32>(n_ / groesse_) : 0;
}

// The text encoding by the schema's rows under page 1, whose first value is the type of the row
// ("table", "index" ...) in the file's encoding: the one most of them are written in, the
// header's (bytes 56 to 59) where it is one of them or none can be read. A damaged or foreign
// value there must neither garble every text nor hide them: SQLite itself reads such a file as
// another encoding or not at all. Some dozen pages at most, each once.
void SqliteSeiten::bestimme_Kodierung() {
    const quint32 angabe = n_ >= 100 ? be32(56) : 0;
    const int aus_kopf = angabe >= 1 && angabe <= 3 ? static_cast<int>(angabe) : 0;
    int stimmen[4] = {0, 0, 0, 0};
    std::vector<quint32> stapel{1}, gesehen;
    while (!stapel.empty() && gesehen.size() < 64) {
        const quint32 nr = stapel.back();
        stapel.pop_back();
        if (!gueltig(nr) || std::find(gesehen.begin(), gesehen.end(), nr) != gesehen.end()) continue;
        gesehen.push_back(nr);
        const int t = typ(nr), n = be16(kopf(nr) + 3);
        if (t == 5) {
            stapel.push_back(be32(kopf(nr) + 8));
            for (int k = 0; k < n; ++k) stapel.push_back(be32(zelle(nr, k)));
            continue;
        }
        if (t != 13) continue;
        ++runde_;
        for (int k = 0; k < n; ++k) {
            Zelle z;
            QByteArray p;
            std::vector<Wert> werte;
            if (!nutzlast(nr, k, z, p) || !datensatz(p, werte, false) || werte.size() != 5 ||
                werte[0].typ != SQLITE_TEXT)
                continue;
            for (int c = 1; c <= 3; ++c) stimmen[c] += ist_Schematyp(werte[0].b, c);
        }
    }
    kodierung_ = aus_kopf ? aus_kopf : 1;
    for (int c = 1; c <= 3; ++c)
        if (stimmen[c] > stimmen[kodierung_]) kodierung_ = c;
}

}  // namespace morvalen::db
