# Each layer's library publishes its own headers and no others, so that a file
# reaches a layer's headers only if its target links that layer: the page
# cannot include a host, the core cannot include the platform. (The source
# root as an include directory, as it once was, let any file include anything.)
#
# A layer's include root is a directory of the build tree that holds the
# layer's directory alone, as a symbolic link to the sources: the spelling
# stays the source tree's ("core/Word.h", "platform/PageAutomation.h"), and
# an edited header is seen at once, since the link leads to the source file.
#
#   bexaro_layer_headers(<target> <dir>)
#     <dir>, relative to the source root, is linked whole ("hosts/script"
#     gives "hosts/script/ScriptHost.h" and nothing else of hosts/).
function(bexaro_layer_headers target dir)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(layer ${root}/${dir})
  get_filename_component(parent ${layer} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  # A build tree from before a layer moved may hold a directory here.
  if(IS_DIRECTORY ${layer} AND NOT IS_SYMLINK ${layer})
    file(REMOVE_RECURSE ${layer})
  endif()
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${layer} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
