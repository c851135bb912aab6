# Helpers shared by every directory: one static library per directory, one test executable per
# library. Sources are picked up by glob, so adding a file needs no CMake edit.

# Adds every immediate subdirectory that has a CMakeLists.txt.
macro(insa_add_subdirectories)
  file(GLOB _insa_children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _insa_children)
  foreach(_child IN LISTS _insa_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# insa_library(<target> [SOURCES ...] [DEPS ...] [RECURSE])
# Without SOURCES, every *.cpp and *.h of the directory; with RECURSE also those of its
# subfolders (the topic folders of a subsystem, which have no CMakeLists.txt of their own).
function(insa_library target)
  cmake_parse_arguments(ARG "RECURSE" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(_glob GLOB)
    if(ARG_RECURSE)
      set(_glob GLOB_RECURSE)
    endif()
    file(${_glob} ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# insa_test(<target> [SOURCES ...] [DEPS ...] [LABELS ...] [ENVIRONMENT ...] [NO_GROUP_ENTRY])
# Without SOURCES, every *.cpp and *.h of the directory. Registers the executable as one ctest
# entry; the tests inside run in one process so that the per-process database template is built
# once. Label "db" makes the PostgreSQL pass run it again. ENVIRONMENT (NAME=value ...) is added to
# the entry's environment, not to the other entries of the same program. In the sanitizer build (INSA_SANITIZE)
# only the tests that link no screen code are registered: those of the platform, the database,
# the framework and the stored code, which meet files and input from outside and own the memory
# tricks; the screens' tests run in the normal build on both engines. The others are still
# defined there, left out of `all`, so that `ninja <test>` builds one on demand.
# With NO_GROUP_ENTRY a grouped folder (INSA_TEST_GROUPS) has no entry of its own: the folder above
# runs its tests from entries it makes itself (tests/app: the roles test in parts).
# The tests' own code (not the code they test, which keeps the build's optimisation) is compiled
# without optimisation: it runs once per test, and at -O3 it took two to three times as long to
# compile (one test unit of the payroll screens: 58 s of processor time against 21 s), a third of
# a build from an empty cache.
set(INSA_TEST_CODE_OPTIONS -O0 CACHE STRING "Compiler options of the tests' own code")

# INSA_TEST_GROUPS: the tests of a subsystem folder that sets INSA_TEST_GROUP (every test folder
# of tests/ with several programs, see tests/payroll/CMakeLists.txt) link into one program instead
# of one per folder (a link of 0.8 to 1.3 s of processor time each).
# Each folder's tests still run in a process of their own, as the ctest entry of the folder's name:
# the program runs only the tests defined in that folder's sources (see test_main.cpp), so that
# the tests of a process, their database and their order stay what they were. The folder's code is
# compiled as before, into a static library of the folder's target name that the program takes
# whole. The sanitizer build, which links no screen code, keeps one program per folder.
option(INSA_TEST_GROUPS "One test program per subsystem folder of tests/" ON)

function(insa_test target)
  cmake_parse_arguments(ARG "NO_GROUP_ENTRY" "" "SOURCES;DEPS;LABELS;ENVIRONMENT" ${ARGN})
  set(explicit_sources ${ARG_SOURCES})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(INSA_TEST_GROUPS AND INSA_TEST_GROUP AND NOT INSA_SANITIZE)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE insa_test_support ${ARG_DEPS})
    target_compile_options(${target} PRIVATE ${INSA_TEST_CODE_OPTIONS})
    # The sources whose tests are this folder's: its files when named, else its folder.
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(owns "${dir}/")
    if(explicit_sources)
      set(owns)
      foreach(source IN LISTS explicit_sources)
        list(APPEND owns "${dir}/${source}")
      endforeach()
    endif()
    list(JOIN owns "," owns)
    set_property(GLOBAL APPEND PROPERTY INSA_TEST_GROUP_${INSA_TEST_GROUP} ${target})
    set_property(GLOBAL PROPERTY INSA_TEST_OWNS_${target} "${owns}")
    set_property(GLOBAL PROPERTY INSA_TEST_LABELS_${target} "${ARG_LABELS}")
    set_property(GLOBAL PROPERTY INSA_TEST_ENVIRONMENT_${target} "${ARG_ENVIRONMENT}")
    set_property(GLOBAL PROPERTY INSA_TEST_NO_ENTRY_${target} ${ARG_NO_GROUP_ENTRY})
    return()
  endif()
  set(screens)
  if(INSA_SANITIZE)
    _insa_screen_targets(screen_targets)
    foreach(dep IN LISTS ARG_DEPS)
      if(TARGET ${dep})
        _insa_link_path(${dep} "${screen_targets}" screens)
        if(screens)
          break()
        endif()
      endif()
    endforeach()
  endif()
  if(screens)
    add_executable(${target} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  else()
    add_executable(${target} ${ARG_SOURCES})
  endif()
  target_link_libraries(${target} PRIVATE insa_test_support ${ARG_DEPS})
  target_compile_options(${target} PRIVATE ${INSA_TEST_CODE_OPTIONS})
  if(screens)
    return()
  endif()
  _insa_test_entry(${target} "${ARG_LABELS}" ${target})
  _insa_test_environment(${target} "${ARG_ENVIRONMENT}")
endfunction()

# Adds the assignments to the environment of the ctest entry <name>.
function(_insa_test_environment name assignments)
  if(assignments)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${assignments})
  endif()
endfunction()

# insa_test_group(<program>): after the subfolders of a subsystem's test folder, which set
# INSA_TEST_GROUP to <program> before adding them: the program of their tests and one ctest entry
# per folder (see INSA_TEST_GROUPS). Does nothing without grouping.
function(insa_test_group program)
  get_property(members GLOBAL PROPERTY INSA_TEST_GROUP_${program})
  if(NOT members)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${program}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The tests are those of the libraries the program takes whole.\n")
  add_executable(${program} ${source})
  set_target_properties(${program} PROPERTIES AUTOMOC OFF DISABLE_PRECOMPILE_HEADERS ON)
  set(owners)
  foreach(member IN LISTS members)
    target_link_libraries(${program} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${member}>")
    get_property(owns GLOBAL PROPERTY INSA_TEST_OWNS_${member})
    list(APPEND owners "${owns}")
  endforeach()
  target_link_libraries(${program} PRIVATE insa_test_support)
  list(JOIN owners "|" owners)
  set(index 0)
  foreach(member IN LISTS members)
    get_property(no_entry GLOBAL PROPERTY INSA_TEST_NO_ENTRY_${member})
    if(NOT no_entry)
      get_property(labels GLOBAL PROPERTY INSA_TEST_LABELS_${member})
      _insa_test_entry(${member} "${labels}" ${program} --insa_member=${index} "--insa_members=${owners}")
      get_property(environment GLOBAL PROPERTY INSA_TEST_ENVIRONMENT_${member})
      _insa_test_environment(${member} "${environment}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

# The migrated databases the test programs and benches copy (tests/templates), made once per
# ctest run by the first test program registered (one that every build has): an SQLite file, and
# with INSA_TEST_PG a PostgreSQL template database named after the build folder, so that two
# builds can share a server. Migrating took 1.5 to 2 s of processor time per program on SQLite
# and about 2 s of the server's per program on PostgreSQL. A program run by hand, without these
# variables, migrates its own. Sets <out> to the variables' assignments.
function(insa_test_templates_environment out)
  string(MD5 build_key "${PROJECT_BINARY_DIR}")
  string(SUBSTRING "${build_key}" 0 12 build_key)
  set(${out} "INSA_TEST_SQLITE_TEMPLATE=${PROJECT_BINARY_DIR}/tests/insa_test_template.sqlite"
    "INSA_TEST_PG_TEMPLATE=insa_tmpl_${build_key}" PARENT_SCOPE)
endfunction()

# The ctest entry <name> running COMMAND... with the tests' environment and labels.
function(_insa_test_entry name labels)
  add_test(NAME ${name} COMMAND ${ARGN})
  insa_test_templates_environment(templates)
  get_property(made GLOBAL PROPERTY INSA_TEST_TEMPLATES SET)
  if(NOT made)
    list(GET ARGN 0 program)
    set_property(GLOBAL PROPERTY INSA_TEST_TEMPLATES ${program})
    add_test(NAME insa_test_templates COMMAND ${program} --insa_make_templates)
    set_tests_properties(insa_test_templates PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${templates}"
      FIXTURES_SETUP insa_test_templates LABELS db TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${templates}"
    FIXTURES_REQUIRED insa_test_templates TIMEOUT 1800)
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# The folders of the screens (the shared screen bases first) and the program, whose code the sanitizer build leaves out.
set(INSA_SCREEN_DIRS workforce personnel attendance overtime payroll settlement labour facilities messaging app)

# Every target defined under the screen folders (computed once, after those folders were added).
function(_insa_screen_targets out)
  get_property(known GLOBAL PROPERTY INSA_SCREEN_TARGETS SET)
  if(NOT known)
    set(targets)
    foreach(dir IN LISTS INSA_SCREEN_DIRS)
      if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        _insa_targets_of(${PROJECT_SOURCE_DIR}/${dir} dir_targets)
        list(APPEND targets ${dir_targets})
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY INSA_SCREEN_TARGETS "${targets}")
  endif()
  get_property(targets GLOBAL PROPERTY INSA_SCREEN_TARGETS)
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The stored-code libraries (insa_procs_*) serve screens and stored code alike and must not bring
# in widgets: fails the configuration when one of them links Qt6::Widgets, directly or through
# another library. Called at the end of the top-level CMakeLists, when every target exists.
function(_insa_targets_of dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _insa_targets_of(${child} child_targets)
    list(APPEND targets ${child_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The link items of a target as target names: generator expressions such as
# $<LINK_LIBRARY:WHOLE_ARCHIVE,lib> are reduced to the library, directory markers dropped.
function(_insa_link_items target out)
  set(items)
  get_target_property(type ${target} TYPE)
  set(properties INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  foreach(property IN LISTS properties)
    get_target_property(values ${target} ${property})
    if(NOT values)
      continue()
    endif()
    foreach(value IN LISTS values)
      string(REGEX REPLACE "^::@\\(.*\\)$" "" value "${value}")
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" value "${value}")
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" value "${value}")
      string(REGEX REPLACE "^\\$<TARGET_FILE:(.*)>$" "\\1" value "${value}")
      if(value AND TARGET ${value})
        list(APPEND items ${value})
      endif()
    endforeach()
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# The chain of link items "a -> b -> c" from `target` to the first of `goals` it links, directly
# or through other libraries (breadth-first, aliases resolved), or "" when it links none.
function(_insa_link_path target goals out)
  set(queue ${target})
  set(seen ${target})
  set(via_${target} ${target})
  set(${out} "" PARENT_SCOPE)
  if(target IN_LIST goals)
    set(${out} ${target} PARENT_SCOPE)
    return()
  endif()
  while(queue)
    list(POP_FRONT queue current)
    _insa_link_items(${current} items)
    foreach(item IN LISTS items)
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      if(item IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${item})
      set(via_${item} "${via_${current}} -> ${item}")
      if(item IN_LIST goals)
        set(${out} "${via_${item}}" PARENT_SCOPE)
        return()
      endif()
      list(APPEND queue ${item})
    endforeach()
  endwhile()
endfunction()

function(insa_check_procs_without_widgets)
  get_target_property(widgets Qt6::Widgets ALIASED_TARGET)
  if(NOT widgets)
    set(widgets Qt6::Widgets)
  endif()
  _insa_targets_of(${PROJECT_SOURCE_DIR} targets)
  list(FILTER targets INCLUDE REGEX "^insa_procs_")
  foreach(target IN LISTS targets)
    _insa_link_path(${target} "${widgets};Qt6::Widgets" path)
    if(path)
      message(FATAL_ERROR "${target} links Qt6::Widgets (${path}); the stored-code libraries "
        "under database/procs must not depend on widgets: move the widget part to the screens.")
    endif()
  endforeach()
endfunction()

# Precompiled headers (INSA_PCH): one precompiled header per family of targets that compile with
# the same options, built once by a small target of its own and reused by every target of the
# family (a precompiled header is only valid for units compiled with the options it was made
# with: -O3 and -O0 differ in their predefined macros). The families: the libraries and programs
# without widgets (cmake/pch/Core.h), those with widgets (Widgets.h), both at the build's
# optimisation, and the tests' own code at INSA_TEST_CODE_OPTIONS (Test.h). A target with
# compile options of its own (the fuzzed readers of the sanitizer build) keeps none. The moc
# unit of a target without Q_OBJECT classes is empty and does not load the header: loading it
# costs about half of parsing it. Called at the end of the top-level CMakeLists, when every
# target exists.
function(insa_precompile_headers)
  if(NOT INSA_PCH)
    return()
  endif()
  set(empty ${PROJECT_BINARY_DIR}/insa_pch.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// The precompiled header's own unit.\n")
  set(header_core ${PROJECT_SOURCE_DIR}/cmake/pch/Core.h)
  set(header_widgets ${PROJECT_SOURCE_DIR}/cmake/pch/Widgets.h)
  set(header_test ${PROJECT_SOURCE_DIR}/cmake/pch/Test.h)
  set(links_core Qt6::Core)
  set(links_widgets Qt6::Core Qt6::Gui Qt6::Widgets)
  set(links_test Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest GTest::gmock)
  get_target_property(widgets Qt6::Widgets ALIASED_TARGET)
  get_target_property(core Qt6::Core ALIASED_TARGET)
  # The options every target has (add_compile_options of the top level), beside its own.
  get_property(common DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  _insa_targets_of(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
    if(imported OR disabled OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options)
      set(options)
    endif()
    if(common)
      list(REMOVE_ITEM options ${common})
    endif()
    if(options STREQUAL "${INSA_TEST_CODE_OPTIONS}" AND NOT options STREQUAL "")
      set(family test)
    elseif(options STREQUAL "")
      _insa_link_path(${target} "${widgets};Qt6::Widgets" path)
      if(path)
        set(family widgets)
      else()
        _insa_link_path(${target} "${core};Qt6::Core" path)
        if(NOT path)
          continue()
        endif()
        set(family core)
      endif()
    else()
      continue()
    endif()
    if(NOT TARGET insa_pch_${family})
      add_library(insa_pch_${family} STATIC EXCLUDE_FROM_ALL ${empty})
      target_include_directories(insa_pch_${family} PRIVATE ${PROJECT_SOURCE_DIR})
      target_link_libraries(insa_pch_${family} PRIVATE ${links_${family}})
      if(family STREQUAL "test")
        target_compile_options(insa_pch_${family} PRIVATE ${INSA_TEST_CODE_OPTIONS})
      endif()
      set_target_properties(insa_pch_${family} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
      # The header is compiled through cmake/pch-sum, which writes the checksum ccache hashes in
      # place of the header itself (the header holds the build folder's path; the sum does not).
      set(launcher ${PROJECT_SOURCE_DIR}/cmake/pch-sum ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER_LAUNCHER})
      set_target_properties(insa_pch_${family} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
      target_precompile_headers(insa_pch_${family} PRIVATE ${header_${family}})
    endif()
    target_precompile_headers(${target} REUSE_FROM insa_pch_${family})
    _insa_skip_empty_moc_unit(${target})
  endforeach()
endfunction()

# Switches the automatic moc off for every target of the project none of whose files that moc
# would read declares a Q_OBJECT, Q_GADGET or Q_NAMESPACE (the sources and headers listed, and the
# header beside each source, which moc reads unlisted): most libraries of stored code, tests and
# benches. Such a target then has no automatic moc step (cmake's scan of every source and header,
# a second or two of processor time even when it finds nothing) and no moc unit to compile. A
# source that cannot be read at configure time (a generated one) keeps the moc on. Called at the
# end of the top-level CMakeLists, when every target exists.
function(insa_moc_where_declared)
  _insa_targets_of(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(needed OFF)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.(h|hpp|cpp|cc|cxx)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      if(NOT EXISTS ${source})
        set(needed ON)
        break()
      endif()
      set(files ${source})
      if(source MATCHES "^(.*)\\.(cpp|cc|cxx)$")
        list(APPEND files ${CMAKE_MATCH_1}.h)
      endif()
      _insa_declares_meta_object("${files}" needed)
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()

# Sets `out` ON when one of `files` that exists declares a Q_OBJECT, Q_GADGET or Q_NAMESPACE, the
# classes and namespaces moc must see.
function(_insa_declares_meta_object files out)
  foreach(file IN LISTS files)
    if(EXISTS ${file})
      file(STRINGS ${file} declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(declares)
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# Leaves the target's moc unit without the precompiled header when none of its headers declares
# a Q_OBJECT, Q_GADGET or Q_NAMESPACE (the unit then holds nothing).
function(_insa_skip_empty_moc_unit target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(headers)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      list(APPEND headers ${source})
    endif()
  endforeach()
  _insa_declares_meta_object("${headers}" declares)
  if(declares)
    return()
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# INSA_FAST_MOC: every target's automatic moc step runs moc through cmake/moc.sh.in, which passes
# it only this project's include folders (moc then reads a screen header's own includes instead of
# some 490 files of Qt and the system: about 0.07 s instead of 2 s of processor time per header;
# the automatic moc steps were a tenth of a build from an empty cache on two cores). Called at the
# end of the top-level CMakeLists, when every target exists.
option(INSA_FAST_MOC "Run moc with the project's include folders only" ON)
function(insa_fast_moc)
  if(NOT INSA_FAST_MOC OR NOT TARGET Qt6::moc)
    return()
  endif()
  get_target_property(INSA_MOC_REAL Qt6::moc IMPORTED_LOCATION)
  if(NOT INSA_MOC_REAL)
    foreach(config RELEASE RELWITHDEBINFO NONE DEBUG)
      get_target_property(INSA_MOC_REAL Qt6::moc IMPORTED_LOCATION_${config})
      if(INSA_MOC_REAL)
        break()
      endif()
    endforeach()
  endif()
  if(NOT INSA_MOC_REAL)
    return()
  endif()
  set(wrapper ${PROJECT_BINARY_DIR}/insa-moc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  _insa_targets_of(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT imported AND automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
endfunction()
