# SPDX-License-Identifier: MIT
# `make package`: the install tree as two Debian packages, split as Debian splits a library:
#   zarnbutton         the command, the runtime and component packages, the demo form
#   libzarnbutton-dev  headers, static libraries, the CMake package and zarnbutton.pc
# Each install() names its component (runtime, the default, or dev). The command's and the
# packages' dependencies come from the shared libraries they use (dpkg-shlibdeps); the -dev
# package depends on the -dev packages of what its headers and libraries use.
set(ZARN_MAINTAINER "ZarnButton developers <zarnbutton@users.noreply.invalid>")
set(ZARN_DEBIAN_REVISION 1)
set(ZARN_DEBIAN_VERSION ${PROJECT_VERSION}-${ZARN_DEBIAN_REVISION})

# What Debian wants in every package's documentation folder: the licence in the machine-readable
# format, and the packaging's changelog, compressed without a time stamp.
set(ZARN_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog.Debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${ZARN_DEBIAN_CHANGELOG} @ONLY)
execute_process(COMMAND gzip -9nf ${ZARN_DEBIAN_CHANGELOG} COMMAND_ERROR_IS_FATAL ANY)
foreach(component runtime dev)
    if(component STREQUAL "runtime")
        set(package zarnbutton)
    else()
        set(package libzarnbutton-dev)
    endif()
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${ZARN_DEBIAN_CHANGELOG}.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/${package}.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
            COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnbutton)
set(CPACK_PACKAGE_VENDOR "The ZarnButton developers")
set(CPACK_PACKAGE_CONTACT ${ZARN_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZARN_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zarnbutton)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "five-way push button control, its packages and designer
A push button whose elliptic or diamond face has five clickable regions,
shipped as a loadable component package for two runtime generations with the
runtime packages it needs, and the zarnbutton command: forms in a window or
rendered headless, form-file conversion, package inspection and a form
designer.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzarnbutton-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "zarnbutton (= ${ZARN_DEBIAN_VERSION}), libfreetype-dev, libfontconfig-dev, libpng-dev, \
nettle-dev, pkgconf | pkg-config")
# For the CMake package's component window only.
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "libsdl2-dev, libx11-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION "five-way push button control - development files
Headers, static libraries, a CMake package and a pkg-config file for programs
that embed the five-way push button control and the platform layer it runs
on: forms made in code or loaded from form files, their events, rendering to
PNG and, with SDL2, a window.")
include(CPack)
