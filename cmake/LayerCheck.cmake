# Two checks that keep the layers apart.
# 1. Each logic library is linked whole into a program of its own with only the libraries
#    below it: a call into a higher layer is an undefined reference and fails the build.
# 2. layers.txt lists every logic library with the folders it may include and its sources;
#    the layering test reads every source and refuses upward and widget includes.
get_property(logic_libraries GLOBAL PROPERTY QUORVEX_LOGIC_LIBRARIES)
get_target_property(widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
set(widget_headers "")
foreach(dir ${widget_dirs})
  if(dir MATCHES "QtWidgets$")
    set(widget_headers ${dir})
  endif()
endforeach()
set(layers "widgets=${widget_headers}\n")
foreach(lib ${logic_libraries})
  get_property(folders GLOBAL PROPERTY QUORVEX_FOLDERS_${lib})
  get_target_property(sources ${lib} SOURCES)
  string(REPLACE ";" "," folders "${folders}")
  string(REPLACE ";" "," sources "${sources}")
  string(APPEND layers "${lib}|${folders}|${sources}\n")
  if(QUORVEX_LAYER_PROGRAMS)
    add_executable(layercheck_${lib} ${CMAKE_SOURCE_DIR}/tools/layercheck.cpp)
    target_link_libraries(layercheck_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    set_target_properties(layercheck_${lib} PROPERTIES AUTOMOC OFF)
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${layers}")
