# Builds EP1.db from schema.sql and chiron.csv with the sqlite3 command-line tool:
#   cmake -DSQLITE3=<sqlite3> -DSCHEMA=<schema.sql> -DCSV=<chiron.csv> -DOUT=<EP1.db> -P build_ep1.cmake
# The file is built under a temporary name and renamed at the end, so a failed build leaves no
# half-filled database behind.
set(tmp "${OUT}.tmp")
file(REMOVE "${tmp}")
execute_process(
  COMMAND "${SQLITE3}" -bail "${tmp}" ".read ${SCHEMA}" ".import --csv --skip 1 ${CSV} Chiron"
          "SELECT CASE WHEN typeof(JD) = 'real' THEN 1 ELSE 0 END FROM Chiron WHERE rowid = 1;"
  OUTPUT_VARIABLE check
  RESULT_VARIABLE rc)
string(STRIP "${check}" check)
if(NOT rc EQUAL 0 OR NOT check STREQUAL "1")
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "EP1.db could not be built (sqlite3 exit ${rc}, check '${check}')")
endif()
file(RENAME "${tmp}" "${OUT}")
