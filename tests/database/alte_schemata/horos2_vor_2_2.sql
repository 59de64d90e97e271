DELETE FROM "Ordner" WHERE "id" = 9999;
