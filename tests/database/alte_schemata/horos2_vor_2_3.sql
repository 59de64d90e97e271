DELETE FROM "C_Horoskop_Arten_Def" WHERE "id" = 14;
DELETE FROM "C_Horoskop_Arten_Planeten" WHERE "Horoskop_Art_ID" = 14;
DELETE FROM "C_Horoskop_Arten_Planeten_Default" WHERE "Horoskop_Art_ID" = 14;
DELETE FROM "C_Horoskop_Arten_Aspekte" WHERE "Horoskop_Art_ID" = 14;
DELETE FROM "C_Horoskop_Arten_Aspekte_Default" WHERE "Horoskop_Art_ID" = 14;
DELETE FROM "C_Horoskop_Arten_Parameter" WHERE "Horoskop_Art_ID" = 14;
DROP TABLE "C_Common_Parameter";
