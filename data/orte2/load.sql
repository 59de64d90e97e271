-- Fills the places database from the tab-separated files (run by build_orte2.cmake in the
-- folder of this file, after schema.sql). The first line of every file names the columns.
.bail on
.mode tabs
.import --skip 1 zeitzone.tsv Zeitzone
.import --skip 1 land.tsv Land
.import --skip 1 ort.tsv Ort
.import --skip 1 sommerzeit.tsv Sommerzeit
CREATE TEMP TABLE Umriss_Import (Land INTEGER, Länge REAL, Breite REAL);
.import --skip 1 umriss.tsv Umriss_Import
INSERT INTO Umriss (Land, Länge, Breite) SELECT Land, Länge, Breite FROM Umriss_Import ORDER BY rowid;
DROP TABLE Umriss_Import;
-- Empty fields arrive as empty text; the columns mean "none" by NULL.
UPDATE Sommerzeit SET Übernahme = NULL WHERE Übernahme = '';
UPDATE Ort SET Region = NULL WHERE Region = '';
ANALYZE;
VACUUM;
