/*
 * Puts a Qt face on the workbench: an edit goes to the workbench call of the same purpose, along
 * with a closure that words the step's name. What the workbench refuses or caps comes back as an
 * outcome, which tell() turns into the notice signal, while the state that changed arrives
 * separately through the observer and goes out as changed. The design, the history and the path
 * stay in the workbench, so nothing here needs to be kept in step with them. File calls return
 * their error as a text, and an empty text means success.
 */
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

// The cast is unchecked, so the labels in the history have to be NamedStep objects, as named()
// makes them. A null label gives an empty text, which the window shows as a plain undo or redo
// without a name.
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
    // Leaves the switch for the errno texts below.
    case quorvel::FileFailure::Kind::System: break;
    }
    // A full disk and an exhausted quota share one message. It promises that the old file is
    // intact, so it holds only for writes that replace a file as a whole.
    if (failure.error == ENOSPC || failure.error == EDQUOT)
        return DisplayDocument::tr("на диске нет места; прежний файл не изменился");
    return QString::fromLocal8Bit(std::strerror(failure.error));
}

// A failure of the file itself goes to the overload above. A damaged design is worded from its
// structured problem when there is one, because that can follow the interface language, and from
// the ready error text otherwise.
QString Why(const quorvel::DesignFileFailure& failure)
{
    switch (failure.kind) {
    case quorvel::DesignFileFailure::Kind::File: return Why(failure.file);
    case quorvel::DesignFileFailure::Kind::Damaged:
        // In the interface's language; its quotes of the file are escaped already.
        return QString::fromStdString(failure.problem
                                          ? quorvel::DesignFileErrorText(*failure.problem, quorvel::CurrentCoreLanguage())
                                          : failure.error);
    // The notice is dereferenced without a check, so this kind must come with one.
    case quorvel::DesignFileFailure::Kind::TooLarge:
        return QString::fromStdString(quorvel::NoticeText(*failure.notice, quorvel::CurrentCoreLanguage()));
    }
    // open() and save() pass this text on, and empty means success there, so a new kind of failure
    // needs its own case above.
    return {};
}

}  // namespace

DisplayDocument::DisplayDocument(QObject* parent)
    : QObject(parent)
{
    workbench_.SetObserver([this](const Change& change) { emit changed(change); });
}

DisplayDocument::~DisplayDocument()
{
    // The workbench is a member and is destroyed after this body. With the observer gone, nothing
    // it tells on its way out can emit from a half-destroyed object.
    workbench_.SetObserver({});
}

// The label lives on in the history after the edit returns, and undoText() may call the closure
// much later. Closures given here must therefore hold their values by copy; a captured reference
// would dangle.
quorvel::Workbench::Label DisplayDocument::named(StepName name)
{
    return std::make_shared<NamedStep>(std::move(name));
}

// An outcome without a notice passes silently. The text is worded at once, so one already shown
// keeps its old language after a switch.
void DisplayDocument::tell(const Outcome& outcome)
{
    if (outcome.notice)
        emit notice(QString::fromStdString(quorvel::NoticeText(*outcome.notice, quorvel::CurrentCoreLanguage())));
}

void DisplayDocument::setDesign(const DisplayDesign& design)
{
    workbench_.Reset(design);
}

void DisplayDocument::setCurrentFrame(int frame)
{
    workbench_.ShowFrame(frame);
}

void DisplayDocument::stepFrame(int step)
{
    workbench_.StepFrame(step);
}

// ---- edits ----

namespace {

// The steps' names, made when they are shown.
QString PixelName(int row, int column)
{
    // The numbers appear as passed in, with no offset: row 3, column 5 reads "точка 3:5".
    return DisplayDocument::tr("точка %1:%2").arg(row).arg(column);
}

QString ToolName(quorvel::PictureTool tool)
{
    using quorvel::PictureTool;
    switch (tool) {
    case PictureTool::Clear: return DisplayDocument::tr("очистка рисунка");
    case PictureTool::Invert: return DisplayDocument::tr("инверсия");
    case PictureTool::FlipHorizontal:
    case PictureTool::FlipVertical: return DisplayDocument::tr("отражение");
    // Any tool not listed above is named a shift, so a new tool of another sort needs its own
    // case.
    default: return DisplayDocument::tr("сдвиг");
    }
}

QString ScrollingName(bool scrolling)
{
    return scrolling ? DisplayDocument::tr("бегущая строка") : DisplayDocument::tr("текст стоит на месте");
}

QString FrameTimeName(std::optional<int> milliseconds)
{
    return milliseconds ? DisplayDocument::tr("время кадра %1 мс").arg(*milliseconds)
                        : DisplayDocument::tr("время кадра как интервал проекта");
}

QString MatrixName(std::optional<quorvel::ModuleType> type)
{
    if (!type)
        return DisplayDocument::tr("разряды из сегментов");
    const std::string_view name = quorvel::NameOf(*type);
    // A string_view need not end in a zero byte, so its length is passed along.
    return DisplayDocument::tr("матрица %1").arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QString DecodeName(int position, bool decoded)
{
    // One arg() call serves both texts, so each of them, translated or not, must contain %1.
    return (decoded ? DisplayDocument::tr("Code B в разряде %1") : DisplayDocument::tr("без Code B в разряде %1"))
        .arg(position);
}

QString DeleteName(qsizetype count)
{
    // One frame gives "удаление кадра", three give "удаление кадров: 3".
    return count > 1 ? DisplayDocument::tr("удаление кадров: %1").arg(count) : DisplayDocument::tr("удаление кадра");
}

QString MoveName(int by)
{
    // Only the sign counts: -1 reads as up, and 1 or any larger move as down.
    return by < 0 ? DisplayDocument::tr("кадр выше") : DisplayDocument::tr("кадр ниже");
}

// Copies the rows as they come; order and duplicates are left for the workbench to deal with.
std::vector<int> Rows(const QList<int>& frames)
{
    return {frames.begin(), frames.end()};
}

}  // namespace

// The window sends the line's whole text after each edit by the user, not just the typed
// character. It reaches the workbench as UTF-8.
void DisplayDocument::typeText(const QString& text)
{
    tell(workbench_.TypeText(text.toStdString(), named([] { return tr("ввод текста"); })));
}

void DisplayDocument::drawSegment(int position, int bit)
{
    tell(workbench_.DrawSegment(position, bit, named([position] { return tr("сегмент разряда %1").arg(position); })));
}

void DisplayDocument::drawPixel(int row, int column, bool lit)
{
    tell(workbench_.DrawPixel({row, column}, lit, named([row, column] { return PixelName(row, column); })));
}

// The step is named after the pixel pressed, and strokeTo() passes no name: a drag from 2:3 to 2:6
// is still called "точка 2:3".
void DisplayDocument::beginStroke(int row, int column, bool lit)
{
    tell(workbench_.BeginStroke({row, column}, lit, named([row, column] { return PixelName(row, column); })));
}

// Takes no lit value either; that was settled in beginStroke(), which has to come first.
void DisplayDocument::strokeTo(int row, int column)
{
    tell(workbench_.StrokeTo({row, column}));
}

void DisplayDocument::endStroke()
{
    workbench_.EndStroke();
}

void DisplayDocument::clearDrawing()
{
    tell(workbench_.ClearDrawing(named([] { return tr("удаление рисунка"); })));
}

void DisplayDocument::applyTool(quorvel::PictureTool tool)
{
    tell(workbench_.ApplyTool(tool, named([tool] { return ToolName(tool); })));
}

void DisplayDocument::setScrolling(bool scrolling)
{
    tell(workbench_.SetScrolling(scrolling, named([scrolling] { return ScrollingName(scrolling); })));
}

void DisplayDocument::setFrameTime(const QList<int>& frames, std::optional<int> milliseconds)
{
    tell(workbench_.SetFrameTime(Rows(frames), milliseconds, named([=] { return FrameTimeName(milliseconds); })));
}

void DisplayDocument::setMatrix(std::optional<quorvel::ModuleType> type)
{
    tell(workbench_.SetMatrix(type, named([type] { return MatrixName(type); })));
}

void DisplayDocument::setDecodeAt(int position, bool decoded)
{
    tell(workbench_.SetDecodeAt(position, decoded, named([=] { return DecodeName(position, decoded); })));
}

// The name comes from the caller and is copied into the label, so whatever it captures must stay
// valid for as long as the step can be undone.
void DisplayDocument::editLayout(const StepName& name, const std::function<void(DisplayLayout&)>& edit)
{
    tell(workbench_.EditLayout(edit, named(name)));
}

void DisplayDocument::setFrameMilliseconds(int milliseconds)
{
    tell(workbench_.SetFrameMilliseconds(milliseconds, named([=] { return tr("интервал %1 мс").arg(milliseconds); })));
}

void DisplayDocument::setColour(quorvel::LedColour colour)
{
    tell(workbench_.SetColour(colour, named([] { return tr("цвет светодиодов"); })));
}

void DisplayDocument::addFrame()
{
    tell(workbench_.AddFrame(named([] { return tr("новый кадр"); })));
}

void DisplayDocument::duplicateFrame()
{
    tell(workbench_.DuplicateFrame(named([] { return tr("копия кадра"); })));
}

void DisplayDocument::deleteFrames(const QList<int>& frames)
{
    // The label keeps just the number of rows, taken now, and not the list itself.
    tell(workbench_.DeleteFrames(Rows(frames), named([count = frames.size()] { return DeleteName(count); })));
}

void DisplayDocument::moveFrames(const QList<int>& frames, int by)
{
    tell(workbench_.MoveFrames(Rows(frames), by, named([by] { return MoveName(by); })));
}

void DisplayDocument::undo()
{
    workbench_.Undo();
}

void DisplayDocument::redo()
{
    workbench_.Redo();
}

// ---- the history ----

QString DisplayDocument::undoText() const
{
    return NameOf(session().UndoLabel());
}

QString DisplayDocument::redoText() const
{
    return NameOf(session().RedoLabel());
}

void DisplayDocument::retranslate()
{
    // The frames' titles, the display's captions and problems, the layout's
    // words, the steps' names and the title.
    Change change;
    // Preview is left out on purpose: the window answers it by sending the chips a load, and a
    // change of words gives them nothing new to show.
    change.parts = Change::Frames | Change::Current | Change::Layout | Change::History | Change::File;
    const std::size_t frames = design().frames.size();
    change.session.frames = true;
    // Marks every row as replaced while the count stays the same: with 5 frames, 5 go and 5 come.
    change.session.gone = change.session.come = frames;
    // Emitted directly, past the workbench, because the design itself has not changed and no undo
    // step may arise.
    emit changed(change);
}

// ---- the finder ----

void DisplayDocument::applyFinder()
{
    const quorvel::ModuleFinderSteps* steps = finder();
    // Does nothing when the finder is closed or has not settled on a type yet; Result() is read
    // only after this check.
    if (!steps || !steps->Found())
        return;
    // Copied out before ApplyFinder(), which closes the finder; neither the steps nor their result
    // may be used after that.
    const QString name = QString::fromStdString(std::string(quorvel::NameOf(steps->Result()->type)));
    tell(workbench_.ApplyFinder(named([name] { return tr("тип модуля %1").arg(name); })));
}

// ---- files ----

QString DisplayDocument::open(const QString& path)
{
    // encodeName() gives the path in the form the system's file calls expect, and path() undoes it
    // with decodeName(). The two must stay a pair, or names outside ASCII would not survive the
    // round trip.
    if (const auto failure = workbench_.Open(QFile::encodeName(path).toStdString()))
        return Why(*failure);
    return {};
}

QString DisplayDocument::save(const QString& path)
{
    if (const auto failure = workbench_.Save(QFile::encodeName(path).toStdString()))
        return Why(*failure);
    return {};
}

QString DisplayDocument::path() const
{
    return QFile::decodeName(QByteArray::fromStdString(session().Path()));
}

QString DisplayDocument::write(const QString& path, const std::string& text)
{
    quorvel::FileFailure failure;
    // The failure is read only when the replacement reports false.
    if (!quorvel::ReplaceFile(QFile::encodeName(path).toStdString(), text, &failure))
        return Why(failure);
    return {};
}

QString DisplayDocument::exportFramesAsC(const QString& path) const
{
    // Writes the same text that the window's copy command puts on the clipboard.
    return write(path, framesAsC().toStdString());
}

QString DisplayDocument::framesAsC() const
{
    return QString::fromStdString(quorvel::FindOutputFormat("c")->writeFrames(frameImages(), design().layout));
}

QString DisplayDocument::exportDesign(const quorvel::OutputFormat& format, const QString& path) const
{
    // Asked before the frames are expanded and before the file is touched, so a sketch that is too
    // big leaves an existing file as it was. Other formats have no such limit here.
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
        quorvel::SketchFlashBytes(session().StepCount(), quorvel::TimesDiffer(design()), design().layout);
    // "41,234" in English, "41 234" in Russian.
    const bool english = quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English;
    const auto bytes = [english](std::size_t count) {
        return english ? QString::fromStdString(quorvel::ByteCount(count))
                       : QLocale(QLocale::Russian).toString(static_cast<qulonglong>(count));
    };
    // A sketch of exactly the limit still fits. When both limits are exceeded, only this message
    // is given.
    if (flash.bytes > quorvel::kUnoSketchFlash)
        return tr("Скетч займёт %1 байт flash — больше %2, что есть у Uno или Nano: уменьшите число кадров или "
                  "модулей, или соберите скетч для платы с большей памятью: quorvel-segments --flash=BYTES "
                  "(у Mega 2560 — %3)")
            .arg(bytes(flash.bytes), bytes(quorvel::kUnoSketchFlash), bytes(quorvel::kMega2560SketchFlash));
    // A separate limit on the frame table alone, checked once the total has passed; a table of
    // exactly this size is accepted.
    if (flash.frameTable > quorvel::kLargestAvrTable)
        return tr("Кадры скетча займут %1 байт — больше %2, что вмещает одна таблица на AVR: уменьшите число "
                  "кадров или модулей")
            .arg(bytes(flash.frameTable), bytes(quorvel::kLargestAvrTable));
    return {};
}
