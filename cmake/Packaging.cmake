# The Debian package, built by CPack:
#   cmake --build --preset release --target package    (or: cd build/release && cpack)
# writes build/release/bexaro_<version>_<architecture>.deb. Its dependencies
# come from dpkg-shlibdeps, which reads them off the program and the module.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bexaro)
set(CPACK_PACKAGE_VENDOR "The Bexaro developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${BEXARO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer's calculator for hexadecimal, decimal and binary")
set(CPACK_PACKAGE_DESCRIPTION
  "Bexaro calculates with whole numbers the way a processor does: in a machine\n"
  "word of fixed size, with exact wrap-around arithmetic. The basic page works on\n"
  "32-bit signed integers in decimal, hexadecimal and binary. The programmer page\n"
  "adds words of 8 to 64 bits, signed and unsigned numbers, octal, bitwise\n"
  "operations, shifts and rotations, carry and overflow flags and a history.\n"
  "\n"
  "It runs in a desktop window (Qt 6, X11 or Wayland), in a terminal (ncurses),\n"
  "or from a shell script that types its keys and reads the display.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them, whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BEXARO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BEXARO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window on a Wayland desktop without XWayland needs Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# lintian finds no errors or warnings (tests/package checks that). Its notes
# (I:) that remain: hardening-no-bindnow and hardening-no-fortify-functions,
# because the presets build with CMake's flags rather than dpkg-buildflags';
# and binary-has-unneeded-section .comment, which CPack's strip leaves.
