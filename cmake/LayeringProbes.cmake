# Tests that the build keeps the layers: a source on a given library's side that includes a header
# it must not reach fails to compile. Each probe is a one-line source built on demand by its test.
#
#   blastback_layering_probe(<test name> <library> <header> <what the compiler must say>)
#   blastback_link_probe(<test name> <library> <source text> <the symbol the linker must miss>)

function(blastback_layering_probe test library header expected)
  set(dir "${CMAKE_BINARY_DIR}/layering_probes")
  set(src "${dir}/${test}.cpp")
  file(WRITE "${src}" "#include <${header}>\n")
  set(target layering_probe_${test})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL "${src}")
  target_link_libraries(${target} PRIVATE ${library})
  # A probe stands where a source of `library` would: it gets the stand-ins that library gets.
  get_target_property(guards ${library} INCLUDE_DIRECTORIES)
  foreach(g ${guards})
    if(g MATCHES "^${BLASTBACK_GUARD_ROOT}/")
      target_include_directories(${target} BEFORE PRIVATE "${g}")
    endif()
  endforeach()
  # Makefiles build one target alone with <target>/fast; the libraries it names are built already.
  set(build_target ${target})
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(build_target ${target}/fast)
  endif()
  add_test(NAME Layering.${test}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${build_target})
  string(REPLACE "." "\\." expected_re "${expected}")
  set_tests_properties(Layering.${test} PROPERTIES
    PASS_REGULAR_EXPRESSION "${expected_re}" RESOURCE_LOCK build_tree)
endfunction()

# A program of the given source linked against `library` alone: fails to link when the library
# does not bring in what the source calls.
function(blastback_link_probe test library source symbol)
  set(src "${CMAKE_BINARY_DIR}/layering_probes/${test}.cpp")
  file(WRITE "${src}" "${source}")
  set(target layering_probe_${test})
  add_executable(${target} EXCLUDE_FROM_ALL "${src}")
  target_link_libraries(${target} PRIVATE ${library})
  set(build_target ${target})
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(build_target ${target}/fast)
  endif()
  add_test(NAME Layering.${test}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${build_target})
  string(REGEX REPLACE "([][.*+?()^$])" "\\\\\\1" symbol_re "${symbol}")
  # GNU ld and lld word it differently.
  set_tests_properties(Layering.${test} PROPERTIES
    PASS_REGULAR_EXPRESSION "undefined reference to `${symbol_re}'|undefined symbol: ${symbol_re}"
    RESOURCE_LOCK build_tree)
endfunction()
