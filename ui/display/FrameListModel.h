// The design's frames as a list for the «Кадры» panel: each row's title is
// made when the view asks for it, so a design of 10,000 frames costs only
// the rows in sight, whatever an edit changed.
//
//   DisplayDocument::changed ─▶ update(): for the frames it names, rows added
//                                or removed and their titles in sight asked for again
//   view ─▶ data(row) ─▶ "12.  HELLO  ←3  ✎", "2.  Бегущая строка: Привет  (40 мс)"
//                        (workbench/frame_title.h, as the web page's list)
#pragma once

#include <QAbstractListModel>

class DisplayDocument;
namespace quorvel { struct WorkbenchChange; }

class FrameListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FrameListModel(QObject* parent = nullptr);

    void setDocument(const DisplayDocument* document);
    // The document changed: the rows of the frames it touched, when it
    // touched frames; nothing else.
    void update(const quorvel::WorkbenchChange& change);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const DisplayDocument* document_ = nullptr;
    int rows_ = 0;
};
