// «Кадры»: the frames of the display design — the list, adding, copying,
// deleting and moving frames (every frame selected in the list at once),
// a frame's own time, and playing them, each step of a scrolling text, each
// for its time.
//
//   frame list, buttons, menu actions ─▶ DisplayDocument (frames, current frame)
//   DisplayDocument::changed ─▶ Frames: the list's rows that it names (FrameListModel);
//                               Current: the row picked, the frame's time; Layout: the interval;
//                               the actions' states
//   «Показ кадров» ─▶ the workbench's player: play() gives the first wait, a timer
//                     then playNext() each next; its Player notice stops the timer
//
// Its actions also stand in the window's «Кадры» menu and toolbar
// (frameActions()).
#pragma once

#include "DisplayDocument.h"

#include <QGroupBox>
#include <QList>

#include <memory>

namespace Ui { class FramesPanel; }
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

    // Plays the frames, or stops them.
    void setPlaying(bool playing);
    bool isPlaying() const;

signals:
    // «Все кадры в C…» was pressed.
    void exportRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshAll();
    void refresh(const DisplayDocument::Change& change);
    void refreshActions();
    void showPlayer();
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
