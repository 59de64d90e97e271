#pragma once
// The trace file and the QString form of the field splitter.
//
// Trace: while Trace_aktiv is true (the start-up sets it from the setting "debug"), every
// COMMON::Write_Trace call writes one record to "Error.trc" in the data folder. The first call of
// a run empties the file and writes a record with the date and time; the file then stays open to
// the end of the run and is flushed after every record, so a crash leaves the trace complete.
// Records are written as quoted, comma-separated fields, each record ended by CR LF:
//   "23.10.03","00:30:00 MEZ"
//   "Initialize MVMOD2"
// A trace file that cannot be created (a data folder without write access) is skipped: the trace
// is a diagnostic aid and never stops the program.
#include <QString>

#include "platform/plain/Services.h"

extern bool Trace_aktiv;

namespace COMMON {

void Write_Trace(const QString& text);
// Closes the trace file, so that the next trace line starts a new one (as at the start of a run):
// for the maintenance commands that move the data folder, and for tests.
void Close_Trace();

}  // namespace COMMON

namespace Service {

// As the std::string form: field n counted from 1, or the separator when there is no field n.
QString Get_Token(const QString& text, int n, const QString& separator);

}  // namespace Service
