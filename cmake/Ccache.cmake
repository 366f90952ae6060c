# Compiler caching. With ccache on the machine every compile goes through it, with paths taken
# relative to the source folder and the build folder left out of the hash: a fresh clone, another
# worktree or the other preset's twin compile all reuse what was compiled before.
# THROWLINE_CCACHE=OFF turns it off.
option(THROWLINE_CCACHE "Compile through ccache when it is installed" ON)
find_program(THROWLINE_CCACHE_PROGRAM ccache)
if(THROWLINE_CCACHE AND THROWLINE_CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros ${THROWLINE_CCACHE_PROGRAM})
endif()
