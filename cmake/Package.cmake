# The Debian package that scripts/package makes with CPack: everything
# "cmake --install" puts in place, under /usr. Its dependencies come from the
# shared libraries the programs are linked with (dpkg-shlibdeps); in Debian 12
# those also bring the plug-ins Qt loads (the xcb platform, the SVG icons).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintora)
set(CPACK_PACKAGE_VENDOR Brevicor)
set(CPACK_PACKAGE_CONTACT "Brevicor <support@tintora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour correction of photographs and scans by reference colours")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tintora corrects the colours of photographs and scanned pictures by
reference colours: mark a patch that should be white, one that should be
black or gray, or patches of a colour collection, and the program builds
tone curves per channel that move them to their references.
.
tintora-cli runs the same corrections from the command line. The metadata
and the colour profile of JPEG, TIFF and PNG files are kept.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tintora_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tintora.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mail goes through xdg-email; text needs a font; Qt's own dialogs speak the
# language of the language file with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libimage-exiftool-perl")
include(CPack)
