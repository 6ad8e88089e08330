# What a desktop needs to list the program in its menu and software centre: the launcher link in
# bin/ of the prefix, the desktop entry, the AppStream entry and the icon. The program itself and
# its files go to ZEB_INSTALL_APPDIR (zeb_add_app_files, cmake/ZebAppFiles.cmake).
include(GNUInstallDirs)

install(FILES "${CMAKE_CURRENT_LIST_DIR}/zeb_obj_list.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${CMAKE_CURRENT_LIST_DIR}/zeb_obj_list.metainfo.xml.in"
  "${PROJECT_BINARY_DIR}/packaging/ru.zeb.zeb_obj_list.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/ru.zeb.zeb_obj_list.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# tools/make_icon paints it 128 pixels square.
get_property(zeb_icon GLOBAL PROPERTY ZEB_APP_FILES)
list(FILTER zeb_icon INCLUDE REGEX "_icon\\.png$")
install(FILES ${zeb_icon}
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps"
  RENAME zeb_obj_list.png)

# The link is made when installing, against the prefix given then (cmake --install --prefix).
install(CODE "set(zeb_link_appdir [[${ZEB_INSTALL_APPDIR}]])
set(zeb_link_bindir [[${CMAKE_INSTALL_BINDIR}]])")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/install_link.cmake")
