/*
 * Draws the document's current frame on one of two views, chosen at each refresh by whether the
 * layout is a matrix. Either path gives its view the shape first, then colour, content, hand-drawn
 * marks and captions, and ends by rewriting the label about manual drawing. Everything is read
 * afresh from the document, and the view of the other kind is left as it was.
 */
#include "ShownFrameViews.h"

#include "DisplayDocument.h"
#include "DisplayView.h"
#include "MatrixView.h"
#include "display/display_layout.h"
#include "matrix/matrix_grid.h"

#include <QLabel>
#include <QStringList>

#include <set>

using quorvel::DisplayLayout;
using quorvel::Frame;

namespace {

// Lists the keys in ascending order, as the map holds them. Twelve entries are listed in full,
// since the limit is tested only when a further one turns up; with 15, twelve numbers are followed
// by a tail giving the total, 15.
QString PositionList(const std::map<int, std::uint8_t>& digits)
{
    constexpr int kShown = 12;
    QStringList list;
    for (const auto& [position, pattern] : digits) {
        if (list.size() == kShown) {
            list << ShownFrameViews::tr("… (всего %1)").arg(digits.size());
            break;
        }
        list << QString::number(position);
    }
    return list.join(QStringLiteral(", "));
}

}  // namespace

ShownFrameViews::ShownFrameViews(DisplayView* display, MatrixView* matrix, QLabel* drawnLine, QObject* parent)
    : QObject(parent)
    , display_(display)
    , matrix_(matrix)
    , drawnLine_(drawnLine)
{
}

void ShownFrameViews::setDocument(const DisplayDocument* document)
{
    document_ = document;
}

void ShownFrameViews::refresh(bool registerCaptions)
{
    // The pointer is followed without a test, so setDocument must have run first, with a document
    // that still exists.
    if (document_->design().layout.IsMatrix())
        refreshMatrix();
    else
        refreshDigits(registerCaptions);
}

void ShownFrameViews::refreshMatrix()
{
    const Frame& frame = document_->frame();
    const quorvel::ShownFrame& shown = document_->shown();
    const DisplayLayout& layout = document_->design().layout;
    matrix_->setShape(quorvel::ModulesPerRow(layout), layout.rows);
    matrix_->setLedColour(document_->design().colour);
    matrix_->setPicture(shown.lit);
    quorvel::Picture marks(quorvel::MatrixWidth(layout), quorvel::MatrixHeight(layout));
    // A pixel outside the present layout is skipped. The flag that comes with each pixel is
    // ignored: being in the set is what earns a mark.
    frame.customPixels.ForEach([&](quorvel::Pixel pixel, bool) {
        if (marks.Contains(pixel.row, pixel.column))
            marks.Set(pixel.row, pixel.column, 1);
    });
    matrix_->setMarked(marks);
    QStringList captions;
    for (const int driver : quorvel::DriversInReadingOrder(layout))
        captions << tr("драйвер %1").arg(driver);
    matrix_->setModuleCaptions(captions);
    if (frame.customPixels.Empty())
        drawnLine_->setText(tr("Щёлкайте по светодиодам, чтобы рисовать поверх текста."));
    else
        drawnLine_->setText(tr("Нарисовано вручную точек: %1.").arg(frame.customPixels.Count()));
}

void ShownFrameViews::refreshDigits(bool registerCaptions)
{
    const Frame& frame = document_->frame();
    const quorvel::ShownFrame& shown = document_->shown();
    const DisplayLayout& layout = document_->design().layout;
    display_->setShape(layout.drivers, layout.digitsPerDriver);
    display_->setLedColour(document_->design().colour);
    display_->setReading(shown.reading);
    std::set<int> custom;
    for (const auto& [position, pattern] : frame.customDigits)
        custom.insert(position);
    display_->setMarked(custom);
    QStringList captions;
    // A module's first position finds its driver: with 8 digits per driver, module 2 asks PlaceOf
    // about position 16. The caption is the driver's number, not the module's index.
    for (int module = 0; module < layout.drivers; ++module)
        captions << tr("драйвер %1").arg(quorvel::PlaceOf(layout, module * layout.digitsPerDriver).driver);
    display_->setModuleCaptions(captions);
    // Under each digit, the register that holds it: DIGk, or with a common
    // anode the bit Dk it has in every digit register.
    QStringList registers;
    if (registerCaptions)
        for (int position = 0; position < layout.Positions(); ++position) {
            const quorvel::DigitPlace place = quorvel::PlaceOf(layout, position);
            // Digit registers count from 1 and the DIG names from 0, so register 1 reads DIG0 and
            // register 8 reads DIG7.
            registers << (layout.commonAnode ? QStringLiteral("D%1").arg(place.bit)
                                             : QStringLiteral("DIG%1").arg(place.digitRegister - 1));
        }
    display_->setDigitCaptions(registers);

    if (frame.customDigits.empty())
        drawnLine_->setText(tr("Щёлкайте по сегментам, чтобы рисовать разряды вручную."));
    else
        drawnLine_->setText(tr("Нарисованы вручную разряды %1 (счёт с 0 слева).").arg(PositionList(frame.customDigits)));
}
