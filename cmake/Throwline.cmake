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
  throwline_unity(${name})
endfunction()

# Unity build: compiles the sources of `target` in batches of THROWLINE_UNITY_BATCH files, one
# translation unit a batch, so that the headers, the templates they instantiate and the inline code
# are compiled once a batch instead of once a file (THROWLINE_UNITY=OFF: one file a unit). A file
# with compile settings of its own, or marked SKIP_UNITY_BUILD_INCLUSION, stays a unit of its own.
# The batches include their files by paths relative to themselves (CMake's own unity build writes
# absolute ones), so that a fresh clone elsewhere still hits the compiler cache. The batches are made
# when the folder's CMakeLists.txt is done, after every source's own settings are known.
option(THROWLINE_UNITY "Compile the sources of each target in batches" ON)
set(THROWLINE_UNITY_BATCH 16 CACHE STRING "Source files a unity batch holds")
# Files (absolute paths) to compile alone, out of the batches: none today. A file-local name (in an
# unnamed namespace) must differ from those of the other files of its target, or the file goes here.
set(THROWLINE_UNITY_ALONE)
function(throwline_unity target)
  if(THROWLINE_UNITY)
    # (the arguments of a deferred call are read when it runs: the target's name goes in as text)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL throwline_make_batches [[${target}]])")
  endif()
endfunction()

function(throwline_make_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched)
  set(alone)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    set(own)
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(value ${source} ${property})
      if(value)
        set(own TRUE)
      endif()
    endforeach()
    if(own OR path IN_LIST THROWLINE_UNITY_ALONE OR NOT path MATCHES "\\.cpp$")
      list(APPEND alone ${source})
    else()
      list(APPEND batched ${path})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  # As few batches as the batch size allows, the files shared out evenly among them.
  math(EXPR batches "(${count} + ${THROWLINE_UNITY_BATCH} - 1) / ${THROWLINE_UNITY_BATCH}")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  set(units)
  set(first 0)
  foreach(batch RANGE 1 ${batches})
    math(EXPR end "${count} * ${batch} / ${batches}")
    math(EXPR length "${end} - ${first}")
    list(SUBLIST batched ${first} ${length} files)
    set(content)
    foreach(path IN LISTS files)
      file(RELATIVE_PATH relative ${dir} ${path})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(unit ${dir}/${target}_${batch}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
    # GCC takes every file a batch includes for a header, and reports the coroutine frames that
    # hold a lambda or a file-local type as if a header defined them (-Wsubobject-linkage).
    set_source_files_properties(${unit} PROPERTIES COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    list(APPEND units ${unit})
    set(first ${end})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${units} ${alone})
endfunction()
