#pragma once
// Small services on the horoscope database used by the entry dialogs.
#include <QString>

namespace Service {

// Whether a horoscope named Name of kind Typ_ID is stored in table Person. Names compare
// without regard to case, also for umlauts and ß (müller finds Müller, strasse finds Straße);
// Name is bound as a parameter, so quotes and wildcard characters in it are plain text.
// A database failure throws morvalen::db::DbError.
bool Horoskop_Exists(const QString& Name, int Typ_ID);

}  // namespace Service
