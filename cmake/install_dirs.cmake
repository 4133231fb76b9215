# Where an installed repgen keeps its files, below the install prefix (the
# GNU folders: bin, lib, include, share). Every path is relative to the
# prefix, so an installed tree can be moved as a whole.
#
# A build for /usr on Debian is a build for Debian's packages: the library
# goes to the multiarch folder (lib/x86_64-linux-gnu, as GNUInstallDirs
# chooses it there), and each package keeps its licence and changelog in a
# folder of its own under share/doc.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$" AND EXISTS /etc/debian_version AND NOT CMAKE_CROSSCOMPILING)
  set(debian_packages ON)
else()
  set(debian_packages OFF)
endif()
option(REPGEN_DEBIAN_PACKAGES "Install as Debian's packages of repgen lay their files out" ${debian_packages})
include(GNUInstallDirs)

if(REPGEN_DEBIAN_PACKAGES)
  set(REPGEN_INSTALL_DEV_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/librepgen-dev)
else()
  set(REPGEN_INSTALL_DEV_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

set(REPGEN_INSTALL_TEMPLATEDIR ${CMAKE_INSTALL_DATADIR}/repgen/templates)
set(REPGEN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/repgen)
set(REPGEN_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# The command finds its default template from its own folder.
set(installed_template ${REPGEN_INSTALL_TEMPLATEDIR}/report.html)
cmake_path(ABSOLUTE_PATH installed_template BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX})
file(RELATIVE_PATH REPGEN_TEMPLATE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${installed_template})

# Each installed file belongs to one of the components of cmake/install.cmake;
# a rule that names none belongs to the command.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME command)
