# Every target of ours links this to build warning-free under the strict set.
add_library(bexaro_warnings INTERFACE)
target_compile_options(bexaro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wconversion -Wsign-conversion)
