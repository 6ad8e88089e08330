# Run by the install step: links <prefix>/bin/zeb_obj_list to the program in its folder. The
# link is relative so that it also holds inside a staging tree (DESTDIR, the package build);
# the program still finds its files, since it looks beside the real executable, not the link.
foreach(dir appdir bindir)
  set(${dir} "${zeb_link_${dir}}")
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
file(RELATIVE_PATH target "${bindir}" "${appdir}/zeb_obj_list")
set(link "$ENV{DESTDIR}${bindir}/zeb_obj_list")
message(STATUS "Installing: ${link} -> ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bindir}")
file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
