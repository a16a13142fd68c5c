# WebAssembly with Debian's emscripten; node runs what is built, so ctest runs the tests
# on this machine and ratiokit-report.js takes the same arguments and files as the
# native command.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The program's unchecked faults are C++ exceptions. Under node the programs read and
# write the real files (NODERAWFS), compile their module before main() runs instead of
# after a fetch, and end with main's exit status.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fexceptions -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1")

# Debian's emscripten runs its JavaScript optimiser under node at each link, and node finds
# the optimiser's packages (acorn) only through NODE_PATH: the link sets it, so that a build
# outside the presets links too.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
