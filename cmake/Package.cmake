# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# The Debian package, made by cpack from a build configured for /usr (the package preset, as
# scripts/package builds it): marivel_<version>_amd64.deb in the build folder. dpkg-shlibdeps
# finds the libraries the programs link; the rest is named here: what they open only when
# first needed (libsndfile and libsoxr for Import, Export and playing a rate the device cannot
# take), the fonts of the designed face, Qt's Japanese texts for its own dialogs, and, as
# recommended, Wayland and a sound server.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marivel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Marivel developers")
set(CPACK_PACKAGE_CONTACT ${MARIVEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "sound effect editor drawing short mono WAV files from curves")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Marivel is a small program for making short sound effects as mono PCM WAV
files. Draw a closed curve by hand, repeat it with a period over a selected
range of the sound and apply it as a waveform, a volume envelope, a pitch
change, noise, a deletion or a mix of another sound file; convert the sound to
11025, 22050 or 44100 samples per second at 8 or 16 bits. Every step can be
tried by ear before it is applied. The window is Japanese as designed, or
English.
.
marivel-batch runs the same program without a window from a script of user
actions, for recipes and build pipelines.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MARIVEL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsndfile1, libsoxr0, fonts-horai-umefont, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# And without the compiler's notes, as Debian's own packages are stripped.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripNotes.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# Folders as dpkg makes them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
