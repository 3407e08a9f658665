// The bridge firmware running in quorvel-bridge-sim, for the tests and the
// benchmark: one home for starting it, finding its port and reading what
// it sent to the drivers.
//
//   Start() -> quorvel-bridge-sim --pty-link DIR/bridge --loads DIR/loads FIRMWARE.elf
//   PortPath() -> DIR/bridge, a link to the pseudo-terminal (its serial port)
//   Loads() -> the loads shifted out so far, one "0F 00 0F 00" line each
//   Reading(layout) -> what a chain of drivers shows after those loads
//   Stop() -> the simulator ends, and its port disappears
#pragma once

#include "display/display_layout.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimulatedBridge
{
public:
    // The simulator and the firmware of this build.
    SimulatedBridge();
    ~SimulatedBridge();

    // Waits until the port is there; false, with ErrorText(), if it does not come.
    bool Start();
    void Stop();
    QString PortPath() const;
    QStringList Loads() const;
    // The loads shifted out so far, through a simulated chain of the
    // layout's drivers: the display's reading as text ("12.5 HELP"), or a
    // matrix's picture as rows of '#' (lit) and '.'.
    QString Reading(const quorvel::DisplayLayout& layout) const;
    QString ErrorText() const { return error_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString error_;
};
