#include "FrameListModel.h"

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "workbench/frame_title.h"

FrameListModel::FrameListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void FrameListModel::setDocument(const DisplayDocument* document)
{
    beginResetModel();
    document_ = document;
    rows_ = document ? static_cast<int>(document->design().frames.size()) : 0;
    endResetModel();
}

void FrameListModel::refresh()
{
    const int frames = static_cast<int>(document_->design().frames.size());
    if (frames < rows_) {
        beginRemoveRows({}, frames, rows_ - 1);
        rows_ = frames;
        endRemoveRows();
    } else if (frames > rows_) {
        beginInsertRows({}, rows_, frames - 1);
        rows_ = frames;
        endInsertRows();
    }
    // One signal for every row: the view asks again only for those in sight.
    if (rows_ > 0)
        emit dataChanged(index(0), index(rows_ - 1), {Qt::DisplayRole});
}

int FrameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant FrameListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !document_ || index.row() < 0 || index.row() >= rows_)
        return {};
    return QString::fromStdString(quorvel::FrameTitle(
        index.row(), document_->design().frames[static_cast<std::size_t>(index.row())], quorvel::CurrentCoreLanguage()));
}
