// The default error display: where an error that leaves one of our event
// handlers reaches the user. It shows a critical message box, captioned with
// the application's name, with a single OK button and the message as plain
// text (never as HTML, since it may quote a pasted text); the box is
// application-modal, so both windows wait for it. The loop then goes on.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace quorvel {

// The message as the box shows it: a full stop is added when the message is
// not empty and its last character sorts above '.'.
QString ErrorDisplayText(const QString& message);

// A file's path as a message names it: whole, in the system's separators,
// and escaped as the command line quotes texts (common/messages.h), so that
// a line break or a character that turns the text around (U+202E) can
// neither break the message nor reorder it.
QString QuotedPath(const QString& path);

// Shows `message` (through ErrorDisplayText) in the error display.
void ShowError(const QString& message);
// Shows the error that is being handled.
void ShowCurrentError();

// Replaces the message box, for tests that watch the display without a
// person to close it. An empty presenter brings the box back. Gives the one
// it replaced.
using ErrorPresenter = std::function<void(const QString& text)>;
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

// Wraps an event handler so that an error leaving it goes to the error
// display right where Qt handed the event over: Qt's own frames between the
// handler and the event loop are not built to be unwound. Args are the
// signal arguments the handler takes: Guarded<int>([](int progress) {...}).
template <typename... Args, typename Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](Args... args) {
        try {
            handler(args...);
        } catch (...) {
            ShowCurrentError();
        }
    };
}

}  // namespace quorvel
