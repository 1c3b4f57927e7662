# `cpack -G DEB` in the build folder (scripts/package) makes the Debian
# package from the install rules. Its dependencies come from the build, not
# from a list kept by hand: dpkg-shlibdeps reads the libraries the binary
# links (the SDL2 family), and DebianPackageDepends.cmake asks dpkg which
# package owns the font the game draws its text in.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinybistro)
set(CPACK_PACKAGE_VENDOR "Tiny Bistro")
set(CPACK_PACKAGE_CONTACT "Tiny Bistro developers <games@tinybistro.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "restaurant game for young children")
# No semicolons: CMake would read them as list separators.
# The summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Customers sit at the tables of a long scrolling hall. A tap on an order opens
a cooking level, the dish goes back to the hall, the customer eats, coins fly
in and the child wipes the table. Everything answers a touch with motion and
sound.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tinybistro.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/DebianPackageDepends.cmake")
configure_file(packaging/DebianPackageDepends.cmake.in "${CMAKE_BINARY_DIR}/DebianPackageDepends.cmake" @ONLY)
include(CPack)
