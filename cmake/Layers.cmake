# Declares the logic library of one layer folder: quorvex_<folder>, built from SOURCES and
# linking LINKS (the logic libraries directly below it and the outside libraries it uses).
# The folders whose headers it may include are its own and those of every logic library below
# it; the layer check reads them.
function(quorvex_logic_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(name quorvex_${folder})
  list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set(folders ${folder})
  foreach(link ${ARG_LINKS})
    get_property(below GLOBAL PROPERTY QUORVEX_FOLDERS_${link})
    list(APPEND folders ${below})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY QUORVEX_FOLDERS_${name} ${folders})
  set_property(GLOBAL APPEND PROPERTY QUORVEX_LOGIC_LIBRARIES ${name})
endfunction()
