# Build settings shared by every target: compiler flags are set here and nowhere else.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
# -O2 -g and assertions kept: the game's checks stay on in the shipped build.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g")
# Release (tools/build.sh release) is the same code with the assertions off, for the benchmarks.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -g -DNDEBUG")

option(TARVOCK_BUILD_TESTS "Build the unit, gl and e2e tests" ON)
option(TARVOCK_BUILD_BENCH "Build the benchmarks" ON)
option(TARVOCK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TARVOCK_TSAN "Build with ThreadSanitizer" OFF)
option(TARVOCK_FUZZ "Build the libFuzzer targets (clang only)" OFF)
# Unity builds compile a batch of a library's or test program's .cpp files as one: the headers (GoogleTest's above
# all) are parsed once per batch, which keeps a cold build (CI) short. Names at file scope must then be unique within
# a library or test program: give a file's helpers names of its own, even inside an unnamed namespace.
option(TARVOCK_UNITY_BUILD "Compile each library's sources in batches" ON)
set(TARVOCK_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")
option(TARVOCK_TEST_EACH_CASE "Register each GoogleTest test as a CTest test of its own (a process each)" OFF)

find_program(TARVOCK_CCACHE ccache)
if(TARVOCK_CCACHE)
  # What ccache needs to cache compiles that use a precompiled header (the tests'): it cannot see the header's
  # defines or time macros through the .gch, and the .gch is written just before the compiles that read it. The
  # code uses no time macros, and ninja writes no header while a compile runs.
  set(launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TARVOCK_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# lld links the large debug-info programs several times faster than the default linker (mold is no faster on two
# cores and takes more CPU for the same link).
find_program(TARVOCK_LLD ld.lld)
if(TARVOCK_LLD)
  add_link_options(-fuse-ld=lld)
  # ThinLTO's code generation is cached between links: the benchmark programs share most of their modules, and a
  # change to one file then compiles that module again, not every module of every program.
  if(CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_link_options(-Wl,--thinlto-cache-dir=${CMAKE_BINARY_DIR}/thinlto-cache)
  endif()
endif()

if(TARVOCK_SANITIZE)
  # -O1: ASan's own advice, and half the compile time of -O2 with the instrumentation. Line tables only (-g1): a
  # sanitizer's stack names the same functions, inlined frames and lines as with -g, and the compile takes a seventh
  # less; only a debugger misses the variables.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The environment of every test (and so of the programs the e2e tests start).
set(TARVOCK_TEST_ENVIRONMENT "")
if(TARVOCK_SANITIZE)
  # Leaks are checked at every exit, past those the suppression file lets through (leaks made inside the system's
  # GL, window and sound libraries); the first undefined behaviour stops the program with its stack. Dynamic TLS
  # blocks are not tracked through __tls_get_addr: this clang's runtime takes a block that lies 16 bytes past a
  # page boundary for one with glibc's header before it and reads its bounds from the heap bytes there, and its
  # check at exit then crashed scanning that range, where the driver's block happened to land so (an absolute
  # program path, as CTest gives, was enough). The blocks stay reachable for the check through glibc's own table.
  set(TARVOCK_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan-suppressions.txt:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
if(TARVOCK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 with this instrumentation warns of bounds and sizes it cannot prove inside the standard library's
    # inlined copies (a vector's insert of n values, a string's copy), at calls whose sizes are in range; its other
    # builds do not.
    add_compile_options(-Wno-array-bounds -Wno-stringop-overflow)
  endif()
  # Mesa's software driver draws on raster threads of its own, which race with its drawing thread over each
  # fence's mutex and condition variable in ways ThreadSanitizer cannot see ordered (the driver's own atomics) and
  # no suppression can name without hiding races of ours (tools/tsan-suppressions.txt says why): without raster
  # threads it draws on the calling thread, and the fences need no hand-over. tools/stress_startups.py does the same.
  set(TARVOCK_TEST_ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/tsan-suppressions.txt"
    "LP_NUM_THREADS=0")
endif()
if(TARVOCK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARVOCK_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # The first undefined behaviour stops the fuzzer and leaves its input as a reproducer, as an ASan finding does.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(Threads REQUIRED)

# Libraries that the program links, in dependency order; each folder's library appends itself.
set(TARVOCK_PROGRAM_LIBS "" CACHE INTERNAL "")

function(tarvock_set_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
endfunction()

# unit_tests: every program that a test labelled unit runs, and so the libraries they link (a quicker sanitizer
# build than the whole one CI runs). tarvock_test and tarvock_fuzzer add theirs.
if(TARVOCK_BUILD_TESTS)
  add_custom_target(unit_tests)
endif()

# One static library per source folder, from every .cpp below it except the program's own main.cpp.
#   tarvock_library(engine_core DEPS Threads::Threads)
# TOOL: a library of our tools (data writers), which the game program does not link.
# FOLDERS: the source folders (from the project root) when the library spans more than its own folder.
# EXCLUDE: subfolders (of its own folder) that build targets of their own.
function(tarvock_library name)
  cmake_parse_arguments(ARG "TOOL" "" "DEPS;FOLDERS;EXCLUDE" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/*.cpp" OUTPUT_VARIABLE patterns)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${patterns})
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tarvock_set_flags(${name})
  set_target_properties(${name} PROPERTIES
    UNITY_BUILD ${TARVOCK_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${TARVOCK_UNITY_BATCH_SIZE})
  if(NOT ARG_TOOL)
    set(TARVOCK_PROGRAM_LIBS ${TARVOCK_PROGRAM_LIBS} ${name} CACHE INTERNAL "")
  endif()
endfunction()

# The compile flags of the test programs' own sources (and of their shared precompiled header, which GCC uses only
# where the flags match).
function(tarvock_test_flags target)
  tarvock_set_flags(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batch of test files is one large translation unit (GoogleTest's templates instantiated for each fixture):
    # with GCC's default, collecting garbage from a heap of a few megabytes on, the collections took 7% of such a
    # compile. Collecting from half a gigabyte on, and then only when the heap has doubled, leaves the largest batch
    # (sixteen files) under two gigabytes.
    target_compile_options(${target} PRIVATE --param=ggc-min-heapsize=524288 --param=ggc-min-expand=100)
  endif()
  if(TARVOCK_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batch includes each test file, so GCC takes a fixture in an unnamed namespace for one in a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(TARVOCK_SANITIZE)
    # The test bodies unoptimised: with the instrumentation, optimising them costs four times their -O0 compile
    # and finds nothing more; the libraries they test keep -O1. Line tables only: a sanitizer's stack still names
    # each line, and the compile takes an eighth less. Not instrumented: the sanitizers' checks of the test bodies'
    # own code made their compile half as long again (UndefinedBehaviorSanitizer's 1.7 times), and the test
    # programs are most of a cold build. The code under test, in the libraries and programs, keeps both; the test
    # bodies' allocations still go through AddressSanitizer's allocator (double frees, leaks) and its checked libc.
    target_compile_options(${target} PRIVATE -O0 -g1 -fno-sanitize=address,undefined)
  else()
    # The test bodies at -O1 with line tables only: a third of the compile time of -O2 -g, and stacks and failures
    # still name their lines; the libraries they test keep the program's flags.
    target_compile_options(${target} PRIVATE -O1 -g1)
  endif()
endfunction()

# One GoogleTest program per test folder, from every .cpp in it and in the SUBDIRS named. CTest runs the program
# whole, one process for all its tests (one per test cost more than the tests themselves: start-up, and under the
# sanitizers the shadow memory and the leak check); a failure names its tests in the program's output.
#   tarvock_test(test_engine_core LIBS engine_core LABELS unit SUBDIRS base io)
#   tarvock_test(test_platform_gl LIBS platform LABELS gl ENVIRONMENT SDL_VIDEODRIVER=offscreen)
# SHARDS n: the tests split into n CTest entries (GoogleTest's sharding), so that a long program runs on several
#   cores; the entries are <name>/0 .. <name>/n-1.
# ALONE: tests (GoogleTest filters) that need a fresh process, each run as an entry <name>/<filter> of its own.
# -DTARVOCK_TEST_EACH_CASE=ON registers each test as a CTest test of its own instead (ctest -R Suite.Name).
function(tarvock_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS;LABELS;ENVIRONMENT;SUBDIRS;ALONE" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  if(NOT TARGET tarvock_test_headers)
    # GoogleTest and the standard headers, parsed once for every test program instead of once per batch.
    add_library(tarvock_test_headers OBJECT ${PROJECT_SOURCE_DIR}/cmake/TestHeaders.cpp)
    target_link_libraries(tarvock_test_headers PRIVATE GTest::gmock GTest::gtest)
    tarvock_test_flags(tarvock_test_headers)
    target_precompile_headers(tarvock_test_headers PRIVATE
      <gmock/gmock.h> <gtest/gtest.h>
      <algorithm> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <set> <string> <thread>
      <vector>)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES
    UNITY_BUILD ${TARVOCK_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${TARVOCK_UNITY_BATCH_SIZE})
  tarvock_test_flags(${name})
  target_precompile_headers(${name} REUSE_FROM tarvock_test_headers)
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if("unit" IN_LIST ARG_LABELS)
    add_dependencies(unit_tests ${name})
  endif()
  list(APPEND ARG_ENVIRONMENT ${TARVOCK_TEST_ENVIRONMENT})

  if(TARVOCK_TEST_EACH_CASE)
    gtest_discover_tests(${name}
      PROPERTIES LABELS "${ARG_LABELS}"
      DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES)
    # The environment is set on the discovered tests by a script of its own: through gtest_discover_tests only the
    # first variable of a list would arrive, the others being taken for property names.
    if(ARG_ENVIRONMENT)
      set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
      file(WRITE "${script}"
        "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${ARG_ENVIRONMENT}\")\nendif()\n")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
    endif()
    return()
  endif()

  set(entries "")
  foreach(test IN LISTS ARG_ALONE)
    add_test(NAME ${name}/${test} COMMAND ${name} --gtest_filter=${test})
    set_tests_properties(${name}/${test} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    list(APPEND entries ${name}/${test})
  endforeach()
  set(filter "")
  if(ARG_ALONE)
    list(JOIN ARG_ALONE ":" alone)
    set(filter --gtest_filter=-${alone})
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} ${filter})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    list(APPEND entries ${name})
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}/${shard} COMMAND ${name} ${filter})
      set_tests_properties(${name}/${shard} PROPERTIES ENVIRONMENT
        "${ARG_ENVIRONMENT};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
      list(APPEND entries ${name}/${shard})
    endforeach()
  endif()
  # An entry whose filter matches nothing (a renamed test) fails instead of passing empty. Sharded programs are
  # the long ones: started first, so that the short ones fill the cores beside them.
  if(ARG_SHARDS)
    set_tests_properties(${entries} PROPERTIES COST 100)
  endif()
  set_tests_properties(${entries} PROPERTIES
    LABELS "${ARG_LABELS}"
    FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests"
    TIMEOUT 1800)
endfunction()

# Gives tests added with add_test the environment that tarvock_test gives its own (the sanitizers' options). A
# sanitizer's report fails them also where their output, not their exit code, decides.
#   tarvock_test_environment(fuzz_cluster_seeds)
function(tarvock_test_environment)
  if(TARVOCK_TEST_ENVIRONMENT)
    set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "${TARVOCK_TEST_ENVIRONMENT}")
  endif()
  if(TARVOCK_SANITIZE OR TARVOCK_TSAN)
    set_tests_properties(${ARGN} PROPERTIES FAIL_REGULAR_EXPRESSION "ERROR: [A-Za-z]+Sanitizer|runtime error:|WARNING: ThreadSanitizer")
  endif()
endfunction()

# A libFuzzer target (built only in the fuzz configuration) from sources that define LLVMFuzzerTestOneInput.
# When tests are built, the same entry also runs over the seed corpus as a unit test (fuzz/FuzzCorpusMain.cpp),
# so every build replays the corpus without clang.
#   tarvock_fuzzer(fuzz_gml_save_reader SOURCES GMLSaveReaderFuzz.cpp LIBS gml_runtime CORPUS corpus/gml_save_reader)
function(tarvock_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(TARVOCK_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    tarvock_set_flags(${name})
  endif()
  if(TARVOCK_BUILD_TESTS)
    # The corpus runner's main compiles once for every corpus program.
    if(NOT TARGET fuzz_corpus_main)
      add_library(fuzz_corpus_main OBJECT ${PROJECT_SOURCE_DIR}/fuzz/FuzzCorpusMain.cpp)
      tarvock_set_flags(fuzz_corpus_main)
    endif()
    add_executable(${name}_corpus ${ARG_SOURCES} $<TARGET_OBJECTS:fuzz_corpus_main>)
    target_link_libraries(${name}_corpus PRIVATE ${ARG_LIBS})
    tarvock_set_flags(${name}_corpus)
    add_test(NAME ${name}_corpus COMMAND ${name}_corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
    tarvock_test_environment(${name}_corpus)
    # The longest runs of the suite (every seed, then damaged copies of it): started first, so that the other
    # tests run beside them instead of after them.
    set_tests_properties(${name}_corpus PROPERTIES LABELS unit COST 1000)
    add_dependencies(unit_tests ${name}_corpus)
  endif()
endfunction()

# In a sanitizer build every program keeps the system's libraries loaded to its end, so that the leak check sees
# the memory their globals hold and ThreadSanitizer can name the library of each frame in a report
# (cmake/SanitizerKeepsSystemLibraries.cpp); under ThreadSanitizer the sound library's setters run unseen
# (cmake/SanitizerSoundPropertyHandOver.cpp). Called once every target exists.
function(tarvock_keep_system_libraries)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerKeepsSystemLibraries.cpp)
        # Libraries loaded later (the GL driver) call it too, not only those linked.
        target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
        target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
        if(TARVOCK_TSAN)
          target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerSoundPropertyHandOver.cpp)
        endif()
      endif()
    endforeach()
  endwhile()
endfunction()
