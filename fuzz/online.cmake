# Fuzz targets of the online services (included from fuzz/CMakeLists.txt). The decoder's own
# source is compiled into the target so that it carries the fuzzer's instrumentation whatever
# flags the engine libraries were built with; libjpeg-turbo and libpng come from the system.
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
add_executable(fuzz_image_decoder
  ${CMAKE_CURRENT_LIST_DIR}/image_decoder_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/platform/image_decoder.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/image.cpp
)
target_include_directories(fuzz_image_decoder PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(fuzz_image_decoder PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_image_decoder PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_image_decoder PRIVATE JPEG::JPEG PNG::PNG sb_warnings)
