#include "DisplayDocument.h"

#include "InterfaceLanguage.h"
#include "output/output_format.h"
#include "output/sketch_flash.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>

using quorvel::DisplayDesign;
using quorvel::DisplayLayout;

namespace {

// A step's name, made when it is shown, so it reads in the language of the day.
struct NamedStep : quorvel::StepLabel {
    explicit NamedStep(DisplayDocument::StepName n) : name(std::move(n)) {}
    DisplayDocument::StepName name;
};

QString NameOf(const quorvel::StepLabel* label)
{
    return label ? static_cast<const NamedStep*>(label)->name() : QString();
}

// Why a file could not be read or written, for the user.
QString Why(const quorvel::FileFailure& failure)
{
    switch (failure.kind) {
    case quorvel::FileFailure::Kind::NotRegular: return DisplayDocument::tr("это не обычный файл");
    case quorvel::FileFailure::Kind::TooLarge:
        return DisplayDocument::tr("файл больше %1 МБ — это не проект индикатора")
            .arg(quorvel::kMaxDesignFileBytes / 1024 / 1024);
    case quorvel::FileFailure::Kind::System: break;
    }
    if (failure.error == ENOSPC || failure.error == EDQUOT)
        return DisplayDocument::tr("на диске нет места; прежний файл не изменился");
    return QString::fromLocal8Bit(std::strerror(failure.error));
}

QString Why(const quorvel::DesignFileFailure& failure)
{
    switch (failure.kind) {
    case quorvel::DesignFileFailure::Kind::File: return Why(failure.file);
    case quorvel::DesignFileFailure::Kind::Damaged:
        // In the interface's language; its quotes of the file are escaped already.
        return QString::fromStdString(failure.problem
                                          ? quorvel::DesignFileErrorText(*failure.problem, quorvel::CurrentCoreLanguage())
                                          : failure.error);
    case quorvel::DesignFileFailure::Kind::TooLarge:
        return QString::fromStdString(quorvel::NoticeText(*failure.notice, quorvel::CurrentCoreLanguage()));
    }
    return {};
}

}  // namespace

DisplayDocument::DisplayDocument(QObject* parent)
    : QObject(parent)
{
    session_.SetObserver([this](const quorvel::SessionChange&) { emit changed(); });
}

DisplayDocument::~DisplayDocument()
{
    session_.SetObserver({});
}

quorvel::DesignSession::Label DisplayDocument::named(StepName name)
{
    return std::make_shared<NamedStep>(std::move(name));
}

void DisplayDocument::tell(const Outcome& outcome)
{
    if (outcome.notice)
        emit notice(QString::fromStdString(quorvel::NoticeText(*outcome.notice, quorvel::CurrentCoreLanguage())));
}

void DisplayDocument::setDesign(const DisplayDesign& design)
{
    session_.Reset(design);
}

void DisplayDocument::setCurrentFrame(int frame)
{
    session_.SetCurrentFrame(frame);
}

void DisplayDocument::stepFrame(int step)
{
    session_.StepFrame(step);
}

// ---- edits ----

void DisplayDocument::typeText(const QString& text)
{
    tell(session_.TypeText(text.toStdString(), named([] { return tr("ввод текста"); })));
}

void DisplayDocument::drawSegment(int position, int bit)
{
    tell(session_.DrawSegment(position, bit, named([position] { return tr("сегмент разряда %1").arg(position); })));
}

void DisplayDocument::clearCustomDigits()
{
    tell(session_.ClearDrawing(named([] { return tr("удаление рисунка"); })));
}

void DisplayDocument::drawPixel(int row, int column, bool lit)
{
    tell(session_.DrawPixel({row, column}, lit,
                            named([row, column] { return tr("точка %1:%2").arg(row).arg(column); })));
}

void DisplayDocument::applyTool(quorvel::PictureTool tool)
{
    using quorvel::PictureTool;
    tell(session_.ApplyTool(tool, named([tool] {
                                switch (tool) {
                                case PictureTool::Clear: return tr("очистка рисунка");
                                case PictureTool::Invert: return tr("инверсия");
                                case PictureTool::FlipHorizontal:
                                case PictureTool::FlipVertical: return tr("отражение");
                                default: return tr("сдвиг");
                                }
                            })));
}

void DisplayDocument::setScrolling(bool scrolling)
{
    if (scrolling)
        tell(session_.ScrollText(named([] { return tr("бегущая строка"); })));
    else
        tell(session_.StopScrolling(named([] { return tr("текст стоит на месте"); })));
}

void DisplayDocument::setMatrix(std::optional<quorvel::ModuleType> type)
{
    const std::string name = type ? std::string(quorvel::NameOf(*type)) : std::string();
    tell(session_.SetMatrix(type, named([name] {
                                return name.empty() ? tr("разряды из сегментов")
                                                    : tr("матрица %1").arg(QString::fromStdString(name));
                            })));
}

void DisplayDocument::setDecodeAt(int position, bool decoded)
{
    tell(session_.SetDecodeAt(position, decoded, named([decoded, position] {
                                  return (decoded ? tr("Code B в разряде %1") : tr("без Code B в разряде %1"))
                                      .arg(position);
                              })));
}

void DisplayDocument::editLayout(const StepName& name, const std::function<void(DisplayLayout&)>& edit)
{
    tell(session_.EditLayout(edit, named(name)));
}

void DisplayDocument::setFrameMilliseconds(int milliseconds)
{
    tell(session_.SetFrameMilliseconds(milliseconds,
                                       named([milliseconds] { return tr("интервал %1 мс").arg(milliseconds); })));
}

void DisplayDocument::setColour(quorvel::LedColour colour)
{
    tell(session_.SetColour(colour, named([] { return tr("цвет светодиодов"); })));
}

void DisplayDocument::addFrame()
{
    tell(session_.AddFrame(named([] { return tr("новый кадр"); })));
}

void DisplayDocument::duplicateFrame()
{
    tell(session_.DuplicateFrame(named([] { return tr("копия кадра"); })));
}

void DisplayDocument::deleteFrame()
{
    tell(session_.DeleteFrame(named([] { return tr("удаление кадра"); })));
}

void DisplayDocument::moveFrame(int step)
{
    tell(session_.MoveFrame(step, named([step] { return step < 0 ? tr("кадр выше") : tr("кадр ниже"); })));
}

void DisplayDocument::deleteFrames(const QList<int>& frames)
{
    const int count = static_cast<int>(frames.size());
    tell(session_.DeleteFrames({frames.begin(), frames.end()},
                               named([count] { return count > 1 ? tr("удаление кадров: %1").arg(count) : tr("удаление кадра"); })));
}

void DisplayDocument::moveFrames(const QList<int>& frames, int by)
{
    tell(session_.MoveFrames({frames.begin(), frames.end()}, by,
                             named([by] { return by < 0 ? tr("кадр выше") : tr("кадр ниже"); })));
}

void DisplayDocument::setFrameTime(const QList<int>& frames, std::optional<int> milliseconds)
{
    tell(session_.SetFrameTime({frames.begin(), frames.end()}, milliseconds, named([milliseconds] {
                                   return milliseconds ? tr("время кадра %1 мс").arg(*milliseconds)
                                                       : tr("время кадра как интервал проекта");
                               })));
}

// ---- history ----

void DisplayDocument::undo()
{
    session_.Undo();
}

void DisplayDocument::redo()
{
    session_.Redo();
}

QString DisplayDocument::undoText() const
{
    return NameOf(session_.UndoLabel());
}

QString DisplayDocument::redoText() const
{
    return NameOf(session_.RedoLabel());
}

// ---- files ----

QString DisplayDocument::open(const QString& path)
{
    if (const auto failure = session_.Open(QFile::encodeName(path).toStdString()))
        return Why(*failure);
    return {};
}

QString DisplayDocument::save(const QString& path)
{
    if (const auto failure = session_.Save(QFile::encodeName(path).toStdString()))
        return Why(*failure);
    return {};
}

QString DisplayDocument::path() const
{
    return QFile::decodeName(QByteArray::fromStdString(session_.Path()));
}

QString DisplayDocument::write(const QString& path, const std::string& text)
{
    quorvel::FileFailure failure;
    if (!quorvel::ReplaceFile(QFile::encodeName(path).toStdString(), text, &failure))
        return Why(failure);
    return {};
}

QString DisplayDocument::exportFramesAsC(const QString& path) const
{
    return write(path, framesAsC().toStdString());
}

QString DisplayDocument::framesAsC() const
{
    return QString::fromStdString(quorvel::FindOutputFormat("c")->writeFrames(frameImages(), design().layout));
}

QString DisplayDocument::exportDesign(const quorvel::OutputFormat& format, const QString& path) const
{
    if (format.name == "sketch")
        if (const QString tooBig = sketchTooBig(); !tooBig.isEmpty())
            return tooBig;
    return write(path, format.writeDesign(playedFrames(), design().layout));
}

QString DisplayDocument::sketchTooBig() const
{
    // Counted from the steps' number, with no registers made or copied: it
    // is asked on every edit.
    const quorvel::SketchFlash flash =
        quorvel::SketchFlashBytes(session_.StepCount(), quorvel::TimesDiffer(design()), design().layout);
    // "41,234" in English, "41 234" in Russian.
    const bool english = quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English;
    const auto bytes = [english](std::size_t count) {
        return english ? QString::fromStdString(quorvel::ByteCount(count))
                       : QLocale(QLocale::Russian).toString(static_cast<qulonglong>(count));
    };
    if (flash.bytes > quorvel::kUnoSketchFlash)
        return tr("Скетч займёт %1 байт flash — больше %2, что есть у Uno или Nano: уменьшите число кадров или "
                  "модулей, или соберите скетч для платы с большей памятью: quorvel-segments --flash=BYTES "
                  "(у Mega 2560 — %3)")
            .arg(bytes(flash.bytes), bytes(quorvel::kUnoSketchFlash), bytes(quorvel::kMega2560SketchFlash));
    if (flash.frameTable > quorvel::kLargestAvrTable)
        return tr("Кадры скетча займут %1 байт — больше %2, что вмещает одна таблица на AVR: уменьшите число "
                  "кадров или модулей")
            .arg(bytes(flash.frameTable), bytes(quorvel::kLargestAvrTable));
    return {};
}
