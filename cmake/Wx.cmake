# wxWidgets for the window, drawing and sound-notice targets. The headless engine never links it.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS media adv core base)

add_library(fwn_wx INTERFACE)
target_include_directories(fwn_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(fwn_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(fwn_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(fwn_wx INTERFACE ${wxWidgets_LIBRARIES})
# The window classes keep the names of their design (SetStatusText, CreateToolBar, ...), which
# hide the toolkit's overloads of the same names on purpose.
target_compile_options(fwn_wx INTERFACE $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)

# The toolkit's headers, precompiled once for every target that uses the toolkit (each
# precompiled copy takes as long as compiling a batch of sources). The targets share the
# build's compile options, which a shared precompiled header needs.
set(wx_pch_source ${PROJECT_BINARY_DIR}/wx_pch.cpp)
file(CONFIGURE OUTPUT ${wx_pch_source} CONTENT "// Only carries the toolkit's precompiled headers.\n")
add_library(fwn_wx_pch OBJECT ${wx_pch_source})
target_link_libraries(fwn_wx_pch PRIVATE fwn_wx)
target_precompile_headers(fwn_wx_pch PRIVATE <wx/wx.h>)

# Links a target with wxWidgets and gives it the toolkit's precompiled headers.
function(fwn_use_wx target)
  target_link_libraries(${target} PUBLIC fwn_wx)
  fwn_use_wx_pch(${target})
endfunction()

# Gives a target that already links the toolkit its precompiled headers.
function(fwn_use_wx_pch target)
  target_precompile_headers(${target} REUSE_FROM fwn_wx_pch)
endfunction()
