DELETE FROM "C_Horoskop_Arten_Aspekte" WHERE "Aspekt_ID" IN (SELECT "ID" FROM "C_Aspekte" WHERE "Winkel" IN (400, 445));
DELETE FROM "C_Horoskop_Arten_Aspekte_Default" WHERE "Aspekt_ID" IN (SELECT "ID" FROM "C_Aspekte" WHERE "Winkel" IN (400, 445));
DELETE FROM "C_Aspekte" WHERE "Winkel" IN (400, 445);
