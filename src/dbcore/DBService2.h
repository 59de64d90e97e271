#pragma once
// Services of the horoscope database used by the configuration model and the schema migration.
#include <QString>

namespace DBService2 {

// Creates the empty table C_Common_Parameter in the horoscope database (DB_Horoskop):
// Parameter_ID (whole number, primary key "PrimaryKey"), Parameter_Value_N (Single) and
// Parameter_Value_S (text). Handles no failure of its own: when the table exists already or
// the database cannot be written, morvalen::db::DbError is thrown to the caller.
void Create_Common_Parameter();

}  // namespace DBService2
