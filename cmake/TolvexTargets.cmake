# Whether any of the libraries is Qt or one of ours built on it: such code compiles with the
# precompiled Qt headers.
function(_tolvex_links_qt out)
  set(_qt OFF)
  foreach(_lib ${ARGN})
    if(_lib MATCHES "^Qt6::")
      set(_qt ON)
    elseif(TARGET ${_lib})
      get_target_property(_lib_qt ${_lib} TOLVEX_LINKS_QT)
      if(_lib_qt)
        set(_qt ON)
      endif()
    endif()
  endforeach()
  set(${out} ${_qt} PARENT_SCOPE)
endfunction()

# One library per source folder: every .cpp in the folder is part of it, so adding a
# file needs no edit here.
function(tolvex_library name folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    _tolvex_links_qt(_qt ${ARGN})
    if(_qt)
      set_target_properties(${name} PROPERTIES TOLVEX_LINKS_QT ON)
      tolvex_compile_batched(${name} qt 16)
    else()
      tolvex_compile_batched(${name} core 16)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test program per test folder, registered with CTest in shards (each case alone with
# TOLVEX_TEST_EACH_CASE).
function(tolvex_test_suite name folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  # A file listed in tests/CMakeLists.txt as clashing compiles alone.
  set(_family test)
  _tolvex_links_qt(_qt ${ARGN})
  if(_qt)
    set(_family qt_test)
  endif()
  tolvex_compile_batched(${name} ${_family} 32)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TOLVEX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  if(TOLVEX_TEST_EACH_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    return()
  endif()
  # A sanitised Qt test program takes a few tenths of a second to start, about as long as most of
  # its cases take to run: started once per case, the suite spent most of its time starting. Each
  # program runs in a few gtest shards instead, so that its cases still spread over the processors.
  set(_shards 4)
  math(EXPR _last "${_shards} - 1")
  foreach(_index RANGE ${_last})
    add_test(NAME ${name}.shard${_index} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}.shard${_index} PROPERTIES
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_index}")
  endforeach()
endfunction()
