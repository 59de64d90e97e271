-- Horoscope database "HOROS2.db": the tables of stored horoscopes, folders, history, schema
-- version, common parameters, current-sky settings and the old business card, and the views
-- over them. The catalogue tables (C_Häusersysteme, C_Aspekte, ...) come in their own files.
--
-- Conventions of this file (the program relies on them):
--  * Type words: 32-bit and 16-bit whole numbers are INTEGER, single and double precision REAL,
--    text TEXT, yes/no INTEGER holding 1 or 0 (every number other than 0 reads as yes).
--  * The primary key of a table is the constraint named "PrimaryKey" (the program finds a row
--    "by its primary index" with WHERE on these columns). Automatic numbers, never reused after
--    a delete, are INTEGER PRIMARY KEY AUTOINCREMENT.
--  * Texts that users search or compare are declared COLLATE NOCASE, so that = and ORDER BY
--    ignore case at least for ASCII; statements that must also treat ä/Ä, ö/Ö, ü/Ü and ß/ss
--    alike add COLLATE JETNOCASE or use LIKE (both registered by the program's database layer).
--  * Time of day (Person.zeit) is text "HH:MM:SS" (24 hours).
--  * Table and field names are matched by SQLite without regard to ASCII case (Person_ref,
--    h_2, Ordner_Id reach the same table and columns).

-- The schema version: one row, 2 / 10 for the current schema.
CREATE TABLE "Version" (
  "Version_major" INTEGER,
  "version_minor" INTEGER,
  "Migration" INTEGER
);

-- Folders: 1 = saved horoscopes, 9999 = temporary horoscopes (deleted at shutdown).
CREATE TABLE "Ordner" (
  "id" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY,
  "Name" TEXT COLLATE NOCASE
);

-- One row per stored horoscope.
CREATE TABLE "Person" (
  "id" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT,
  "Typ_ID" INTEGER DEFAULT 0,
  "Name" TEXT COLLATE NOCASE,
  "Tag" INTEGER DEFAULT 0,
  "Monat" INTEGER DEFAULT 0,
  "Jahr" INTEGER DEFAULT 0,
  "zeit" TEXT,
  "Sommerzeit" INTEGER DEFAULT 0,
  "Ort_ID" INTEGER DEFAULT 0,
  "Ort_Name" TEXT COLLATE NOCASE,
  "Ort_Land" TEXT COLLATE NOCASE,
  "Ordner_ID" INTEGER DEFAULT 1,
  -- 0 = none, else 100000 + offset east of Greenwich in seconds; empty in old rows (reads as 0)
  "Alt_Zeitzone" INTEGER
);
CREATE INDEX "Person_Typ_Name" ON "Person" ("Typ_ID", "Name");
CREATE INDEX "Person_Ordner" ON "Person" ("Ordner_ID");

-- Reference charts of a derived chart; "id" keeps the order in which the links were added.
CREATE TABLE "Person_Ref" (
  "id" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT,
  "Person_from" INTEGER NOT NULL,
  "Person_to" INTEGER NOT NULL,
  "Type_ID" INTEGER DEFAULT 1
);
CREATE INDEX "Person_Ref_from" ON "Person_Ref" ("Person_from");
CREATE INDEX "Person_Ref_to" ON "Person_Ref" ("Person_to");

-- Positions of the active points of a chart.
CREATE TABLE "Planet" (
  "Person_ID" INTEGER NOT NULL,
  "Planet_ID" INTEGER NOT NULL,
  "Länge" REAL,
  "Speed" REAL,
  "Haus" INTEGER DEFAULT 0,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Person_ID", "Planet_ID")
);
-- The extended search's point tests (sign, house) and its positions of chosen points, read from
-- the index alone.
CREATE INDEX "Planet_Punkt" ON "Planet" ("Planet_ID", "Person_ID", "Länge", "Haus");

-- House cusps 1-3 and 10-12 of a chart with houses.
CREATE TABLE "Häuser" (
  "Person_ID" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY,
  "Häusersystem_ID" INTEGER,
  "H_1" REAL,
  "H_2" REAL,
  "H_3" REAL,
  "H_10" REAL,
  "H_11" REAL,
  "H_12" REAL
);

-- Aspects of a chart, layer by layer (RefNo 0-2; empty counts as 0). Orbis in tenths of a
-- degree as a whole number; Applikativ yes/no.
CREATE TABLE "Aspekt" (
  "RefNo" INTEGER DEFAULT 0,
  "Person_ID" INTEGER NOT NULL,
  "Planet1_ID" INTEGER,
  "Planet2_ID" INTEGER,
  "Aspekt_ID" INTEGER,
  "Orbis" INTEGER,
  "Applikativ" INTEGER DEFAULT 0
);
CREATE INDEX "Aspekt_Person" ON "Aspekt" ("Person_ID");
CREATE INDEX "Aspekt_Planeten" ON "Aspekt" ("Planet1_ID", "Planet2_ID", "Aspekt_ID");
-- The extended search reads the aspects of one first point chart by chart, in the order stored.
CREATE INDEX "Aspekt_Planet1_Person" ON "Aspekt" ("Planet1_ID", "Person_ID");

-- Distribution of a chart: type 1 weights by sign, type 2 by house.
CREATE TABLE "Verteilung" (
  "Person_ID" INTEGER NOT NULL,
  "Verteilung_Typ_ID" INTEGER NOT NULL,
  "Feuer" REAL,
  "Erde" REAL,
  "Luft" REAL,
  "Wasser" REAL,
  "Kardinal" REAL,
  "Fix" REAL,
  "Veränderlich" REAL,
  "Yang" REAL,
  "Yin" REAL,
  "Quadrant_1" REAL,
  "Quadrant_2" REAL,
  "Quadrant_3" REAL,
  "Quadrant_4" REAL,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Person_ID", "Verteilung_Typ_ID")
);

-- Search keywords of a chart; a new row starts with Person_ID 0. "id" lets the keyword grid
-- change and delete one row among equal ones.
CREATE TABLE "Suchwörter" (
  "id" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT,
  "Person_ID" INTEGER DEFAULT 0,
  "Suchwort" TEXT COLLATE NOCASE
);
CREATE INDEX "Suchwörter_Person" ON "Suchwörter" ("Person_ID");

-- Energy relationships of a chart: no part of the program writes it; deleting a chart clears
-- its rows.
CREATE TABLE "Energie_Beziehung" (
  "Person_ID" INTEGER NOT NULL
);
CREATE INDEX "Energie_Beziehung_Person" ON "Energie_Beziehung" ("Person_ID");

-- The main window's history list, rewritten at shutdown.
CREATE TABLE "History" (
  "Nummer" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY,
  "Text" TEXT,
  "Person_ID" INTEGER
);

-- Common parameters: exactly what the database layer creates when the table is missing.
CREATE TABLE "C_Common_Parameter" (
  "Parameter_ID" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY,
  "Parameter_Value_N" REAL,
  "Parameter_Value_S" TEXT
);

-- Current-sky settings: only the first row counts.
CREATE TABLE "C_Aktuelles_Horoskop" (
  "Ort_ID" INTEGER,
  "Ort" TEXT COLLATE NOCASE,
  "Land" TEXT COLLATE NOCASE,
  "Sommerzeit" INTEGER DEFAULT 0,
  "Häusersystem_ID" INTEGER DEFAULT 0
);

-- The older store of the business card: one row, taken over once into the common parameters.
CREATE TABLE "C_Lizenznehmer" (
  "Name" TEXT,
  "adr1" TEXT,
  "adr2" TEXT,
  "adr3" TEXT,
  "Font" TEXT
);

-- Positions of a chart as the loader reads them: the point id under the name "id".
CREATE VIEW "vPlanet_Person" AS
  SELECT "Person_ID", "Planet_ID" AS "id", "Länge", "Speed" FROM "Planet";

-- One line per stored horoscope with the name of its kind. The two name columns are called
-- "Person.Name" and "C_Horoskop_Arten_Def.Name"; in SQL write them quoted ("Person.Name" or
-- [Person.Name]), e.g. ORDER BY "Person.Name" COLLATE JETNOCASE.
CREATE VIEW "vPerson_short" AS
  SELECT "Person"."id" AS "id",
         "Person"."Name" AS "Person.Name",
         "Person"."Typ_ID" AS "Typ_ID",
         "Person"."Ordner_ID" AS "Ordner_ID",
         "Person"."Tag" AS "Tag",
         "Person"."Monat" AS "Monat",
         "Person"."Jahr" AS "Jahr",
         "Person"."zeit" AS "zeit",
         "C_Horoskop_Arten_Def"."Name" AS "C_Horoskop_Arten_Def.Name"
  FROM "Person" INNER JOIN "C_Horoskop_Arten_Def" ON "Person"."Typ_ID" = "C_Horoskop_Arten_Def"."id";
