/*
 * Holds the edited design and turns edits into undoable steps. An edit alters a copy of design_
 * and passes it to change, which fits it to the display, drops it if nothing differs and otherwise
 * pushes a DesignCommand. The push runs the command's redo, which returns through apply to replace
 * design_; update then recomputes shown_ and emits changed. Loading a design and choosing a frame
 * go round the history. File operations return an error text, empty on success.
 */
#include "DisplayDocument.h"

#include "DesignCommand.h"
#include "display/design_rules.h"
#include "files/regular_file.h"
#include "output/output_format.h"

#include <QFile>
#include <QUndoStack>

#include <algorithm>
#include <cerrno>
#include <cstring>

using quorvel::DisplayDesign;
using quorvel::DisplayLayout;
using quorvel::Frame;

DisplayDocument::DisplayDocument(QObject* parent)
    : QObject(parent)
    , undo_(new QUndoStack(this))
{
    undo_->setUndoLimit(kUndoSteps);
    // A push runs redo, and so emits changed, before the stack updates its clean state. This
    // second signal lets views read the new isModified.
    connect(undo_, &QUndoStack::cleanChanged, this, &DisplayDocument::changed);
    update();
}

DisplayDocument::~DisplayDocument()
{
    // The undo stack empties itself as it goes, after this object's own
    // part is gone: it must not tell anyone any more.
    undo_->disconnect();
}

// The history must go with the old design, because its steps are differences that fit only that
// one. Clearing it also makes the document unmodified.
void DisplayDocument::setDesign(const DisplayDesign& design)
{
    design_ = quorvel::Settled(design);
    frame_ = 0;
    path_.clear();
    undo_->clear();
    update();
}

void DisplayDocument::setCurrentFrame(int frame)
{
    // With three frames -1 becomes 0 and 7 becomes 2. The range needs at least one frame, which
    // deleteFrame preserves.
    frame = std::clamp(frame, 0, static_cast<int>(design_.frames.size()) - 1);
    if (frame == frame_)
        return;
    frame_ = frame;
    update();
}

void DisplayDocument::stepFrame(int step)
{
    const int count = static_cast<int>(design_.frames.size());
    // The remainder of a negative number is negative in C++, hence the added count: from frame 0
    // of 3, step -1 gives -1, then 2, and 2 % 3 is 2.
    setCurrentFrame(((frame_ + step) % count + count) % count);
}

bool DisplayDocument::isModified() const
{
    return !undo_->isClean();
}

// QUndoStack hands its commands out as const; the cast is there to change their text, and the
// steps themselves stay as they are.
void DisplayDocument::retranslate()
{
    // The stack holds only our own commands.
    for (int i = 0; i < undo_->count(); ++i)
        static_cast<DesignCommand*>(const_cast<QUndoCommand*>(undo_->command(i)))->retranslate();
}

// The one way an edit enters the history. The frame is clamped against the new design, whose frame
// count may differ.
void DisplayDocument::change(const StepName& name, DisplayDesign next, int frame, bool typing)
{
    quorvel::FitToDisplay(next);
    frame = std::clamp(frame, 0, static_cast<int>(next.frames.size()) - 1);
    // Compared after fitting, so an edit that the fitting takes back leaves no step.
    if (next == design_ && frame == frame_)
        return;
    // design_ is not assigned here: the push runs redo, which does it through apply. The stack
    // owns the command from now on.
    undo_->push(new DesignCommand(*this, name, quorvel::StepBetween(design_, next), frame_, frame, typing));
}

// Called by DesignCommand for undo and redo alike; it must not push, or undoing would itself
// become a step.
void DisplayDocument::apply(DisplayDesign design, int frame)
{
    design_ = std::move(design);
    frame_ = std::clamp(frame, 0, static_cast<int>(design_.frames.size()) - 1);
    update();
}

void DisplayDocument::update()
{
    // Recomputed before the signal, since views read shown() in answer and drawing edits start
    // from shown_.
    shown_ = quorvel::ShowFrame(design_, frame());
    emit changed();
}

// ---- edits ----

void DisplayDocument::typeText(const QString& text)
{
    // A frame holds what the largest display can use: a longer paste is cut,
    // between characters.
    std::string typed = text.toStdString();
    if (typed.size() > quorvel::kMaxFrameTextBytes) {
        std::size_t cut = quorvel::kMaxFrameTextBytes;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the start of a character. With a
        // limit of 5, the six bytes of "абв" would be cut inside "в"; the cut moves from 5 to 4
        // and "аб" remains.
        while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80)
            --cut;
        typed.resize(cut);
    }
    DisplayDesign next = design_;
    next.frames[static_cast<std::size_t>(frame_)].text = std::move(typed);
    // The last argument marks typing, which lets successive edits of this frame's text merge into
    // one step.
    change([] { return tr("Текст"); }, std::move(next), frame_, true);
}

void DisplayDocument::drawSegment(int position, int bit)
{
    DisplayDesign next = design_;
    next.frames[static_cast<std::size_t>(frame_)] = quorvel::DrawSegment(design_, frame(), shown_, position, bit);
    // The name is a function the command keeps and calls again after a language change, so it
    // captures its values by copy, never by reference.
    change([position] { return tr("Сегмент разряда %1").arg(position); }, std::move(next), frame_);
}

void DisplayDocument::clearCustomDigits()
{
    DisplayDesign next = design_;
    // Refers into next, so it may be used only until next is moved away below. If nothing was
    // drawn, change finds no difference and adds no step.
    Frame& frame = next.frames[static_cast<std::size_t>(frame_)];
    frame.customDigits.clear();
    frame.customPixels.clear();
    change([] { return tr("Убрать рисунок"); }, std::move(next), frame_);
}

void DisplayDocument::drawPixel(int row, int column, bool lit)
{
    DisplayDesign next = design_;
    next.frames[static_cast<std::size_t>(frame_)] = quorvel::DrawPixel(frame(), shown_, {row, column}, lit);
    change([row, column] { return tr("Точка %1:%2").arg(row).arg(column); }, std::move(next), frame_);
}

void DisplayDocument::applyTool(quorvel::PictureTool tool)
{
    using quorvel::PictureTool;
    DisplayDesign next = design_;
    // Built from what the display shows now and put in place of the whole frame.
    next.frames[static_cast<std::size_t>(frame_)] = quorvel::ApplyTool(shown_, tool);
    change(
        [tool] {
            // Both flips share a name, and a tool without a case here is named as a shift.
            switch (tool) {
            case PictureTool::Clear: return tr("Очистить рисунок");
            case PictureTool::Invert: return tr("Инвертировать");
            case PictureTool::FlipHorizontal:
            case PictureTool::FlipVertical: return tr("Отразить");
            default: return tr("Сдвинуть");
            }
        },
        std::move(next), frame_);
}

void DisplayDocument::scrollText()
{
    // Fewer than two frames means there is nothing to scroll, and the frame stays as it is.
    std::vector<Frame> scrolling = quorvel::ScrollingFrames(design_, frame());
    if (scrolling.size() < 2)
        return;
    DisplayDesign next = design_;
    const auto at = next.frames.begin() + frame_;
    // As many as a design holds.
    const std::size_t room = quorvel::kMaxFrames - (next.frames.size() - 1);
    scrolling.resize(std::min(scrolling.size(), room));
    next.frames.erase(at);
    // The position is worked out again because the erase above invalidated the iterator. The first
    // scrolling frame takes the old one's place and stays current.
    next.frames.insert(next.frames.begin() + frame_, scrolling.begin(), scrolling.end());
    const int count = static_cast<int>(scrolling.size());
    // Counted after the cut, so the step's name tells how many frames really went in.
    change([count] { return tr("Бегущая строка: кадров %1").arg(count); }, std::move(next), frame_);
}

// An empty type asks for digits. Hand drawings and scroll settings are dropped only when the kind
// of display changes; going from one module type to another keeps them. Asking for digits on a
// display of digits changes nothing and adds no step.
void DisplayDocument::setMatrix(std::optional<quorvel::ModuleType> type)
{
    const bool wasMatrix = design_.layout.IsMatrix();
    DisplayDesign next = design_;
    if (type && wasMatrix)
        next.layout.matrix = type;  // modules of another type: the rest of the layout stays
    else if (type)
        next.layout = quorvel::AsMatrix(design_.layout, *type);
    else if (wasMatrix)
        next.layout = quorvel::AsDigits(design_.layout);
    // What was drawn by hand belongs to the other kind of display.
    if (wasMatrix != next.layout.IsMatrix())
        for (Frame& f : next.frames) {
            f.customDigits.clear();
            f.customPixels.clear();
            f.scroll.reset();
        }
    const std::string name = type ? std::string(quorvel::NameOf(*type)) : std::string();
    change([name] { return name.empty() ? tr("Разряды из сегментов") : tr("Матрица %1").arg(QString::fromStdString(name)); },
           std::move(next), frame_);
}

void DisplayDocument::setDecodeAt(int position, bool decoded)
{
    // The other kinds of decoding have no list of positions to edit, so the call is ignored.
    if (position < 0 || design_.layout.decode.kind != quorvel::Decode::Kind::Positions)
        return;
    editLayout(
        [decoded, position] {
            return (decoded ? tr("Code B в разряде %1") : tr("Без Code B в разряде %1")).arg(position);
        },
        [position, decoded](DisplayLayout& l) {
            auto& list = l.decode.positions;
            // Removed first even when switching on, so a position is never listed twice. Sorting
            // keeps equal choices equal for the comparison in change: {1, 3} with 2 added becomes
            // {1, 3, 2}, then {1, 2, 3}, while adding 3 again gives {1, 3} and no step.
            list.erase(std::remove(list.begin(), list.end(), position), list.end());
            if (decoded) {
                list.push_back(position);
                std::sort(list.begin(), list.end());
            }
        });
}

// The edit runs once, before this returns, so it may capture references; the name is kept by the
// command and may not.
void DisplayDocument::editLayout(const StepName& name, const std::function<void(DisplayLayout&)>& edit)
{
    DisplayDesign next = design_;
    edit(next.layout);
    change(name, std::move(next), frame_);
}

void DisplayDocument::setFrameMilliseconds(int milliseconds)
{
    DisplayDesign next = design_;
    next.frameMilliseconds = milliseconds;
    change([milliseconds] { return tr("Интервал: %1 мс").arg(milliseconds); }, std::move(next), frame_);
}

void DisplayDocument::setColour(quorvel::LedColour colour)
{
    DisplayDesign next = design_;
    next.colour = colour;
    change([] { return tr("Цвет светодиодов"); }, std::move(next), frame_);
}

void DisplayDocument::addFrame()
{
    if (!canAddFrame())
        return;
    DisplayDesign next = design_;
    // Goes in right after the current frame and becomes current itself: from frame 2 the new one
    // is 3.
    next.frames.insert(next.frames.begin() + frame_ + 1, Frame{});
    change([] { return tr("Новый кадр"); }, std::move(next), frame_ + 1);
}

void DisplayDocument::duplicateFrame()
{
    if (!canAddFrame())
        return;
    DisplayDesign next = design_;
    // frame() refers into design_, not into next, so growing next cannot invalidate it.
    next.frames.insert(next.frames.begin() + frame_ + 1, frame());
    change([] { return tr("Копия кадра"); }, std::move(next), frame_ + 1);
}

void DisplayDocument::deleteFrame()
{
    // The last frame cannot go, because frame() indexes the list without a check.
    if (design_.frames.size() < 2)
        return;
    DisplayDesign next = design_;
    next.frames.erase(next.frames.begin() + frame_);
    change([] { return tr("Удалить кадр"); }, std::move(next),
           std::min(frame_, static_cast<int>(next.frames.size()) - 1));
}

void DisplayDocument::moveFrame(int step)
{
    // Unlike stepFrame this does not wrap: a move past either end is ignored. The moved frame
    // stays the current one.
    const int to = frame_ + step;
    if (to < 0 || to >= static_cast<int>(design_.frames.size()))
        return;
    DisplayDesign next = design_;
    std::swap(next.frames[static_cast<std::size_t>(frame_)], next.frames[static_cast<std::size_t>(to)]);
    change([step] { return step < 0 ? tr("Кадр выше") : tr("Кадр ниже"); }, std::move(next), to);
}

// ---- files ----

namespace {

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
    // A full disk and an exhausted quota read the same to the user.
    if (failure.error == ENOSPC || failure.error == EDQUOT)
        return DisplayDocument::tr("на диске нет места; прежний файл не изменился");
    // strerror answers in the locale's encoding, not necessarily UTF-8.
    return QString::fromLocal8Bit(std::strerror(failure.error));
}

}  // namespace

QString DisplayDocument::open(const QString& path)
{
    quorvel::FileFailure failure;
    const auto bytes = quorvel::ReadRegularFile(QFile::encodeName(path).toStdString(), quorvel::kMaxDesignFileBytes,
                                                &failure);
    if (!bytes)
        return Why(failure);
    const quorvel::DesignOrError loaded = quorvel::LoadDesign(*bytes);
    if (!loaded.design)
        return QString::fromStdString(loaded.error);  // its quotes of the file are escaped already
    setDesign(*loaded.design);
    // Set after setDesign, which clears the path, and announced again because setDesign's own
    // signal went out without it.
    path_ = path;
    emit changed();
    return {};
}

QString DisplayDocument::save(const QString& path)
{
    quorvel::FileFailure failure;
    if (!quorvel::ReplaceFile(QFile::encodeName(path).toStdString(), quorvel::SaveDesign(design_), &failure))
        return Why(failure);
    // Reached only once the file is written, so a failed save keeps the old path and the unsaved
    // state.
    path_ = path;
    undo_->setClean();
    // Needed even when the history was already clean: saving under a new name then changes only
    // the path, and setClean emits nothing.
    emit changed();
    return {};
}

// An export is not a save: the path and the clean state stay untouched.
QString DisplayDocument::exportFramesAsC(const QString& path) const
{
    quorvel::FileFailure failure;
    if (!quorvel::ReplaceFile(QFile::encodeName(path).toStdString(), framesAsC().toStdString(), &failure))
        return Why(failure);
    return {};
}

std::vector<quorvel::RegisterImage> DisplayDocument::frameImages() const
{
    std::vector<quorvel::RegisterImage> images;
    images.reserve(design_.frames.size());
    // Each frame is worked out afresh, since shown_ holds only the current one.
    for (const Frame& frame : design_.frames)
        images.push_back(quorvel::ShowFrame(design_, frame).image);
    return images;
}

QString DisplayDocument::framesAsC() const
{
    return QString::fromStdString(quorvel::FindOutputFormat("c")->writeFrames(frameImages(), design_.layout));
}

QString DisplayDocument::exportDesign(const quorvel::OutputFormat& format, const QString& path) const
{
    // The whole text is made before the file is touched.
    const std::string text = format.writeDesign(frameImages(), design_.layout, design_.frameMilliseconds);
    quorvel::FileFailure failure;
    if (!quorvel::ReplaceFile(QFile::encodeName(path).toStdString(), text, &failure))
        return Why(failure);
    return {};
}
