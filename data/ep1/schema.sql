-- The ephemeris database: table Chiron, Chiron's heliocentric place every 10 days (JD: Julian
-- date; L: ecliptic longitude in degrees; R: distance in AU; B: height above the ecliptic in AU).
-- The values are stored as they are (no offset, no scaling). The reader seeks on index "JD".
CREATE TABLE Chiron (
  JD REAL NOT NULL,
  L REAL NOT NULL,
  R REAL NOT NULL,
  B REAL NOT NULL
);
CREATE UNIQUE INDEX "JD" ON Chiron (JD);
