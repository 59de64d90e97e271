# ctest check: the generator, run again, writes exactly the committed data/ep1/chiron.csv.
#   cmake -DGEN=<ep1-gen> -DEXPECTED=<chiron.csv> -DOUT=<scratch file> -P check_output.cmake
execute_process(COMMAND "${GEN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ep1-gen failed (${rc}): ${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}" "${EXPECTED}" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "ep1-gen output ${OUT} differs from ${EXPECTED}")
endif()
