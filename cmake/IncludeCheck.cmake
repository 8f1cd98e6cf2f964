# Compiles every source and every header of the project alone, so that each includes what it
# uses even though the build compiles sources in batches (unity build), where a source may
# lean on what an earlier source of its batch included.
# - Sources: each batched target gets an object library of the same sources, compiled one by
#   one with the target's flags and precompiled headers, as a build without batches compiles
#   them; only the compiler's checks run (-fsyntax-only, and cmake/check-only.sh marks each
#   done). A source that opens its batch is left out: the batch compiles it as alone.
# - Headers: one generated source per header holds nothing but its #include, checked the same
#   way but without precompiled headers, so a header that leans on what an earlier include or a
#   precompiled header brought fails the build. Headers that include the window toolkit,
#   themselves or through a project header, build with its flags; every other header builds
#   without them, which also keeps the toolkit out of the headless engine.
# - The product's libraries (common/, kvb/) are not batched when the check is on: each of their
#   sources compiles alone as part of the build itself.
# The test build turns it on (tools/test.sh); a player's or a packager's build has no need of it.
option(FWN_CHECK_INCLUDES "Compile every source and every header alone as part of the build" OFF)

# The project headers a header includes, as paths from the top of the tree.
function(fwn_project_includes header out)
  file(STRINGS "${PROJECT_SOURCE_DIR}/${header}" lines REGEX "^#include \"")
  set(paths)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" path "${line}")
    list(APPEND paths "${path}")
  endforeach()
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()

# Splits the headers into those that need the toolkit and the rest.
function(fwn_split_by_toolkit headers wx_out plain_out)
  set(needs_wx)
  foreach(header IN LISTS headers)
    file(STRINGS "${PROJECT_SOURCE_DIR}/${header}" toolkit REGEX "^#include <wx/")
    if(toolkit)
      list(APPEND needs_wx "${header}")
    endif()
  endforeach()
  set(grown TRUE)
  while(grown)
    set(grown FALSE)
    foreach(header IN LISTS headers)
      if(header IN_LIST needs_wx)
        continue()
      endif()
      fwn_project_includes("${header}" included)
      foreach(path IN LISTS included)
        if(path IN_LIST needs_wx)
          list(APPEND needs_wx "${header}")
          set(grown TRUE)
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(plain "${headers}")
  if(needs_wx)
    list(REMOVE_ITEM plain ${needs_wx})
  endif()
  set(${wx_out} "${needs_wx}" PARENT_SCOPE)
  set(${plain_out} "${plain}" PARENT_SCOPE)
endfunction()

# The project's own sources of a batched target that the build does not already compile as
# alone, as absolute paths: every source but those that open a batch, as nothing comes before
# them in it. CMake fills each batch with up to UNITY_BUILD_BATCH_SIZE of a target's C++
# sources (0: all of them), generated ones too, in the target's order.
function(fwn_sources_to_check target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(checked)
  set(index 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    if(size GREATER 0 AND index GREATER_EQUAL size)
      set(index 0)
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" inside)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" generated)
    if(index GREATER 0 AND inside AND NOT generated AND path MATCHES "\\.cpp$")
      list(APPEND checked "${path}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} "${checked}" PARENT_SCOPE)
endfunction()

# Compiles a check target's sources one by one, never batched, for the compiler's checks only:
# -fsyntax-only writes no object, and cmake/check-only.sh marks each check done.
function(fwn_check_only target)
  set(launcher "${PROJECT_SOURCE_DIR}/cmake/check-only.sh" ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF CXX_COMPILER_LAUNCHER "${launcher}")
  target_compile_options(${target} PRIVATE -fsyntax-only)
endfunction()

# An object library that compiles a batched target's sources one by one, with the target's
# flags and precompiled headers: each but those that open a batch, which the build itself
# compiles as alone. Only the compiler's checks matter, so nothing is generated.
function(fwn_add_source_check target)
  fwn_sources_to_check(${target} sources)
  if(NOT sources)
    return()
  endif()
  set(check ${target}_alone)
  add_library(${check} OBJECT ${sources})
  fwn_check_only(${check})
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if(libraries)
    target_link_libraries(${check} PRIVATE ${libraries})
  endif()
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  get_target_property(precompiled ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(precompiled)
    target_precompile_headers(${check} REUSE_FROM ${precompiled})
  endif()
endfunction()

# An object library of one generated source per header.
function(fwn_add_header_check target headers)
  set(sources)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" name)
    set(source "${CMAKE_CURRENT_BINARY_DIR}/header_check/${name}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n")
    list(APPEND sources "${source}")
  endforeach()
  add_library(${target} OBJECT ${sources})
  fwn_check_only(${target})
endfunction()

# Whether a target is a library of the product's code (common/, kvb/). Such sources share few
# headers, so a batch saves less than its check of each source alone costs: compiled one by one,
# the build itself is their check, for less work. The test sources share their fixtures' heavy
# headers, so they stay batched and checked. Every other build still compiles the libraries in
# batches.
function(fwn_is_product_library target out)
  get_target_property(type ${target} TYPE)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(product FALSE)
  if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
    foreach(folder common kvb)
      cmake_path(APPEND PROJECT_SOURCE_DIR ${folder} OUTPUT_VARIABLE product_dir)
      cmake_path(IS_PREFIX product_dir "${source_dir}" inside)
      if(inside)
        set(product TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${product} PARENT_SCOPE)
endfunction()

if(FWN_CHECK_INCLUDES)
  foreach(target IN LISTS FWN_TARGETS)
    fwn_is_product_library(${target} product)
    if(product)
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endif()
    get_target_property(type ${target} TYPE)
    get_target_property(batched ${target} UNITY_BUILD)
    if(batched AND type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      fwn_add_source_check(${target})
    endif()
  endforeach()
  file(GLOB_RECURSE checked_headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
       "${PROJECT_SOURCE_DIR}/common/*.h" "${PROJECT_SOURCE_DIR}/kvb/*.h" "${PROJECT_SOURCE_DIR}/tests/support/*.h")
  fwn_split_by_toolkit("${checked_headers}" toolkit_headers plain_headers)
  fwn_add_header_check(fwn_header_check "${plain_headers}")
  fwn_add_header_check(fwn_header_check_wx "${toolkit_headers}")
  target_link_libraries(fwn_header_check_wx PRIVATE fwn_wx)
endif()
