# ctest check: the generator, run again, writes exactly the committed text files.
#   cmake -DPYTHON=<python3> -DGEN=<texte_gen.py> -DEXPECTED=<data/texte> -DOUT=<scratch folder> -P check_output.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PYTHON}" "${GEN}" "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "texte_gen.py failed (${rc}): ${err}")
endif()
foreach(f BasicIntr.TXT RadixIntr.TXT SolarIntr.TXT)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${f}" "${EXPECTED}/${f}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${OUT}/${f} differs from ${EXPECTED}/${f}: run tools/texte-gen/texte_gen.py")
  endif()
endforeach()
