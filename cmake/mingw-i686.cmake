# Cross build for 32-bit Windows with mingw-w64: the product.
set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_PROCESSOR x86)
set(MINGW_WINE_OPTIONS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
