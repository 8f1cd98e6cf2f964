# The standard library's headers that the project includes, precompiled once and shared by every
# target that neither uses the toolkit's precompiled headers nor the test framework's (those carry
# the standard headers too): each source, batched or alone, then parses only the project's own
# headers. The sharing targets have the same compile options, as a shared precompiled header needs.

# Every target of a directory and of the directories below it.
function(fwn_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    fwn_targets_below("${subdir}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Every standard header named in an #include of the project's sources and headers.
function(fwn_standard_headers out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/common/*.[hc]*" "${PROJECT_SOURCE_DIR}/kvb/*.[hc]*"
       "${PROJECT_SOURCE_DIR}/tests/*.[hc]*" "${PROJECT_SOURCE_DIR}/tools/*.[hc]*")
  set(headers)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^#include <[a-z_]+>")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include (<[a-z_]+>).*" "\\1" header "${line}")
      list(APPEND headers "${header}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  list(SORT headers)
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

fwn_standard_headers(FWN_STANDARD_HEADERS)

set(std_pch_source ${PROJECT_BINARY_DIR}/std_pch.cpp)
file(CONFIGURE OUTPUT ${std_pch_source} CONTENT "// Only carries the standard library's precompiled headers.\n")
add_library(fwn_std_pch OBJECT ${std_pch_source})
target_precompile_headers(fwn_std_pch PRIVATE ${FWN_STANDARD_HEADERS})

# Whether a target links one of the named libraries, itself or through the libraries it links.
function(fwn_links_any target names out)
  set(found FALSE)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(library IN_LIST names)
      set(found TRUE)
    elseif(TARGET "${library}" AND NOT library MATCHES "::")
      fwn_links_any(${library} "${names}" below)
      set(found ${below})
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives the standard headers to every compiled target without precompiled headers of its own whose
# compile options are the shared ones: targets with options of their own (an optimised art tool)
# and those linking the toolkit, sound or thread libraries, which add their own, go without.
# A wrong choice fails loudly: the compiler refuses a precompiled header made with other options.
function(fwn_use_std_pch targets)
  get_property(shared DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY COMPILE_OPTIONS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(precompiled ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$" OR precompiled OR own
       OR NOT options STREQUAL shared OR target STREQUAL "fwn_std_pch")
      continue()
    endif()
    fwn_links_any(${target} "fwn_wx;Threads::Threads;PkgConfig::SDL2_MIXER;PkgConfig::GStreamer" apart)
    if(NOT apart)
      target_precompile_headers(${target} REUSE_FROM fwn_std_pch)
    endif()
  endforeach()
endfunction()
