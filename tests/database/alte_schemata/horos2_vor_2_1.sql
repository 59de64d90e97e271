DROP TABLE "C_Horoskop_Arten_Parameter";
