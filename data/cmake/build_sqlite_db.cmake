# cmake -DSQLITE3=<sqlite3> -DOUT=<file.db> -DSQL_FILES=<a.sql;b.sql;...> -P build_sqlite_db.cmake
# Builds OUT from the SQL files in the given order into a temporary file and moves it into place
# only when every statement succeeded. Usable by any shipped database built from SQL text.
if(NOT SQLITE3 OR NOT OUT)
  message(FATAL_ERROR "build_sqlite_db.cmake needs SQLITE3 and OUT")
endif()
set(tmp "${OUT}.tmp")
file(REMOVE "${OUT}" "${tmp}")
foreach(f IN LISTS SQL_FILES)
  execute_process(
    COMMAND "${SQLITE3}" -bail "${tmp}" ".read '${f}'"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    file(REMOVE "${tmp}")
    message(FATAL_ERROR "sqlite3 failed on ${f}:\n${err}${out}")
  endif()
endforeach()
if(NOT EXISTS "${tmp}")
  # No SQL files yet: still ship an (empty) database file.
  execute_process(COMMAND "${SQLITE3}" "${tmp}" "PRAGMA user_version=0;" RESULT_VARIABLE rc)
endif()
file(RENAME "${tmp}" "${OUT}")
