# The Debian package: cpack -G DEB (or the "package" target) in the build directory writes
# zeb_obj_list_<version>_<arch>.deb with the layout of the install step under /usr: the program
# and its files in /usr/lib/zeb_obj_list/, the launcher link /usr/bin/zeb_obj_list.
#
# The default web hosts are compiled in (ZEB_DEFAULT_WEB_HOSTS), so each site builds its own
# package; the password is never part of the build, only of the observer's environment.

# Debian package names may not contain '_'; the file keeps the program's name.
set(CPACK_PACKAGE_NAME zeb-obj-list)
set(CPACK_PACKAGE_VENDOR "ZEB software group")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Object lists, pointing and sky view for observers at the ZEB telescope")
string(REPLACE ";" ", " zeb_hosts_text "${ZEB_DEFAULT_WEB_HOSTS}")
set(CPACK_PACKAGE_DESCRIPTION
  "ZEB_Obj_List keeps the night's list of observational objects in .lst files, sends an \
object's coordinates to the telescope's control system over HTTP, starts the pointing, stops \
the telescope, shows its state and draws a map of the sky with the listed objects. \
Default control-service web hosts of this build: ${zeb_hosts_text}. \
The password is not part of the package: set it in ZEB_PASSWORD.")
set(ZEB_PACKAGE_MAINTAINER "ZEB software group <root@localhost>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${ZEB_PACKAGE_MAINTAINER}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

find_program(ZEB_DPKG dpkg)
if(ZEB_DPKG)
  execute_process(COMMAND "${ZEB_DPKG}" --print-architecture
    OUTPUT_VARIABLE zeb_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(zeb_deb_arch amd64)
else()
  set(zeb_deb_arch "${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${zeb_deb_arch}")
set(CPACK_DEBIAN_FILE_NAME "zeb_obj_list_${PROJECT_VERSION}_${zeb_deb_arch}.deb")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZEB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Qt libraries the program links, with the versions it needs; the
# toolkit's catalogues ("qt_", "qtbase_") are loaded, not linked, so they are named here, in the
# package of the Qt the program was built with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ZEB_QT_MAJOR STREQUAL "6")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qttranslations5-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
