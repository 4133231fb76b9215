# Where an installed repgen keeps its files, below the install prefix (the
# GNU folders: bin, lib, include, share). Every path is relative to the
# prefix, so an installed tree can be moved as a whole.
include(GNUInstallDirs)

set(REPGEN_INSTALL_TEMPLATEDIR ${CMAKE_INSTALL_DATADIR}/repgen/templates)
set(REPGEN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/repgen)
set(REPGEN_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# The command finds its default template from its own folder.
set(installed_template ${REPGEN_INSTALL_TEMPLATEDIR}/report.html)
cmake_path(ABSOLUTE_PATH installed_template BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX})
file(RELATIVE_PATH REPGEN_TEMPLATE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${installed_template})
