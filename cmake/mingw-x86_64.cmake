# The same sources built for 64-bit Windows: the 64-bit download, and the
# build whose Windows tests run under a 64-bit-only Wine, on machines whose
# kernel cannot execute 32-bit code.
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(MINGW_PROCESSOR AMD64)
set(MINGW_WINE_OPTIONS --win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
