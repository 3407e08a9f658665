/*
 * Runs the simulator as a child process and turns the lines it writes into display readings.
 * Start() ends any earlier run, launches the simulator with a port link and a loads file in the
 * temporary directory, then polls until the link exists. Loads() rereads the file on each call,
 * and Reading() replays its lines in order through a new chain of drivers.
 */
#include "simulated_bridge.h"

#include "matrix/matrix_grid.h"

#include "output/code_format.h"
#include "max7219/display_reading.h"
#include "max7219/max7219_chain.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

SimulatedBridge::SimulatedBridge()
{
    process_.setProgram(QStringLiteral(QUORVEL_BRIDGE_SIM));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SimulatedBridge::~SimulatedBridge()
{
    Stop();
}

bool SimulatedBridge::Start()
{
    Stop();
    // Until the new simulator opens the file, Loads() would otherwise return the lines of an
    // earlier run.
    QFile::remove(dir_.filePath(QStringLiteral("loads")));
    process_.setArguments({QStringLiteral("--pty-link"), PortPath(), QStringLiteral("--loads"),
                           dir_.filePath(QStringLiteral("loads")), QStringLiteral(QUORVEL_BRIDGE_FIRMWARE)});
    process_.start();
    if (!process_.waitForStarted()) {
        error_ = QStringLiteral("quorvel-bridge-sim did not start: ") + process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(10000);
    // The simulator makes the link only after opening its pseudo-terminal, so a link found here
    // already names an open terminal.
    while (!QFileInfo(PortPath()).isSymLink()) {
        if (deadline.hasExpired() || process_.state() != QProcess::Running) {
            error_ = QStringLiteral("quorvel-bridge-sim made no port");
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

void SimulatedBridge::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // SIGTERM lets the simulator remove its link and close the loads file itself; kill() follows
    // only after five seconds.
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

QString SimulatedBridge::PortPath() const
{
    return dir_.filePath(QStringLiteral("bridge"));
}

QStringList SimulatedBridge::Loads() const
{
    QFile file(dir_.filePath(QStringLiteral("loads")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString SimulatedBridge::Reading(const quorvel::DisplayLayout& layout) const
{
    quorvel::Max7219Chain chain(layout.drivers);
    for (const QString& line : Loads())
        chain.Load(*quorvel::ParseLoad(line.toStdString()));
    if (layout.IsMatrix())
        return QString::fromStdString(quorvel::DrawPicture(quorvel::ReadMatrix(chain.Chips(), layout)));
    return QString::fromStdString(quorvel::ReadingText(quorvel::ReadDisplay(chain.Chips(), layout)));
}
