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

# Declares a library of windows: NAME built from SOURCES, linking LINKS (logic libraries and
# outside libraries) and WINDOWS, the other window libraries whose headers it may include. A
# window library named there must be declared already, so the edges between windows never form
# a cycle; the layer check refuses an include of any other window library's header and of app/.
function(quorvex_windows_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;WINDOWS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  foreach(window ${ARG_WINDOWS})
    if(NOT TARGET ${window})
      message(FATAL_ERROR "${name}: the window library ${window} must be declared before it")
    endif()
  endforeach()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} ${ARG_WINDOWS})
  set_property(GLOBAL PROPERTY QUORVEX_WINDOW_EDGES_${name} ${name} ${ARG_WINDOWS})
  set_property(GLOBAL APPEND PROPERTY QUORVEX_WINDOW_LIBRARIES ${name})
endfunction()

# Declares the windows of one subsystem folder: quorvex_<folder>_ui over the folder's logic
# library, the shell and the shared widgets, with edges to the windows of the folders named in
# WINDOWS (e.g. WINDOWS calc for quorvex_calc_ui) and the logic or outside libraries in LINKS.
function(quorvex_window_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;WINDOWS" ${ARGN})
  set(links quorvex_shell quorvex_widgets ${ARG_LINKS})
  if(TARGET quorvex_${folder})
    list(PREPEND links quorvex_${folder})
  endif()
  set(windows "")
  foreach(other ${ARG_WINDOWS})
    list(APPEND windows quorvex_${other}_ui)
  endforeach()
  quorvex_windows_target(quorvex_${folder}_ui SOURCES ${ARG_SOURCES} LINKS ${links} WINDOWS ${windows})
  set_property(GLOBAL APPEND PROPERTY QUORVEX_WINDOW_EDGES_quorvex_${folder}_ui quorvex_shell quorvex_widgets)
endfunction()
