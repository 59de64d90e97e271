# The help pages: data/help/MHelp (German) and data/help/MHelp_en (English) are copied into the
# program folder's help/ whenever one of them changes.
file(GLOB_RECURSE help_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/*)
set(help_out)
foreach(f IN LISTS help_src)
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/help ${f})
  set(out ${MORVALEN_SHARE_DIR}/help/${rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f} VERBATIM)
  list(APPEND help_out ${out})
endforeach()
add_custom_target(help_pages DEPENDS ${help_out})
add_dependencies(shipped_data help_pages)
