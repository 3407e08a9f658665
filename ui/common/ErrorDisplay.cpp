/*
 * Brings errors to the user through one replaceable presenter, with a message box as the fallback.
 * Both entry points end in ShowError, so the full stop is added whichever way the text is then
 * shown.
 */
#include "ErrorDisplay.h"

#include "common/messages.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <stdexcept>

namespace quorvel {

QString QuotedPath(const QString& path)
{
    return QString::fromStdString(Escaped(QDir::toNativeSeparators(path).toStdString()));
}

namespace {

ErrorPresenter& Presenter()
{
    static ErrorPresenter presenter;
    return presenter;
}

void ShowBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
    // A message may quote what the user pasted: never read it as HTML.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

QString ErrorDisplayText(const QString& message)
{
    // Compares character order: "failed" gains a full stop, while a text ending in '.' or '!'
    // stays as it is.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowError(const QString& message)
{
    const QString text = ErrorDisplayText(message);
    if (Presenter())
        Presenter()(text);
    else
        ShowBox(text);
}

void ShowCurrentError()
{
    try {
        // Rethrows only to learn the type, so this must run inside a catch block: with no active
        // exception, throw ends the program.
        throw;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}

}  // namespace quorvel
