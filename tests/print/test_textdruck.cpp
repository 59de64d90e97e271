// The print of the interpretation texts of the München radix: order of the sections, tags,
// page breaks, page numbers and the cover page read back from the PDF; the text file; the
// dialog's settings, its checks, cancelling and failures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "PrintFixture.h"
#include "Seitenpruefung.h"
#include "platform/widgets/RecordingSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "texts/Hotspots.h"
#include "texts/Textdruck.h"
#include "texts/TextdruckIntern.h"
#include "texts/clTextFile.h"
#include "texts/fTextDruck.h"
#include "wheel/clVector.h"

namespace morvalen::testing {
namespace {

using texts::clTextFile;
using texts::Textdruck_Einstellungen;
using texts::FormText::Druckergebnis;

class TextDruck : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        clTextFile::Meldungen_vergessen();
        ASSERT_TRUE(QDir().mkpath(programFolder() + "texte"));
        installiere(sourceFolder() + "tests/texts/dateien/druck.TXT");
        muenchenRadix();
    }
    void TearDown() override {
        platform::shellHooks() = platform::ShellHooks{};
        clTextFile::Meldungen_vergessen();
        PrintTest::TearDown();
    }

    void installiere(const QString& quelle) {
        const QString ziel = programFolder() + "texte/" + clTextFile::Dateiname(1);
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(quelle, ziel));
    }

    // Settings without a cover page unless a test asks for one.
    static Textdruck_Einstellungen ohneDeckblatt() {
        Textdruck_Einstellungen e = Textdruck_Einstellungen::laden();
        e.Deckblatt = false;
        return e;
    }

    // Prints the texts of Horoskop_akt into `name`.pdf and ends the job; the path.
    QString drucke(const QString& name, Druckergebnis erwartet = Druckergebnis::Fertig) {
        const QString datei = tempPath(name + QStringLiteral(".pdf"));
        auto printer = pdfDrucker(datei);
        platform::PrinterSurface s(*printer);
        EXPECT_EQ(texts::FormText::PrintTexte(&s, QString(), QString()), erwartet);
        s.EndDoc();
        // Kept as a test artifact to look at when a check fails.
        const QString ablage = QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/print");
        QDir().mkpath(ablage);
        QFile::remove(ablage + QStringLiteral("/text-") + name + QStringLiteral(".pdf"));
        QFile::copy(datei, ablage + QStringLiteral("/text-") + name + QStringLiteral(".pdf"));
        return datei;
    }

    static QStringList seiten(const QString& pdf) {
        QStringList s = text(pdf).split(QLatin1Char('\f'));
        if (!s.isEmpty() && s.last().trimmed().isEmpty()) s.removeLast();
        return s;
    }

    // The description of the first hot spot whose key holds `teil`.
    static QString beschreibung(const QString& teil) {
        clVector liste;
        EXPECT_TRUE(texts::Hotspots_bauen(liste, 3985, 5365, texts::HotspotTexte::aktuell()));
        for (QString k = liste.GetKeySorted_First(); !k.isEmpty(); k = liste.GetKeySorted_Next())
            if (k.contains(teil)) return liste.getDescription();
        return QString();
    }
};

TEST_F(TextDruck, PrintsTheIntroFirstThenTheSectionsInSortKeyOrderWithoutTags) {
    struct Fall {
        bool stichworte, seitenwechsel;
    };
    for (const Fall f : {Fall{true, true}, Fall{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "keywords " << f.stichworte << ", page break " << f.seitenwechsel);
        Textdruck_Einstellungen e = ohneDeckblatt();
        e.Stichworte = f.stichworte;
        e.Seitenwechsel = f.seitenwechsel;
        e.speichern();
        const QStringList s = seiten(drucke(QStringLiteral("texte")));
        const QString alles = s.join(QLatin1Char('\f'));

        // The file holds the sections in another order; the print follows the sort keys.
        const QStringList reihe = {
            "Einleitung",        "Willkommen zur Deutung", "Erster Abschnitt",  "Ein Baustein aus",    "Zweiter",
            "Dritter Abschnitt", "Sonne und Mars",         "Vierter Abschnitt", "Fall Aszendent Waage"};
        qsizetype vorher = -1;
        for (const QString& t : reihe) {
            const qsizetype i = alles.indexOf(t);
            EXPECT_GT(i, vorher) << t.toStdString();
            vorher = i;
        }
        EXPECT_FALSE(alles.contains(QStringLiteral("Fall Pluto"))) << "a case section the chart does not call for";
        EXPECT_FALSE(alles.contains(QLatin1Char('<')) || alles.contains(QLatin1Char('>'))) << alles.toStdString();
        EXPECT_EQ(alles.contains(QStringLiteral("Stichwort Gefühl")), f.stichworte);
        // <DESCRIPTION> prints the hot spot's description behind the text.
        const QString d = beschreibung(QStringLiteral("Sonne Mars"));
        ASSERT_FALSE(d.isEmpty());
        EXPECT_TRUE(alles.simplified().contains(QStringLiteral("Vierter Abschnitt ") + d.simplified()));

        // Every page has its header with the page number; <CNEWPAGE> begins a page of its own.
        for (int n = 0; n < s.size(); ++n) {
            EXPECT_TRUE(s[n].contains(QStringLiteral("Radix: Anna"))) << n;
            EXPECT_TRUE(s[n].contains(QRegularExpression(QStringLiteral("Seite\\s+%1\\b").arg(n + 1)))) << n;
            EXPECT_TRUE(s[n].contains(QStringLiteral("Erstellt mit Morvalen"))) << n;
        }
        const auto seiteVon = [&s](const char* t) {
            for (int n = 0; n < s.size(); ++n)
                if (s[n].contains(QString::fromUtf8(t))) return n;
            return -1;
        };
        EXPECT_EQ(seiteVon("Vierter Abschnitt") > seiteVon("Dritter Abschnitt"), f.seitenwechsel);
        EXPECT_EQ(s.size(), f.seitenwechsel ? 2 : 1);
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(TextDruck, PageCountGrowsWithTheSections) {
    ohneDeckblatt().speichern();
    clVector liste;
    ASSERT_TRUE(texts::Hotspots_bauen(liste, 3985, 5365, texts::HotspotTexte::aktuell()));
    QStringList keys;
    for (QString k = liste.GetKeySorted_First(); !k.isEmpty(); k = liste.GetKeySorted_Next()) {
        int pos = 1;  // an aspect's template answers by its first alternative
        keys << clTextFile::Next_KeyAlternative(k.split(QLatin1Char('|')).first(), pos);
    }
    ASSERT_GT(keys.size(), 20);
    // A file answering the first n keys, each with a text of some twenty lines.
    const auto seitenMit = [&](int n) {
        QString datei;
        for (int i = 0; i < n; ++i) {
            datei += QStringLiteral("<SECTION>") + keys[i] + QStringLiteral("\r\n");
            for (int z = 0; z < 20; ++z) datei += QStringLiteral("Zeile %1 des Abschnitts %2\r\n").arg(z).arg(i);
            datei += QStringLiteral("</SECTION>\r\n");
        }
        const QString pfad = tempPath(QStringLiteral("viele%1.TXT").arg(n));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(clTextFile::Kodieren(datei));
        f.close();
        installiere(pfad);
        return static_cast<int>(seiten(drucke(QStringLiteral("viele%1").arg(n))).size());
    };
    const int wenige = seitenMit(2), mehr = seitenMit(10), alle = seitenMit(20);
    EXPECT_EQ(wenige, 1);
    EXPECT_LT(wenige, mehr);
    EXPECT_LT(mehr, alle);
}

TEST_F(TextDruck, CoverPageHoldsCardNameDateAndPlaceAndGivesTheDegreeChoiceBack) {
    // Never stored: the defaults print a cover page with card and chart.
    ASSERT_FALSE(Textdruck_Einstellungen::gespeichert());
    Config_Parameter.PString(Par_Visitenkarte_Name, QStringLiteral("Praxis Sternblick"));
    Config_Horoskopart.ParameterN(7, 1);
    const QStringList s = seiten(drucke(QStringLiteral("deckblatt")));
    ASSERT_GE(s.size(), 2);
    const QString p1 = s[0];
    EXPECT_TRUE(p1.contains(QStringLiteral("Praxis Sternblick")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Interpretationstexte für Radix von")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Anna")));
    EXPECT_TRUE(p1.contains(Print::Datumtext(Horoskop_akt))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("München")) && p1.contains(QStringLiteral("Deutschland")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Einleitung")));
    // The first text page is page 2.
    EXPECT_TRUE(s[1].contains(QRegularExpression(QStringLiteral("Seite\\s+2\\b"))));
    EXPECT_TRUE(s[1].contains(QStringLiteral("Einleitung")));
    EXPECT_EQ(Config_Horoskopart.ParameterN(7), 1.0f);
    EXPECT_NE(Config_Druckbilder.SearchDruckbild_Name(QStringLiteral("TextanalyseDeckblatt")), 0);
    EXPECT_TRUE(messages.messages().empty());
}

// A recording at a printer's resolution (A4 at 1200 dots per inch): pen widths count device
// pixels, so they come out as on paper.
class DruckerAufzeichnung : public platform::RecordingSurface {
public:
    DruckerAufzeichnung() : RecordingSurface(QSize(9921, 14031), false), metrik_(1, 1, QImage::Format_RGB32) {
        metrik_.setDotsPerMeterX(qRound(kDpi / 0.0254));
        metrik_.setDotsPerMeterY(qRound(kDpi / 0.0254));
    }
    static constexpr double kDpi = 1200;

protected:
    double deviceDpi() const override { return kDpi; }
    QPaintDevice* metricsDevice() const override { return &metrik_; }

private:
    mutable QImage metrik_;
};

TEST_F(TextDruck, CoverChartDrawsItsGlyphsVisiblyHeavierThanItsAspectLines) {
    constexpr platform::RgbColor kGruen = platform::RGB(0, 160, 0), kBlau = platform::RGB(0, 0, 255);
    Config_Farbschema.Farbe_Planeten(2, false, static_cast<float>(kGruen));
    for (int a = 1; a <= Config_Aspekte.Anzahl(); ++a)
        Config_Farbschema.Farbe_Aspekt(2, a, false, static_cast<float>(kBlau));
    ASSERT_EQ(Config_Farbschema.Farbe_Planeten(2, true), static_cast<float>(kGruen));
    Textdruck_Einstellungen::laden().speichern();

    DruckerAufzeichnung s;
    ASSERT_TRUE(texts::FormText::Init_Druck(&s, QString(), QString()));
    // The widest pen of the glyphs (green) and of the aspect lines (blue), in printer pixels.
    static const QRegularExpression farbe(QStringLiteral(" color=(\\d+)")), breite(QStringLiteral(" width=([\\d.]+)"));
    double glyphe = 0, aspekt = 0;
    int glyphenStriche = 0, aspektLinien = 0;
    for (const QString& l : s.log()) {
        const auto f = farbe.match(l);
        if (l.startsWith(QLatin1String("Print ")) || !f.hasMatch()) continue;
        const auto b = breite.match(l);
        const double w = b.hasMatch() ? b.captured(1).toDouble() : 1;
        if (f.captured(1).toUInt() == kGruen) {
            glyphe = std::max(glyphe, w);
            ++glyphenStriche;
        } else if (f.captured(1).toUInt() == kBlau) {
            aspekt = std::max(aspekt, w);
            ++aspektLinien;
        }
    }
    ASSERT_GT(glyphenStriche, 20);
    ASSERT_GT(aspektLinien, 3);
    // The cover layout's 1 pixel of the aspect lines prints as the thinnest pen on paper, a tenth
    // of a millimetre; the glyphs at least twice that.
    EXPECT_NEAR(aspekt * 25.4 / DruckerAufzeichnung::kDpi, 0.1, 1e-3) << aspekt << " pixels";
    EXPECT_GE(glyphe, 2 * aspekt);

    // The stored cover layout and the catalogue's record keep their glyph pen.
    const long id = Config_Druckbilder.SearchDruckbild_Name(QStringLiteral("TextanalyseDeckblatt"));
    EXPECT_EQ(Config_Druckbilder.Obj_strich, 2.0f);
    ASSERT_NE(Config_Druckbilder.Load_Druckbild(id), 0);
    EXPECT_EQ(Config_Druckbilder.Obj_strich, 2.0f);
    EXPECT_TRUE(messages.messages().empty());
}

// A name wider than the cover page is set smaller and cut after a word with "…" between the
// margins: the chart's, and on a solar return's cover its radix's as well; so is the chart's name
// in the head of the text pages, before the page number. The texts keep 5 mm off the paper's
// edge, on the printable area of A4, and none is set under 5 points.
TEST_F(TextDruck, CoverPageFitsALongNameBetweenItsMargins) {
    const QString lang = QStringLiteral(
        "Hannelore Friederike Großkopf-Württemberger und Jörg-Émile Maximilian Schäfer-Lüdenscheidt von "
        "Überlingen-Nußdorf");
    Textdruck_Einstellungen::laden().speichern();
    const QPointF ecke = druckerEcke();
    for (const char* code : {"RAD", "SOL"}) {
        SCOPED_TRACE(code);
        if (std::string(code) == "RAD")
            muenchenRadix(lang);
        else
            aufRadix("SOL", radixSpeichern(lang, 15, 7, 1985, QTime(12, 0)), lang, 1, 3, 2024);
        PruefSurface s(QSizeF(210 - 2 * ecke.x(), 297 - 2 * ecke.y()));
        ASSERT_TRUE(texts::FormText::Init_Druck(&s, QString(), QString()));
        const auto rand = randVerletzt(s, QSizeF(210, 297), ecke, code, true);
        EXPECT_TRUE(rand.empty()) << fehlerText(rand);
        // Cover, chart and text pages set no text under 5 points.
        const auto klein = zuKleineSchrift(s, code);
        EXPECT_TRUE(klein.empty()) << fehlerText(klein);
        int namen = 0;
        for (const Seitenelement& e : s.elemente())
            if (e.art == Seitenelement::Text && e.seite == 1 && e.text.endsWith(QStringLiteral("…")) &&
                lang.startsWith(e.text.chopped(1)) && QStringLiteral(" -").contains(lang.at(e.text.size() - 1)))
                ++namen;
        EXPECT_EQ(namen, std::string(code) == "RAD" ? 1 : 2);
        EXPECT_TRUE(messages.messages().empty());
        messages.clear();
    }
}

TEST_F(TextDruck, CoverOfASolarReturnWithoutItsRadixStopsWithTheMessageTextAsText) {
    Textdruck_Einstellungen e = Textdruck_Einstellungen::laden();
    e.speichern();
    Horoskop_akt.Typ_ID(art("SOL"));
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    platform::RecordingSurface s(QSize(794, 1123), false);
    EXPECT_FALSE(texts::FormText::Init_Druck(&s, QString(), QString()));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart für Referenzhoroskop nicht gefunden: 0"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Druckerfehler"));
}

TEST_F(TextDruck, TagsSetEmphasisHeadingsAndIndentOnTheLine) {
    ohneDeckblatt().speichern();
    platform::RecordingSurface s(QSize(794, 1123), false);
    ASSERT_TRUE(texts::FormText::Init_Druck(&s, QString(), QString()));
    s.clearLog();
    clTextFile leser;
    texts::FormText::Print_Text(leser,
                                QStringLiteral("<HEAD> Kopf </HEAD>\r\na <BOLD> b </BOLD> <ITALIC> c </ITALIC> "
                                               "<UNDERLINE> d </UNDERLINE> <FOO> e <EZ> f\r\ng </EZ>\r\nh\r\n"),
                                QString());
    QStringList drucke;
    QMap<QString, QString> zeile;
    for (const QString& l : s.log()) {
        if (!l.startsWith(QLatin1String("Print "))) continue;
        const QString wort = l.section(QLatin1Char('"'), 1, 1).trimmed();
        zeile[wort] = l;
    }
    const auto x = [&zeile](const char* w) { return zeile[QString::fromLatin1(w)].section(QLatin1Char(','), 0, 0); };
    EXPECT_TRUE(zeile["Kopf"].contains(QStringLiteral("size=14 bold"))) << zeile["Kopf"].toStdString();
    EXPECT_TRUE(zeile["a"].contains(QStringLiteral("size=12 color")));
    EXPECT_TRUE(zeile["b"].contains(QStringLiteral(" bold color")));
    EXPECT_TRUE(zeile["c"].contains(QStringLiteral(" italic color")));
    EXPECT_TRUE(zeile["d"].contains(QStringLiteral(" underline color")));
    EXPECT_TRUE(zeile["e"].contains(QStringLiteral("size=12 color")));
    // <EZ>: the next line begins where it stood; </EZ> returns to the left margin.
    EXPECT_EQ(x("g"), x("f"));
    EXPECT_EQ(x("h"), x("a"));
    EXPECT_NE(x("g"), x("h"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("unknown tag: <FOO>"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Error at HandleTag"));
}

// ---- The dialog ------------------------------------------------------------------------------

class TextDruckDialog : public TextDruck {
protected:
    void TearDown() override {
        Print::Set_Dateiwahl(nullptr);
        Print::Set_Drucker(nullptr);
        TextDruck::TearDown();
    }
    template <class W>
    static W* kind(QWidget* d, const char* name) {
        W* w = d->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void pdfZiel(const QString& ziel) {
        drucker_ = pdfDrucker(QString());
        Print::Set_Drucker(drucker_.get());
        Print::Set_Dateiwahl([ziel](QWidget*, const QString&) { return ziel; });
    }
    std::unique_ptr<QPrinter> drucker_;
};

TEST_F(TextDruckDialog, FirstPrintStoresTheShownDefaults) {
    texts::fTextDruck d;
    EXPECT_EQ(kind<QPushButton>(&d, "comFont")->text(), QStringLiteral("Arial"));
    EXPECT_EQ(kind<QLineEdit>(&d, "inpFontsize")->text(), QStringLiteral(" 12"));
    EXPECT_EQ(kind<QLineEdit>(&d, "inpTop")->text(), QStringLiteral(" 80"));
    EXPECT_EQ(kind<QLineEdit>(&d, "inpBottom")->text(), QStringLiteral(" 90"));
    EXPECT_TRUE(kind<QCheckBox>(&d, "ChkDeckblattDrucken")->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(&d, "ChkZusatztext")->isChecked());
    EXPECT_FALSE(kind<QPlainTextEdit>(&d, "InpZusatztext")->isEnabled());
    // Set without a click no change is noted; the first print stores what is shown all the same.
    kind<QCheckBox>(&d, "ChkDeckblattDrucken")->setChecked(false);

    const QString ziel = tempPath(QStringLiteral("dialog.pdf"));
    pdfZiel(ziel);
    kind<QPushButton>(&d, "Com_Druck")->click();
    EXPECT_TRUE(Textdruck_Einstellungen::gespeichert());
    EXPECT_EQ(Config_Parameter.PSingle(Par_Text_Fontsize), 12.0f);
    EXPECT_EQ(Config_Parameter.PString(Par_Text_Fontname), QStringLiteral("Arial"));
    EXPECT_EQ(Config_Parameter.PSingle(Par_Text_Rand_rechts), 90.0f);
    EXPECT_EQ(Config_Parameter.PSingle(Par_Text_Deckblatt), 0.0f);
    EXPECT_TRUE(messages.messages().empty());
    const QStringList s = seiten(ziel);
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s[0].contains(QStringLiteral("Einleitung")) && s[0].contains(QStringLiteral("Seite")));
    EXPECT_EQ(d.result(), 0) << "the dialog stays for a further print";
}

TEST_F(TextDruckDialog, CtrlReturnInTheAdditionalTextStartsANewLineThatTheCoverPrints) {
    texts::fTextDruck d;
    kind<QCheckBox>(&d, "ChkZusatztext")->click();
    auto* edit = kind<QPlainTextEdit>(&d, "InpZusatztext");
    ASSERT_TRUE(edit->isEnabled());
    // Ctrl+Return as the hint says, beside Shift+Return as the edit has it.
    edit->setFocus();
    edit->insertPlainText(QStringLiteral("für Anna"));  // typed keys are ASCII only
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("Geburtstag 2026"));
    QTest::keyClick(edit, Qt::Key_Enter, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("Zeile 3"));
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(edit, QStringLiteral("Zeile 4"));
    const QString text = edit->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("für Anna\nGeburtstag 2026\nZeile 3"))) << text.toStdString();
    EXPECT_TRUE(d.Geaendert());

    // Each line of the text is a line of its own on the cover.
    Textdruck_Einstellungen e = Textdruck_Einstellungen::laden();
    e.Zusatztext = true;
    e.speichern();
    platform::RecordingSurface s(QSize(794, 1123), false);
    ASSERT_TRUE(texts::FormText::Init_Druck(&s, text, QString()));
    QStringList gedruckt;
    for (const QString& l : s.log())
        if (l.startsWith(QLatin1String("Print "))) gedruckt << l.section(QLatin1Char('"'), 1, -2);
    for (const char* zeile : {"für Anna", "Geburtstag 2026", "Zeile 3", "Zeile 4"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(zeile))) << zeile << "\n" << gedruckt.join('|').toStdString();
}

TEST_F(TextDruckDialog, InvalidFontSizesAndMarginsAreRefusedWithAMessageEach) {
    struct Fall {
        const char *font, *groesse, *kopf, *links, *oben;
        int meldungen;
        const char* fokus;
    };
    const Fall faelle[] = {
        {"Arial", "100", "14", "80", "80", 0, nullptr},         {"", "0", "14", "80", "80", 2, "inpFontsize"},
        {"Arial", "101", "14", "80", "80", 1, "inpFontsize"},   {"Arial", "-3", "14", "80", "80", 1, "inpFontsize"},
        {"Arial", "12", "x", "80", "80", 1, "inpFontsizeHead"}, {"Arial", "12", "14", "-5", "80", 1, "inpLeft"},
        {"Arial", "12", "14", "80", "401", 1, "inpTop"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << f.font << "/" << f.groesse << "/" << f.kopf << "/" << f.links << "/" << f.oben);
        messages.clear();
        Config_Parameter.PSingle(Par_Text_gespeichert, 0);
        texts::fTextDruck d;
        d.show();
        kind<QPushButton>(&d, "comFont")->setText(QString::fromLatin1(f.font));
        kind<QLineEdit>(&d, "inpFontsize")->setText(QString::fromLatin1(f.groesse));
        kind<QLineEdit>(&d, "inpFontsizeHead")->setText(QString::fromLatin1(f.kopf));
        kind<QLineEdit>(&d, "inpLeft")->setText(QString::fromLatin1(f.links));
        kind<QLineEdit>(&d, "inpTop")->setText(QString::fromLatin1(f.oben));
        kind<QTabWidget>(&d, "SSTab1")->setCurrentIndex(1);
        EXPECT_EQ(d.Save_Settings(), f.meldungen == 0);
        EXPECT_EQ(messages.count(), f.meldungen);
        EXPECT_EQ(Textdruck_Einstellungen::gespeichert(), f.meldungen == 0) << "nothing stored after a failure";
        if (f.meldungen > 0) {
            EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Ungültiger Wert für ")));
            EXPECT_EQ(messages.last().title, QStringLiteral("Dateneingabe"));
            EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString(), QString::fromLatin1(f.fokus));
        }
    }
}

TEST_F(TextDruckDialog, TextFileHoldsOnlyTheTextsInTheFilesCodePage) {
    ohneDeckblatt().speichern();
    texts::fTextDruck d;
    kind<QCheckBox>(&d, "chkTextfile")->click();
    EXPECT_FALSE(kind<QWidget>(&d, "Frame_Deckblatt")->isEnabled());
    EXPECT_FALSE(kind<QWidget>(&d, "Frame_Raender")->isEnabled());
    EXPECT_TRUE(kind<QLineEdit>(&d, "inpDateiname")->isEnabled());
    EXPECT_EQ(kind<QLineEdit>(&d, "inpDateiname")->text(), QStringLiteral("Interpretation.txt"));
    const QString ziel = tempPath(QStringLiteral("Interpretation.txt"));
    kind<QLineEdit>(&d, "inpDateiname")->setText(ziel);
    kind<QPushButton>(&d, "Com_Druck")->click();
    EXPECT_TRUE(messages.messages().empty());
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(
        bytes.startsWith("\r\nEinleitung \r\nWillkommen zur Deutung. \r\n\r\n"
                         "\r\nErster Abschnitt Ein Baustein aus der Datei. \r\n\r\n"))
        << bytes.left(200).toStdString();
    EXPECT_TRUE(bytes.contains("Stichwort Gef\xFChl \r\n"));
    EXPECT_TRUE(bytes.contains(("Vierter Abschnitt " + beschreibung(QStringLiteral("Sonne Mars"))).toLatin1()));
    EXPECT_FALSE(bytes.contains('<') || bytes.contains("Seite") || bytes.contains("Morvalen"));

    // A file that cannot be created is a failure, reported.
    kind<QLineEdit>(&d, "inpDateiname")->setText(tempPath(QStringLiteral("fehlt/Interpretation.txt")));
    kind<QPushButton>(&d, "Com_Druck")->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Druckerfehler"));
    // Without a name nothing is printed.
    kind<QLineEdit>(&d, "inpDateiname")->clear();
    kind<QPushButton>(&d, "Com_Druck")->click();
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().title, QStringLiteral("In Textdatei drucken"));
}

TEST_F(TextDruckDialog, CancelWhilePrintingEndsTheJobWithThePagesSoFar) {
    ohneDeckblatt().speichern();
    const QString ziel = tempPath(QStringLiteral("abbruch.pdf"));
    pdfZiel(ziel);
    texts::fTextDruck d;
    d.show();
    // The status line names each hot spot before it prints; at the Sun the user cancels, which
    // stops the print before the next hot spot.
    platform::shellHooks().Write_Infotext = [&d](const QString& t) {
        if (t.startsWith(QStringLiteral("Druck: Sonne")))
            d.findChild<QPushButton*>(QStringLiteral("Com_Cancel"))->click();
    };
    kind<QPushButton>(&d, "Com_Druck")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.Druckt());
    EXPECT_FALSE(Print::Drucker().printerState() == QPrinter::Active) << "no job left open";
    const QString alles = text(ziel);
    EXPECT_TRUE(alles.contains(QStringLiteral("Erster Abschnitt")));
    EXPECT_FALSE(alles.contains(QStringLiteral("Vierter Abschnitt")));
    EXPECT_TRUE(messages.messages().empty());
}

// While it prints, input reaches the dialog alone; its font and file-name buttons, whose dialogs
// would change what the print reads, are locked. Afterwards all takes input again.
TEST_F(TextDruckDialog, WhileItPrintsOnlyTheDialogTakesInputAndItsFontAndFileButtonsAreLocked) {
    ohneDeckblatt().speichern();
    pdfZiel(tempPath(QStringLiteral("gesperrt.pdf")));
    texts::fTextDruck d;
    d.show();
    QPushButton anderes(QStringLiteral("Anderes Fenster"));
    int klicks = 0;
    QObject::connect(&anderes, &QPushButton::clicked, [&klicks] { ++klicks; });
    anderes.show();
    bool geprueft = false;
    platform::shellHooks().Write_Infotext = [&](const QString& t) {
        if (geprueft || !t.startsWith(QStringLiteral("Druck: Sonne"))) return;
        geprueft = true;
        EXPECT_FALSE(kind<QPushButton>(&d, "comFont")->isEnabled());
        // Ticked meanwhile, the text file leaves its button locked too.
        kind<QCheckBox>(&d, "chkTextfile")->click();
        EXPECT_FALSE(kind<QPushButton>(&d, "comDateiname")->isEnabled());
        kind<QCheckBox>(&d, "chkTextfile")->click();
        QTest::mouseClick(&anderes, Qt::LeftButton);
    };
    kind<QPushButton>(&d, "Com_Druck")->click();
    platform::shellHooks().Write_Infotext = nullptr;
    EXPECT_TRUE(geprueft);
    EXPECT_EQ(klicks, 0);
    EXPECT_TRUE(kind<QPushButton>(&d, "comFont")->isEnabled());
    EXPECT_FALSE(kind<QPushButton>(&d, "comDateiname")->isEnabled());
    QTest::mouseClick(&anderes, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
}

// A chart of a kind without interpretation texts (the current sky), or whose text file is missing:
// the print is refused with the reason before it begins. No file is offered or started for it, not
// even for the time its message stands (the cover page drew its chart, or said it cannot, and pages
// of headers followed, one message per missing text); the file dialog would propose a file named
// after the chart shown before the current sky, whose name the sky keeps.
TEST_F(TextDruckDialog, APrintWithoutTextsIsRefusedBeforeAnyFileIsStarted) {
    struct Blick : platform::MessageService {
        MessageRecorder* weiter = nullptr;
        QString ziel;
        QStringList gesehen;  // the file at each message: "-" none, else its size
        int show(const std::string& text, const std::string& title, int style) override {
            const QFileInfo f(ziel);
            gesehen << (f.exists() ? QString::number(f.size()) : QStringLiteral("-"));
            return weiter->show(text, title, style);
        }
    };
    const struct {
        const char* art;
        bool dateiFehlt;
        QString meldung;
    } faelle[] = {
        {"AKT", false,
         QStringLiteral("Für Horoskope der Art „Aktuelles Horoskop“ gibt es keine Interpretationstexte.")},
        {"RAD", true, QStringLiteral("Datei mit Texten nicht gefunden: ") + programFolder() + "texte/RadixIntr.TXT"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        messages.clear();
        if (f.dateiFehlt) {
            ASSERT_TRUE(QFile::remove(programFolder() + "texte/" + clTextFile::Dateiname(1)));
        }
        Blick blick;
        blick.weiter = &messages;
        blick.ziel = tempPath(QStringLiteral("ohne-texte.pdf"));
        Textdruck_Einstellungen e = Textdruck_Einstellungen::laden();
        e.Deckblatt = true;
        e.Horoskopgrafik = true;
        e.speichern();
        Horoskop_akt.Typ_ID(art(f.art));
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        pdfZiel(blick.ziel);
        QStringList angeboten;
        Print::Set_Dateiwahl([&](QWidget*, const QString& vorschlag) {
            angeboten << vorschlag;
            return blick.ziel;
        });
        platform::setMessageService(&blick);
        {
            texts::fTextDruck d;
            kind<QPushButton>(&d, "Com_Druck")->click();
        }
        platform::setMessageService(&messages);
        QStringList texte;
        for (const RecordedMessage& m : messages.messages()) texte << m.title + QStringLiteral(": ") + m.text;
        ASSERT_EQ(messages.count(), 1) << texte.join(" | ").toStdString();
        EXPECT_EQ(messages.last().text, f.meldung);
        EXPECT_TRUE(angeboten.isEmpty()) << "a file was offered: " << angeboten.join(" | ").toStdString();
        EXPECT_EQ(blick.gesehen, QStringList{QStringLiteral("-")});
        EXPECT_FALSE(QFile::exists(blick.ziel));
    }
}

TEST_F(TextDruckDialog, APrintThatCannotBeginIsReportedAndLeavesNoFile) {
    ohneDeckblatt().speichern();
    const QString ziel = tempPath(QStringLiteral("fehlt/texte.pdf"));
    pdfZiel(ziel);
    texts::fTextDruck d;
    kind<QPushButton>(&d, "Com_Druck")->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Druckerfehler"));
    EXPECT_FALSE(QFile::exists(ziel));
}

}  // namespace
}  // namespace morvalen::testing
