# wxWidgets for the window, drawing and sound-notice targets. The headless engine never links it.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS media adv core base)

add_library(fwn_wx INTERFACE)
target_include_directories(fwn_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(fwn_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(fwn_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(fwn_wx INTERFACE ${wxWidgets_LIBRARIES})

# Links a target with wxWidgets and precompiles the toolkit's headers for it.
function(fwn_use_wx target)
  target_link_libraries(${target} PUBLIC fwn_wx)
  target_precompile_headers(${target} PRIVATE <wx/wx.h>)
endfunction()
