#pragma once

namespace screens {

// The body of the process entry: sets up the application, hands the board,
// the start-up window, to the runtime and runs the game until it ends.
int runPelmora(int &argc, char **argv);

} // namespace screens
