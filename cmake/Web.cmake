# The web build: the same sources compiled to WebAssembly by Debian's emscripten 3.1.6
# (cmake --preset web, whose toolchain file is emscripten's). Flags every target of it takes;
# the programs' own link options are where they are made (app/, hosts/web/).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "BEXARO_WEB builds with emscripten's toolchain file: cmake --preset web")
endif()

# The markup loader, the options' parser and the pages report by exception: emscripten's
# exceptions through JavaScript, whose libraries come built with it (WebAssembly's own
# exceptions would need them rebuilt).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# LLVM 13's libc++ lacks a few parts of C++20's library that the sources use.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web/StandardLibraryGaps.h")

# Memory grows as a long key script or expression needs it, as a process's does; a module that
# cannot grow would abort where the native program reports running out.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

# A program run by node as `node <program>.js`: the WebAssembly inside the script (node 20 cannot
# fetch it from a file path), the host's own files and descriptors, so that standard input and
# output, files and the exit status are the process's, and the status given when main returns.
function(bexaro_node_program target)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
endfunction()

# Linking runs emscripten's JavaScript tools on node, which finds their modules (acorn) only
# in Debian's folder for them: every link is told so, whoever starts the build.
if(DEFINED ENV{NODE_PATH})
  set(bexaro_node_path $ENV{NODE_PATH})
else()
  set(bexaro_node_path /usr/share/nodejs)
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${bexaro_node_path})
