/*
 * Carries out the file actions of a display design between the user's dialogs and a
 * DisplayDocument. The document's open, save and export calls return a problem text, and an empty
 * one means success; a failure ends in a message box, a success in the recent list. Methods that
 * would replace the design call maybeSave first and stop when it returns false. Saving a sketch
 * takes extra steps, since its file name and its folder name must agree. Files dropped on the
 * window arrive through an event filter and join the same path as the other ways to open.
 */
#include "DesignFileActions.h"

#include "DisplayDocument.h"
#include "ErrorDisplay.h"
#include "RecentDesignsMenu.h"
#include "output/output_format.h"
#include "output/sketch_name.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QWidget>

namespace {

// The window's name, as the message boxes' title.
QString WindowName()
{
    return DesignFileActions::tr("Индикатор целиком");
}

// The one local file a drag carries, if it carries just that.
QString DraggedFile(const QMimeData* mime)
{
    // The size test comes before front(), which must not be called on an empty list. Two files at
    // once, or a web link, give an empty text.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile())
        return {};
    return mime->urls().front().toLocalFile();
}

}  // namespace

// Being a child of the window, this object is deleted with it, and the recent menu helper goes
// with this object.
DesignFileActions::DesignFileActions(DisplayDocument* document, QWidget* window, QMenu* recentMenu)
    : QObject(window)
    , document_(document)
    , window_(window)
    , recent_(new RecentDesignsMenu(recentMenu, this))
{
    connect(recent_, &RecentDesignsMenu::openRequested, this, [this](const QString& file) {
        if (maybeSave())
            openDesign(file);
    });
    // A design file dropped on the window opens.
    window_->setAcceptDrops(true);
    // The filter sees the window's drag events before the window does, so the window class needs
    // no drag code.
    window_->installEventFilter(this);
}

// Does not ask about unsaved changes itself. The callers in this class run maybeSave first, and a
// new caller must do the same or the current design is lost without a question.
bool DesignFileActions::openDesign(const QString& path)
{
    const QString problem = document_->open(path);
    if (!problem.isEmpty()) {
        QMessageBox::warning(window_, WindowName(),
                             tr("Проект «%1» не открыт: %2.\nОткрытый проект не изменился.")
                                 .arg(quorvel::QuotedPath(path), problem));
        return false;
    }
    // Designs are remembered with true, exported files with false.
    recent_->remember(path, true);
    return true;
}

bool DesignFileActions::saveDesign()
{
    return document_->path().isEmpty() ? saveAsFromDialog() : saveDesignAs(document_->path());
}

bool DesignFileActions::saveDesignAs(const QString& path)
{
    const QString problem = document_->save(path);
    if (!problem.isEmpty()) {
        QMessageBox::warning(window_, WindowName(),
                             tr("Проект не сохранён в «%1»: %2").arg(quorvel::QuotedPath(path), problem));
        return false;
    }
    recent_->remember(path, true);
    return true;
}

bool DesignFileActions::maybeSave()
{
    if (!document_->isModified())
        return true;
    QMessageBox box(QMessageBox::Question, WindowName(), tr("Сохранить изменения в проекте индикатора?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    box.button(QMessageBox::Save)->setText(tr("Сохранить"));
    box.button(QMessageBox::Discard)->setText(tr("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    // The result of saving is passed on: if the user cancels the file dialog or the write fails,
    // the answer is false and the unsaved design stays open.
    case QMessageBox::Save: return saveDesign();
    case QMessageBox::Discard: return true;
    // Cancel ends here, and so does closing the box with Escape.
    default: return false;
    }
}

void DesignFileActions::newDesign()
{
    if (!maybeSave())
        return;
    document_->setDesign(quorvel::DisplayDesign{});
}

void DesignFileActions::openFromDialog()
{
    if (!maybeSave())
        return;
    // Read after maybeSave, because saving there may have just given the design its first path.
    const QString current = document_->path();
    const QString path = QFileDialog::getOpenFileName(window_, tr("Открыть проект индикатора"),
                                                      current.isEmpty() ? recent_->dialogFolder() : QFileInfo(current).path(),
                                                      tr("Проект индикатора (*.json);;Все файлы (*)"));
    if (!path.isEmpty())
        openDesign(path);
}

bool DesignFileActions::saveAsFromDialog()
{
    const QString current = document_->path();
    QString path = QFileDialog::getSaveFileName(window_, tr("Сохранить проект индикатора"),
                                                current.isEmpty() ? QDir(recent_->dialogFolder()).filePath(QStringLiteral("display.json"))
                                                                  : current,
                                                tr("Проект индикатора (*.json);;Все файлы (*)"));
    if (path.isEmpty())
        return false;
    // Only a name with no suffix gets one: "panel" becomes "panel.json", while "panel.txt" stays
    // as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    return saveDesignAs(path);
}

void DesignFileActions::exportFramesFromDialog()
{
    const QFileInfo current(document_->path());
    // completeBaseName drops only the last suffix, so a design saved as "clock.v2.json" offers
    // "clock.v2.h" in the same folder.
    const QString start = document_->path().isEmpty()
        ? QDir(recent_->dialogFolder()).filePath(QStringLiteral("frames.h"))
        : current.dir().filePath(current.completeBaseName() + QStringLiteral(".h"));
    const QString path
        = QFileDialog::getSaveFileName(window_, tr("Все кадры в C"), start, tr("Заголовок C (*.h);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    const QString problem = document_->exportFramesAsC(path);
    if (!problem.isEmpty())
        QMessageBox::warning(window_, WindowName(), tr("Не удалось записать «%1»: %2").arg(quorvel::QuotedPath(path), problem));
    else
        recent_->remember(path, false);
}

QString DesignFileActions::saveSketchFromDialog()
{
    // Offered under a name the Arduino IDE takes, in the dialogs' folder;
    // the sketch's own folder is made when it is saved.
    const QString path = document_->path();
    const QString wanted = path.isEmpty() ? QStringLiteral("display") : QFileInfo(path).completeBaseName();
    const QString name = QString::fromStdString(quorvel::SketchNameFrom(wanted.toStdString()));
    const QString start = QDir(recent_->dialogFolder()).filePath(name + QStringLiteral(".ino"));
    const QString chosen = QFileDialog::getSaveFileName(window_, tr("Сохранить скетч Arduino"), start,
                                                        tr("Скетч Arduino (*.ino);;Все файлы (*)"));
    if (chosen.isEmpty())
        return {};
    // The user can retype the name in the dialog, so the chosen one is checked again there even
    // though the offered name was already fitted.
    return saveSketchAs(chosen);
}

QString DesignFileActions::saveSketchAs(const QString& chosen)
{
    const QFileInfo file(chosen);
    // Only an .ino ending, in either letter case, is taken off: "blink.INO" gives "blink". For
    // "my.sketch" the whole file name is judged, dot included, so the part after the dot is not
    // silently lost.
    const QString wanted = file.suffix().compare(QStringLiteral("ino"), Qt::CaseInsensitive) == 0
        ? file.completeBaseName()
        : file.fileName();
    const QString name = QString::fromStdString(quorvel::SketchNameFrom(wanted.toStdString()));
    // SketchNameFrom giving the name back unchanged means it can be used as it is, and no question
    // is asked.
    if (name != wanted) {
        QMessageBox box(QMessageBox::Question, WindowName(),
                        tr("«%1» не годится в имя скетча: Arduino IDE берёт только латинские буквы, цифры и _, "
                           "первой — букву или цифру, и не длиннее %2 знаков.\nСохранить скетч как «%3»?")
                            .arg(quorvel::QuotedPath(wanted))
                            .arg(quorvel::kMaxSketchNameLength)
                            .arg(name),
                        QMessageBox::Save | QMessageBox::Cancel, window_);
        box.button(QMessageBox::Save)->setText(tr("Сохранить как «%1»").arg(name));
        box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
        box.setDefaultButton(QMessageBox::Save);
        if (box.exec() != QMessageBox::Save)
            return {};
    }
    // The sketch goes into its own folder NAME: the one chosen when it is
    // that, else one made in the folder chosen, or beside that folder when
    // it is another sketch's (it holds FOLDER.ino), since the IDE would take
    // a sketch inside another for part of it.
    QDir folder = file.dir();
    bool beside = false;
    // With the name "blink", choosing /s/blink/blink.ino uses /s/blink as it is. Choosing
    // /s/blink.ino makes /s/blink. Choosing /s/clock/blink.ino when /s/clock/clock.ino exists
    // steps up to /s and makes /s/blink, beside the clock sketch.
    if (folder.dirName() != name) {
        // The order matters: cdUp changes folder, so it may run only once the folder is known to
        // hold a sketch of its own name.
        if (QFileInfo(folder.filePath(folder.dirName() + QStringLiteral(".ino"))).isFile() && folder.cdUp())
            beside = true;
        // mkpath also succeeds when the folder is already there, so saving the same sketch again
        // reuses it.
        if (!folder.mkpath(name)) {
            QMessageBox::warning(window_, WindowName(),
                                 tr("Не удалось создать папку «%1»").arg(quorvel::QuotedPath(folder.filePath(name))));
            return {};
        }
        folder.cd(name);
    }
    const QString target = folder.filePath(name + QStringLiteral(".ino"));
    // Relies on the output formats having an entry named "sketch", as the result is dereferenced
    // directly. Renaming that entry means changing this line too.
    const QString problem = document_->exportDesign(*quorvel::FindOutputFormat("sketch"), target);
    if (!problem.isEmpty()) {
        QMessageBox::warning(window_, WindowName(),
                             tr("Не удалось записать «%1»: %2").arg(quorvel::QuotedPath(target), problem));
        return {};
    }
    recent_->remember(target, false);
    // The original folder is taken from file, since folder has moved to the sketch's new place by
    // now.
    if (beside)
        emit told(tr("Скетч сохранён рядом с папкой скетча «%1», не внутри неё: %2")
                      .arg(quorvel::QuotedPath(file.dir().dirName()), quorvel::QuotedPath(target)));
    else
        emit told(tr("Скетч сохранён: %1").arg(quorvel::QuotedPath(target)));
    // May differ from the path chosen in the dialog, in name and in folder, so callers should use
    // this one.
    return target;
}

// Returning true ends the event here; returning false lets the window handle a drag this class
// does not want.
bool DesignFileActions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (DraggedFile(enter->mimeData()).isEmpty())
            return false;
        enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // The path is copied out during the event, because the drag's mime data may be gone when
        // the queued call below runs.
        const QString file = DraggedFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        drop->acceptProposedAction();
        // Opened once the drop is over, so the question and the message
        // boxes are not run inside the drag.
        QMetaObject::invokeMethod(this, [this, file] {
            if (maybeSave())
                openDesign(file);
        }, Qt::QueuedConnection);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
