# Embeds a text file in the binary as a std::string_view, through a generated
# .cpp rather than a Qt resource, because every host needs the text.
#   bexaro_embed_text(<target> <file> <symbol>) defines
#   `extern const std::string_view <symbol>;` in a source added to <target>.
function(bexaro_embed_text target file symbol)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} content)
  string(FIND "${content}" ")embedded\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the raw-string delimiter used to embed it")
  endif()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  file(WRITE ${generated}.new
    "// Generated from ${file}; edit that file instead.\n"
    "#include <string_view>\n"
    "extern const std::string_view ${symbol};\n"
    "const std::string_view ${symbol} = R\"embedded(${content})embedded\";\n")
  configure_file(${generated}.new ${generated} COPYONLY)
  target_sources(${target} PRIVATE ${generated})
endfunction()
