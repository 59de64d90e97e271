# cmake -DSQLITE3=<sqlite3> -DSRC=<data/orte2> -DOUT=<ORTE2.db> -P build_orte2.cmake
# Builds into a temporary file and moves it into place only when every statement succeeded, so
# a failed build leaves no half-filled database behind.
set(tmp "${OUT}.tmp")
file(REMOVE "${tmp}" "${OUT}")
execute_process(COMMAND "${SQLITE3}" -bail "${tmp}"
                INPUT_FILE "${SRC}/schema.sql" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "ORTE2.db schema failed: ${err}")
endif()
# load.sql names the data files relative to its own folder.
execute_process(COMMAND "${SQLITE3}" -bail "${tmp}"
                INPUT_FILE "${SRC}/load.sql" WORKING_DIRECTORY "${SRC}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "ORTE2.db data failed: ${err}")
endif()
file(RENAME "${tmp}" "${OUT}")
