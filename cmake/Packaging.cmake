# `cpack -G DEB` after a build: a Debian package of everything `cmake --install` puts in place.
# Its dependencies are read from the programs' shared libraries (dpkg-shlibdeps), so the Qt
# libraries and their plugins the build used are what the package asks for.
set(CPACK_PACKAGE_NAME sequora)
set(CPACK_PACKAGE_VENDOR "${SQ_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer of NCBI BLAST reports as a table of HSPs")
set(CPACK_PACKAGE_DESCRIPTION
    "Sequora reads NCBI BLAST reports (text reports of the older and the BLAST+ layouts, HTML and XML reports) into a spreadsheet-like table with one row per high-scoring pair, which can be sorted, grouped, filtered, ticked, copied, exported and printed. sequora-parse parses reports into CSV files and tables from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Web pages, mail and the Resources menu's programs are started through xdg-utils.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
if(SQ_SUPPORT_EMAIL)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SQ_MAKER_NAME} <${SQ_SUPPORT_EMAIL}>")
else()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SQ_MAKER_NAME}")
endif()
if(SQ_HOME_PAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SQ_HOME_PAGE}")
endif()
include(CPack)
