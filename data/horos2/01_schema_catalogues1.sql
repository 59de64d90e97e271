-- Horoscope database: house systems, aspects, points, chart kinds with their per-kind settings,
-- and zodiac signs. Truth values are stored as 1 and 0 and read as true for every number but 0.

-- House systems; the cusp computation chooses its method by Name_kurz (PLA, KOC, REG, EQU).
CREATE TABLE "C_Häusersysteme" (
  "ID" INTEGER PRIMARY KEY,
  "Name" VARCHAR(30) NOT NULL,
  "Name_kurz" VARCHAR(3) NOT NULL
);

-- Aspects. Winkel 400 and 445 are no angles: they mark the two mirror-point entries. System = 1
-- marks a standard aspect (the aspect editor neither deletes it nor lets its name, code, angle or
-- glyph change). Char is the glyph text printed where no drawn symbol exists; Null reads as " ".
CREATE TABLE "C_Aspekte" (
  "ID" INTEGER PRIMARY KEY,
  "Name" VARCHAR(15),
  "Name_kurz" VARCHAR(3),
  "Winkel" REAL,
  "Vielfache" INTEGER NOT NULL DEFAULT 0,
  "Max_Orbis" REAL,
  "Char" VARCHAR(2),
  "System" INTEGER NOT NULL DEFAULT 0,
  "Name_en" VARCHAR(15)
);

-- The highest aspect id: the aspect editor numbers a new aspect from it.
CREATE VIEW "vCAspekt_MaxNr" AS
  SELECT max("ID") AS "Max von ID" FROM "C_Aspekte";

-- The sixteen points. The program keeps its own fixed table of them; this one is only stored
-- (the schema migration looks for the row of Luzifer).
CREATE TABLE "C_Planeten" (
  "id" INTEGER PRIMARY KEY,
  "Name_Lang" VARCHAR(30),
  "Name_kurz" VARCHAR(3)
);

-- Chart kinds. Radix_innen: 0 the kind shows no radix ring, 1 radix inside, 2 radix outside.
-- Aspekt_zu_Radix: 0 not applicable, 1 aspects to the radix shown, 2 not shown, 3 always shown.
CREATE TABLE "C_Horoskop_Arten_Def" (
  "id" INTEGER PRIMARY KEY,
  "Name" VARCHAR(50) NOT NULL,
  "Name_kurz" VARCHAR(3) NOT NULL,
  "Häusersystem" INTEGER NOT NULL,
  "Darstellung" INTEGER NOT NULL,
  "Druckbild" INTEGER NOT NULL,
  "Radix_innen" INTEGER NOT NULL DEFAULT 0,
  "Aspekt_zu_Radix" INTEGER NOT NULL DEFAULT 0
);

-- One row per chart kind: the aspect editor gives every kind a row for a new aspect.
CREATE VIEW "vCHoroskopart_ID" AS
  SELECT "id" FROM "C_Horoskop_Arten_Def" ORDER BY "id";

-- Numbered per-kind parameters (1 mark aspect range, 2 with AC, 3 with MC, 4 from point, 5 to
-- point, 6 save box ticked, 7 print degrees). An empty text is stored as Null.
CREATE TABLE "C_Horoskop_Arten_Parameter" (
  "Horoskop_Art_ID" INTEGER NOT NULL,
  "Parameter_ID" INTEGER NOT NULL,
  "Parameter_Value_N" REAL,
  "Parameter_Value_S" TEXT,
  PRIMARY KEY ("Horoskop_Art_ID", "Parameter_ID")
);

-- Points per kind: active flag and orb in degrees. The _Default table holds the factory rows the
-- button "Standard" restores.
CREATE TABLE "C_Horoskop_Arten_Planeten" (
  "Horoskop_Art_ID" INTEGER NOT NULL,
  "Planet_ID" INTEGER NOT NULL,
  "Aktiv" INTEGER NOT NULL DEFAULT 0,
  "Orbis" REAL NOT NULL DEFAULT 0,
  PRIMARY KEY ("Horoskop_Art_ID", "Planet_ID")
);
CREATE TABLE "C_Horoskop_Arten_Planeten_Default" (
  "Horoskop_Art_ID" INTEGER NOT NULL,
  "Planet_ID" INTEGER NOT NULL,
  "Aktiv" INTEGER NOT NULL DEFAULT 0,
  "Orbis" REAL NOT NULL DEFAULT 0,
  PRIMARY KEY ("Horoskop_Art_ID", "Planet_ID")
);

-- Aspects per kind: active flag and orb factor in percent (of the mean orb of the two points).
CREATE TABLE "C_Horoskop_Arten_Aspekte" (
  "Horoskop_Art_ID" INTEGER NOT NULL,
  "Aspekt_ID" INTEGER NOT NULL,
  "Aktiv" INTEGER NOT NULL DEFAULT 0,
  "Orbis" REAL NOT NULL DEFAULT 0,
  PRIMARY KEY ("Horoskop_Art_ID", "Aspekt_ID")
);
CREATE TABLE "C_Horoskop_Arten_Aspekte_Default" (
  "Horoskop_Art_ID" INTEGER NOT NULL,
  "Aspekt_ID" INTEGER NOT NULL,
  "Aktiv" INTEGER NOT NULL DEFAULT 0,
  "Orbis" REAL NOT NULL DEFAULT 0,
  PRIMARY KEY ("Horoskop_Art_ID", "Aspekt_ID")
);

-- Zodiac signs 1 (Widder, 0°) to 12 (Fische); rulers are point ids (0: none).
CREATE TABLE "C_Tierkreiszeichen" (
  "id" INTEGER PRIMARY KEY,
  "Name_Lang" VARCHAR(15),
  "Name_kurz" VARCHAR(3),
  "Herrscher_ID" INTEGER NOT NULL DEFAULT 0,
  "Nebenherrscher_ID" INTEGER NOT NULL DEFAULT 0,
  "Name_lang_en" VARCHAR(15)
);
