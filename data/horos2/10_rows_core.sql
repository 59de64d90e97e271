-- Delivered rows of the core tables of "HOROS2.db".

-- Current schema 2.10; the database was built at that version, so nothing is left to migrate.
INSERT INTO "Version" ("Version_major", "version_minor", "Migration") VALUES (2, 10, 1);

INSERT INTO "Ordner" ("id", "Name") VALUES (1, 'Horoskope');
INSERT INTO "Ordner" ("id", "Name") VALUES (9999, 'Temp');

-- The business card of older installations: an empty row, so there is nothing to take over.
INSERT INTO "C_Lizenznehmer" ("Name", "adr1", "adr2", "adr3", "Font") VALUES (NULL, NULL, NULL, NULL, NULL);

-- C_Common_Parameter ships with the row 1 (0, empty) alone: every parameter reads as 0 or an empty
-- text, and each reader applies its own default for that (see src/config/clCParameter.h). The
-- row 1 is what the first read gives an empty table; shipped with it, a session that only reads
-- the catalogues never writes the file. The start-up writes the language (36) as 1, German, when
-- it finds 0.
INSERT INTO "C_Common_Parameter" ("Parameter_ID", "Parameter_Value_N", "Parameter_Value_S") VALUES (1, 0, NULL);
