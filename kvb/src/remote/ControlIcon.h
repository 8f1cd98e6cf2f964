#pragma once

// The icon at the right end of the status line that says who has control in remote play;
// the turn timer's last minute has its own two.
namespace control_icon {
enum Value : int {
  kNoRemotePlay = 0,
  kLocalControl = 1,
  kLocalLastMinute = 2,
  kRemoteLastMinute = 3,
  kRemoteControl = 4,
};
}  // namespace control_icon
