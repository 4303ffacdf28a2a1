# Every target of ours links this to build warning-free under the strict set.
# Warnings become errors where that belongs (the CI presets set
# CMAKE_COMPILE_WARNING_AS_ERROR), not in every user's build with a newer compiler.
add_library(bexaro_warnings INTERFACE)
target_compile_options(bexaro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
# The one place the language standard is set: every target of ours links this.
target_compile_features(bexaro_warnings INTERFACE cxx_std_20)
