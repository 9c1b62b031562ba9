# The warnings every Quorrel target is compiled with: link quorrel_warnings
# privately. They are errors only with QUORREL_WARNINGS_AS_ERRORS, which
# scripts/test and scripts/fuzz turn on: a plain build, a packager's or one
# with a newer compiler, is never stopped by a warning.
option(QUORREL_WARNINGS_AS_ERRORS "Make the compiler's warnings errors" OFF)
add_library(quorrel_warnings INTERFACE)
target_compile_options(quorrel_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${QUORREL_WARNINGS_AS_ERRORS})
