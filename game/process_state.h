// ResetProcessState: puts every value that lives for the whole process back to its launch
// state: the engine clocks, keys and random generator, GameConstants, the outside services (back to
// fresh recording fakes), and the game's static flags and events. Tests call it between cases; a
// real launch starts that way anyway.
#pragma once

void ResetProcessState();
