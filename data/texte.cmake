# The interpretation texts: every file of data/texte (BasicIntr.TXT, RadixIntr.TXT,
# SolarIntr.TXT) is copied into the program folder's texte/ whenever it changes. The folder is
# made even while it holds no file; the program reports a missing file when a text is asked for.
file(MAKE_DIRECTORY ${MORVALEN_SHARE_DIR}/texte)
file(GLOB texte_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/texte/*.TXT)
set(texte_out)
foreach(f IN LISTS texte_src)
  get_filename_component(name ${f} NAME)
  set(out ${MORVALEN_SHARE_DIR}/texte/${name})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f} VERBATIM)
  list(APPEND texte_out ${out})
endforeach()
add_custom_target(texte DEPENDS ${texte_out})
add_dependencies(shipped_data texte)
