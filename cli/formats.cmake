# quorrel-cli's output formats, as a library of their own.

# The columns each character takes on a terminal, read from the Unicode
# character database of the build machine's Python, as the GB18030 tables
# are read from ICU.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(display_width_table ${CMAKE_CURRENT_BINARY_DIR}/display_width_table.cpp)
add_custom_command(OUTPUT ${display_width_table}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/generate_display_width_tables.py ${display_width_table}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/generate_display_width_tables.py
    COMMENT "Reading the display width table from Python's unicodedata"
    VERBATIM)

# The output formats and what they need, apart, for the tests and the fuzz
# target that check them: fuzz/ includes this file too.
add_library(quorrel_cli_formats STATIC
    ${CMAKE_CURRENT_LIST_DIR}/aligned_columns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cell_escapes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/display_width.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_string.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recording_summary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/row_formats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/streamed_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_encoding.cpp
    ${display_width_table}
)
target_include_directories(quorrel_cli_formats PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(quorrel_cli_formats PUBLIC quorrel_core quorrel_gb18030 PRIVATE quorrel_warnings)
