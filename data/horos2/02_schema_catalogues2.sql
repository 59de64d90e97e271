-- Horoscope database: colour schemes, print layouts, screen layouts, weightings and energy
-- systems. The conventions of 00_schema_core.sql hold: yes/no is INTEGER 1 or 0 (every number but
-- 0 reads as yes), the primary key is the constraint "PrimaryKey", automatic numbers are never
-- reused. Colours are Windows RGB values (red + 256 * green + 65536 * blue). Names are compared
-- exactly (case counts), so they keep SQLite's binary collation.

-- Colour schemes: "Bildschirm" (screen) and "Drucker" (printer).
CREATE TABLE "C_Farbschema" (
  "id" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY,
  "Name" VARCHAR(50) NOT NULL,
  "Schwarzweis" INTEGER NOT NULL DEFAULT 0,
  "Farbe_Feuer" REAL NOT NULL DEFAULT 0,
  "Farbe_Erde" REAL NOT NULL DEFAULT 0,
  "Farbe_Luft" REAL NOT NULL DEFAULT 0,
  "Farbe_Wasser" REAL NOT NULL DEFAULT 0,
  "Farbe_Planeten" REAL NOT NULL DEFAULT 0,
  "Farbe_Planetenzus" REAL NOT NULL DEFAULT 0
);

-- One colour per scheme and aspect; the colour modulo 3 is the line style of the aspect
-- (0 solid, 1 dashed, 2 dotted).
CREATE TABLE "C_Farbschema_Aspekte" (
  "Farbschema_ID" INTEGER NOT NULL,
  "Aspekt_ID" INTEGER NOT NULL,
  "Farbe" REAL NOT NULL DEFAULT 0,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Farbschema_ID", "Aspekt_ID")
);

-- One row per colour scheme: the aspect editor adds a colour row for each when it adds an aspect.
CREATE VIEW "vCFarbschema_Aspekt_ID" AS
  SELECT "id" AS "Farbschema_ID" FROM "C_Farbschema" ORDER BY "id";

-- Print layouts. Positions, radii, widths and margins in thousandths of the page width; font
-- sizes in points; line widths in printer pixels. The series fields (Schritt_X ... Querformat)
-- mean something only for a series layout (Serie = 1).
CREATE TABLE "C_Druckbilder" (
  "id" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT,
  "Name" VARCHAR(30),
  "Name_en" VARCHAR(30),
  "Is_Predefined" INTEGER DEFAULT 0,
  "FontName" VARCHAR(50),
  "Fontsize_Name" INTEGER,
  "Fontsize_Achsen" INTEGER,
  "Fontsize_Daten" INTEGER,
  "Fontsize_Zeichen" INTEGER,
  "Fontsize_Häuser" INTEGER,
  "Fontsize_Tabelle" INTEGER,
  "Fontsize_Gradzahl" INTEGER,
  "Fontname_Gradzahl" VARCHAR(50),
  "Kreis_Achsen" INTEGER,
  "Kreis_außen" INTEGER,
  "Kreis_außen_klein" INTEGER,
  "Kreis_außen_skala" INTEGER,
  "Kreis_Planeten" INTEGER,
  "Kreis_Planeten_zus" INTEGER,
  "Kreis_innen" INTEGER,
  "Kreis_Häuser" INTEGER,
  "Kreis_X" INTEGER,
  "Kreis_Y" INTEGER,
  "Strich_dick" REAL,
  "Strich_dünn" REAL,
  "Strich_Asp" REAL,
  "Objectsize" REAL,
  "Obj_strich" REAL,
  "Pladata_Y" REAL,
  "Pladata_X" REAL,
  "Pladata_Y_WID" INTEGER,
  "Pladata_X_WID" INTEGER,
  "Asptab_X_WID" INTEGER,
  "Vert_X_WID" INTEGER,
  "Planetendaten" INTEGER,
  "Aspekttabelle" INTEGER,
  "Elementbetonung" INTEGER,
  "seitenrand_x" INTEGER,
  "seitenrand_y" INTEGER,
  "Serie" INTEGER,
  "Schritt_X" INTEGER,
  "Schritt_Y" INTEGER,
  "Anzahl_X" INTEGER,
  "Anzahl_Y" INTEGER,
  "Querformat" INTEGER
);

-- Screen layouts: which aspects a chart wheel draws as lines. The row named "Standard" is the
-- fallback of every chart kind.
CREATE TABLE "C_Darstellungen_Def" (
  "ID" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT,
  "Name" VARCHAR(50) NOT NULL,
  "Mittelkreis_leer" INTEGER NOT NULL DEFAULT 0
);

-- One row per layout and aspect drawn; an aspect without a row is not drawn.
CREATE TABLE "C_Darstellungen_Aspekte_Grafik" (
  "Darstellung_ID" INTEGER NOT NULL,
  "Aspekt_ID" INTEGER NOT NULL,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Darstellung_ID", "Aspekt_ID")
);

-- Weighting sets of the distribution: Standard = 0 the user's set, 1 the factory set.
CREATE TABLE "C_Gewichtung_Def" (
  "id" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY,
  "Standard" INTEGER NOT NULL DEFAULT 0,
  "Planet_im_haus" INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE "C_Gewichtung_Planet" (
  "Gewichtung_Id" INTEGER NOT NULL,
  "Planet_ID" INTEGER NOT NULL,
  "Gewichtung_Zeichen" INTEGER NOT NULL DEFAULT 0,
  "Gewichtung_Haus" INTEGER NOT NULL DEFAULT 0,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Gewichtung_Id", "Planet_ID")
);

CREATE VIEW "vGewichtung_Planeten" AS
  SELECT d."Standard" AS "Standard", p."Planet_ID" AS "Planet_ID",
         p."Gewichtung_Zeichen" AS "Gewichtung_Zeichen", p."Gewichtung_Haus" AS "Gewichtung_Haus",
         d."Planet_im_haus" AS "Planet_im_haus", d."id" AS "Gewichtung_Id"
  FROM "C_Gewichtung_Def" d JOIN "C_Gewichtung_Planet" p ON p."Gewichtung_Id" = d."id";

-- Stored energy systems (the system "System 123" is built into the program). Values 0-255.
CREATE TABLE "C_Energie_Def" (
  "Energie_ID" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY,
  "Name" VARCHAR(50) NOT NULL
);

-- Value of point Planet_ID standing in sign (Wert_Zeichen) and in house (Wert_Haus) number Energie.
CREATE TABLE "C_Energie_Planet" (
  "Energie_ID" INTEGER NOT NULL,
  "Planet_ID" INTEGER NOT NULL,
  "Energie" INTEGER NOT NULL,
  "Wert_Zeichen" INTEGER NOT NULL DEFAULT 0,
  "Wert_Haus" INTEGER NOT NULL DEFAULT 0,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Energie_ID", "Planet_ID", "Energie")
);

-- Value of the rulership relation from house Haus_1 to house Haus_2.
CREATE TABLE "C_Energie_Herrscher" (
  "Energie_ID" INTEGER NOT NULL,
  "Haus_1" INTEGER NOT NULL,
  "Haus_2" INTEGER NOT NULL,
  "Wert" INTEGER NOT NULL DEFAULT 0,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Energie_ID", "Haus_1", "Haus_2")
);

-- Value of house Haus standing in sign Zeichen.
CREATE TABLE "C_Energie_Haus" (
  "Energie_ID" INTEGER NOT NULL,
  "Haus" INTEGER NOT NULL,
  "Zeichen" INTEGER NOT NULL,
  "Wert" INTEGER NOT NULL DEFAULT 0,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Energie_ID", "Haus", "Zeichen")
);

-- Value of aspect Aspekt_ID between Planet1_ID and Planet2_ID.
CREATE TABLE "C_Energie_Aspekt" (
  "Energie_ID" INTEGER NOT NULL,
  "Planet1_ID" INTEGER NOT NULL,
  "Planet2_ID" INTEGER NOT NULL,
  "Aspekt_ID" INTEGER NOT NULL,
  "Wert" INTEGER NOT NULL DEFAULT 0,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Energie_ID", "Planet1_ID", "Planet2_ID", "Aspekt_ID")
);
