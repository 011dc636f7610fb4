// Start-up, the three-state main loop and shut-down.
#pragma once

// Runs the game on the installed backend; returns the exit code (-1 when the
// kit cannot start, else 0).
int runGame();
