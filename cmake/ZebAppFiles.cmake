# Where the built programs go and the files that the application looks up beside itself: the two
# manuals, the compiled Russian catalogue and the icon; and how the program and those files are
# installed. i18n/ makes the catalogue, tools/make_icon paints the icon; this module places them.

# Programs land in one folder of the build tree whatever the generator: a multi-config
# generator (Ninja Multi-Config) would otherwise put them in a sub-folder per configuration,
# away from the files they look up beside themselves. A generator expression in the output
# folder is what stops it adding that sub-folder; "$<0:>" expands to nothing.
function(zeb_output_dir target dir)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${dir}$<0:>"
    LIBRARY_OUTPUT_DIRECTORY "${dir}$<0:>")
endfunction()

# Copies the application's files into the given folders of the build tree, once, for every
# program there that looks them up beside itself. Called after the catalogue and the icon have
# rules of their own.
function(zeb_place_app_files)
  cmake_parse_arguments(ZPF "" "QRC" "FILES;DIRS" ${ARGN})
  set(placed)
  foreach(dir IN LISTS ZPF_DIRS)
    foreach(file IN LISTS ZPF_FILES)
      get_filename_component(name "${file}" NAME)
      add_custom_command(OUTPUT "${dir}/${name}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${dir}/${name}"
        DEPENDS "${file}"
        VERBATIM)
      list(APPEND placed "${dir}/${name}")
    endforeach()
  endforeach()
  add_custom_target(zeb_app_files ALL DEPENDS ${placed})
  set_property(GLOBAL PROPERTY ZEB_APP_QRC "${ZPF_QRC}")
  set_property(GLOBAL PROPERTY ZEB_APP_FILES "${ZPF_FILES}")
endfunction()

# Places the files that the application looks up beside itself next to the given executable
# and compiles the Russian catalogue into it as ":/i18n/zeb_obj_list_ru_RU.qm". The resource
# goes into the executable itself: in the static core library nothing would reference it and
# the linker would drop it. Installing puts the executable and the files in one folder,
# ZEB_INSTALL_APPDIR, since that is where the program looks for them; NO_INSTALL is for the
# tests and the other programs of the build.
function(zeb_add_app_files target)
  cmake_parse_arguments(ZAF "NO_INSTALL" "" "" ${ARGN})
  get_property(qrc GLOBAL PROPERTY ZEB_APP_QRC)
  get_property(files GLOBAL PROPERTY ZEB_APP_FILES)
  add_dependencies(${target} zeb_app_files)
  target_sources(${target} PRIVATE "${qrc}")
  if(NOT ZAF_NO_INSTALL AND ZEB_INSTALL)
    install(TARGETS ${target} RUNTIME DESTINATION "${ZEB_INSTALL_APPDIR}")
    install(FILES ${files} DESTINATION "${ZEB_INSTALL_APPDIR}")
  endif()
endfunction()
