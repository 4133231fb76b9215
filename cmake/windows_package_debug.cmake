# Run by CPack before it packs: the debug information that the install kept
# beside the stripped files goes out of the archive.
file(GLOB_RECURSE debug_files "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.debug")
if(debug_files)
  file(REMOVE ${debug_files})
endif()
