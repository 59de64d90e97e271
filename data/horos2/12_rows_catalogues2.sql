-- Factory rows of the colour schemes, print layouts, screen layouts, weightings and stored energy
-- systems. The aspect ids follow the aspect catalogue: 1 conjunction, 2 opposition, 3 trine,
-- 4 square, 5 sextile, 6 semi-square, 7 sesquiquadrate, 8 quincunx, 9 quintile, 10 biquintile,
-- 11 novile, 12 semi-sextile, 13 and 14 the mirror points 0/90 and 45/135. data/README.md
-- explains the choices.

-- Colour schemes. Screen: coloured, main aspects solid (colour mod 3 = 0), the minor aspects
-- dashed (1), the mirror points dotted (2). Printer: black throughout, the line styles kept by
-- the values 0, 1 and 2 (all three print as black).
INSERT INTO "C_Farbschema" ("id", "Name", "Schwarzweis", "Farbe_Feuer", "Farbe_Erde", "Farbe_Luft",
                            "Farbe_Wasser", "Farbe_Planeten", "Farbe_Planetenzus") VALUES
  -- fire RGB(220,0,0), earth RGB(0,140,0), air RGB(200,160,0), water RGB(0,0,220),
  -- points black, second ring RGB(160,0,160); the printer's elements as the screen's, so that
  -- the distribution diagrams' bars and legend squares are told apart on paper
  (1, 'Bildschirm', 0, 220, 35840, 41160, 14417920, 0, 10485920),
  (2, 'Drucker', 0, 220, 35840, 41160, 14417920, 0, 0);

INSERT INTO "C_Farbschema_Aspekte" ("Farbschema_ID", "Aspekt_ID", "Farbe") VALUES
  (1, 1, 36093),     -- RGB(253,140,0) orange, solid
  (1, 2, 255),       -- RGB(255,0,0) red, solid
  (1, 3, 16711680),  -- RGB(0,0,255) blue, solid
  (1, 4, 198),       -- RGB(198,0,0) dark red, solid
  (1, 5, 16752642),  -- RGB(2,160,255) light blue, solid
  (1, 6, 253),       -- RGB(253,0,0) red, dashed
  (1, 7, 199),       -- RGB(199,0,0) dark red, dashed
  (1, 8, 38401),     -- RGB(1,150,0) green, dashed
  (1, 9, 10485919),  -- RGB(159,0,160) violet, dashed
  (1, 10, 10485919), -- RGB(159,0,160) violet, dashed
  (1, 11, 8421502),  -- RGB(126,128,128) grey, dashed
  (1, 12, 16752640), -- RGB(0,160,255) light blue, dashed
  (1, 13, 8421503),  -- RGB(127,128,128) grey, dotted
  (1, 14, 8421503),  -- RGB(127,128,128) grey, dotted
  (2, 1, 0), (2, 2, 0), (2, 3, 0), (2, 4, 0), (2, 5, 0),
  (2, 6, 1), (2, 7, 1), (2, 8, 1), (2, 9, 1), (2, 10, 1), (2, 11, 1), (2, 12, 1),
  (2, 13, 2), (2, 14, 2);

-- Print layouts. Derived radii throughout: Kreis_Achsen = Kreis_außen + 40,
-- Kreis_außen_skala = Kreis_außen_klein + 20, Kreis_Planeten = Kreis_außen_klein - 20,
-- Kreis_Planeten_zus = Kreis_außen + 15.
INSERT INTO "C_Druckbilder" (
  "id", "Name", "Name_en", "Is_Predefined",
  "FontName", "Fontsize_Name", "Fontsize_Achsen", "Fontsize_Daten", "Fontsize_Zeichen", "Fontsize_Häuser",
  "Fontsize_Tabelle", "Fontsize_Gradzahl", "Fontname_Gradzahl",
  "Kreis_Achsen", "Kreis_außen", "Kreis_außen_klein", "Kreis_außen_skala", "Kreis_Planeten",
  "Kreis_Planeten_zus", "Kreis_innen", "Kreis_Häuser", "Kreis_X", "Kreis_Y",
  "Strich_dick", "Strich_dünn", "Strich_Asp", "Objectsize", "Obj_strich",
  "Pladata_Y", "Pladata_X", "Pladata_Y_WID", "Pladata_X_WID", "Asptab_X_WID", "Vert_X_WID",
  "Planetendaten", "Aspekttabelle", "Elementbetonung", "seitenrand_x", "seitenrand_y",
  "Serie", "Schritt_X", "Schritt_Y", "Anzahl_X", "Anzahl_Y", "Querformat") VALUES
  -- The values of the layout editor's Standard button; wheel in the upper half of an A4 page,
  -- the three tables below it.
  (1, 'Standard', 'Standard', 1,
   'Times New Roman', 14, 14, 11, 20, 9, 8, 6, 'Arial',
   420, 380, 300, 320, 280, 395, 55, 70, 500, 450,
   8, 2, 1, 2.3, 5,
   880, 40, 370, 180, 450, 180,
   1, 1, 1, 10, 10,
   0, 0, 0, 0, 0, 0),
  -- Organizer pages (about 95 mm wide): a wheel filling the width, small fonts, thin lines,
  -- planet table and aspect grid below, no distribution; the third column holds a synastry's
  -- second planet table. The block ends 955 units in, so that with a printer's usual margin
  -- (10 points) the ink stays 5 mm inside the paper.
  (2, 'Organizer', 'Organizer', 1,
   'Arial', 9, 8, 7, 11, 6, 5, 4, 'Arial',
   440, 400, 320, 340, 300, 415, 60, 75, 500, 460,
   4, 1, 1, 2.3, 3,
   920, 20, 420, 250, 420, 235,
   1, 1, 0, 10, 10,
   0, 0, 0, 0, 0, 0),
  -- Compact: a smaller wheel at the top left of the page with the planet table beside it, and a
  -- synastry's second planet table right of that (no aspect grid between them).
  (3, 'Mini', 'Mini', 1,
   'Times New Roman', 11, 10, 8, 14, 7, 6, 5, 'Arial',
   320, 280, 220, 240, 200, 295, 40, 52, 330, 380,
   5, 1, 1, 1.7, 3,
   80, 665, 420, 130, 0, 130,
   1, 0, 0, 10, 10,
   0, 0, 0, 0, 0, 0),
  -- The standard geometry with heavy lines and larger glyphs and fonts.
  (4, 'Fett', 'Bold', 1,
   'Arial', 16, 16, 12, 22, 10, 9, 7, 'Arial',
   420, 380, 300, 320, 280, 395, 55, 70, 500, 450,
   14, 4, 3, 2.5, 9,
   880, 40, 370, 180, 450, 180,
   1, 1, 1, 10, 10,
   0, 0, 0, 0, 0, 0),
  -- Series: two charts side by side on a landscape page. The series print scales each chart to
  -- 1/2.2 of the page width, so the fonts are smaller while the geometry is the standard one.
  -- The series' margin (20 chart units, about 2 mm) and a printer's usual one keep the head
  -- 5 mm inside the paper. The tables are higher than the standard ones, so that the aspect
  -- grid's cells hold an orb at 5 points, the smallest size printed.
  (5, '2 Horoskope im Querformat', '2 horoscopes in landscape', 1,
   'Times New Roman', 10, 9, 8, 13, 6, 5, 4, 'Arial',
   420, 380, 300, 320, 280, 395, 55, 70, 500, 450,
   5, 1, 1, 2.3, 3,
   880, 40, 480, 180, 450, 180,
   1, 1, 1, 20, 10,
   1, 1034, 1500, 2, 1, 1),
  -- Series: two rows of two charts on a portrait page (a page is about 3100 chart units high).
  -- The tables are set at the smallest readable size, 5 points: they are higher and wider than
  -- the standard ones, so that their rows hold it (the row below starts 1540 units down).
  (6, '4 Horoskope im Hochformat', '4 horoscopes in portrait', 1,
   'Times New Roman', 8, 7, 6, 10, 5, 4, 3, 'Arial',
   420, 380, 300, 320, 280, 395, 55, 70, 500, 450,
   4, 1, 1, 2.3, 2,
   880, 20, 420, 215, 450, 240,
   1, 1, 1, 20, 10,
   1, 1034, 1540, 2, 2, 0),
  -- The chart on the cover page of the text print: no head, no tables, a small wheel in the lower
  -- part of an A4 page (Kreis_Y = 0.65 * 297 / 210 * 1000).
  (7, 'TextanalyseDeckblatt', 'Textanalysis cover', 1,
   'Arial', 1, 7, 1, 10, 5, 8, 1, 'Arial',
   240, 200, 150, 170, 130, 215, 28, 37, 500, 919,
   5, 1, 1, 1.15, 2,
   0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0);

-- Screen layouts. "Standard" draws every aspect but the mirror points; "Hauptaspekte" only the
-- five main aspects and keeps the centre of the wheel free of lines.
INSERT INTO "C_Darstellungen_Def" ("ID", "Name", "Mittelkreis_leer") VALUES
  (1, 'Standard', 0),
  (2, 'Hauptaspekte', 1);

INSERT INTO "C_Darstellungen_Aspekte_Grafik" ("Darstellung_ID", "Aspekt_ID") VALUES
  (1, 1), (1, 2), (1, 3), (1, 4), (1, 5), (1, 6), (1, 7), (1, 8), (1, 9), (1, 10), (1, 11), (1, 12),
  (2, 1), (2, 2), (2, 3), (2, 4), (2, 5);

-- Weightings: set 1 is the factory set, set 2 the user's set, identical at delivery. Luminaries
-- and the ascendant count most, the personal planets more than the social and the outer ones;
-- AC and MC stand on their own cusps, so they carry no house weight.
INSERT INTO "C_Gewichtung_Def" ("id", "Standard", "Planet_im_haus") VALUES
  (1, 1, 0),
  (2, 0, 0);

INSERT INTO "C_Gewichtung_Planet" ("Gewichtung_Id", "Planet_ID", "Gewichtung_Zeichen", "Gewichtung_Haus")
  WITH "w" ("Planet_ID", "Zeichen", "Haus") AS (VALUES
    (1, 4, 4),   -- Sonne
    (2, 4, 4),   -- Mond
    (3, 3, 3),   -- Merkur
    (4, 3, 3),   -- Venus
    (5, 3, 3),   -- Mars
    (6, 2, 2),   -- Jupiter
    (7, 2, 2),   -- Saturn
    (8, 1, 1),   -- Uranus
    (9, 1, 1),   -- Neptun
    (10, 1, 1),  -- Pluto
    (11, 1, 1),  -- Mondknoten
    (12, 1, 1),  -- Lilith
    (13, 0, 0),  -- Luzifer
    (14, 1, 1),  -- Chiron
    (15, 4, 0),  -- Aszendent
    (16, 2, 0))  -- Medium Coeli
  SELECT d."id", w."Planet_ID", w."Zeichen", w."Haus" FROM "C_Gewichtung_Def" d, "w"
  ORDER BY d."id", w."Planet_ID";

-- One stored energy system beside the built-in "System 123": it weighs the aspects between the
-- rulers by the strength of the aspect and a ruler in a sign above a ruler in a house.
INSERT INTO "C_Energie_Def" ("Energie_ID", "Name") VALUES (1, 'Aspektbetont');

INSERT INTO "C_Energie_Planet" ("Energie_ID", "Planet_ID", "Energie", "Wert_Zeichen", "Wert_Haus")
  WITH RECURSIVE "p" ("n") AS (SELECT 1 UNION ALL SELECT "n" + 1 FROM "p" WHERE "n" < 16),
                 "f" ("n") AS (SELECT 1 UNION ALL SELECT "n" + 1 FROM "f" WHERE "n" < 12)
  SELECT 1, "p"."n", "f"."n", 3, 2 FROM "p", "f";

INSERT INTO "C_Energie_Herrscher" ("Energie_ID", "Haus_1", "Haus_2", "Wert")
  WITH RECURSIVE "f" ("n") AS (SELECT 1 UNION ALL SELECT "n" + 1 FROM "f" WHERE "n" < 12)
  SELECT 1, a."n", b."n", 2 FROM "f" a, "f" b;

INSERT INTO "C_Energie_Haus" ("Energie_ID", "Haus", "Zeichen", "Wert")
  WITH RECURSIVE "f" ("n") AS (SELECT 1 UNION ALL SELECT "n" + 1 FROM "f" WHERE "n" < 12)
  SELECT 1, a."n", b."n", 1 FROM "f" a, "f" b;

-- The energy view passes field numbers 1-12 as the two first keys.
INSERT INTO "C_Energie_Aspekt" ("Energie_ID", "Planet1_ID", "Planet2_ID", "Aspekt_ID", "Wert")
  WITH RECURSIVE "f" ("n") AS (SELECT 1 UNION ALL SELECT "n" + 1 FROM "f" WHERE "n" < 12),
  "w" ("Aspekt_ID", "Wert") AS (VALUES
    (1, 5), (2, 4), (3, 4), (4, 4), (5, 3), (6, 2), (7, 2), (8, 2), (9, 2), (10, 2), (11, 2), (12, 2),
    (13, 1), (14, 1))
  SELECT 1, a."n", b."n", w."Aspekt_ID", w."Wert" FROM "f" a, "f" b, "w";
