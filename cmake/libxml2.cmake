# libxml2, for its HTML parser: one target, tovanel_libxml2, for both builds.
# Native: the system package (libxml2-dev). Windows: the static library that scripts/setup.sh
# builds from Debian's source into build/deps/mingw, with only HTML, TREE and THREADS in it. Its
# objects are built with function and data sections, so the link keeps only what the parser
# reaches.
add_library(tovanel_libxml2 INTERFACE)
if(WIN32)
  find_path(TOVANEL_LIBXML2_INCLUDE_DIR libxml/HTMLparser.h PATH_SUFFIXES libxml2 REQUIRED)
  find_library(TOVANEL_LIBXML2_LIBRARY NAMES libxml2.a xml2 REQUIRED)
  find_package(Threads REQUIRED)  # its thread support is winpthreads'
  target_include_directories(tovanel_libxml2 SYSTEM INTERFACE ${TOVANEL_LIBXML2_INCLUDE_DIR})
  target_compile_definitions(tovanel_libxml2 INTERFACE LIBXML_STATIC)
  target_link_libraries(tovanel_libxml2 INTERFACE ${TOVANEL_LIBXML2_LIBRARY} Threads::Threads)
  target_link_options(tovanel_libxml2 INTERFACE -Wl,--gc-sections)
else()
  find_package(LibXml2 REQUIRED)
  target_link_libraries(tovanel_libxml2 INTERFACE LibXml2::LibXml2)
endif()
