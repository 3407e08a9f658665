#include "DesignFileActions.h"

#include "DisplayDocument.h"
#include "ErrorDisplay.h"
#include "RecentDesignsMenu.h"
#include "output/output_format.h"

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
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile())
        return {};
    return mime->urls().front().toLocalFile();
}

}  // namespace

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
    window_->installEventFilter(this);
}

bool DesignFileActions::openDesign(const QString& path)
{
    emit replacing();
    const QString problem = document_->open(path);
    if (!problem.isEmpty()) {
        QMessageBox::warning(window_, WindowName(),
                             tr("Проект «%1» не открыт: %2.\nОткрытый проект не изменился.")
                                 .arg(quorvel::QuotedPath(path), problem));
        return false;
    }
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
    case QMessageBox::Save: return saveDesign();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void DesignFileActions::newDesign()
{
    if (!maybeSave())
        return;
    emit replacing();
    document_->setDesign(quorvel::DisplayDesign{});
}

void DesignFileActions::openFromDialog()
{
    if (!maybeSave())
        return;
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
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    return saveDesignAs(path);
}

void DesignFileActions::exportFramesFromDialog()
{
    const QFileInfo current(document_->path());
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
    // The Arduino IDE wants a sketch NAME.ino in a folder NAME of its own.
    const QString path = document_->path();
    const QString name = path.isEmpty() ? QStringLiteral("display") : QFileInfo(path).completeBaseName();
    // Offered in the dialogs' folder; the sketch's own folder is made below.
    const QString start = QDir(recent_->dialogFolder()).filePath(name + QStringLiteral(".ino"));
    QString chosen = QFileDialog::getSaveFileName(window_, tr("Сохранить скетч Arduino"), start,
                                                  tr("Скетч Arduino (*.ino);;Все файлы (*)"));
    if (chosen.isEmpty())
        return {};
    QFileInfo file(chosen);
    const QString base = file.completeBaseName();
    if (file.dir().dirName() != base) {
        if (!file.dir().mkpath(base)) {
            QMessageBox::warning(window_, WindowName(), tr("Не удалось создать папку «%1»").arg(quorvel::QuotedPath(file.dir().filePath(base))));
            return {};
        }
        file.setFile(file.dir().filePath(base + QLatin1Char('/') + base + QStringLiteral(".ino")));
    } else if (file.suffix().isEmpty()) {
        file.setFile(chosen + QStringLiteral(".ino"));
    }
    const QString problem = document_->exportDesign(*quorvel::FindOutputFormat("sketch"), file.filePath());
    if (!problem.isEmpty()) {
        QMessageBox::warning(window_, WindowName(), tr("Не удалось записать «%1»: %2").arg(quorvel::QuotedPath(file.filePath()), problem));
        return {};
    }
    recent_->remember(file.filePath(), false);
    emit told(tr("Скетч сохранён: %1").arg(quorvel::QuotedPath(file.filePath())));
    return file.filePath();
}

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
