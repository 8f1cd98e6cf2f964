#pragma once

#include <cstdint>

// The port a network session listens on and calls: a setting (section "Network", value
// "port") whose default every copy of the program shares.
inline constexpr const char* kNetworkSettingsSection = "Network";
inline constexpr const char* kNetworkPortSetting = "port";

// The port from the settings; the default when the setting is missing, and when it is no
// port from 1 to 65535, which is logged.
std::uint16_t ReadNetworkPort();
