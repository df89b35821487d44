# Install rules: `cmake --install build --prefix <dir>` lays out a runnable program:
#   <dir>/bin  the program and the tools (the program reads its init.ini from here);
#   <dir>/lib  the platform library and the three control libraries.
# Programs find the platform library through their run path ($ORIGIN/../lib); the program
# finds the control libraries through the class registry, where `cheques-register <dir>/lib`
# records them, as the program is installed on a user's machine.
include(GNUInstallDirs)

set(talvex_programs Cheques)
file(GLOB tool_folders LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tools/*)
foreach(folder ${tool_folders})
  get_filename_component(tool ${folder} NAME)
  list(APPEND talvex_programs ${tool})
endforeach()
set(talvex_libraries talvexrt Kavenum TovanControlsLight Folhara)

foreach(target ${talvex_programs})
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
foreach(target ${talvex_libraries})
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endforeach()
