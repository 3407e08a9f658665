// Unit_INI_ResdWrite: where the two windows were, kept in "installation.ini"
// in the current directory (read at the moment of each call).
//
//   [Form1]            the editor window
//   Left=751           its outer frame's top-left corner, in screen pixels
//   Top=240
//   [Form2]            the help window, also when it was never shown
//   Left=100
//   Top=100
//   [Form3]            the display window, once it has been opened; a run
//   Left=300           that never opens it leaves its section as it was.
//   Top=120            It keeps its size too (the normal size of a
//   Width=1100         maximised window); a missing or senseless size
//   Height=700         leaves the window's own. Left, Top, Width and Height
//   Maximized=1        are its normal place and size, and Maximized=1 says
//                      it was maximised over them (0 or missing: it was not)
//
// Other sections, keys, comments, line endings and a byte order mark in the
// file are kept. Only a regular file (or a link to one) is read or replaced.
#pragma once

// Write = false: reads the windows' positions and moves the windows there
// at once, brought back onto a screen when they are off every one. A
// missing or unreadable value is 100. Never fails.
// Write = true: saves the windows' positions, all the values in one
// replacement of the file, so that a failure midway leaves the old file
// whole; the file keeps its mode, owner and group. Throws
// std::runtime_error "Unable to write to <path>" on failure.
void ReadWritePositions(bool Write);

class QWidget;
// Moves one window to where the file's `section` says, by the rules above:
// for a window made on first use, after the others were placed.
void PlaceFromPositions(const char* section, QWidget* window);
