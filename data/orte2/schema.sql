-- Schema of the places database "ORTE2.db": places, countries, time zones, summer-time periods
-- and country outlines, with the three stored queries the place dialogs, the summer-time
-- automatic and the astro-map read. The rows come from the tab-separated files beside this one.
--
-- Ids of places and countries are numbered by the database (AUTOINCREMENT, so an id of a deleted
-- place is never handed out again: stored horoscopes keep pointing at the place they were cast
-- for, or at none). Text columns compare without regard to ASCII case (COLLATE NOCASE, which
-- the sqlite3 tool knows); the program's connections add the Unicode comparison (JETNOCASE and
-- LIKE), and the name lookups narrow by the name index before that exact comparison.

CREATE TABLE Zeitzone (
  ID INTEGER PRIMARY KEY,
  Name_kurz VARCHAR(50) COLLATE NOCASE NOT NULL,
  Verschiebung REAL NOT NULL  -- hours east of Greenwich
);

CREATE TABLE Land (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name VARCHAR(50) COLLATE NOCASE NOT NULL,
  Default_Zeitzone INTEGER,
  Landeskennzeichen VARCHAR(10) COLLATE NOCASE NOT NULL CHECK (Landeskennzeichen <> '')
);
CREATE INDEX Land_Name ON Land (Name);
CREATE INDEX Land_Landeskennzeichen ON Land (Landeskennzeichen);

CREATE TABLE Ort (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name VARCHAR(50) COLLATE NOCASE NOT NULL,
  Region VARCHAR(15) COLLATE NOCASE,
  Land_ID INTEGER NOT NULL,
  Zeitzone_ID INTEGER NOT NULL,
  Länge REAL,      -- degrees, west positive
  Breite REAL,     -- degrees, north positive
  Priorität INTEGER -- astro-map: 1 shown at every zoom ... 10 never
);
CREATE INDEX Ort_Name ON Ort (Name);
CREATE INDEX Ort_Land_ID ON Ort (Land_ID);

-- Summer-time periods per country. Datum_von / Datum_bis are local clock times written as
-- ISO 8601 text "YYYY-MM-DDTHH:MM:SS" (no zone): they compare as text in time order, and
-- QVariant::toDateTime() reads them. Verschiebung: whole hours added to the standard time.
-- Übernahme: id of another country whose periods apply instead (NULL when none).
CREATE TABLE Sommerzeit (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Land_ID INTEGER NOT NULL,
  Datum_von VARCHAR(19) NOT NULL,
  Datum_bis VARCHAR(19) NOT NULL,
  Verschiebung INTEGER NOT NULL,
  Übernahme INTEGER
);
CREATE INDEX Sommerzeit_Land_ID ON Sommerzeit (Land_ID);

-- Country outlines: one row per point; the points of outline number Land (1..N without gaps)
-- in ID order form one polyline. The index on Land keeps that order for "WHERE Land = n".
CREATE TABLE Umriss (
  ID INTEGER PRIMARY KEY,
  Land INTEGER NOT NULL,
  Länge REAL NOT NULL,
  Breite REAL NOT NULL
);
CREATE INDEX Umriss_Land ON Umriss (Land);

-- Stored queries. Their column names are those of the joined tables' columns, qualified where
-- two tables share a name ("Ort.ID", "Land.Name", ...).
CREATE VIEW V_Ort_Land AS
SELECT Ort.ID AS "Ort.ID", Ort.Name AS "Ort.Name", Ort.Region AS Region,
       Land.ID AS "Land.ID", Land.Name AS "Land.Name"
FROM Ort INNER JOIN Land ON Ort.Land_ID = Land.ID;

CREATE VIEW V_Ort_all AS
SELECT Ort.ID AS "Ort.ID", Ort.Name AS "Ort.Name", Ort.Region AS Region,
       Land.ID AS "Land.ID", Land.Name AS "Land.Name", Ort.Länge AS Länge, Ort.Breite AS Breite,
       Zeitzone.ID AS "Zeitzone.ID", Zeitzone.Name_kurz AS Name_kurz,
       Zeitzone.Verschiebung AS Verschiebung
FROM (Ort INNER JOIN Land ON Ort.Land_ID = Land.ID)
     INNER JOIN Zeitzone ON Ort.Zeitzone_ID = Zeitzone.ID;

-- Deleting a row of the place query deletes the place and nothing else (the country stays).
CREATE TRIGGER V_Ort_all_Delete INSTEAD OF DELETE ON V_Ort_all
BEGIN
  DELETE FROM Ort WHERE ID = OLD."Ort.ID";
END;

CREATE VIEW vSommerzeiten_Land AS
SELECT Land.ID AS ID, Land.Name AS "Land.Name", Sommerzeit.Datum_von AS Datum_von,
       Sommerzeit.Datum_bis AS Datum_bis, Sommerzeit.Verschiebung AS Verschiebung,
       Sommerzeit.Übernahme AS Übernahme, Land_1.Name AS "Land_1.Name"
FROM (Sommerzeit INNER JOIN Land ON Sommerzeit.Land_ID = Land.ID)
     LEFT JOIN Land AS Land_1 ON Sommerzeit.Übernahme = Land_1.ID
ORDER BY Land.ID, Sommerzeit.Datum_von, Sommerzeit.ID;
