// The base map's data: the outlines come in one ordered query, outline after outline with their
// points in stored order, up to the first missing number; the places by the priority rule of the
// zoom, those without coordinates left out.
#include <gtest/gtest.h>

#include "GeoFixture.h"

namespace morvalen::testing {
namespace {

class GeoDaten : public GeoTest {
protected:
    static void orte(const QString& sql, std::initializer_list<QVariant> werte = {}) {
        runSql(sql, werte, db::DB_Orte);
    }
};

TEST_F(GeoDaten, OutlinesComeInStoredOrderUpToTheFirstMissingNumber) {
    orte(QStringLiteral("DELETE FROM Umriss"));
    // Stored out of outline order; outline 3 is missing, so 4 is never read.
    const struct {
        int id, land;
        double laenge, breite;
    } zeilen[] = {{1, 2, 5, 5}, {2, 1, 1, 1}, {3, 2, 6, 6}, {4, 1, 2, 2}, {5, 4, 9, 9}, {6, 1, 3, 3}};
    for (const auto& z : zeilen)
        orte(QStringLiteral("INSERT INTO Umriss (ID, Land, \"Länge\", \"Breite\") VALUES (?, ?, ?, ?)"),
             {z.id, z.land, z.laenge, z.breite});
    const analysis::Umrisse u = analysis::Lies_Umrisse();
    ASSERT_EQ(u.Anzahl(), 2u);
    std::vector<double> erste, zweite;
    for (std::size_t i = u.Anfang[0]; i < u.Anfang[1]; ++i) erste.push_back(u.Punkte[i].Laenge);
    for (std::size_t i = u.Anfang[1]; i < u.Anfang[2]; ++i) zweite.push_back(u.Punkte[i].Laenge);
    EXPECT_EQ(erste, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(zweite, (std::vector<double>{5, 6}));

    orte(QStringLiteral("DELETE FROM Umriss WHERE Land = 1"));
    EXPECT_EQ(analysis::Lies_Umrisse().Anzahl(), 0u);  // no outline 1: no outlines
}

TEST_F(GeoDaten, PlacesShowByTheirPriorityFromTheZoomOn) {
    orte(QStringLiteral("DELETE FROM Ort"));
    const struct {
        const char* name;
        QVariant prioritaet;
        bool koordinaten;
    } zeilen[] = {{"Eins", 1, true}, {"Zwei", 2, true},          {"Drei", 3, true},
                  {"Fünf", 5, true}, {"Neun", 9, true},          {"Zehn", 10, true},
                  {"Null", 0, true}, {"Leer", QVariant(), true}, {"Ohne Ort", 1, false}};
    for (const auto& z : zeilen)
        orte(QStringLiteral("INSERT INTO Ort (Name, Land_ID, Zeitzone_ID, \"Länge\", \"Breite\", \"Priorität\") "
                            "VALUES (?, 1, 1, ?, ?, ?)"),
             {QString::fromUtf8(z.name), z.koordinaten ? QVariant(-11.5) : QVariant(),
              z.koordinaten ? QVariant(48.1) : QVariant(), z.prioritaet});
    const struct {
        int zoom;
        QStringList namen;
    } faelle[] = {{1, {"Eins"}},
                  {2, {"Eins", "Zwei"}},
                  {4, {"Eins", "Zwei", "Drei"}},
                  {8, {"Eins", "Zwei", "Drei", "Fünf"}},
                  {16, {"Eins", "Zwei", "Drei", "Fünf", "Neun"}}};
    for (const auto& f : faelle) {
        QStringList namen;
        for (const auto& o : analysis::Lies_Orte(f.zoom)) namen << o.Name;
        EXPECT_EQ(namen, f.namen) << "zoom " << f.zoom;
    }
}

}  // namespace
}  // namespace morvalen::testing
