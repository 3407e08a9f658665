#include "CodeField.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QToolTip>

#include <limits>

namespace {

// Shortcuts that are commands, not typed characters.
bool IsEditingShortcut(const QKeyEvent* event)
{
    for (const auto key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                           QKeySequence::Redo, QKeySequence::SelectAll})
        if (event->matches(key))
            return true;
    return false;
}

// Keys that produce no character of their own: arrows, Home, End, Delete...
bool IsEditingKey(const QKeyEvent* event)
{
    const QString text = event->text();
    return text.isEmpty() || event->key() == Qt::Key_Delete;
}

}  // namespace

CodeField::CodeField(QWidget* parent)
    : QLineEdit(parent)
{
    // No length limit: Qt's default of 32767 would cut a long paste and
    // change its value.
    setMaxLength(std::numeric_limits<int>::max());
    hintTimer_.setSingleShot(true);
    hintTimer_.setInterval(kHintDelayMs);
    connect(&hintTimer_, &QTimer::timeout, this, &CodeField::showHint);
}

QString CodeField::filtered(const QString& typed) const
{
    QString result;
    for (const char32_t ch : typed.toUcs4()) {
        const auto kept = keyRule_ ? keyRule_(ch) : std::optional<char32_t>(ch);
        if (kept)
            result += QString::fromUcs4(&*kept, 1);
    }
    return result;
}

void CodeField::keyPressEvent(QKeyEvent* event)
{
    if (IsEditingShortcut(event) || IsEditingKey(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString kept = filtered(event->text());
    if (kept.isEmpty()) {
        event->accept();  // swallowed
        return;
    }
    if (kept == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void CodeField::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed by an input method is typed too.
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(filtered(event->commitString()), event->replacementStart(),
                            event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
}

bool CodeField::event(QEvent* event)
{
    // The hint keeps its own times; Qt's tooltip wake-up is not used.
    if (event->type() == QEvent::ToolTip)
        return true;
    // Ctrl+D is the window's (the display window), not the line's
    // delete-forward: a field leaves it to the window's shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            event->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void CodeField::enterEvent(QEnterEvent* event)
{
    hintTimer_.start();
    QLineEdit::enterEvent(event);
}

void CodeField::leaveEvent(QEvent* event)
{
    hintTimer_.stop();
    QLineEdit::leaveEvent(event);
}

void CodeField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (extendMenu_) {
        menu->addSeparator();
        extendMenu_(menu);
    }
    menu->popup(event->globalPos());
}

void CodeField::showHint()
{
    if (underMouse() && !toolTip().isEmpty())
        QToolTip::showText(QCursor::pos(), toolTip(), this, {}, kHintShownMs);
}
