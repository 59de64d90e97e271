# The shipped ephemeris database "EP1.db": table Chiron from data/ep1/chiron.csv (written by
# tools/ep1-gen from Swiss Ephemeris), built with the sqlite3 command-line tool.
find_program(SQLITE3_CLI sqlite3 REQUIRED)
set(ep1_db ${MORVALEN_SHARE_DIR}/data/EP1.db)
set(ep1_src ${CMAKE_CURRENT_SOURCE_DIR}/ep1)
add_custom_command(
  OUTPUT ${ep1_db}
  COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3_CLI} -DSCHEMA=${ep1_src}/schema.sql -DCSV=${ep1_src}/chiron.csv
          -DOUT=${ep1_db} -P ${ep1_src}/build_ep1.cmake
  DEPENDS ${ep1_src}/schema.sql ${ep1_src}/chiron.csv ${ep1_src}/build_ep1.cmake
  COMMENT "Building EP1.db"
  VERBATIM)
add_custom_target(ep1_db DEPENDS ${ep1_db})
add_dependencies(shipped_data ep1_db)
