#pragma once

#include <QStyledItemDelegate>
#include <QTreeView>

// The sidebar's view: group rows in small capitals that the arrow keys skip, 16-pixel icons
// and badges on the right of child rows.
class OWSourceListView : public QTreeView
{
    Q_OBJECT

public:
    explicit OWSourceListView(QWidget *parent = nullptr);

signals:
    // A row that was already selected was clicked (the selection did not change).
    void selectedRowClicked(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // A click on a group row leaves the selection as it is.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    QPersistentModelIndex m_pressedSelectedRow;
};

class OWSourceListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
