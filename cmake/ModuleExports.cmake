# Writes the dynamic list of the names shared modules take from the program
# that loads them: every symbol a module leaves undefined, whoever defines it.
# The linker exports those of them the program defines, and nothing else.
# Usage: cmake -DNM=nm "-DMODULES=a.so;b.so" -DLIST=out.list -P ModuleExports.cmake
set(lines)
foreach(module IN LISTS MODULES)
  execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${module}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${module}")
  endif()
  string(REPLACE "\n" ";" moduleLines "${symbols}")
  list(APPEND lines ${moduleLines})
endforeach()
list(REMOVE_DUPLICATES lines)
set(list "{\n")
foreach(line IN LISTS lines)
  # "name@VERSION U": the list names the symbol without its version.
  string(REGEX MATCH "^[^ @]+" name "${line}")
  if(name)
    string(APPEND list "  \"${name}\";\n")
  endif()
endforeach()
string(APPEND list "};\n")
# Rewritten only when it changes, so that the program is linked again only then.
if(EXISTS ${LIST})
  file(READ ${LIST} old)
  if(old STREQUAL list)
    return()
  endif()
endif()
file(WRITE ${LIST} "${list}")
