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
#include <QUrl>
#include <QUrlQuery>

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
        {"Wien|Österreich|AT|48.2082|16.3738", {"16.3738,", "48.2082", "AT", "Österreich", ""}},
        {"Wien,AT,48.2,16.37", {"", "16.37", "48.2", "AT", ""}},
        {"|||-33.86882|-151.20930", {"-151.20930,", "-33.86882", "", "", ""}},
        {"48.2|16.4", {"16.4,", "", "", "", ""}},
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
    } faelle[] = {{16.3738, "16° 22"}, {48.2082, "48° 12"}, {-74.006, "-74° 00"}, {-12.25, "-12° 15"}, {-12, "-12° 00"},
                  {-0.5, "-0° 30"},    {400.5, "0° 30"},    {0, "0° 00"},         {12.995, "12° 60"}};
    for (const auto& f : faelle) EXPECT_EQ(fGMap::Grad_Text(f.v), QString::fromUtf8(f.text)) << f.v;
    EXPECT_DOUBLE_EQ(fGMap::Zahl(QStringLiteral("16.3738,")), 16.3738);
    EXPECT_DOUBLE_EQ(fGMap::Zahl(QStringLiteral(" -74.006")), -74.006);
    EXPECT_DOUBLE_EQ(fGMap::Zahl(QStringLiteral("AT")), 0);
    EXPECT_DOUBLE_EQ(fGMap::Zahl(QString()), 0);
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
    // then cancels the editor; what the editor showed after the map.
    Ergebnis einfuegen(const QString& zeile) {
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
            child<QPushButton>(f, "Com_Cancel")->click();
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
    EXPECT_EQ(r.laenge, QString::fromUtf8("16° 22"));
    EXPECT_EQ(r.breite, QString::fromUtf8("48° 12"));
    EXPECT_FALSE(r.west);
    EXPECT_FALSE(r.sued);
    EXPECT_EQ(r.zone, QStringLiteral("MEZ (GMT+1)"));
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_TRUE(seiten[0].endsWith(QStringLiteral("/MorvalenGMap.html"))) << seiten[0].toStdString();

    setEnglish(true);
    const Ergebnis w = einfuegen(QStringLiteral("5th Avenue, NY New York|United States|US|40.7128|-74.0060"));
    EXPECT_EQ(w.ort, QStringLiteral("New York"));
    EXPECT_EQ(w.laenge, QString::fromUtf8("74° 00"));
    EXPECT_TRUE(w.west);
    EXPECT_EQ(w.land, QStringLiteral("United States"));  // unknown country: as pasted
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[1].endsWith(QStringLiteral("/MorvalenGMap_en.html")));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GMapTest, CountryLearnsItsCodeByNameOnlyWhenTheCodeFitsTheColumn) {
    // The name finds the country; an empty or too long code is not stored.
    einfuegen(QStringLiteral("a, 1 Xa|Insel||64.1|-21.9"));
    EXPECT_EQ(kennzeichen(Laender::Insel), QStringLiteral("IS"));
    einfuegen(QStringLiteral("a, 1 Xa|Insel|ABCDEFGHIJK|64.1|-21.9"));
    EXPECT_EQ(kennzeichen(Laender::Insel), QStringLiteral("IS"));
    // A quote in the code is a plain value, never SQL.
    einfuegen(QStringLiteral("a, 1 Xa|Insel|X'); --|64.1|-21.9"));
    EXPECT_EQ(kennzeichen(Laender::Insel), QStringLiteral("X'); --"));
    EXPECT_EQ(scalar(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Land")).toInt(), 7);
    // A new code of ten characters is learned, and the next line finds the country by it.
    einfuegen(QStringLiteral("a, 1 Xa|Insel|ISL0123456|64.1|-21.9"));
    EXPECT_EQ(kennzeichen(Laender::Insel), QStringLiteral("ISL0123456"));
    const Ergebnis r = einfuegen(QStringLiteral("a, 1 Xa|Iceland|isl0123456|64.1|-21.9"));
    EXPECT_EQ(r.land, QStringLiteral("Insel"));
    EXPECT_EQ(r.zone, QStringLiteral("WEZ (GMT)"));
}

TEST_F(GMapTest, EmptyLineAndCoordinatesOffTheEarthAreRefused) {
    const struct {
        const char* zeile;
        const char* meldung;
    } faelle[] = {{"", "Das Eingabefeld mit den Geografischen Daten aus der Landkarte ist leer"},
                  {"a, 1 X|Österreich|AT|48.2|181", "Die Koordinaten der Zeile liegen außerhalb der Erde"},
                  {"a, 1 X|Österreich|AT|-90.5|16", "Die Koordinaten der Zeile liegen außerhalb der Erde"}};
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

// Answers the page's tile and geocoder requests on 127.0.0.1; with `offline` every request fails.
class Stub : public QTcpServer {
public:
    explicit Stub(bool offline) : offline_(offline) {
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
            rumpf = QString::fromUtf8(
                        "{\"address\":{\"road\":\"Hauptstraße\",\"house_number\":\"1\","
                        "\"postcode\":\"1010\",\"city\":\"Wien\",\"country\":\"Österreich\","
                        "\"country_code\":\"at\"}}")
                        .toUtf8();
        } else {
            status = "404 Not Found";
        }
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + typ +
                 "\r\nContent-Length: " + QByteArray::number(rumpf.size()) +
                 "\r\nAccess-Control-Allow-Origin: *\r\nConnection: close\r\n\r\n" + rumpf);
        s->disconnectFromHost();
    }
    bool offline_;
    QByteArray png_;
};

struct Seite {
    QString zeile, status, hinweis;
    QStringList pfade;
};

// Loads the page with the stub's addresses and a click on Vienna and reads the DOM after it.
Seite im_Browser(const QString& chromium, const QString& page, bool offline) {
    Stub stub(offline);
    EXPECT_TRUE(stub.listen(QHostAddress::LocalHost));
    const QString basis = QStringLiteral("http://127.0.0.1:%1").arg(stub.serverPort());
    QUrl url = QUrl::fromLocalFile(page);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("tiles"), basis + QStringLiteral("/tiles/{z}/{x}/{y}.png"));
    q.addQueryItem(QStringLiteral("geocoder"), basis + QStringLiteral("/reverse"));
    q.addQueryItem(QStringLiteral("klick"), QStringLiteral("48.2082,16.3738"));
    url.setQuery(q);
    QTemporaryDir profil;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(chromium,
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--disable-background-networking"), QStringLiteral("--no-first-run"),
             QStringLiteral("--user-data-dir=") + profil.path(), QStringLiteral("--virtual-time-budget=10000"),
             QStringLiteral("--dump-dom"), QString::fromUtf8(url.toEncoded())});
    QElapsedTimer t;
    t.start();
    while (!p.waitForFinished(20) && t.elapsed() < 60000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    const QString dom = QString::fromUtf8(p.readAllStandardOutput());
    const auto attr = [&dom](const QString& name) {
        const QRegularExpression re(name + QStringLiteral("=\"([^\"]*)\""));
        QString v = re.match(dom).captured(1);
        v.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        v.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return v;
    };
    const QRegularExpression hinweis(QStringLiteral("<p id=\"hinweis\"[^>]*>([^<]*)</p>"));
    return {attr(QStringLiteral("data-zeile")), attr(QStringLiteral("data-status")), hinweis.match(dom).captured(1),
            stub.pfade};
}

TEST_F(GMapTest, MapPageInABrowserOffersTheLineTheDialogTakes) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
    const QString page = QStringLiteral(MORVALEN_BUILD_SHARE) + QStringLiteral("/MorvalenGMap.html");
    ASSERT_TRUE(QFile::exists(page)) << page.toStdString();

    const Seite s = im_Browser(chromium, page, false);
    EXPECT_EQ(s.status, QStringLiteral("ok"));
    EXPECT_EQ(s.zeile, kWienZeile);
    EXPECT_TRUE(s.hinweis.isEmpty()) << s.hinweis.toStdString();
    EXPECT_TRUE(s.pfade.filter(QStringLiteral("/tiles/")).size() > 0);
    EXPECT_EQ(s.pfade.filter(QStringLiteral("/reverse?")).size(), 1);

    // That line pasted into the dialog fills the editor.
    const Ergebnis r = einfuegen(s.zeile);
    EXPECT_EQ(r.ort, QStringLiteral("Wien"));
    EXPECT_EQ(r.land, QString::fromUtf8("Österreich"));
    EXPECT_EQ(r.laenge, QString::fromUtf8("16° 22"));
    EXPECT_EQ(r.breite, QString::fromUtf8("48° 12"));

    // Without the servers the page says so in one line and still offers the coordinates.
    const Seite offline = im_Browser(chromium, page, true);
    EXPECT_EQ(offline.status, QStringLiteral("fehler"));
    EXPECT_EQ(offline.zeile, QStringLiteral("|||48.20820|16.37380"));
    EXPECT_TRUE(offline.hinweis.contains(QStringLiteral("OpenStreetMap"))) << offline.hinweis.toStdString();
    const Ergebnis k = einfuegen(offline.zeile);
    EXPECT_EQ(k.laenge, QString::fromUtf8("16° 22"));
    EXPECT_EQ(k.breite, QString::fromUtf8("48° 12"));
}

}  // namespace
