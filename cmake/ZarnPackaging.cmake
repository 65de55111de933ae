# `make package`: the install tree as one Debian package, zarnbutton_VERSION_ARCH.deb in the build
# folder. Its dependencies come from the shared libraries that the command and the packages use
# (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnbutton)
set(CPACK_PACKAGE_VENDOR "ZarnButton developers")
set(CPACK_PACKAGE_CONTACT "ZarnButton developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Five-way push button control with its platform layer, packages and the zarnbutton command")
set(CPACK_PACKAGE_DESCRIPTION
    "A push button whose elliptic or diamond face has five clickable regions, shipped as a \
loadable component package for two runtime generations, with the platform layer it runs on, \
static libraries, headers, a CMake package and a pkg-config file for programs that embed it, \
and the zarnbutton command (window and headless hosts, form-file and package tools).")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
