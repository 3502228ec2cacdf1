# One static library per engine facility: blastback_<name> holds every source under src/engine/<name>/.
#
#   blastback_facility(<name> [DEPS facility...] [PUBLIC_LIBS lib...] [PRIVATE_LIBS lib...]
#                      [WRAPS header-group...])
#
# DEPS are the facilities it builds on (their headers show in its own, so they are public).
# PRIVATE_LIBS are the third-party libraries it wraps: nothing above it sees their headers or links them.
# WRAPS names the header groups (see BLASTBACK_HEADER_GROUPS) the facility may include; every other
# target gets an #error in their place, so a stray include fails at compile time.

# Headers that sit on the compiler's search path and so would compile anywhere: third-party ones
# under /usr/include, and the platform shell's own, which only the application and the platform
# reach (the rest of the tree sees `src/`). Each group maps to folders or files under its root whose
# headers get a stand-in that stops the build.
set(BLASTBACK_HEADER_GROUPS sdl gl box2d sqlite bullet platform)
set(BLASTBACK_HEADERS_sdl SDL2)
set(BLASTBACK_HEADERS_gl epoxy GL GLES GLES2 GLES3 EGL KHR)
set(BLASTBACK_HEADERS_box2d box2d)
set(BLASTBACK_HEADERS_sqlite sqlite3.h sqlite3ext.h)
# Bullet's own folder is on the path only of the facility that links it; the prefixed form is not.
set(BLASTBACK_HEADERS_bullet bullet)
set(BLASTBACK_HEADERS_platform engine/platform)
set(BLASTBACK_HEADERS_ROOT_platform "${PROJECT_SOURCE_DIR}/src")
set(BLASTBACK_GUARD_SAYS_platform "belongs to the application shell: only the app and the platform reach it")

set(BLASTBACK_GUARD_ROOT "${CMAKE_BINARY_DIR}/guarded_headers")

# Writes <root>/<group>/... with one stand-in per real header of the group. Third-party headers are
# written once; the project's own are looked at on every configure, so a new header is guarded too.
function(_blastback_write_guards group)
  set(root "${BLASTBACK_GUARD_ROOT}/${group}")
  set(base_root "/usr/include")
  if(DEFINED BLASTBACK_HEADERS_ROOT_${group})
    set(base_root "${BLASTBACK_HEADERS_ROOT_${group}}")
    file(REMOVE_RECURSE "${root}")
  elseif(EXISTS "${root}/.done")
    return()
  endif()
  set(says "belongs to the engine: reach it through the facility that wraps it")
  if(DEFINED BLASTBACK_GUARD_SAYS_${group})
    set(says "${BLASTBACK_GUARD_SAYS_${group}}")
  endif()
  foreach(entry ${BLASTBACK_HEADERS_${group}})
    set(base "${base_root}/${entry}")
    if(IS_DIRECTORY "${base}")
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${base_root}" "${base}/*.h" "${base}/*.hpp")
    elseif(EXISTS "${base}")
      set(headers "${entry}")
    else()
      set(headers)
    endif()
    foreach(h ${headers})
      file(WRITE "${root}/${h}" "#error \"<${h}> ${says}\"\n")
    endforeach()
  endforeach()
  file(WRITE "${root}/.done" "")
endfunction()

foreach(group ${BLASTBACK_HEADER_GROUPS})
  _blastback_write_guards(${group})
endforeach()

# Puts the stand-ins of every group the target does not wrap ahead of the real headers.
function(blastback_guard_headers target)
  set(allowed ${ARGN})
  foreach(group ${BLASTBACK_HEADER_GROUPS})
    if(NOT group IN_LIST allowed)
      target_include_directories(${target} BEFORE PRIVATE "${BLASTBACK_GUARD_ROOT}/${group}")
    endif()
  endforeach()
endfunction()

set(BLASTBACK_FACILITIES)

function(blastback_facility name)
  cmake_parse_arguments(F "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS;WRAPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/engine/${name}/*.cpp")
  if(NOT sources)
    # A facility with headers only so far still gets its target, so others can name it.
    set(sources "${CMAKE_BINARY_DIR}/empty_${name}.cpp")
    file(WRITE "${sources}" "")
  endif()
  set(target blastback_${name})
  add_library(${target} STATIC ${sources})
  if(BLASTBACK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  endif()
  foreach(dep ${F_DEPS})
    target_link_libraries(${target} PUBLIC blastback_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC ${F_PUBLIC_LIBS} PRIVATE ${F_PRIVATE_LIBS})
  blastback_guard_headers(${target} ${F_WRAPS})
  set(BLASTBACK_FACILITIES ${BLASTBACK_FACILITIES} ${name} PARENT_SCOPE)
  # name:dep,dep for the include layering check.
  list(JOIN F_DEPS "," deps)
  set_property(GLOBAL APPEND PROPERTY BLASTBACK_FACILITY_DEPS "${name}:${deps}")
endfunction()
