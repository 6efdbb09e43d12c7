# The same sources built for 64-bit Windows. The product is the 32-bit build;
# this one exists so the Windows tests can run under a 64-bit-only Wine, on
# machines whose kernel cannot execute 32-bit code.
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(MINGW_PROCESSOR AMD64)
set(MINGW_WINE_OPTIONS --win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
