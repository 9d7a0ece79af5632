#include "OWTypeIconGrid.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int cellIconSize = 40;
constexpr QSize cellSize(100, 84);
constexpr int columns = 6;
constexpr int visibleRows = 4;
} // namespace

OWTypeIconGrid::OWTypeIconGrid(QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("collectionView"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setWordWrap(true);
    setIconSize(QSize(cellIconSize, cellIconSize));
    setGridSize(cellSize);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionRectVisible(false);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QAbstractItemView::clicked, this, &OWTypeIconGrid::cellChosen);
}

int OWTypeIconGrid::firstSelectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    return std::min_element(selected.begin(), selected.end(),
                            [](const QModelIndex &a, const QModelIndex &b) {
                                return a.row() < b.row();
                            })
        ->row();
}

QSize OWTypeIconGrid::sizeHint() const
{
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    return {columns * cellSize.width() + scrollBar + 2 * frameWidth() + 4,
            visibleRows * cellSize.height() + 2 * frameWidth()};
}

void OWTypeIconGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        emit cellChosen();
        return;
    }
    QListView::keyPressEvent(event);
}
