// «Кадры»: the frames of the display design — the list, adding, copying,
// deleting and moving frames (every frame selected in the list at once),
// a frame's own time, and playing them, each step of a scrolling text, each
// for its time.
//
//   frame list, buttons, menu actions ─▶ DisplayDocument (frames, current frame)
//   DisplayDocument::changed ─▶ the list (FrameListModel), the actions' states, the interval, the frame's time
//   «Показ кадров» ─▶ a timer that shows what a player shows next, for as long as it stays
//
// Its actions also stand in the window's «Кадры» menu and toolbar
// (frameActions()).
#pragma once

#include <QGroupBox>
#include <QList>

#include <memory>

namespace Ui { class FramesPanel; }
class DisplayDocument;
class FrameListModel;
class QAction;
class QTimer;

class FramesPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit FramesPanel(QWidget* parent = nullptr);
    ~FramesPanel() override;

    void setDocument(DisplayDocument* document);

    // For the menu, in its order; null entries stand for separators.
    QList<QAction*> frameActions() const;
    QAction* addFrameAction() const;
    QAction* playAction() const;

    void setPlaying(bool playing);
    bool isPlaying() const;

signals:
    // «Все кадры в C…» was pressed.
    void exportRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void refreshActions();
    void showPlayText();
    // The frames selected in the list, in order; the current one when none is.
    QList<int> selectedFrames() const;
    void moveSelected(int by);

    std::unique_ptr<Ui::FramesPanel> ui;
    DisplayDocument* document_ = nullptr;
    QTimer* player_;
    FrameListModel* frames_;
    bool refreshing_ = false;
};
