// One segment of the drawn digit: a flat, clickable box whose colour is its
// state. Lit is clLime, unlit is clGreen; any colour other than clGreen reads
// as lit.
#pragma once

#include <QColor>
#include <QWidget>

namespace quorvel {

inline const QColor clGreen{0, 128, 0};
inline const QColor clLime{0, 255, 0};
inline const QColor clBlack{0, 0, 0};

}  // namespace quorvel

class SegmentCell : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentCell(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    bool isLit() const { return color_ != quorvel::clGreen; }

signals:
    // The left button went down and came up over this cell. Of a double
    // click only the first click counts.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor color_ = quorvel::clGreen;
    bool pressed_ = false;
};
