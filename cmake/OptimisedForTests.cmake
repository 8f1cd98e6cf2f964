# The sanitized test build leaves the code unoptimised, which compiles fastest, except the
# libraries the tests spend their time in: the rules and the computer's searches, and the map's
# pixel work. Lightly optimised (-O1, as the sanitizers' makers advise), those run several times
# faster under the sanitizers, which saves the tests more than it costs the build. A precompiled
# header serves only sources compiled with its own optimisation, so the optimised libraries
# share optimised copies of the standard library's and the toolkit's.
if(FWN_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(FWN_OPTIMISE_FOR_TESTS -O1)
else()
  set(FWN_OPTIMISE_FOR_TESTS "")
endif()

if(FWN_OPTIMISE_FOR_TESTS)
  add_library(fwn_wx_pch_optimised OBJECT ${wx_pch_source})
  target_link_libraries(fwn_wx_pch_optimised PRIVATE fwn_wx)
  target_compile_options(fwn_wx_pch_optimised PRIVATE ${FWN_OPTIMISE_FOR_TESTS})
  target_precompile_headers(fwn_wx_pch_optimised PRIVATE <wx/wx.h>)
endif()

# Optimises a library in the sanitized test build. A toolkit library (fwn_use_wx) switches to
# the optimised toolkit headers; every other gets the optimised standard headers from
# fwn_use_std_pch.
function(fwn_optimise_for_tests target)
  if(NOT FWN_OPTIMISE_FOR_TESTS)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${FWN_OPTIMISE_FOR_TESTS})
  get_target_property(precompiled ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(precompiled STREQUAL "fwn_wx_pch")
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM fwn_wx_pch_optimised)
    add_dependencies(${target} fwn_wx_pch_optimised)
  endif()
endfunction()
