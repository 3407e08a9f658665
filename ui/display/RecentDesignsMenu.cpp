/*
 * Keeps a newest-first list of design paths and a last-used folder, and rebuilds a menu whenever
 * either is set. Loading through setDesigns emits nothing, while remember also emits changed, so
 * that the new state can be stored.
 */
#include "RecentDesignsMenu.h"

#include "ErrorDisplay.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

RecentDesignsMenu::RecentDesignsMenu(QMenu* menu, QObject* parent)
    : QObject(parent)
    , menu_(menu)
{
    refreshMenu();
}

void RecentDesignsMenu::setDesigns(const QStringList& files, const QString& folder)
{
    files_ = files;
    folder_ = folder;
    refreshMenu();
}

QString RecentDesignsMenu::dialogFolder() const
{
    if (!folder_.isEmpty() && QFileInfo(folder_).isDir())
        return folder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RecentDesignsMenu::remember(const QString& path, bool design)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A name with a line break could not be kept in the settings file.
    if (absolute.contains(QLatin1Char('\n')) || absolute.contains(QLatin1Char('\r')))
        return;
    folder_ = QFileInfo(absolute).path();
    if (design) {
        // Taking the path out first keeps it in the list once: with A, B, C, remembering B gives
        // B, A, C.
        files_.removeAll(absolute);
        files_.prepend(absolute);
        while (files_.size() > kRecentDesigns)
            files_.removeLast();
    }
    refreshMenu();
    emit changed(files_, folder_);
}

void RecentDesignsMenu::refreshMenu()
{
    menu_->clear();
    for (int i = 0; i < files_.size(); ++i) {
        const QString file = files_[i];
        // The mark before the number makes the digit the item's key, and ampersands in the path
        // are doubled so that they show as text.
        QAction* open = menu_->addAction(
            QStringLiteral("&%1  %2").arg(i + 1).arg(quorvel::QuotedPath(file).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        connect(open, &QAction::triggered, this, [this, file] { emit openRequested(file); });
    }
    menu_->setEnabled(!files_.isEmpty());
}
