// The print dialog: what it offers for each kind of chart and open view, what printing and
// cancelling write, where the print goes, and that nothing is printed without a layout.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "PrintFixture.h"

namespace morvalen::testing {
namespace {

// Drives the print dialog through its child widgets and checks what they offer, what ends up in
// the stored parameters, which messages appear and which files are written. A test first loads a
// chart and sets parameters and view hooks, then constructs the form, because the state of the
// boxes is examined right after construction. The file chooser is replaced by a lambda that counts
// its calls in `wahlen`, so a test can tell whether a print got as far as choosing a file. The
// last test skips the dialog and asks for print jobs directly, to follow the question about
// replacing a file.
class DruckDialog : public PrintTest {
protected:
    // Prints go to `ziel`, chosen by the file chooser stand-in, which counts its calls.
    void pdfZiel(const QString& ziel) {
        // `Set_Drucker` gets a bare pointer, so ownership stays with the fixture and the printer
        // has to live as long as a test prints with it.
        drucker_ = pdfDrucker(QString());
        Print::Set_Drucker(drucker_.get());
        Print::Set_Dateiwahl([this, ziel](QWidget*, const QString& vorschlag) {
            ++wahlen;
            vorschlag_ = vorschlag;
            return ziel;
        });
    }

    template <class W>
    static W* kind(QWidget* d, const char* name) {
        // The lookup needs both the object name and the widget type to match, otherwise it yields
        // null. The check is an EXPECT because an ASSERT cannot be used in a function that returns
        // a value.
        W* w = d->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    int wahlen = 0;
    QString vorschlag_;
    std::unique_ptr<QPrinter> drucker_;
};

TEST_F(DruckDialog, OffersLayoutsAndOptionsByKindAndOpenView) {
    struct Fall {
        const char* art;
        bool astroKarte;
        // Expected enabled states. `rhythmus` is also the expected tick, since the stored choice
        // is 1 in every row.
        bool layout, grade, rhythmus;
    };
    // The last row repeats RAD with the map open: the same kind that offers everything in the
    // first row then offers nothing, so the open view outweighs the kind.
    const Fall faelle[] = {
        {"RAD", false, true, true, true},   {"COM", false, true, true, true},    {"SOL", false, true, true, false},
        {"PUZ", false, true, true, false},  {"TRZ", false, false, false, false}, {"DRZ", false, false, false, false},
        {"RAD", true, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.art) + (f.astroKarte ? " with the astro-map" : ""));
        vergessen();
        muenchenRadix();
        // Only the kind is replaced after loading, so the title is expected to be "Anna" in every
        // row.
        Horoskop_akt.Typ_ID(art(f.art));
        // Storing 1 gives the later check its meaning: for SOL the box must show unticked while
        // the parameter still reads 1.
        Config_Parameter.PSingle(Par_Druck_RH7, 1.0f);
        // The hook has to be in place before the form is built, as the enabled states are read
        // without any further event.
        if (f.astroKarte) Druck_Layout::ansichten().FormGeo_offen = [] { return true; };
        Druck_Layout::Form d;
        auto* combo = kind<QComboBox>(&d, "Combo_Layout");
        EXPECT_EQ(combo->isEnabled(), f.layout);
        EXPECT_EQ(kind<QCheckBox>(&d, "chk_Grade")->isEnabled(), f.grade);
        auto* rhythmus = kind<QCheckBox>(&d, "chkAusloesung");
        EXPECT_EQ(rhythmus->isEnabled(), f.rhythmus);
        EXPECT_EQ(rhythmus->isChecked(), f.rhythmus);
        // A kind that offers no rhythm column leaves the stored choice alone.
        EXPECT_EQ(Config_Parameter.PSingle(Par_Druck_RH7), 1.0f);
        EXPECT_EQ(kind<QLineEdit>(&d, "Inp_Drucktitel")->text(), QStringLiteral("Anna"));
    }

    // The single-chart layouts in catalogue order, the kind's layout chosen; no series layouts.
    vergessen();
    muenchenRadix();
    Druck_Layout::Form d;
    auto* combo = kind<QComboBox>(&d, "Combo_Layout");
    QStringList namen;
    for (int i = 0; i < combo->count(); ++i) namen << combo->itemText(i);
    // Only the first four entries are compared, so further single-chart layouts may follow them in
    // the catalogue.
    EXPECT_EQ(namen.mid(0, 4), (QStringList{"Standard", "Organizer", "Mini", "Fett"}));
    EXPECT_FALSE(namen.contains(QStringLiteral("2 Horoskope im Querformat")));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(d.property("HelpContextID").toInt(), 20012);
}

// The rhythm column's box while the database refuses the choice: said, and the box shows the
// stored choice again.
TEST_F(DruckDialog, ARefusedRhythmChoiceIsReportedAndTheBoxShowsTheStoredOne) {
    muenchenRadix();
    Config_Parameter.PSingle(Par_Druck_RH7, 0.0f);
    Druck_Layout::Form d;
    auto* rhythmus = kind<QCheckBox>(&d, "chkAusloesung");
    ASSERT_TRUE(rhythmus->isEnabled());
    ASSERT_FALSE(rhythmus->isChecked());
    // Both statements are blocked because storing a parameter may insert a row or update one. The
    // triggers come after the 0 was stored, which they would have refused too. RAISE(ABORT) makes
    // SQLite fail the statement with the text 'gesperrt', which the message must then carry.
    for (const char* art : {"INSERT", "UPDATE"})
        run(QStringLiteral("CREATE TRIGGER sperre_%1 BEFORE %1 ON C_Common_Parameter "
                           "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                .arg(QString::fromLatin1(art)));
    messages.clear();
    // The click ticks the box before the choice is stored, so finding it unticked afterwards means
    // it was set back.
    rhythmus->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
    EXPECT_FALSE(rhythmus->isChecked());
    EXPECT_EQ(Config_Parameter.PSingle(Par_Druck_RH7), 0.0f);
}

TEST_F(DruckDialog, PrintWritesTheDegreeChoiceAndPrintsTheTitleToTheChosenFile) {
    muenchenRadix();
    const QString ziel = tempPath(QStringLiteral("seite.pdf"));
    pdfZiel(ziel);
    // Starting from 1 makes the 0 found after printing attributable to the dialog.
    Config_Horoskopart.ParameterN(7, 1);
    Druck_Layout::Form d;
    kind<QCheckBox>(&d, "chk_Grade")->setChecked(false);
    kind<QLineEdit>(&d, "Inp_Drucktitel")->setText(QStringLiteral("Mein Titel"));
    kind<QPushButton>(&d, "Com_Druck")->click();

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(wahlen, 1);
    // Only the end is compared, since the proposal begins with a folder. The edited title replaces
    // the person's name in it, and the kind of chart follows.
    EXPECT_TRUE(vorschlag_.endsWith(QStringLiteral("Mein Titel – Radix.pdf"))) << vorschlag_.toStdString();
    ASSERT_TRUE(QFileInfo::exists(ziel));
    EXPECT_TRUE(text(ziel).contains(QStringLiteral("Mein Titel")));
    EXPECT_EQ(Config_Horoskopart.ParameterN(7), 0.0f);
    // The edited title belongs to the print alone; the chart keeps its name.
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Anna"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DruckDialog, CancelAndAbandonedChoicesPrintNothing) {
    const QString ziel = tempPath(QStringLiteral("nie.pdf"));

    // Cancel: the degree choice is not kept, the rhythm choice made on the way is.
    muenchenRadix();
    pdfZiel(ziel);
    // Both stored values are the opposite of what the dialog is then set to, so a kept and a
    // dropped choice can be told apart: the degrees stay 1, the rhythm goes from 0 to 1.
    Config_Horoskopart.ParameterN(7, 1);
    Config_Parameter.PSingle(Par_Druck_RH7, 0.0f);
    {
        Druck_Layout::Form d;
        kind<QCheckBox>(&d, "chk_Grade")->setChecked(false);
        kind<QCheckBox>(&d, "chkAusloesung")->click();
        kind<QPushButton>(&d, "com_Cancel")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Config_Horoskopart.ParameterN(7), 1.0f);
    EXPECT_EQ(Config_Parameter.PSingle(Par_Druck_RH7), 1.0f);

    // No layout chosen (a typed name chooses none): a message, and the dialog stays.
    {
        Druck_Layout::Form d;
        auto* combo = kind<QComboBox>(&d, "Combo_Layout");
        combo->setEditText(QStringLiteral("Gibt es nicht"));
        kind<QPushButton>(&d, "Com_Druck")->click();
        // A QDialog's result starts at 0 and accepting would make it 1, so the click did not
        // accept the dialog.
        EXPECT_EQ(d.result(), 0);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Bitte wählen Sie ein Druckbild."));
        messages.clear();
    }
    // Covers both blocks above: neither cancelling nor a missing layout gets as far as the file
    // chooser.
    EXPECT_EQ(wahlen, 0);

    // The file choice cancelled: no job, no file, no message.
    Print::Set_Dateiwahl([this](QWidget*, const QString&) {
        ++wahlen;
        return QString();
    });
    {
        Druck_Layout::Form d;
        kind<QPushButton>(&d, "Com_Druck")->click();
        // Giving up the file choice still closes the dialog as accepted; only its Cancel button
        // rejects it.
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(wahlen, 1);
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DruckDialog, OpenViewsAndPeriodKindsPrintThemselves) {
    struct Fall {
        const char* art;
        bool karte, diagramm;
        QString erwartet;
    };
    // With both views open the map wins over the diagram. The period kinds have no view open and
    // are printed by their kind.
    const Fall faelle[] = {
        {"RAD", true, true, QStringLiteral("Karte")},
        {"RAD", false, true, QStringLiteral("Diagramm")},
        {"TRZ", false, false, QStringLiteral("Zeitraum")},
        {"PUZ", false, false, QStringLiteral("Zeitraum")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        vergessen();
        muenchenRadix();
        Horoskop_akt.Typ_ID(art(f.art));
        pdfZiel(tempPath(QStringLiteral("nie.pdf")));
        QString gedruckt;
        Druck_Layout::Ansichten& a = Druck_Layout::ansichten();
        a.FormGeo_offen = [&f] { return f.karte; };
        a.PrintGeo = [&gedruckt](const QString& t) { gedruckt = QStringLiteral("Karte:") + t; };
        a.fDiagram_offen = [&f] { return f.diagramm; };
        a.PrintDiagram = [&gedruckt](const QString& t) { gedruckt = QStringLiteral("Diagramm:") + t; };
        a.Print_Grafik_Transit_Zeitraum = [&gedruckt](const QString& t) { gedruckt = QStringLiteral("Zeitraum:") + t; };
        Druck_Layout::Form d;
        kind<QPushButton>(&d, "Com_Druck")->click();
        // In the first row the map reports itself open, `PrintGeo` receives the title "Anna" and
        // the result is "Karte:Anna". The chooser is not asked, as the print is handed to the
        // hook.
        EXPECT_EQ(gedruckt, f.erwartet + QStringLiteral(":Anna"));
        EXPECT_EQ(wahlen, 0);
    }
}

}  // namespace
}  // namespace morvalen::testing

namespace morvalen::testing {
namespace {

// Every print job to a file asks for its file, proposing the job's name in the folder of the last
// file; an existing file is replaced only after a yes, a no goes back to the choice.
TEST_F(DruckDialog, EveryJobAsksForItsFileAndReplacesOnlyAfterAYes) {
    drucker_ = pdfDrucker(QString());
    Print::Set_Drucker(drucker_.get());
    const QString alt = tempPath(QStringLiteral("alt.pdf"));
    const QString neu = tempPath(QStringLiteral("neu.pdf"));
    // A file that cannot be opened reads as empty, so it matches neither "vorher" nor the start of
    // a PDF.
    auto inhalt = [](const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    struct Fall {
        const char* was;
        QStringList wahlen;  // the chooser's answers in turn
        std::vector<int> antworten;
        QString gedruckt;  // the file the job writes, "" for none
        int fragen;
    };
    // In the third row the chooser first answers `alt`, which exists; the no leads to a second
    // choice, `neu`, which is written without another question. That makes two choices and one
    // question.
    const Fall faelle[] = {
        {"a new file: no question", {neu}, {}, neu, 0},
        {"an existing file and yes", {alt}, {platform::vbYes}, alt, 1},
        {"an existing file, no, then a new one", {alt, neu}, {platform::vbNo}, neu, 1},
        {"an existing file, no, then cancel", {alt, QString()}, {platform::vbNo}, QString(), 1},
        {"cancelled at once", {QString()}, {}, QString(), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QFile::remove(neu);
        {
            // An earlier row may have replaced this file with a PDF, so each row writes the marker
            // text anew. The block closes the file before the job looks at it.
            QFile a(alt);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write("vorher");
        }
        messages.clear();
        for (int a : f.antworten) messages.answerNext(a);
        QStringList vorschlaege;
        int n = 0;
        Print::Set_Dateiwahl([&](QWidget*, const QString& vorschlag) {
            vorschlaege << vorschlag;
            // Once the answers are used up the chooser cancels, so a job that asks too often ends
            // instead of looping.
            return n < f.wahlen.size() ? f.wahlen[n++] : QString();
        });
        // The job is null when the choice was cancelled, otherwise it is the surface to print on.
        auto s = Print::Druckauftrag(nullptr, QStringLiteral("Anna: Radix"));
        EXPECT_EQ(s != nullptr, !f.gedruckt.isEmpty());
        if (s) {
            s->Print(QStringLiteral("Probe"));
            s->EndDoc();
            EXPECT_FALSE(s->Failed());
        }
        EXPECT_EQ(n, f.wahlen.size());
        ASSERT_EQ(messages.count(), f.fragen);
        if (f.fragen > 0) {
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Die Datei %1 gibt es schon.\nSoll sie ersetzt werden?").arg(alt));
            EXPECT_EQ(messages.last().title, QStringLiteral("Drucken"));
            // The second button of a yes/no box is No, so confirming without reading keeps the
            // existing file.
            EXPECT_EQ(messages.last().style, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2);
            EXPECT_EQ(messages.last().standard, platform::vbNo);
            // After a no the choice proposes the file it had.
            if (f.wahlen.size() > 1) {
                EXPECT_EQ(vorschlaege.value(1), alt);
            }
        }
        // The colon of "Anna: Radix" cannot stay in a file name and becomes an underscore.
        EXPECT_EQ(QFileInfo(vorschlaege.value(0)).fileName(), QStringLiteral("Anna_ Radix.pdf"));
        // The marker must survive exactly when another file or none was printed, a cancelled row
        // included.
        EXPECT_EQ(inhalt(alt) == QByteArray("vorher"), f.gedruckt != alt);
        EXPECT_EQ(inhalt(alt).startsWith("%PDF"), f.gedruckt == alt);
        EXPECT_EQ(QFileInfo::exists(neu), f.gedruckt == neu);
    }
    // The next job proposes its name in the folder of the file printed last.
    QStringList vorschlaege;
    Print::Set_Dateiwahl([&](QWidget*, const QString& vorschlag) {
        vorschlaege << vorschlag;
        return QString();
    });
    EXPECT_EQ(Print::Druckauftrag(nullptr, QStringLiteral("Bert")), nullptr);
    // The last file printed was `neu`, in the third row; the cancelled rows after it do not change
    // the folder. `alt` can stand for that folder because both paths come from `tempPath`.
    EXPECT_EQ(vorschlaege, QStringList{QFileInfo(alt).dir().filePath(QStringLiteral("Bert.pdf"))});
}

}  // namespace
}  // namespace morvalen::testing
