# Each layer's library publishes its own headers and no others, so that a file
# reaches a layer's headers only if its target links that layer: the page
# cannot include a host, the core cannot include the platform. (The source
# root as an include directory, as it once was, let any file include anything.)
#
# A layer's include root is a directory of the build tree that holds the
# layer's directory alone, as a symbolic link to the sources: the spelling
# stays the source tree's ("core/Word.h", "platform/hosts/PageKeys.h"), and
# an edited header is seen at once, since the link leads to the source file.
#
#   bexaro_layer_headers(<target> <dir>)
#     <dir>, relative to the source root, is linked whole.
#   bexaro_layer_headers(<target> <dir> FILES_ONLY)
#     Only the headers directly in <dir> are linked, one by one, and none of
#     its subdirectories: platform/ holds platform/hosts/, which is a layer of
#     its own, above the platform.
function(bexaro_layer_headers target dir)
  cmake_parse_arguments(ARG "FILES_ONLY" "" "" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(source ${PROJECT_SOURCE_DIR}/${dir})
  set(layer ${root}/${dir})
  if(ARG_FILES_ONLY)
    file(MAKE_DIRECTORY ${layer})
    # A header added or removed in <dir> configures the build again.
    file(GLOB headers RELATIVE ${source} CONFIGURE_DEPENDS ${source}/*.h)
    file(GLOB links RELATIVE ${layer} ${layer}/*)
    foreach(stale IN LISTS links)
      if(NOT stale IN_LIST headers)
        file(REMOVE ${layer}/${stale})
      endif()
    endforeach()
    foreach(header IN LISTS headers)
      file(CREATE_LINK ${source}/${header} ${layer}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${layer} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
