DELETE FROM "C_Planeten" WHERE "id" = 13;
DELETE FROM "C_Horoskop_Arten_Planeten" WHERE "Planet_ID" = 13;
DELETE FROM "C_Horoskop_Arten_Planeten_Default" WHERE "Planet_ID" = 13;
