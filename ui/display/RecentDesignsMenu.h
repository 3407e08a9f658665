// The designs opened or saved lately, newest first, as «Недавние проекты»,
// and the folder the file dialogs start in.
//
//   setDesigns(files, folder) ◀─ the settings file, when the window is made
//   remember(path) ◀─ a design opened or saved, a file written
//        └─▶ the list and the folder ─┬─▶ the menu's items anew
//                                     └─▶ changed(files, folder) ─▶ kept in the settings file
//   an item chosen ─▶ openRequested(file)
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;

class RecentDesignsMenu : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRecentDesigns = 8;

    RecentDesignsMenu(QMenu* menu, QObject* parent = nullptr);

    // The list as kept, newest first, and the folder last used.
    void setDesigns(const QStringList& files, const QString& folder);
    QStringList designs() const { return files_; }
    // The folder last used, or the documents folder while there is none.
    QString dialogFolder() const;

    // A file was opened or written there: its folder is the dialogs' next,
    // and a design goes first in the list.
    void remember(const QString& path, bool design);

signals:
    void openRequested(const QString& file);
    void changed(const QStringList& files, const QString& folder);

private:
    void refreshMenu();

    QMenu* menu_;
    QStringList files_;
    QString folder_;
};
