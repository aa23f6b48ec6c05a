# Two checks that keep the layers apart.
# 1. Each logic library and each window library is linked whole into a program of its own with
#    only the libraries it declares: a call into a higher layer, or into windows it declares no
#    edge to, is an undefined reference and fails the build.
# 2. layers.txt lists every logic library with the folders it may include and its sources, and
#    every window library (windows|name|window libraries it may include|sources); the layering
#    test reads every source and refuses upward, widget and undeclared window includes.
get_property(logic_libraries GLOBAL PROPERTY QUORVEX_LOGIC_LIBRARIES)
get_target_property(widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
set(widget_headers "")
foreach(dir ${widget_dirs})
  if(dir MATCHES "QtWidgets$")
    set(widget_headers ${dir})
  endif()
endforeach()
# A program that links the whole library, so that a call into a layer it may not use fails to link.
function(quorvex_layer_program lib)
  if(QUORVEX_LAYER_PROGRAMS)
    add_executable(layercheck_${lib} ${CMAKE_SOURCE_DIR}/tools/layercheck.cpp)
    target_link_libraries(layercheck_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    set_target_properties(layercheck_${lib} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()
set(layers "widgets=${widget_headers}\n")
foreach(lib ${logic_libraries})
  get_property(folders GLOBAL PROPERTY QUORVEX_FOLDERS_${lib})
  get_target_property(sources ${lib} SOURCES)
  string(REPLACE ";" "," folders "${folders}")
  string(REPLACE ";" "," sources "${sources}")
  string(APPEND layers "${lib}|${folders}|${sources}\n")
  quorvex_layer_program(${lib})
endforeach()
get_property(window_libraries GLOBAL PROPERTY QUORVEX_WINDOW_LIBRARIES)
foreach(lib ${window_libraries})
  get_property(edges GLOBAL PROPERTY QUORVEX_WINDOW_EDGES_${lib})
  get_target_property(sources ${lib} SOURCES)
  string(REPLACE ";" "," edges "${edges}")
  string(REPLACE ";" "," sources "${sources}")
  string(APPEND layers "windows|${lib}|${edges}|${sources}\n")
  quorvex_layer_program(${lib})
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${layers}")
