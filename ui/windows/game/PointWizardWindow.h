#pragma once
// Window 33, the point wizard: the diagram wizard's step at a point. The
// advisor asks whether the wizard train goes straight on or takes the
// branch here; below the question the route box and, with game option 53,
// the branch times of the wizard train, and the button that lets the train
// go on. The diagram window (13) places the window under its own rows every
// frame; this window sets only its size.

// The advisor entry of the question (topic 7 during the wizard).
constexpr int kPointWizardAdvisorEntry = 15;

// One frame of window 33 at (x, y) at opacity `alpha`: writes its size and
// the advisor entry and expression into the wizard's state, and draws.
void DrawPointWizardWindow(int x, int y, int alpha);
