/*
 * Opens and closes the named SQLite connections, gives them a text comparison that ignores case
 * beyond ASCII, and keeps track of damaged files. A successful open registers the collation
 * JETNOCASE and a replacement for LIKE on the new connection; both rest on foldCase, so sorting
 * and matching agree on which letters are equal. Patterns typed by a user go through
 * likeFromUserPattern, then compileLike, then matchCompiled. Damage marks, the generation counter
 * and the two waiting flags are shared by the whole process, outside the connections, so they
 * survive a close. Small guard classes tie transactions, statements and memory maps to a scope.
 */
#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace morvalen::db {

namespace {

// Gate for the fast paths: below 0x80 normalisation changes nothing, and folding is a plain
// toLower.
bool isAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// Letters without their accents, for the first sorting key (ä sorts with a).
QString baseLetters(const QString& folded) {
    // Form D splits ä into a and a combining mark; dropping the marks leaves the bare letter. A
    // letter that has no such decomposition, for example ø, stays as it is.
    QString d = folded.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) out.append(c);
    return out;
}

// Gives the same order as the general way in compareNoCase, without building strings. Both sides
// are lowered, not raised, so "_" (0x5F) sorts before letters (from 0x61).
int asciiCompareNoCase(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    // With an equal start the shorter text comes first: "Linz" before "Linz-Land".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ---- LIKE ----

// One pattern element; every element but Run stands for exactly one character.
struct LikeToken {
    // Run stands for any number of characters, also none. tokenMatches is meant for the other
    // kinds; matchCompiled deals with Run itself.
    enum Kind { Literal, AnyOne, Digit, Set, Run } kind;
    explicit LikeToken(Kind k) : kind(k) {}
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;  // Set: folded ranges
};

// source and escape are kept because they identify the compiled form: likeFunction reuses it only
// when both equal those of the current call.
struct CompiledLike {
    QString source;
    QChar escape;
    bool valid = true;
    std::vector<LikeToken> tokens;
};

// The end of a range has to be one code point. Where folding gives more than one, as for ß, the
// character is returned unchanged.
char32_t foldOne(char32_t c) {
    QString f = foldCase(QString::fromUcs4(&c, 1));
    QList<uint> u = f.toUcs4();
    return u.size() == 1 ? u[0] : c;
}

// Reads a character list "!a-cx]" starting at i (behind the opening bracket) into t; returns
// the position behind the closing bracket, or -1 when there is none.
qsizetype parseSet(const QList<uint>& p, qsizetype i, LikeToken& t) {
    t.kind = LikeToken::Set;
    if (i < p.size() && p[i] == '!') {
        t.negated = true;
        ++i;
    }
    while (i < p.size() && p[i] != ']') {
        char32_t lo = p[i];
        char32_t hi = lo;
        // A hyphen makes a range only with a character on both sides: "a-cx]" gives a to c and x
        // to x, while in "a-]" the a and the hyphen are two single entries.
        if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
            hi = p[i + 2];
            i += 3;
        } else {
            ++i;
        }
        lo = foldOne(lo);
        hi = foldOne(hi);
        // Folding or the user can put the ends in the wrong order; tokenMatches needs lo <= hi.
        if (lo > hi) std::swap(lo, hi);
        t.ranges.emplace_back(lo, hi);
    }
    return i < p.size() ? i + 1 : -1;
}

// Turns a LIKE pattern into tokens on folded text. With the escape "\", the pattern "St%\#"
// becomes the literals s and t, a Run and a Digit.
CompiledLike compileLike(const QString& pattern, QChar escape) {
    CompiledLike c;
    c.source = pattern;
    c.escape = escape;
    const QList<uint> p = pattern.toUcs4();
    // With no escape given, a value outside the Unicode range is used, so that no pattern
    // character can equal it.
    const uint esc = escape.isNull() ? 0xFFFFFFFFu : escape.unicode();
    QString literal;  // pending literal run, folded as a whole when it ends
    // Literals are folded together because neighbours can combine: a followed by a combining
    // diaeresis becomes one ä, just as in the folded text. Each branch that adds another token
    // must flush first, or the tokens would get out of order.
    auto flush = [&]() {
        if (literal.isEmpty()) return;
        for (uint u : foldCase(literal).toUcs4()) {
            LikeToken t(LikeToken::Literal);
            t.ch = u;
            c.tokens.push_back(t);
        }
        literal.clear();
    };
    for (qsizetype i = 0; i < p.size(); ++i) {
        const uint ch = p[i];
        if (ch == esc) {
            if (i + 1 >= p.size()) {
                c.valid = false;  // an escape with nothing behind it matches nothing
                return c;
            }
            const uint next = p[++i];
            if (next == '#') {
                flush();
                c.tokens.push_back(LikeToken(LikeToken::Digit));
            } else if (next == '[') {
                flush();
                LikeToken t(LikeToken::Set);
                qsizetype end = parseSet(p, i + 1, t);
                if (end < 0) {
                    c.valid = false;
                    return c;
                }
                c.tokens.push_back(std::move(t));
                // The loop's ++i then lands on the character behind the closing bracket.
                i = end - 1;
            } else {
                char32_t u = next;
                literal.append(QString::fromUcs4(&u, 1));
            }
        } else if (ch == '%') {
            flush();
            // Neighbouring "%" collapse into one Run, since a second one would match nothing more.
            if (c.tokens.empty() || c.tokens.back().kind != LikeToken::Run)
                c.tokens.push_back(LikeToken(LikeToken::Run));
        } else if (ch == '_') {
            flush();
            c.tokens.push_back(LikeToken(LikeToken::AnyOne));
        } else {
            char32_t u = ch;
            literal.append(QString::fromUcs4(&u, 1));
        }
    }
    flush();
    return c;
}

bool tokenMatches(const LikeToken& t, char32_t c) {
    switch (t.kind) {
        case LikeToken::Literal:
            return t.ch == c;
        case LikeToken::AnyOne:
            return true;
        case LikeToken::Digit:
            return c >= '0' && c <= '9';
        case LikeToken::Set: {
            bool in = false;
            for (const auto& [lo, hi] : t.ranges)
                if (c >= lo && c <= hi) {
                    in = true;
                    break;
                }
            // An empty list matches no character, an empty negated one matches each.
            return in != t.negated;
        }
        case LikeToken::Run:
            break;
    }
    return false;
}

// Goes through the text once and returns only to the latest Run when something fails. For "%ab" on
// "aab": the Run first takes nothing, a fits, then b fails against the second a; the Run takes one
// character, and a and b fit. Earlier Runs need no second try, because the latest one can absorb
// whatever they could have taken.
bool matchCompiled(const CompiledLike& c, const QString& text) {
    if (!c.valid) return false;
    const QList<uint> s = foldCase(text).toUcs4();
    const auto& tk = c.tokens;
    size_t t = 0, p = 0;
    // starP is the latest Run, SIZE_MAX while there is none; starT is the text position where its
    // share ends.
    size_t starP = SIZE_MAX, starT = 0;
    const size_t n = static_cast<size_t>(s.size()), m = tk.size();
    while (t < n) {
        if (p < m && tk[p].kind == LikeToken::Run) {
            starP = p++;
            starT = t;
        } else if (p < m && tokenMatches(tk[p], s[t])) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            // Lets the Run take one character more and tries the tokens behind it again from
            // there. This also applies when the tokens are used up but text is left.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < m && tk[p].kind == LikeToken::Run) ++p;
    // The text is at its end here; apart from trailing Runs, which may be empty, a leftover token
    // means no match.
    return p == m;
}

// The text must be fetched before its length, since the first call may convert the value to UTF-16
// and the second reports the size of that form in bytes. The result is a copy, because SQLite's
// buffer does not outlast the call.
QString valueText(sqlite3_value* v) {
    const void* data = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    if (!data) return QString();
    return QString(static_cast<const QChar*>(data), bytes / 2);
}

// like(pattern, text [, escape]) for "text LIKE pattern [ESCAPE escape]".
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Leaving without setting a result gives SQL NULL, as LIKE demands when an operand is NULL.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return;  // NULL result
    QChar escape;
    if (argc == 3) {
        const QString e = valueText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    const QString pattern = valueText(argv[0]);
    const QString text = valueText(argv[1]);
    // A pattern bound once per statement is compiled once per statement.
    auto* cached = static_cast<CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
    if (cached && cached->source == pattern && cached->escape == escape) {
        sqlite3_result_int(ctx, matchCompiled(*cached, text) ? 1 : 0);
        return;
    }
    // A pattern that comes from a table changes from row to row, and SQLite keeps nothing for
    // it: the last one compiled is kept here, for a join that tries one pattern on many texts.
    thread_local std::unique_ptr<CompiledLike> zuletzt;
    if (zuletzt && zuletzt->source == pattern && zuletzt->escape == escape) {
        sqlite3_result_int(ctx, matchCompiled(*zuletzt, text) ? 1 : 0);
        return;
    }
    // Two copies with two owners: zuletzt keeps one for this thread, and the raw pointer goes to
    // SQLite. The match has to run before the handover, because SQLite may delete the object
    // within sqlite3_set_auxdata.
    auto* compiled = new CompiledLike(compileLike(pattern, escape));
    zuletzt = std::make_unique<CompiledLike>(*compiled);
    sqlite3_result_int(ctx, matchCompiled(*compiled, text) ? 1 : 0);
    // SQLite keeps it while the pattern stays the same, or frees it at once.
    sqlite3_set_auxdata(ctx, 0, compiled, [](void* p) { delete static_cast<CompiledLike*>(p); });
}

// SQLite passes lengths in bytes and no terminator, hence the halves. Indexes built with this
// collation depend on its order, so a change to compareNoCase makes existing ones wrong until they
// are rebuilt.
int collateNoCase(void*, int len1, const void* s1, int len2, const void* s2) {
    const QString a(static_cast<const QChar*>(s1), len1 / 2);
    const QString b(static_cast<const QChar*>(s2), len2 / 2);
    return compareNoCase(a, b);
}

}  // namespace

// The handle still belongs to the Qt connection: it must not be closed here and is invalid once
// the connection closes. The type name is checked because the cast below would misread another
// driver's handle.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) return nullptr;
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// Forces SQLite to read the schema, within a limit of steps. False means it could not be read, the
// limit ran out or lebenszeichen returned false; an empty lebenszeichen is allowed.
bool Lies_Schema(sqlite3* h, QString* fehler, const std::function<bool()>& lebenszeichen) {
    if (!h) {
        if (fehler) *fehler = QStringLiteral("Keine SQLite-Verbindung");
        return false;
    }
    // A real schema takes some thousand steps.
    constexpr int kTakt = 1000;
    struct Lesung {
        qint64 rest = 2'000'000;
        const std::function<bool()>& lebenszeichen;
        bool abgebrochen = false;
    } l{.lebenszeichen = lebenszeichen};
    sqlite3_progress_handler(
        h, kTakt,
        [](void* p) {
            auto* l = static_cast<Lesung*>(p);
            // With 1000 steps a call, 2000 calls bring rest to 0 and the next one makes it
            // negative and stops the statement.
            l->rest -= kTakt;
            if (l->lebenszeichen && !l->lebenszeichen()) l->abgebrochen = true;
            return l->rest < 0 || l->abgebrochen ? 1 : 0;
        },
        &l);
    const int rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The handler points to the local l, so it must be gone before this function returns.
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // A statement stopped by the handler reports only an interruption. When the step limit was the
    // cause, the text for a corrupt file is given instead, which Meldet_Schaden recognises; a stop
    // by the caller keeps the interruption text.
    if (fehler)
        *fehler = QString::fromUtf8(l.rest < 0 && !l.abgebrochen ? sqlite3_errstr(SQLITE_CORRUPT) : sqlite3_errmsg(h));
    return false;
}

// Begins a transaction only when none is running, because SQLite does not nest BEGIN. Inside a
// caller's transaction offen_ is not set and the destructor leaves the ending to the caller.
Lesetransaktion::Lesetransaktion(sqlite3* h) : h_(h) {
    if (h_ && sqlite3_get_autocommit(h_) != 0)
        offen_ = sqlite3_exec(h_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

Lesetransaktion::~Lesetransaktion() {
    if (offen_) sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr);
}

// Binds werte to the parameters from 1 upward; text parameters are set afterwards through text()
// by their number. Throws DbError when the SQL cannot be prepared.
Anweisung::Anweisung(sqlite3* h, const QString& sql, const std::vector<long long>& werte, const QString& wer)
    : wer_(wer) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), static_cast<int>(text.size()), &s_, nullptr) != SQLITE_OK) fehler(h);
    int i = 1;
    for (long long v : werte) sqlite3_bind_int64(s_, i++, v);
}

Anweisung::~Anweisung() { sqlite3_finalize(s_); }

void Anweisung::text(int nr, const QString& wert) {
    // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
    // text, so wert may go away before the statement runs.
    sqlite3_bind_text16(s_, nr, wert.utf16(), static_cast<int>(wert.size() * 2), SQLITE_TRANSIENT);
}

void Anweisung::neu(const std::vector<long long>& werte) {
    // SQLite refuses to bind to a statement that is still running, so the reset comes first. It
    // keeps the bindings: parameters beyond werte, such as texts, retain their earlier value.
    sqlite3_reset(s_);
    int i = 1;
    for (long long v : werte) sqlite3_bind_int64(s_, i++, v);
}

QString Anweisung::textWert(int spalte) const {
    // NULL becomes a null QString. The type has to be asked before the text is fetched, since a
    // conversion can make it undefined.
    if (sqlite3_column_type(s_, spalte) == SQLITE_NULL) return QString();
    const void* t = sqlite3_column_text16(s_, spalte);
    const int bytes = sqlite3_column_bytes16(s_, spalte);
    return QString(static_cast<const QChar*>(t), bytes / 2);
}

// Called from the constructor, whose exception keeps the destructor from running, so the statement
// is finalized here. The message is copied first, as finalizing may change the connection's error
// text.
void Anweisung::fehler(sqlite3* h) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(s_);
    s_ = nullptr;
    throw DbError(wer_ + QStringLiteral(": ") + text);
}

// The common basis for comparing and matching: composed form, case folded, ß written as ss.
// "Straße" and "STRASSE" both become "strasse".
QString foldCase(const QString& text) {
    if (isAscii(text)) return text.toLower();
    QString f = text.normalized(QString::NormalizationForm_C).toCaseFolded();
    f.replace(QChar(0x00DF), QStringLiteral("ss"));
    return f;
}

int compareNoCase(const QString& a, const QString& b) {
    if (isAscii(a) && isAscii(b)) return asciiCompareNoCase(a, b);
    const QString fa = foldCase(a), fb = foldCase(b);
    // Accents count only when the base letters are equal: "Öl" comes before "Om", because o, l is
    // less than o, m, but after "Ol", where the folded texts decide.
    int c = baseLetters(fa).compare(baseLetters(fb));
    if (c == 0) c = fa.compare(fb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// Characters below this have no combining marks among them and are stable under composition,
// so the key of a text of such characters is the keys of its characters one after the other.
constexpr char16_t kTafelGrenze = 0x250;

struct ZeichenTafel {
    std::vector<NoCaseKey> zeichen;
};

// Built at the first call and then only read; the initialisation of a local static is thread-safe.
const ZeichenTafel& zeichenTafel() {
    static const ZeichenTafel tafel = [] {
        ZeichenTafel t;
        t.zeichen.resize(kTafelGrenze);
        for (char16_t c = 0; c < kTafelGrenze; ++c) {
            const QString folded = foldCase(QString(QChar(c)));
            t.zeichen[c] = NoCaseKey{baseLetters(folded), folded};
        }
        return t;
    }();
    return tafel;
}

}  // namespace

// Makes keys once per text, so that sorting a long list need not fold at each comparison. For "Öß"
// the primary key is "oss" and the secondary "öss".
NoCaseKey noCaseKey(const QString& text) {
    if (isAscii(text)) {
        const QString lower = text.toLower();
        return NoCaseKey{lower, lower};
    }
    bool tafel = true;
    for (QChar c : text) tafel = tafel && c.unicode() < kTafelGrenze;
    if (tafel) {
        // Names of the Latin alphabets: looked up, not normalised, and written straight into the
        // two keys (a long list folds fast).
        // Each key is made at its exact length: a list of tens of thousands of names would
        // otherwise take (and the system hand out) several times the memory it keeps.
        const ZeichenTafel& t = zeichenTafel();
        // The first pass only adds up lengths, as one character can give two (ß gives ss); the
        // second fills exactly that space.
        qsizetype np = 0, ns = 0;
        for (QChar c : text) {
            const NoCaseKey& z = t.zeichen[c.unicode()];
            np += z.primary.size();
            ns += z.secondary.size();
        }
        NoCaseKey k;
        k.primary.resize(np);
        k.secondary.resize(ns);
        QChar* p = k.primary.data();
        QChar* s = k.secondary.data();
        for (QChar c : text) {
            const NoCaseKey& z = t.zeichen[c.unicode()];
            for (QChar x : z.primary) *p++ = x;
            for (QChar x : z.secondary) *s++ = x;
        }
        return k;
    }
    QString folded = foldCase(text);
    // The members in the braces are evaluated from left to right, so baseLetters still sees folded
    // before it is moved away.
    return NoCaseKey{baseLetters(folded), std::move(folded)};
}

// Same two stages as compareNoCase, on keys already made.
int compareNoCaseKeys(const NoCaseKey& a, const NoCaseKey& b) {
    int c = a.primary.compare(b.primary);
    if (c == 0) c = a.secondary.compare(b.secondary);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Translates the user's wildcards into LIKE with "\" as escape, in the form compileLike reads:
// "[!a-c]*" becomes "\[!a-c]%", "5%" becomes "5\%" and "#" becomes "\#". The returned escape must
// go with the pattern, or the marks lose their meaning.
LikePattern likeFromUserPattern(const QString& user) {
    const QChar esc = QLatin1Char('\\');
    QString out;
    out.reserve(user.size() + 8);
    for (qsizetype i = 0; i < user.size(); ++i) {
        const QChar c = user[i];
        if (c == QLatin1Char('*')) {
            out += QLatin1Char('%');
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('_');
        } else if (c == QLatin1Char('#')) {
            out += esc;
            out += QLatin1Char('#');
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = user.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {  // unclosed: a literal bracket
                out += QLatin1Char('[');
                continue;
            }
            const QString inner = user.mid(i + 1, close - i - 1);
            i = close;
            if (inner.isEmpty()) continue;  // "[]" stands for nothing
            // "[!]" is left to the list branch, where it becomes an empty negated list and so
            // stands for one arbitrary character.
            if (inner.size() == 1 && inner != QLatin1String("!")) {
                // "[*]", "[?]", "[#]", "[[]": the character itself
                const QChar l = inner[0];
                if (l == QLatin1Char('%') || l == QLatin1Char('_') || l == esc) out += esc;
                out += l;
            } else {
                // The list goes over unchanged, since parseSet knows no escapes inside the
                // brackets.
                out += esc;
                out += QLatin1Char('[');
                out += inner;
                out += QLatin1Char(']');
            }
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == esc) {
            out += esc;
            out += c;
        } else {
            out += c;
        }
    }
    return {out, esc};
}

// The same match outside SQL. The pattern is compiled anew at each call.
bool likeMatch(const QString& text, const QString& pattern, QChar escape) {
    return matchCompiled(compileLike(pattern, escape), text);
}

bool installTextFunctions(const QSqlDatabase& db, QString* error) {
    sqlite3* h = sqliteHandle(db);
    if (!h) {
        if (error) *error = QStringLiteral("Keine SQLite-Verbindung");
        return false;
    }
    // Collation and functions belong to the connection, not the file, so open must install them
    // each time. Queries or indexes that name JETNOCASE fail on a connection without it.
    int rc = sqlite3_create_collation_v2(h, "JETNOCASE", SQLITE_UTF16, nullptr, collateNoCase, nullptr);
    // Deterministic lets SQLite reuse a result for equal arguments. The two registrations below
    // replace the built-in LIKE without and with ESCAPE.
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(h));
        return false;
    }
    return true;
}

namespace {
std::uint64_t g_generation = 0;

// Twice the file, at least 64 MiB (a database that grows during the run) and at most 1 GiB, in KiB.
qint64 cacheKiB(qint64 dateigroesse) { return std::clamp<qint64>(dateigroesse / 512, 64 * 1024, 1024 * 1024); }

// The part of a database read through a memory map while a Speicherabbild lasts.
constexpr qint64 kMmapBytes = qint64(1) << 30;

// Passes over a closed or unknown connection, so a Speicherabbild may be made for one. A size of 0
// turns the mapping off.
void setzeMmap(const QString& connection, qint64 bytes) {
    if (!isOpen(connection)) return;
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.exec(QStringLiteral("PRAGMA mmap_size=%1").arg(bytes));
}

}  // namespace

QString Meldung(const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }

namespace {
// The connections whose file was found damaged, each with that file's path: another file opened
// under the name carries no mark.
std::vector<std::pair<QString, QString>> g_beschaedigt;

// Absolute, so that the same file named once relatively and once in full compares equal.
QString Pfad(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

bool ist_Schaden(int code) {
    // Extended codes carry the basic code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}
}  // namespace

// Judges by SQLite's own wording, so it works on a message after the error code is gone and with
// text put in front of it.
bool Meldet_Schaden(const QString& reason) {
    for (int code : {SQLITE_CORRUPT, SQLITE_NOTADB})
        if (reason.contains(QString::fromUtf8(sqlite3_errstr(code)), Qt::CaseInsensitive)) return true;
    return false;
}

// Cuts what precedes SQLite's wording, such as the prefix Anweisung::fehler adds: "X: database
// disk image is malformed" loses "X: ". A reason with none of the three texts comes back whole.
QString Schadensgrund(const QString& reason) {
    for (int code : {SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_READONLY}) {
        const qsizetype i = reason.indexOf(QString::fromUtf8(sqlite3_errstr(code)), 0, Qt::CaseInsensitive);
        if (i >= 0) return reason.mid(i);
    }
    return reason;
}

// Returns the first connection with a damaged file, or an empty string. The last error codes are
// asked first on all three, because the check that follows runs statements and would overwrite
// them; it also reads much of the file and is slow on a large one.
QString Beschaedigte_Verbindung() {
    const QString verbindungen[] = {DB_Horoskop, DB_Orte, DB_Ephe};
    for (const QString& c : verbindungen)
        if (sqlite3* h = sqliteHandle(handle(c)); h && ist_Schaden(sqlite3_extended_errcode(h))) return c;
    for (const QString& c : verbindungen) {
        sqlite3* h = sqliteHandle(handle(c));
        if (!h) continue;
        // Stays false when no row arrives, so only an explicit "ok" counts as sound.
        bool gut = false;
        const int rc = sqlite3_exec(
            h, "PRAGMA quick_check(1)",
            [](void* p, int n, char** werte, char**) {
                *static_cast<bool*>(p) = n > 0 && werte[0] && std::string(werte[0]) == "ok";
                return 0;
            },
            &gut, nullptr);
        if (rc != SQLITE_OK || !gut) return c;
    }
    return QString();
}

void Schreibschutz_wegen_Schaden(const QString& connection) {
    if (!isOpen(connection)) return;
    if (!Beschaedigt(connection)) g_beschaedigt.emplace_back(connection, Pfad(handle(connection).databaseName()));
    sqlite3_exec(sqliteHandle(handle(connection)), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
}

bool Beschaedigt(const QString& connection) {
    return std::any_of(g_beschaedigt.begin(), g_beschaedigt.end(),
                       [&](const auto& m) { return m.first == connection; });
}

// Removes the mark even when the connection is closed; the write block is lifted only if it is
// open.
void Schaden_behoben(const QString& connection) {
    std::erase_if(g_beschaedigt, [&](const auto& m) { return m.first == connection; });
    if (sqlite3* h = sqliteHandle(handle(connection)))
        sqlite3_exec(h, "PRAGMA query_only=0", nullptr, nullptr, nullptr);
}

// Worth comparing only for equality with an earlier value: reopening a connection can raise it by
// two, once in close and once in open.
std::uint64_t connectionGeneration() { return g_generation; }

// Replaces a connection of the same name. On failure nothing stays registered under that name, and
// the former connection is gone too. error may be null.
bool open(const QString& connection, const QString& filePath, QString* error) {
    close(connection);
    ++g_generation;
    std::erase_if(g_beschaedigt, [&](const auto& m) { return m.first == connection && m.second != Pfad(filePath); });
    QFileInfo fi(filePath);
    // SQLite would create a missing file as an empty database, so its absence has to be caught
    // before opening.
    if (!fi.exists()) {
        if (error) *error = QStringLiteral("%1: No such file").arg(filePath);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(filePath);
    // Waits up to 5000 ms for a lock held elsewhere before a statement fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (error) *error = Meldung(db.lastError());
        // Qt wants no QSqlDatabase copy in use when a connection is removed, so db is emptied
        // first. The message must be taken before that.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return false;
    }
    if (!installTextFunctions(db, error)) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return false;
    }
    // A file that is not a database opens fine in SQLite and fails only at the first read; a
    // damaged one may fail there or read its schema for ever.
    if (!Lies_Schema(sqliteHandle(db), error)) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return false;
    }
    // A file found damaged stays read-only whenever it is opened again, until it is replaced.
    if (Beschaedigt(connection)) sqlite3_exec(sqliteHandle(db), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    QSqlQuery q(db);
    // Rollback journal (the files are copied and backed up as single files) and enforced keys.
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // The horoscope database is read whole by the extended search and the browser: with SQLite's
    // default page cache (2 MB) a database of some thousand charts is read from the file again on
    // every pass. A cache for the whole file with room to grow; SQLite takes the pages only as it
    // reads them.
    if (connection == DB_Horoskop) q.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(cacheKiB(fi.size())));
    return true;
}

// Reads one number without touching the file: sql must be read-only and have exactly one
// parameter. Failures and a result without a number give nullopt, with no reason.
std::optional<double> Zahl_nur_lesend(const QString& filePath, const QString& sql, qint64 parameter) {
    if (!QFileInfo(filePath).isFile()) return std::nullopt;
    // These files point to a connection in use or an unfinished write; reading then could require
    // recovery or give an old state.
    for (const char* ende : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(filePath + QLatin1String(ende))) return std::nullopt;
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray kopf = f.read(100);
    f.close();
    // The header's read and write versions: 1 for the rollback journal, 2 for a WAL.
    if (kopf.size() < 100 || !kopf.startsWith(QByteArray("SQLite format 3\0", 16)) || kopf.at(18) != 1 ||
        kopf.at(19) != 1)
        return std::nullopt;
    sqlite3* h = nullptr;
    std::optional<double> zahl;
    if (sqlite3_open_v2(QFile::encodeName(filePath).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A real schema and a read of some rows take some thousand steps.
        constexpr int kTakt = 1000;
        // A damaged file could keep the read going without end; past this many steps the handler
        // stops it and no number results.
        qint64 rest = 2'000'000;
        sqlite3_progress_handler(
            h, kTakt,
            [](void* p) {
                qint64& r = *static_cast<qint64*>(p);
                r -= kTakt;
                return r < 0 ? 1 : 0;
            },
            &rest);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK && s &&
            sqlite3_stmt_readonly(s) && sqlite3_bind_parameter_count(s) == 1 &&
            sqlite3_bind_int64(s, 1, parameter) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            // NULL and text are turned away here, because sqlite3_column_double would turn them
            // into 0 or a guessed number.
            const int typ = sqlite3_column_type(s, 0);
            if (typ == SQLITE_INTEGER || typ == SQLITE_FLOAT) zahl = sqlite3_column_double(s, 0);
        }
        sqlite3_finalize(s);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on either path; a
    // null one is accepted.
    sqlite3_close_v2(h);
    return zahl;
}

// Adding a connection makes Qt load the SQLite driver; it is never opened. The temporary object
// must end before the removal, hence the inner braces.
void Treiber_laden() {
    const QString name = QStringLiteral("morvalen_treiber");
    { QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name); }
    QSqlDatabase::removeDatabase(name);
}

void close(const QString& connection) {
    if (!QSqlDatabase::contains(connection)) return;
    ++g_generation;
    {
        // Lives in its own block so that this copy is gone before removeDatabase. An unknown name
        // has returned above and leaves the generation as it was.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

void closeAll() {
    for (const QString& c : {DB_Horoskop, DB_Orte, DB_Ephe}) close(c);
}

bool isOpen(const QString& connection) {
    return QSqlDatabase::contains(connection) && QSqlDatabase::database(connection, false).isOpen();
}

namespace {
bool g_maintenance = false;
bool g_longStatement = false;
}  // namespace

bool inMaintenance() { return g_maintenance; }
void setMaintenance(bool on) { g_maintenance = on; }
bool inLongStatement() { return g_longStatement; }
void setLongStatement(bool on) { g_longStatement = on; }
// Either flag is enough; they are kept apart so that ending one state does not end the other.
bool timersWait() { return g_maintenance || g_longStatement; }

// An unknown name gives an invalid object that is not open, from which sqliteHandle makes nullptr.
// A closed connection is not reopened by asking for it.
QSqlDatabase handle(const QString& connection) {
    if (!QSqlDatabase::contains(connection)) return QSqlDatabase();
    return QSqlDatabase::database(connection, false);
}

Speicherabbild::Speicherabbild(const QString& connection) : connection_(connection) {
    setzeMmap(connection_, kMmapBytes);
}

Speicherabbild::~Speicherabbild() { setzeMmap(connection_, 0); }

// When the database is closed or refuses to begin, started_ stays false: commit then returns false
// and the destructor does nothing.
Transaction::Transaction(const QSqlDatabase& db) : db_(db) { started_ = db_.isOpen() && db_.transaction(); }

Transaction::~Transaction() {
    if (started_ && !done_) db_.rollback();
}

bool Transaction::commit() {
    if (!started_ || done_) return false;
    // A failed commit leaves done_ false, so the caller can try again, and otherwise the
    // destructor rolls back.
    done_ = db_.commit();
    return done_;
}

void Transaction::rollback() {
    if (!started_ || done_) return;
    db_.rollback();
    // Ends the object's work: a later commit returns false, and the destructor does not roll back
    // again.
    done_ = true;
}

}  // namespace morvalen::db
