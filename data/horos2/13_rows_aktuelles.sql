-- Current-sky settings: the factory place is Wien, Österreich (place 1589 of the shipped places
-- database "ORTE2.db", zone MEZ), without summer time, house system Placidus (1). The settings
-- dialog of the current sky rewrites this row; only the first row counts.
INSERT INTO "C_Aktuelles_Horoskop" ("Ort_ID", "Ort", "Land", "Sommerzeit", "Häusersystem_ID") VALUES
  (1589, 'Wien', 'Österreich', 0, 1);
