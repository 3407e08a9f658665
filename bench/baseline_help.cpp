// The help baseline: a bare program that shows a QWebEngineView and loads
// a local file in it, timed from the moment the view is asked for to the
// end of the load, the first time in a fresh process.
//
// Usage: baseline_help FILE      Prints: help_first_ms <milliseconds>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    QWidget window;
    window.resize(226, 430);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QElapsedTimer timer;
    timer.start();
    QWebEngineView view;
    view.resize(858, 355);
    view.show();
    view.load(url);
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&](bool ok) {
        if (ok) {
            std::printf("help_first_ms %.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
            app.quit();
        }
    });
    return app.exec();
}
