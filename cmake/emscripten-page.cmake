# The page's WebAssembly, with Debian's emscripten: the same sources as the programs, built
# for a browser. Unlike the wasm build's programs, nothing here runs under node or reads
# files; the page hands the module its bytes.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The program's unchecked faults are C++ exceptions.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
