# The shipped horoscope database "HOROS2.db", built from the SQL text under data/horos2/: every
# *.sql file is run with the sqlite3 command-line tool, in file-name order (schema files 0x_,
# then row files 1x_), into a fresh file. The old file is removed first, so a changed or removed
# statement never lingers; a failing statement fails the build and leaves no database behind.
find_program(SQLITE3_CLI sqlite3 REQUIRED)
file(GLOB horos2_sql CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/horos2/*.sql)
list(SORT horos2_sql)
set(horos2_db ${MORVALEN_SHARE_DIR}/data/HOROS2.db)
add_custom_command(
  OUTPUT ${horos2_db}
  COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3_CLI} -DOUT=${horos2_db} "-DSQL_FILES=${horos2_sql}"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/build_sqlite_db.cmake
  DEPENDS ${horos2_sql} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/build_sqlite_db.cmake
  COMMENT "Building HOROS2.db"
  VERBATIM)
add_custom_target(horos2_db DEPENDS ${horos2_db})
add_dependencies(shipped_data horos2_db)
