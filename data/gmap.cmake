# The map pages of the place editor with Leaflet (from its npm package, BSD-2-Clause, licence in
# gmap/leaflet/LICENSE) are copied into the program folder; nothing is fetched when they run.
file(GLOB_RECURSE gmap_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gmap/*)
set(gmap_out)
foreach(f IN LISTS gmap_src)
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/gmap ${f})
  set(out ${MORVALEN_SHARE_DIR}/${rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f} VERBATIM)
  list(APPEND gmap_out ${out})
endforeach()
add_custom_target(gmap_pages DEPENDS ${gmap_out})
add_dependencies(shipped_data gmap_pages)
