# Where an installation puts Bexaro's parts, and the name the desktop knows it by.
# The program finds its window module from its own place through
# BEXARO_MODULE_DIR_FROM_BIN, so an installation works under any prefix.

# The module's directory is private (lib/<multiarch>/bexaro), as Debian has
# it for an architecture's files; GNUInstallDirs picks the multiarch directory
# only for the prefix /usr, this does so for every prefix, so that a package
# and `cmake --install` lay out alike. Outside /usr/lib itself, the module
# also does not make CPack add ldconfig calls to the package's scripts.
# A build tree configured before this choice holds GNUInstallDirs' "lib": it is
# replaced once; a LIBDIR given by hand is kept.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{BEXARO_LIBDIR_CHOSEN})
  if(NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} OR "$CACHE{CMAKE_INSTALL_LIBDIR}" STREQUAL "lib")
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)" FORCE)
  endif()
  set(BEXARO_LIBDIR_CHOSEN ON CACHE INTERNAL "The multiarch LIBDIR was chosen for this build tree.")
endif()
include(GNUInstallDirs)

# The desktop entry's, the AppStream component's, the icon's and the Wayland app id's name.
set(BEXARO_APP_ID io.github.bexaro.Bexaro)

set(BEXARO_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/bexaro)
file(RELATIVE_PATH BEXARO_MODULE_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/bexaro)
# The message catalogues, found from the program's place in the same way.
file(RELATIVE_PATH BEXARO_LOCALE_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})

# Who answers for the package, and where the project lives.
set(BEXARO_MAINTAINER "The Bexaro developers <bexaro@users.noreply.github.com>")
set(BEXARO_HOMEPAGE https://github.com/bexaro/bexaro)
