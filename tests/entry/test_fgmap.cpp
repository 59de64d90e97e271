// Coordinates from the web map: the splitting of the pasted line, the degree texts, the dialog
// filling the place editor and finding the country, the refusal of a line from outside that does
// not fit, and the map page itself in a headless browser against a local stub of the tile and
// geocoder servers, its line pasted into the dialog.
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <memory>
#include <vector>

#include "EntryFixture.h"
#include "entry/Edit_Ort.h"
#include "entry/fGMap.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// The line the page offers for the click on Vienna's centre when the geocoder answers.
const QString kWienZeile = QString::fromUtf8("Hauptstraße 1, 1010 Wien|Österreich|AT|48.20820|16.37380");

TEST(GMapZeile, SplitsFromTheRightAtBarsThenAtCommas) {
    struct Fall {
        const char* zeile;
        QStringList felder;  // fields 1 to 5
    };
    const Fall faelle[] = {
        {"Hauptstraße 1, 1010 Wien|Österreich|AT|48.2082|16.3738",
         {"16.3738,", "48.2082", "AT", "Österreich", "1010 Wien"}},
        // What is left at the left end is the last field: the page's line without a street.
        {"Wien|Österreich|AT|48.2082|16.3738", {"16.3738,", "48.2082", "AT", "Österreich", "Wien"}},
        {"8001 Zürich|Schweiz|CH|47.37690|8.54170", {"8.54170,", "47.37690", "CH", "Schweiz", "8001 Zürich"}},
        {"Wien,AT,48.2,16.37", {"", "16.37", "48.2", "AT", "Wien"}},
        {"|||-33.86882|-151.20930", {"-151.20930,", "-33.86882", "", "", ""}},
        {"48.2|16.4", {"16.4,", "48.2", "", "", ""}},
        {"x, a b|c|d|e|f|1|2", {"2,", "1", "f", "e", "d"}},
        {"", {"", "", "", "", ""}},
    };
    for (const Fall& f : faelle) {
        const QStringList felder = fGMap::Zerlege(QString::fromUtf8(f.zeile));
        ASSERT_GE(felder.size(), 5) << f.zeile;
        QStringList erwartet;
        for (const QString& s : f.felder) erwartet << s;
        EXPECT_EQ(felder.mid(0, 5), erwartet) << f.zeile;
    }
    // More than twenty fields: the first five are still read, the rest is not kept.
    QString lang;
    for (int i = 30; i >= 1; --i) lang += QString::number(i) + (i > 1 ? QStringLiteral("|") : QString());
    const QStringList felder = fGMap::Zerlege(lang);
    EXPECT_EQ(felder.size(), 20);
    EXPECT_EQ(felder.mid(0, 5), (QStringList{"1,", "2", "3", "4", "5"}));
}

TEST(GMapZeile, DegreeTexts) {
    const struct {
        double v;
        const char* text;
    } faelle[] = {{16.3738, "16 °  22'"}, {48.2082, "48 °  12'"}, {-74.006, "-74 °  0'"},
                  {-12.25, "-12 °  15'"}, {-12, "-12 °  0'"},     {-0.5, "-0 °  30'"},
                  {400.5, "0 °  30'"},    {0, "0 °  0'"},         {12.995, "13 °  0'"}};
    for (const auto& f : faelle) EXPECT_EQ(fGMap::Grad_Text(f.v), QString::fromUtf8(f.text)) << f.v;
    // Only a finite number at the start of a field is a coordinate.
    const struct {
        const char* feld;
        std::optional<double> v;
    } zahlen[] = {{"16.3738,", 16.3738}, {" -74.006", -74.006}, {"AT", std::nullopt},        {"", std::nullopt},
                  {"NaN", std::nullopt}, {"inf", std::nullopt}, {"-Infinity", std::nullopt}, {"1e999", std::nullopt}};
    for (const auto& z : zahlen) EXPECT_EQ(fGMap::Zahl(QString::fromLatin1(z.feld)), z.v) << z.feld;
}

class GMapTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
        entry::hooks().Oeffne_Seite = [this](const QString& p) {
            seiten << p;
            return true;
        };
    }

    struct Ergebnis {
        QString ort, land, laenge, breite;
        bool west = false, sued = false;
        QString zone;
    };

    // Opens a new place in the editor, pastes the line into the map dialog and takes it (OK),
    // then cancels the editor (or stores the place); what the editor showed after the map.
    Ergebnis einfuegen(const QString& zeile, bool speichern = false) {
        Ergebnis r;
        onDialog<Edit_Ort::Form>([&](Edit_Ort::Form& f) {
            onDialog<fGMap::Form>([&](fGMap::Form& g) {
                child<QLineEdit>(g, "inpGeodaten")->setText(zeile);
                child<QPushButton>(g, "comOK")->click();
                if (g.isVisible()) child<QPushButton>(g, "comCancel")->click();
            });
            child<QPushButton>(f, "comGMap")->click();
            r = {f.Inp_Ort()->text(),
                 f.Inp_Land()->text(),
                 f.Inp_Laenge()->text(),
                 f.Inp_Breite()->text(),
                 child<QRadioButton>(f, "But_West")->isChecked(),
                 child<QRadioButton>(f, "But_Sued")->isChecked(),
                 child<QComboBox>(f, "Combo_Zeitzone")->currentText()};
            if (speichern) child<QPushButton>(f, "Com_OK")->click();
            if (f.isVisible()) child<QPushButton>(f, "Com_Cancel")->click();
        });
        Edit_Ort::New_Ort(QStringLiteral("Vorher"), QStringLiteral("Leerland"));
        return r;
    }

    static QString kennzeichen(qint32 land) {
        return scalar(db::DB_Orte, QStringLiteral("SELECT Landeskennzeichen FROM Land WHERE ID = ?"), {land})
            .toString();
    }

    QStringList seiten;
};

TEST_F(GMapTest, ExampleLineFillsTheEditorAndOpensThePageOfTheLanguage) {
    const Ergebnis r = einfuegen(QString::fromUtf8("Hauptstraße 1, 1010 Wien|Austria|AT|48.2082|16.3738"));
    EXPECT_EQ(r.ort, QStringLiteral("Wien"));
    EXPECT_EQ(r.land, QString::fromUtf8("Österreich"));  // found by its code: the stored name
    EXPECT_EQ(r.laenge, QString::fromUtf8("16 °  22'"));
    EXPECT_EQ(r.breite, QString::fromUtf8("48 °  12'"));
    EXPECT_FALSE(r.west);
    EXPECT_FALSE(r.sued);
    EXPECT_EQ(r.zone, QStringLiteral("MEZ (GMT+1)"));
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_TRUE(seiten[0].endsWith(QStringLiteral("/MorvalenGMap.html"))) << seiten[0].toStdString();

    setEnglish(true);
    const Ergebnis w = einfuegen(QStringLiteral("5th Avenue, NY New York|United States|US|40.7128|-74.0060"));
    EXPECT_EQ(w.ort, QStringLiteral("New York"));
    EXPECT_EQ(w.laenge, QString::fromUtf8("74 °  0'"));
    EXPECT_TRUE(w.west);
    EXPECT_EQ(w.land, QStringLiteral("United States"));  // unknown country: as pasted
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[1].endsWith(QStringLiteral("/MorvalenGMap_en.html")));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GMapTest, CountryLearnsItsCodeByNameOnlyWithTheStoredPlaceAndOnlyFromLetters) {
    // The name finds the country; its code changes only when the place is stored under it, and
    // only to a code of 1 to 10 letters. Each line is a plain value, never SQL.
    const struct {
        const char* zeile;
        bool speichern;
        const char* danach;
    } faelle[] = {
        {"a, 1 Xa|Insel|ISL|64.1|-21.9", false, "IS"},  // cancelled: nothing learned
        {"a, 1 Xa|Insel|%|64.1|-21.9", true, "IS"},           {"a, 1 Xa|Insel||64.1|-21.9", true, "IS"},
        {"a, 1 Xa|Insel|ABCDEFGHIJK|64.1|-21.9", true, "IS"}, {"a, 1 Xa|Insel|X'); --|64.1|-21.9", true, "IS"},
        {"a, 1 Xa|Insel|IS1|64.1|-21.9", true, "IS"},         {"a, 1 Xa|Insel|ISLANDIA|64.1|-21.9", true, "ISLANDIA"},
    };
    for (const auto& f : faelle) {
        const Ergebnis r = einfuegen(QString::fromUtf8(f.zeile), f.speichern);
        EXPECT_EQ(r.land, QStringLiteral("Insel")) << f.zeile;
        EXPECT_EQ(kennzeichen(Laender::Insel), QString::fromUtf8(f.danach)) << f.zeile;
    }
    EXPECT_EQ(scalar(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Land")).toInt(), 7);
    // The next line finds the country by the code it learned.
    const Ergebnis r = einfuegen(QStringLiteral("a, 1 Xa|Iceland|islandia|64.1|-21.9"));
    EXPECT_EQ(r.land, QStringLiteral("Insel"));
    EXPECT_EQ(r.zone, QStringLiteral("WEZ (GMT)"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GMapTest, EveryLineThePageWritesFillsPlaceCountryAndCoordinates) {
    // The dialog names the line it takes, with an example of it.
    QString beispiel;
    onDialog<Edit_Ort::Form>([&](Edit_Ort::Form& f) {
        onDialog<fGMap::Form>([&](fGMap::Form& g) {
            beispiel = child<QLabel>(g, "labZeile")->text().section(QStringLiteral("z. B. "), 1);
            child<QPushButton>(g, "comCancel")->click();
        });
        child<QPushButton>(f, "comGMap")->click();
        child<QPushButton>(f, "Com_Cancel")->click();
    });
    Edit_Ort::New_Ort(QStringLiteral("Vorher"), QStringLiteral("Leerland"));
    ASSERT_EQ(beispiel, QString::fromUtf8("8001 Zürich|Schweiz|CH|47.37690|8.54170"));

    const struct {
        QString zeile;
        const char *ort, *land, *laenge, *breite;
        bool west, sued;
    } faelle[] = {
        {kWienZeile, "Wien", "Österreich", "16 °  22'", "48 °  12'", false, false},
        {beispiel, "Zürich", "Schweiz", "8 °  33'", "47 °  23'", false, false},
        {QString::fromUtf8("- Obergurgl|Österreich|AT|46.86700|11.02700"), "Obergurgl", "Österreich", "11 °  2'",
         "46 °  52'", false, false},
        {QStringLiteral("Avenida 1, 8320000 Santiago|Chile|CL|-33.45000|-70.66667"), "Santiago", "Chile", "70 °  40'",
         "33 °  27'", true, true},
        {QStringLiteral("|Insel|IS|64.10000|-21.90000"), "", "Insel", "21 °  54'", "64 °  6'", true, false},
        {QStringLiteral("|||48.20820|16.37380"), "", "", "16 °  22'", "48 °  12'", false, false},
    };
    for (const auto& f : faelle) {
        const Ergebnis r = einfuegen(f.zeile);
        EXPECT_EQ(r.ort, QString::fromUtf8(f.ort)) << f.zeile.toStdString();
        EXPECT_EQ(r.land, QString::fromUtf8(f.land)) << f.zeile.toStdString();
        EXPECT_EQ(r.laenge, QString::fromUtf8(f.laenge)) << f.zeile.toStdString();
        EXPECT_EQ(r.breite, QString::fromUtf8(f.breite)) << f.zeile.toStdString();
        EXPECT_EQ(r.west, f.west) << f.zeile.toStdString();
        EXPECT_EQ(r.sued, f.sued) << f.zeile.toStdString();
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GMapTest, EmptyLineAndCoordinatesOffTheEarthAreRefused) {
    const struct {
        const char* zeile;
        const char* meldung;
    } faelle[] = {{"", "Das Eingabefeld mit den Geografischen Daten aus der Landkarte ist leer"},
                  {"a, 1 X|Österreich|AT|48.2|181", "Die Koordinaten der Zeile liegen außerhalb der Erde"},
                  {"a, 1 X|Österreich|AT|-90.5|16", "Die Koordinaten der Zeile liegen außerhalb der Erde"},
                  {"a, 1 X|Österreich|AT|NaN|16", "Die Zeile enthält keine Zahlen für die Koordinaten"},
                  {"a, 1 X|Österreich|AT|48.2|inf", "Die Zeile enthält keine Zahlen für die Koordinaten"},
                  {"a, 1 X|Österreich|AT|48.2|-Infinity", "Die Zeile enthält keine Zahlen für die Koordinaten"},
                  {"a, 1 X|Österreich|AT||", "Die Zeile enthält keine Zahlen für die Koordinaten"},
                  {"a, 1 X|Österreich|AT|48.2|1e999", "Die Zeile enthält keine Zahlen für die Koordinaten"},
                  {"Wien", "Die Zeile enthält keine Zahlen für die Koordinaten"}};
    for (const auto& f : faelle) {
        messages.clear();
        const Ergebnis r = einfuegen(QString::fromUtf8(f.zeile));
        EXPECT_EQ(r.ort, QStringLiteral("Vorher")) << f.zeile;  // the editor keeps its fields
        ASSERT_EQ(messages.count(), 1) << f.zeile;
        EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(f.meldung))) << f.zeile;
        EXPECT_EQ(messages.last().title, QString::fromUtf8("Fehler beim Übernehmen der Geografischen Daten"));
    }
}

// ---- the map page in a headless browser -------------------------------------------------------

// The geocoder's answer for the click on Vienna's centre.
const char* const kWienAdresse =
    "{\"address\":{\"road\":\"Hauptstraße\",\"house_number\":\"1\",\"postcode\":\"1010\",\"city\":\"Wien\","
    "\"country\":\"Österreich\",\"country_code\":\"at\"}}";

// Answers the page's tile and geocoder requests on 127.0.0.1 (the geocoder with `adresse`); with
// `offline` every request fails.
class Stub : public QTcpServer {
public:
    explicit Stub(bool offline, const char* adresse = kWienAdresse) : offline_(offline), adresse_(adresse) {
        QImage kachel(256, 256, QImage::Format_RGB32);
        kachel.fill(Qt::gray);
        QBuffer b(&png_);
        b.open(QIODevice::WriteOnly);
        kachel.save(&b, "PNG");
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { antworte(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QStringList pfade;

private:
    void antworte(QTcpSocket* s) {
        const QByteArray anfrage = s->readAll();
        const QByteArray pfad = anfrage.split(' ').value(1);
        pfade << QString::fromUtf8(pfad);
        QByteArray status = "200 OK", typ = "application/json", rumpf;
        if (offline_) {
            status = "503 Service Unavailable";
            typ = "text/plain";
        } else if (pfad.startsWith("/tiles/")) {
            typ = "image/png";
            rumpf = png_;
        } else if (pfad.startsWith("/reverse")) {
            rumpf = QByteArray(adresse_);
        } else {
            status = "404 Not Found";
        }
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + typ +
                 "\r\nContent-Length: " + QByteArray::number(rumpf.size()) +
                 "\r\nAccess-Control-Allow-Origin: *\r\nConnection: close\r\n\r\n" + rumpf);
        s->disconnectFromHost();
    }
    bool offline_;
    const char* adresse_;
    QByteArray png_;
};

struct Seite {
    QString zeile, status, hinweis;
    QStringList pfade;
};

// One run of the page: whether its servers fail, and the geocoder's answer.
struct Lauf {
    bool offline = false;
    const char* adresse = kWienAdresse;
};

// Loads the page once per run, each with a stub of its own and a click on Vienna, all at the same
// time (a browser takes seconds to start), and reads the DOM after each.
std::vector<Seite> im_Browser(const QString& chromium, const QString& page, const std::vector<Lauf>& laeufe) {
    struct Laufend {
        std::unique_ptr<Stub> stub;
        std::unique_ptr<QTemporaryDir> profil;
        std::unique_ptr<QProcess> p;
    };
    std::vector<Laufend> laufend;
    for (const Lauf& l : laeufe) {
        Laufend r{std::make_unique<Stub>(l.offline, l.adresse), std::make_unique<QTemporaryDir>(),
                  std::make_unique<QProcess>()};
        EXPECT_TRUE(r.stub->listen(QHostAddress::LocalHost));
        const QString basis = QStringLiteral("http://127.0.0.1:%1").arg(r.stub->serverPort());
        QUrl url = QUrl::fromLocalFile(page);
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("tiles"), basis + QStringLiteral("/tiles/{z}/{x}/{y}.png"));
        q.addQueryItem(QStringLiteral("geocoder"), basis + QStringLiteral("/reverse"));
        q.addQueryItem(QStringLiteral("klick"), QStringLiteral("48.2082,16.3738"));
        url.setQuery(q);
        r.p->setProcessChannelMode(QProcess::SeparateChannels);
        r.p->start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                              QStringLiteral("--disable-gpu"), QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--no-first-run"), QStringLiteral("--user-data-dir=") + r.profil->path(),
                              QStringLiteral("--virtual-time-budget=10000"), QStringLiteral("--dump-dom"),
                              QString::fromUtf8(url.toEncoded())});
        laufend.push_back(std::move(r));
    }
    const auto fertig = [&laufend] {
        return std::all_of(laufend.begin(), laufend.end(),
                           [](const Laufend& r) { return r.p->state() == QProcess::NotRunning; });
    };
    QElapsedTimer t;
    t.start();
    while (!fertig() && t.elapsed() < 60000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QCoreApplication::processEvents();
    std::vector<Seite> seiten;
    for (Laufend& r : laufend) {
        if (r.p->state() != QProcess::NotRunning) {
            r.p->kill();
            r.p->waitForFinished();
        }
        const QString dom = QString::fromUtf8(r.p->readAllStandardOutput());
        const auto attr = [&dom](const QString& name) {
            const QRegularExpression re(name + QStringLiteral("=\"([^\"]*)\""));
            QString v = re.match(dom).captured(1);
            v.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            v.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            return v;
        };
        const QRegularExpression hinweis(QStringLiteral("<p id=\"hinweis\"[^>]*>([^<]*)</p>"));
        seiten.push_back({attr(QStringLiteral("data-zeile")), attr(QStringLiteral("data-status")),
                          hinweis.match(dom).captured(1), r.stub->pfade});
    }
    return seiten;
}

TEST_F(GMapTest, MapPageInABrowserOffersTheLineTheDialogTakes) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
    const QString page = QStringLiteral(MORVALEN_BUILD_SHARE) + QStringLiteral("/MorvalenGMap.html");
    ASSERT_TRUE(QFile::exists(page)) << page.toStdString();

    // Vienna with its street; a street without a place (which is no place name); without the
    // servers.
    const char* const nurStrasse =
        "{\"address\":{\"road\":\"Feldweg\",\"country\":\"Österreich\",\"country_code\":\"at\"}}";
    const std::vector<Seite> seiten = im_Browser(chromium, page, {{false, kWienAdresse}, {false, nurStrasse}, {true}});
    ASSERT_EQ(seiten.size(), 3u);

    const Seite& s = seiten[0];
    EXPECT_EQ(s.status, QStringLiteral("ok"));
    EXPECT_EQ(s.zeile, kWienZeile);
    EXPECT_TRUE(s.hinweis.isEmpty()) << s.hinweis.toStdString();
    EXPECT_TRUE(s.pfade.filter(QStringLiteral("/tiles/")).size() > 0);
    EXPECT_EQ(s.pfade.filter(QStringLiteral("/reverse?")).size(), 1);

    // Each line pasted into the dialog fills the editor.
    const struct {
        const Seite& seite;
        const char* zeile;
        const char* ort;
        const char* land;
    } faelle[] = {
        {seiten[0], "Hauptstraße 1, 1010 Wien|Österreich|AT|48.20820|16.37380", "Wien", "Österreich"},
        {seiten[1], "|Österreich|AT|48.20820|16.37380", "", "Österreich"},
        {seiten[2], "|||48.20820|16.37380", "", ""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.seite.zeile, QString::fromUtf8(f.zeile));
        const Ergebnis r = einfuegen(f.seite.zeile);
        EXPECT_EQ(r.ort, QString::fromUtf8(f.ort)) << f.zeile;
        EXPECT_EQ(r.land, QString::fromUtf8(f.land)) << f.zeile;
        EXPECT_EQ(r.laenge, QString::fromUtf8("16 °  22'")) << f.zeile;
        EXPECT_EQ(r.breite, QString::fromUtf8("48 °  12'")) << f.zeile;
    }

    // Without the servers the page says so in one line and still offers the coordinates.
    EXPECT_EQ(seiten[2].status, QStringLiteral("fehler"));
    EXPECT_TRUE(seiten[2].hinweis.contains(QStringLiteral("OpenStreetMap"))) << seiten[2].hinweis.toStdString();
}

}  // namespace
