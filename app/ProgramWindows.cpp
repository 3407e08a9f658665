#include "ProgramWindows.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit_INI_ResdWrite.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <iostream>

namespace quorvel {

namespace {

void SavePositionsForSessionEnd()
{
    // The session ends whatever happens here, so a failure is only told.
    try {
        ReadWritePositions(true);
    } catch (const std::exception& error) {
        std::cerr << "quorvel: " << error.what() << '\n';
    }
}

}  // namespace

ProgramWindows::ProgramWindows()
    : editor_(std::make_unique<TForm1>())
{
    Form1 = editor_.get();
    help_ = std::make_unique<TForm2>();
    Form2 = help_.get();
    ReadWritePositions(false);

    editor_->setCloseQuery([] { ReadWritePositions(true); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, editor_.get(),
                     [](QSessionManager&) { SavePositionsForSessionEnd(); });
}

ProgramWindows::~ProgramWindows()
{
    // The windows clear their own globals as they go.
    help_.reset();
    editor_.reset();
}

}  // namespace quorvel
