#include "DisplayDocument.h"

#include "DesignCommand.h"
#include "display/design_rules.h"
#include "display/display_text.h"
#include "output/output_format.h"

#include <QFile>
#include <QSaveFile>
#include <QUndoStack>

#include <algorithm>

using quorvel::DisplayDesign;
using quorvel::DisplayLayout;
using quorvel::Frame;

DisplayDocument::DisplayDocument(QObject* parent)
    : QObject(parent)
    , undo_(new QUndoStack(this))
{
    connect(undo_, &QUndoStack::cleanChanged, this, &DisplayDocument::changed);
    update();
}

DisplayDocument::~DisplayDocument()
{
    // The undo stack empties itself as it goes, after this object's own
    // part is gone: it must not tell anyone any more.
    undo_->disconnect();
}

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
    frame = std::clamp(frame, 0, static_cast<int>(design_.frames.size()) - 1);
    if (frame == frame_)
        return;
    frame_ = frame;
    update();
}

void DisplayDocument::stepFrame(int step)
{
    const int count = static_cast<int>(design_.frames.size());
    setCurrentFrame(((frame_ + step) % count + count) % count);
}

bool DisplayDocument::isModified() const
{
    return !undo_->isClean();
}

void DisplayDocument::retranslate()
{
    // The stack holds only our own commands.
    for (int i = 0; i < undo_->count(); ++i)
        static_cast<DesignCommand*>(const_cast<QUndoCommand*>(undo_->command(i)))->retranslate();
}

void DisplayDocument::change(const StepName& name, DisplayDesign next, int frame, bool typing)
{
    quorvel::FitToDisplay(next);
    frame = std::clamp(frame, 0, static_cast<int>(next.frames.size()) - 1);
    if (next == design_ && frame == frame_)
        return;
    undo_->push(new DesignCommand(*this, name, {design_, frame_}, {std::move(next), frame}, typing));
}

void DisplayDocument::apply(const State& state)
{
    design_ = state.design;
    frame_ = std::clamp(state.frame, 0, static_cast<int>(design_.frames.size()) - 1);
    update();
}

void DisplayDocument::update()
{
    shown_ = quorvel::ShowFrame(design_, frame());
    emit changed();
}

// ---- edits ----

void DisplayDocument::typeText(const QString& text)
{
    DisplayDesign next = design_;
    next.frames[static_cast<std::size_t>(frame_)].text = text.toStdString();
    change([] { return tr("Текст"); }, std::move(next), frame_, true);
}

void DisplayDocument::drawSegment(int position, int bit)
{
    DisplayDesign next = design_;
    next.frames[static_cast<std::size_t>(frame_)] = quorvel::DrawSegment(design_, frame(), shown_, position, bit);
    change([position] { return tr("Сегмент разряда %1").arg(position); }, std::move(next), frame_);
}

void DisplayDocument::clearCustomDigits()
{
    DisplayDesign next = design_;
    next.frames[static_cast<std::size_t>(frame_)].customDigits.clear();
    change([] { return tr("Убрать рисунок"); }, std::move(next), frame_);
}

void DisplayDocument::setDecodeAt(int position, bool decoded)
{
    if (position < 0 || design_.layout.decode.kind != quorvel::Decode::Kind::Positions)
        return;
    editLayout(
        [decoded, position] {
            return (decoded ? tr("Code B в разряде %1") : tr("Без Code B в разряде %1")).arg(position);
        },
        [position, decoded](DisplayLayout& l) {
            auto& list = l.decode.positions;
            list.erase(std::remove(list.begin(), list.end(), position), list.end());
            if (decoded) {
                list.push_back(position);
                std::sort(list.begin(), list.end());
            }
        });
}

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

void DisplayDocument::addFrame()
{
    DisplayDesign next = design_;
    next.frames.insert(next.frames.begin() + frame_ + 1, Frame{});
    change([] { return tr("Новый кадр"); }, std::move(next), frame_ + 1);
}

void DisplayDocument::duplicateFrame()
{
    DisplayDesign next = design_;
    next.frames.insert(next.frames.begin() + frame_ + 1, frame());
    change([] { return tr("Копия кадра"); }, std::move(next), frame_ + 1);
}

void DisplayDocument::deleteFrame()
{
    if (design_.frames.size() < 2)
        return;
    DisplayDesign next = design_;
    next.frames.erase(next.frames.begin() + frame_);
    change([] { return tr("Удалить кадр"); }, std::move(next),
           std::min(frame_, static_cast<int>(next.frames.size()) - 1));
}

void DisplayDocument::moveFrame(int step)
{
    const int to = frame_ + step;
    if (to < 0 || to >= static_cast<int>(design_.frames.size()))
        return;
    DisplayDesign next = design_;
    std::swap(next.frames[static_cast<std::size_t>(frame_)], next.frames[static_cast<std::size_t>(to)]);
    change([step] { return step < 0 ? tr("Кадр выше") : tr("Кадр ниже"); }, std::move(next), to);
}

// ---- files ----

QString DisplayDocument::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.size() > static_cast<qint64>(quorvel::kMaxDesignFileBytes))
        return tr("файл больше %1 МБ — это не проект индикатора").arg(quorvel::kMaxDesignFileBytes / 1024 / 1024);
    const QByteArray bytes = file.readAll();
    const quorvel::DesignOrError loaded
        = quorvel::LoadDesign(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!loaded.design)
        return QString::fromStdString(quorvel::Escaped(loaded.error));
    setDesign(*loaded.design);
    path_ = path;
    emit changed();
    return {};
}

QString DisplayDocument::save(const QString& path)
{
    QSaveFile file(path);
    const QByteArray text = QByteArray::fromStdString(quorvel::SaveDesign(design_));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return file.errorString();
    path_ = path;
    undo_->setClean();
    emit changed();
    return {};
}

QString DisplayDocument::framesAsC() const
{
    std::vector<quorvel::RegisterImage> images;
    images.reserve(design_.frames.size());
    for (const Frame& frame : design_.frames)
        images.push_back(quorvel::ShowFrame(design_, frame).image);
    return QString::fromStdString(quorvel::FindOutputFormat("c")->writeFrames(images, design_.layout));
}
