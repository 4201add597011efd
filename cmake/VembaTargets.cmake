# Helpers that give every target of ours the same warnings, sanitizers and test registration.

set(VEMBA_TEST_DATA_DIR ${CMAKE_SOURCE_DIR}/tests/data)

# vemba_strict(target): warnings as errors on our own code.
function(vemba_strict target)
  # GCC 12 reports -Wrestrict falsely inside std::string at -O2; the check stays on elsewhere.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(VEMBA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# vemba_library(name [QT] SOURCES ... LIBS ...): a static library of ours. Without QT it may not
# link Qt at all; with QT, text never crosses between CP874 and Unicode by accident.
#
# The layers: a library may link only libraries of ours that already exist, i.e. those of the
# folders listed before its own in src/CMakeLists.txt (and those before it in its own folder).
# Linking one listed above it stops the configure step with the pair named.
function(vemba_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  foreach(lib IN LISTS ARG_LIBS)
    if(lib MATCHES "^vemba_" AND NOT TARGET ${lib})
      message(FATAL_ERROR "layers: ${name} links ${lib}, which is not below it "
                          "(src/CMakeLists.txt lists the folders from the bottom up)")
    endif()
  endforeach()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_QT)
    target_compile_definitions(${name} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  vemba_strict(${name})
endfunction()

# vemba_test(name [GUI] SOURCES ... LIBS ... [LABELS label]): one GoogleTest program, registered
# with CTest test by test. GUI tests run on the offscreen platform and carry the label "gui".
function(vemba_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VEMBA_TEST_DATA_DIR="${VEMBA_TEST_DATA_DIR}"
    VEMBA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VEMBA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  vemba_strict(${name})
  # gtest_discover_tests takes each property as one word: one label and one environment
  # variable per test. GUI tests draw on the offscreen platform and carry the label "gui";
  # the others clear a clock pinned in the caller's environment (scripts/test clears it too).
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE vemba_guitest)
    set(props LABELS gui ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    set(props ENVIRONMENT VEMBA_NOW=)
    if(ARG_LABELS)
      list(GET ARG_LABELS 0 label)
      list(APPEND props LABELS ${label})
    endif()
  endif()
  # A GUI test that hangs on a modal window fails after a minute rather than five.
  if(NOT ARG_TIMEOUT AND ARG_GUI)
    set(ARG_TIMEOUT 60)
  elseif(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# vemba_program(name SOURCES ... LIBS ...): an executable of ours.
function(vemba_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  vemba_strict(${name})
endfunction()

# vemba_link_if_target(program lib): links lib into program when the library exists in this
# build (libraries join as their folders land; Qt ones are absent without VEMBA_WITH_QT).
function(vemba_link_if_target program lib)
  if(TARGET ${lib})
    target_link_libraries(${program} PRIVATE ${lib})
  endif()
endfunction()

# vemba_test_folder(prefix LIBS lib…): every *_test.cpp in the current folder becomes a test
# program of its own (prefix_<file>), linked with those of the libraries that exist in this
# build; *_gui_test.cpp files run as GUI tests and are built only with Qt. Folders shared by
# several units use this so that one unit's tests never stop another's from building.
function(vemba_test_folder prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(file IN LISTS tests)
    get_filename_component(stem ${file} NAME_WE)
    set(gui "")
    if(stem MATCHES "_gui_test$")
      if(NOT VEMBA_WITH_QT)
        continue()
      endif()
      set(gui GUI)
    endif()
    vemba_test(${prefix}_${stem} ${gui} SOURCES ${file} LABELS ${ARG_LABELS})
    foreach(lib IN LISTS ARG_LIBS)
      cmake_language(EVAL CODE "
        cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vemba_link_if_target ${prefix}_${stem} ${lib})")
    endforeach()
  endforeach()
endfunction()
