/*
 * Shows a model's icons and captions as a scrolling grid of equal cells and reports when the user
 * picks one. A private delegate paints each cell from the decoration and display data. A click and
 * the Return key both end in cellChosen, which carries no row; the receiver asks firstSelectedRow,
 * so the selection has to be in place before the signal goes out.
 */
#include "edit/OWTypeIconGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
constexpr int cellIconSize = 40;
// The height leaves room for two caption lines: 8 of padding, 40 of icon and 5 of gap use 53 of
// the 90, so 37 remain for text.
constexpr QSize cellSize(104, 90);
constexpr int columns = 6;
constexpr int visibleRows = 4;
constexpr int topPadding = 8;
constexpr int captionGap = 5;

// The caption in at most two lines, the second elided when it does not fit.
QStringList captionLines(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    int used = 0;
    // Adds words to the first line while they fit. If "Winter Sports" fits and "Winter Sports
    // Equipment" does not, the loop stops with used at 2, and "Equipment" goes to the second line.
    for (; used < words.size(); ++used) {
        const QString candidate =
            first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        if (metrics.horizontalAdvance(candidate) > width)
            break;
        first = candidate;
    }
    if (first.isEmpty()) // one long word
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    const QString rest = words.mid(used).join(QLatin1Char(' '));
    return {first, metrics.elidedText(rest, Qt::ElideRight, width)};
}

// A cell: the picture centred at the top, the caption under it, a soft rounded highlight
// when selected or under the mouse.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return cellSize;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The half-pixel insets put a one-pixel outline on pixel centres, so it stays sharp with
        // antialiasing. A 104 by 90 cell gets a 97 by 85 highlight.
        const QRectF cell = QRectF(option.rect).adjusted(3.5, 2.5, -3.5, -2.5);
        const QPalette &palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const bool hovered = option.state & QStyle::State_MouseOver;
        if (selected || hovered) {
            QColor fill = palette.color(QPalette::Highlight);
            fill.setAlpha(selected ? 70 : 28);
            QPainterPath path;
            path.addRoundedRect(cell, 7, 7);
            painter->fillPath(path, fill);
            if (selected) {
                painter->setPen(QPen(palette.color(QPalette::Highlight), 1));
                painter->drawPath(path);
            }
        }
        if (!selected && (option.state & QStyle::State_HasFocus)) {
            // The keyboard's place (on opening, the icon in use).
            QColor ring = palette.color(QPalette::Highlight);
            ring.setAlpha(150);
            QPainterPath path;
            path.addRoundedRect(cell, 7, 7);
            painter->setPen(QPen(ring, 1, Qt::DashLine));
            painter->drawPath(path);
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QRect iconRect(option.rect.center().x() - cellIconSize / 2,
                             option.rect.top() + topPadding, cellIconSize, cellIconSize);
        icon.paint(painter, iconRect);
        const QFontMetrics metrics(option.font);
        // Six pixels stay free on either side, so a 104-pixel cell wraps its caption at 92;
        // drawing below starts at the same offset of 6.
        const int textWidth = option.rect.width() - 12;
        const QStringList lines =
            captionLines(index.data(Qt::DisplayRole).toString(), metrics, textWidth);
        painter->setFont(option.font);
        painter->setPen(palette.color(QPalette::Text));
        int y = iconRect.bottom() + 1 + captionGap;
        for (const QString &line : lines) {
            painter->drawText(QRect(option.rect.left() + 6, y, textWidth, metrics.height()),
                              Qt::AlignHCenter | Qt::AlignTop, line);
            y += metrics.height();
        }
        painter->restore();
    }
};
} // namespace

OWTypeIconGrid::OWTypeIconGrid(QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("collectionView"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Icon mode lets items be dragged about by default; Static keeps them in their places.
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setItemDelegate(new CellDelegate(this));
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setIconSize(QSize(cellIconSize, cellIconSize));
    setGridSize(cellSize);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionRectVisible(false);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Kept visible so that its width is a fixed part of sizeHint and the columns do not reflow
    // when it would come or go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    // The view selects a cell on the press and emits clicked on the release, so firstSelectedRow
    // already gives the clicked row.
    connect(this, &QAbstractItemView::clicked, this, &OWTypeIconGrid::cellChosen);
}

// Gives -1 when no model is set yet or nothing is selected. The lowest row is searched for because
// selectedIndexes() promises no order.
int OWTypeIconGrid::firstSelectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    return std::min_element(
               selected.begin(), selected.end(),
               [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); })
        ->row();
}

// Asks for six columns and four rows: 624 by 360 for the cells, plus the scroll bar, the frame and
// 4 spare pixels in width.
QSize OWTypeIconGrid::sizeHint() const
{
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    return {columns * cellSize.width() + scrollBar + 2 * frameWidth() + 4,
            visibleRows * cellSize.height() + 2 * frameWidth()};
}

// Return picks the current cell. That cell may be current without being selected, as when the
// keyboard's place was set with NoUpdate, so it is selected before the signal. Without a current
// cell the key goes to QListView.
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
