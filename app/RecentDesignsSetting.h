// The display window's recent designs and the folder its file dialogs
// start in, kept in installation.ini in a section of their own:
//
//   [RecentDesigns]
//   Folder=/home/ann/Displays      the folder last opened from or saved to
//   File1=/home/ann/Displays/clock.json
//   File2=...                      newest first, at most DisplayWindow::kRecentDesigns
//
// Written when they change, by the same careful replacement as the
// positions; the rest of the file stays as it was.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

struct RecentDesigns {
    QStringList files;
    QString folder;
};

// Nothing when the file, the section or the keys are missing.
RecentDesigns ReadRecentDesigns();
// Throws std::runtime_error "Unable to write to <path>" on failure.
void WriteRecentDesigns(const RecentDesigns& recent);

}  // namespace quorvel
