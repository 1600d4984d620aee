#pragma once
// The state of one day of the sign-in week; the numbers are what the save holds.

namespace game {

enum class SignState : int {
  hasnot = 0,     // still ahead
  hasselect = 1,  // claimable today
  hasget = 2,     // claimed
  haspass = 3,    // was claimable on an earlier day and not claimed
};

}  // namespace game
