ALTER TABLE "C_Aspekte" DROP COLUMN "Name_en";
ALTER TABLE "C_Tierkreiszeichen" DROP COLUMN "Name_lang_en";
ALTER TABLE "C_Druckbilder" DROP COLUMN "Name_en";
ALTER TABLE "C_Druckbilder" DROP COLUMN "Is_Predefined";
