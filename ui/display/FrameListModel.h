// The design's frames as a list for the «Кадры» panel: each row's title is
// made when the view asks for it, so a design of 10,000 frames costs only
// the rows in sight, whatever an edit changed.
//
//   DisplayDocument::changed ─▶ refresh(): rows added or removed, or the
//                                titles in sight asked for again
//   view ─▶ data(row) ─▶ "12.  HELLO  ←3  ✎", "2.  Бегущая строка: Привет  (40 мс)"
//                        (workbench/frame_title.h, as the web page's list)
#pragma once

#include <QAbstractListModel>

class DisplayDocument;

class FrameListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FrameListModel(QObject* parent = nullptr);

    void setDocument(const DisplayDocument* document);
    // The document changed: as many rows as it has frames, titles anew.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const DisplayDocument* document_ = nullptr;
    int rows_ = 0;
};
