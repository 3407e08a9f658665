// A child for the positions torture test: saves the window positions over
// and over, alternating between two sets of values, until it is killed.
//
// Usage: positions_writer DIRECTORY      (prints "writing" once it starts)
#include "Application.h"
#include "ProgramWindows.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_INI_ResdWrite.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    quorvel::Application app(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    quorvel::ProgramWindows windows;
    TForm1& editor = windows.editor();
    TForm2& help = windows.help();
    std::puts("writing");
    std::fflush(stdout);
    for (unsigned round = 0;; ++round) {
        const int base = (round & 1) ? 2000 : 1000;
        editor.move(base + 1, base + 2);
        help.move(base + 3, base + 4);
        ReadWritePositions(true);
    }
}
