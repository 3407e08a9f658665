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

void FrameListModel::update(const quorvel::WorkbenchChange& change)
{
    if (!change.Has(quorvel::WorkbenchChange::Frames))
        return;
    // The frames [first, first + gone) became `come` frames.
    const int first = static_cast<int>(change.session.first);
    const int gone = static_cast<int>(change.session.gone);
    const int come = static_cast<int>(change.session.come);
    const int frames = static_cast<int>(document_->design().frames.size());
    if (first < 0 || first + gone > rows_ || rows_ - gone + come != frames) {
        // Not the list this model has: made anew.
        beginResetModel();
        rows_ = frames;
        endResetModel();
        return;
    }
    if (gone > come) {
        beginRemoveRows({}, first + come, first + gone - 1);
        rows_ = frames;
        endRemoveRows();
    } else if (come > gone) {
        beginInsertRows({}, first + gone, first + come - 1);
        rows_ = frames;
        endInsertRows();
    }
    // The rows replaced read anew; when the count changed, so do all after
    // them, numbered anew. The view asks again only for those in sight.
    const int last = gone == come ? first + come - 1 : rows_ - 1;
    if (first <= last)
        emit dataChanged(index(first), index(last), {Qt::DisplayRole});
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
