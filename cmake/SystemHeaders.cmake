# Header-only libraries that Debian installs under /usr/include, each as an imported target whose
# include directory holds that library's directory alone, as a symbolic link (the way
# cmake/LayerHeaders.cmake publishes the layers). A build for the web compiles against emscripten's
# own C and C++ libraries, which /usr/include whole would shadow with the host's, so it can take
# these libraries only so; a native build takes them the same way, to be built alike.
#
#   bexaro_system_headers(<target> <header>)
#     e.g. bexaro_system_headers(bexaro::rapidxml rapidxml/rapidxml.hpp) links
#     <build>/system-include/bexaro_rapidxml/rapidxml -> /usr/include/rapidxml.
function(bexaro_system_headers target header)
  string(MAKE_C_IDENTIFIER ${target} name)
  string(REPLACE "__" "_" name ${name})
  # The host's own directory, which a cross build's search would otherwise look for in its sysroot.
  find_path(BEXARO_${name}_INCLUDE_DIR ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  string(REGEX REPLACE "/.*" "" top ${header})
  set(root ${PROJECT_BINARY_DIR}/system-include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${BEXARO_${name}_INCLUDE_DIR}/${top} ${root}/${top} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  # An imported target's directories are system ones: its headers are held to their own warnings.
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endfunction()

# The markup's XML reader (librapidxml-dev), in every build.
bexaro_system_headers(bexaro::rapidxml rapidxml/rapidxml.hpp)

# The float engine's exact integers where GMP is not used (libboost-dev).
if(BEXARO_BIG_INTEGER STREQUAL "cpp_int")
  bexaro_system_headers(bexaro::boost_headers boost/multiprecision/cpp_int.hpp)
endif()

# The web build's find_package() would find these libraries' CMake packages under /usr/share,
# which name /usr/include whole: the targets are made here instead, and find_package() is pointed at
# packages that take them as made (its redirections are looked at before anything else).
if(BEXARO_WEB)
  bexaro_system_headers(CLI11::CLI11 CLI/CLI.hpp)
  bexaro_system_headers(nlohmann_json::nlohmann_json nlohmann/json.hpp)
  foreach(package cli11 nlohmann_json)
    file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${package}-config.cmake
         "# Made by cmake/SystemHeaders.cmake: the target exists already.\n")
  endforeach()
endif()
