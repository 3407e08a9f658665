// The window-position file: "installation.ini" in the current directory.
#pragma once

// Write = false: reads both windows' positions and moves the windows there.
// Write = true: saves both windows' positions.
void ReadWritePositions(bool Write);
