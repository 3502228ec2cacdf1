# Precompiled headers (BLASTBACK_PCH): most of a source file's compile time here is parsing the
# standard library, glm and fmt. Each tree precompiles them once, in a target of its own, and every
# target reuses that one copy. The clang release tree CI builds has them too; the GCC release preset
# and the browser build keep them off, so a missing include still fails somewhere.
set(BLASTBACK_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <stdexcept> <string>
  <string_view> <type_traits> <unordered_map> <utility> <variant> <vector> <coroutine>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/geometric.hpp> <glm/gtc/quaternion.hpp>
  <glm/mat4x4.hpp> <fmt/format.h> <nlohmann/json.hpp>)
set(BLASTBACK_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

# blastback_pch_base(<name> [HEADERS header...] [LIBS target...] [OPTIONS option...]): the target
# that holds one precompiled copy of the common headers and the extra ones given.
function(blastback_pch_base name)
  cmake_parse_arguments(P "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  add_library(${name} OBJECT ${BLASTBACK_PCH_DIR}/Empty.cpp)
  target_link_libraries(${name} PRIVATE fmt::fmt nlohmann_json::nlohmann_json ${P_LIBS})
  if(P_OPTIONS)
    target_compile_options(${name} PRIVATE ${P_OPTIONS})
  endif()
  target_precompile_headers(${name} PRIVATE ${BLASTBACK_PCH_HEADERS} ${P_HEADERS})
endfunction()

# Every C++ library and executable made so far in this folder reuses the base's headers, but for the
# targets named after OWN: their libraries' flags define macros the standard headers read (GCC
# then refuses the shared copy, and -Werror=invalid-pch says which), so they precompile their own.
function(blastback_use_pch base)
  cmake_parse_arguments(P "" "" "OWN" ${ARGN})
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target STREQUAL base OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    if(excluded)
      continue()  # the layering probes compile one header alone, on purpose
    endif()
    if(target IN_LIST P_OWN)
      target_precompile_headers(${target} PRIVATE ${BLASTBACK_PCH_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM ${base})
    endif()
  endforeach()
endfunction()
