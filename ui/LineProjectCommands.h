#pragma once
// The commands of the line project window (18) while it is the active
// window: the two mode tabs, placing the plan on the map, turning it, asking
// to approve it and closing the window; and the answer to the approval's
// confirmation, which starts the line's construction and books its cost.

constexpr int kCmdLineHighSpeedTab = 307;
constexpr int kCmdLineMaglevTab = 308;
constexpr int kLineProjectMapPart = 309;
constexpr int kCmdLineDirection = 310;
constexpr int kCmdLineApprove = 311;
// The confirmation kind of the approval.
constexpr int kLineProjectConfirmKind = 18;

// 307 and 308 show a project and 465 closes the window; the dispatch goes
// on after them (false). A plan that is neither decided nor complete turns
// with 310 or 466 and takes the cell under the pointer while the map (309)
// is clicked or held, each coordinate kept within 16..237; both ask the
// window to estimate the plan again. 311 asks to approve the shown plan:
// refused after the game is over, for a plan that cannot be built, in map
// construction and without the money, each with its notice; otherwise the
// confirmation opens. These end the dispatch (true). Nothing acts unless
// window 18 is the active window.
bool HandleLineProjectCommand(int command);

// The confirmation of kind 18: yes starts the shown project's edge line
// and, when the line did start, announces it, marks the project decided and
// books its cost; a line that was already under way books nothing. No
// closes the confirmation. True when the answer was taken.
bool HandleLineProjectConfirmation(int command);
