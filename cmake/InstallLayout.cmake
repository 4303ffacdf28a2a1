# Where an installation puts Bexaro's parts, and the name the desktop knows it by.
# The program finds its window module from its own place through
# BEXARO_MODULE_DIR_FROM_BIN, so an installation works under any prefix.
include(GNUInstallDirs)

# The desktop entry's, the AppStream component's, the icon's and the Wayland app id's name.
set(BEXARO_APP_ID io.github.bexaro.Bexaro)

set(BEXARO_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/bexaro)
file(RELATIVE_PATH BEXARO_MODULE_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/bexaro)

# Who answers for the package, and where the project lives.
set(BEXARO_MAINTAINER "The Bexaro developers <bexaro@users.noreply.github.com>")
set(BEXARO_HOMEPAGE https://github.com/bexaro/bexaro)
