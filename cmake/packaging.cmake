# The Debian package of the editor and korvat-gxt (scripts/package.sh):
# what `cmake --install` puts in place, with the libraries it links found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvat-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the GXT text tables of GTA SA and GTA IV")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Korvat_Editor opens a GXT file, lists its tables and entries, and edits, finds, replaces, "
    "names and exchanges their texts through the Cyrillic transcoding that Russian translations "
    "need, writing the file back byte-exact. korvat-gxt does the same file handling from the "
    "command line.")
set(CPACK_PACKAGE_CONTACT "Korvat_Editor developers")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The spelling check's Russian dictionary (the library itself comes with the shared libraries).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS hunspell-ru)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
