// The frame shown, drawn as the chips show it: on the digits' display or on
// the matrix, whichever the layout is, with what was drawn by hand marked,
// each module captioned with its driver, and the line that says what was
// drawn by hand.
//
//   DisplayDocument: layout, colour, shown() ─▶ refresh(registerCaptions)
//        ├─ digits ─▶ DisplayView: readings, marked digits, DIGk / Dk under each digit (when asked)
//        ├─ matrix ─▶ MatrixView: lit pixels, marked pixels
//        └─▶ the «drawn by hand» line
#pragma once

#include <QObject>

class DisplayDocument;
class DisplayView;
class MatrixView;
class QLabel;

class ShownFrameViews : public QObject
{
    Q_OBJECT

public:
    ShownFrameViews(DisplayView* display, MatrixView* matrix, QLabel* drawnLine, QObject* parent = nullptr);

    void setDocument(const DisplayDocument* document);
    // Draws the frame on the view of the layout's kind; registerCaptions
    // puts under each digit the register that holds it.
    void refresh(bool registerCaptions);

private:
    void refreshDigits(bool registerCaptions);
    void refreshMatrix();

    DisplayView* display_;
    MatrixView* matrix_;
    QLabel* drawnLine_;
    const DisplayDocument* document_ = nullptr;
};
