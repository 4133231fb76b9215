# What a Windows build's DLL and programs carry for Windows: a version
# resource (file and product version from the project's version), and the
# DLL's exports with fixed ordinals from cmake/librepgen.def.
enable_language(RC)

# repgen_version_resource(TARGET FILE DESCRIPTION APP|DLL)
function(repgen_version_resource target file description type)
  set(REPGEN_RC_FILE ${file})
  get_filename_component(REPGEN_RC_NAME ${file} NAME_WE)
  set(REPGEN_RC_DESCRIPTION ${description})
  set(REPGEN_RC_FILETYPE VFT_${type})
  set(rc ${CMAKE_BINARY_DIR}/version/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
