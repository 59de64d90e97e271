#pragma once
// Pieces the entry dialogs share: the rule that makes the name of a temporary chart unique, and
// the guard that keeps the checks run on leaving a field from running again while one of them
// shows a message.
#include <QString>
#include <functional>

namespace morvalen::entry {

// The next candidate name: the number after the first "#" increased by 1 ("Meier #1" gives
// "Meier #2", "A#B" gives "A#1"), or " #1" appended when the name has no "#".
QString Naechster_Name(const QString& name);

// Steps the name with Naechster_Name while exists(name) says it is taken, and returns the first
// free one (the name itself when it is free).
QString Eindeutiger_Name(const QString& name, const std::function<bool(const QString&)>& exists);

// While a check on leaving a field shows its message, the message box takes the focus, which
// would make the next field's leaving check run (and show its own message) underneath it. A check
// asks active() first and returns when another one is running; it holds a guard while it runs.
class FeldPruefung {
public:
    FeldPruefung() { ++laufend_; }
    ~FeldPruefung() { --laufend_; }
    FeldPruefung(const FeldPruefung&) = delete;
    FeldPruefung& operator=(const FeldPruefung&) = delete;
    static bool aktiv() { return laufend_ > 0; }

private:
    static inline int laufend_ = 0;
};

}  // namespace morvalen::entry
