# Build options of the CI; both are off for everyday builds.
# QUORVEX_WERROR: every compiler warning fails the build.
# QUORVEX_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer in every program; undefined
#   behaviour stops the program at once instead of being reported and passed over.
option(QUORVEX_WERROR "Treat compiler warnings as errors" OFF)
option(QUORVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUORVEX_WERROR)
  add_compile_options(-Werror)
endif()
if(QUORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# What a build makes besides the program and its tests; both on for everyday builds. A build
# that only runs the suite (the sanitizer build) leaves them out.
# QUORVEX_BUILD_BENCH: the benchmark programs and the journal generator quorvex_generate.
# QUORVEX_LAYER_PROGRAMS: the programs that link each logic library alone (cmake/LayerCheck.cmake).
option(QUORVEX_BUILD_BENCH "Build the benchmarks and the journal generator" ON)
option(QUORVEX_LAYER_PROGRAMS "Build the programs that check the layers link apart" ON)
