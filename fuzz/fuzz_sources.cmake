# The entry functions of the fuzz targets (see fuzz_targets.h) and their shared
# checks, as one library: the libFuzzer binaries of this folder link it, and so
# does the unit test that replays the committed corpora (tests/reliability).
set(KORVAT_FUZZ_TARGET_NAMES
  gxt_reader gxt_roundtrip dictionary font_map import_lines dtf_reader ini_file read_allocation po_import
  project_file glossary_csv)
set(KORVAT_FUZZ_CORPUS_DIR ${CMAKE_CURRENT_LIST_DIR}/corpus)

if(NOT TARGET korvat_fuzz_entries)
  add_library(korvat_fuzz_entries STATIC
    ${CMAKE_CURRENT_LIST_DIR}/document_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/gxt_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/gxt_roundtrip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/dictionary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/font_map.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/import_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/dtf_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/ini_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/read_allocation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/po_import.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/project_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/targets/glossary_csv.cpp
  )
  target_link_libraries(korvat_fuzz_entries PUBLIC korvat_core korvat_workspace PRIVATE korvat_warnings)
endif()
