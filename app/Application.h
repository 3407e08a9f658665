// The application object: names the program, and catches any error that
// leaves an event handler so that the error display shows it and the loop
// goes on.
#pragma once

#include <QApplication>

namespace quorvel {

class Application : public QApplication
{
    Q_OBJECT

public:
    // Names the program and its version, and starts in Russian, Qt's own
    // texts included.
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quorvel
