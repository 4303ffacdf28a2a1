# Builds the probe TARGET in BUILD_DIR and passes only if the build fails
# because HEADER cannot be found, with no other error: a probe that fails for
# another reason (a header it may use missing, a syntax error) proves nothing.
#   cmake -D BUILD_DIR=... -D TARGET=... -D HEADER=... -P expect_missing_include.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} was built: its layer can include \"${HEADER}\".")
endif()

string(REPLACE "." "\\." header_pattern "${HEADER}")
# g++: "fatal error: a/B.h: No such file or directory"; clang: "fatal error: 'a/B.h' file not found".
set(missing "fatal error: ('${header_pattern}' file not found|${header_pattern}: No such file or directory)")
string(REGEX MATCHALL "error:" errors "${output}")
list(LENGTH errors error_count)
if(NOT output MATCHES "${missing}" OR NOT error_count EQUAL 1)
  message(FATAL_ERROR "${TARGET} failed, but not on \"${HEADER}\" alone:\n${output}")
endif()
message(STATUS "${TARGET} cannot include \"${HEADER}\", as it should not.")
