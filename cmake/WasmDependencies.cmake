# The libraries of a WebAssembly build (emscripten): static libraries that scripts/deps/*.sh built
# from Debian's source packages into BLASTBACK_WASM_PREFIX, and header-only ones taken from the
# host's /usr/include. Each gets the imported target that the native build finds, so the rest of the
# build does not tell the two apart.

if(NOT BLASTBACK_WASM_PREFIX)
  if(DEFINED ENV{BLASTBACK_DEPS_CACHE})
    set(cache "$ENV{BLASTBACK_DEPS_CACHE}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(cache "$ENV{XDG_CACHE_HOME}/blastback-deps")
  else()
    set(cache "$ENV{HOME}/.cache/blastback-deps")
  endif()
  set(BLASTBACK_WASM_PREFIX "${cache}/wasm-${EMSCRIPTEN_VERSION}")
endif()
set(BLASTBACK_WASM_PREFIX "${BLASTBACK_WASM_PREFIX}" CACHE PATH "Where scripts/web.sh installed the wasm libraries")
if(NOT EXISTS "${BLASTBACK_WASM_PREFIX}/.stamps")
  message(FATAL_ERROR "No wasm libraries in ${BLASTBACK_WASM_PREFIX}: scripts/web.sh builds them")
endif()

# One imported static library (or a group of them) with its include folders.
function(blastback_wasm_library target)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${W_LIBS})
    set(path "${BLASTBACK_WASM_PREFIX}/lib/lib${lib}.a")
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "${path} is missing: scripts/web.sh builds it")
    endif()
    list(APPEND libs "${path}")
  endforeach()
  set(includes)
  foreach(dir ${W_INCLUDES})
    list(APPEND includes "${BLASTBACK_WASM_PREFIX}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${W_LINK}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

blastback_wasm_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES . SDL2)
blastback_wasm_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES . SDL2 LINK PkgConfig::SDL2)
blastback_wasm_library(PkgConfig::BOX2D LIBS box2d INCLUDES .)
blastback_wasm_library(PkgConfig::FREETYPE LIBS freetype INCLUDES freetype2 LINK ZLIB::ZLIB)
blastback_wasm_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES .)
blastback_wasm_library(OpenSSL::Crypto LIBS crypto INCLUDES .)
blastback_wasm_library(ZLIB::ZLIB LIBS z INCLUDES .)
blastback_wasm_library(fmt::fmt LIBS fmt INCLUDES .)
# Bullet with the game's own elementary functions (scripts/deps/bullet.sh), as natively.
set(BLASTBACK_BULLET_PREFIX "${BLASTBACK_WASM_PREFIX}")
include(${PROJECT_SOURCE_DIR}/cmake/Bullet.cmake)
# The browser's WebGL 2 is the GL: emscripten's GLES 3 headers stand where epoxy's would.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only libraries: only their own folders of the host's /usr/include, never the host's C
# library headers.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir nlohmann CLI glm)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/install-deps.sh installs it")
  endif()
  file(MAKE_DIRECTORY "${host_headers}")
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")
# glm is reached by every facility through core.
set_property(TARGET fmt::fmt APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")

# What libc++ 14 lacks of C++20 and what the game uses: <coroutine> and float to_chars/from_chars.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
# clang 14 takes those coroutine names and says that the experimental ones it finds behind them go
# away in LLVM 15; with this libc++ they are the only ones.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# The scene loader and the command line report bad input by exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
