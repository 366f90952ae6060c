# Helpers shared by the project's targets.

function(throwline_warnings target)
  # -Wrestrict is switched off: GCC 12 reports it wrongly for std::string concatenation at -O2
  # (GCC bug 105329); clang (the fuzz build) has no such warning. Before GCC 13 so are the bounds and
  # string-copy checks, which report std::string copies inlined at -O3 as reading or writing out of
  # bounds (GCC bugs 105651, 107852).
  set(gcc12 $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
                         $<${gcc12}:-Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow>)
endfunction()

# Precompiles the heavy headers that every source file of `target` reads (THROWLINE_PCH=OFF: not).
# `kind` names the set in cmake/precompiled/: Common, or Tests. Each set is compiled once per build, by
# a small target of its own, and every target using it reads that one file: a set weighs 110-160 MB.
option(THROWLINE_PCH "Precompile the heavy common headers of each target" ON)
function(throwline_precompile target kind)
  if(NOT THROWLINE_PCH)
    return()
  endif()
  set(owner throwline_pch_${kind})
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${CMAKE_SOURCE_DIR}/cmake/precompiled/Compiled.cpp)
    throwline_warnings(${owner})
    target_link_libraries(${owner} PRIVATE glm::glm nlohmann_json::nlohmann_json)
    if(kind STREQUAL "Tests")
      target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${owner} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/precompiled/${kind}.hpp)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# A static library made of every .cpp under the given folders (found again when files are added),
# less those under the folders named after EXCLUDE.
function(throwline_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  set(sources)
  foreach(dir IN LISTS arg_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    # A subsystem with no code yet still gives a library, so that the targets above it link.
    set(placeholder ${CMAKE_BINARY_DIR}/placeholders/${name}.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  throwline_warnings(${name})
  throwline_precompile(${name} Common)
endfunction()
