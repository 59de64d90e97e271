-- Person without Alt_Zeitzone. The table is built anew (the comment in the shipped definition
-- stands in the way of DROP COLUMN); the legacy rename leaves the views that read Person alone.
PRAGMA legacy_alter_table = ON;
CREATE TABLE "Person_alt" (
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
  "Ordner_ID" INTEGER DEFAULT 1
);
INSERT INTO "Person_alt" SELECT "id", "Typ_ID", "Name", "Tag", "Monat", "Jahr", "zeit", "Sommerzeit", "Ort_ID",
  "Ort_Name", "Ort_Land", "Ordner_ID" FROM "Person";
DROP TABLE "Person";
ALTER TABLE "Person_alt" RENAME TO "Person";
CREATE INDEX "Person_Typ_Name" ON "Person" ("Typ_ID", "Name");
CREATE INDEX "Person_Ordner" ON "Person" ("Ordner_ID");
PRAGMA legacy_alter_table = OFF;
