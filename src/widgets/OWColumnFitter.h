#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QTableView;

// Keeps a table's columns in view without sideways scrolling: when the table is too narrow for
// its columns at their widths beside the least width of its stretching column, the columns of
// the give-up order leave, the first first; when it widens they come back at the widths they
// had. Columns outside that order are never touched, so whatever else hides them stays hidden.
class OWColumnFitter : public QObject
{
public:
    // A child of `table`, watching its size.
    OWColumnFitter(QTableView *table, int stretchingColumn, int stretchingMinimum);

    // The columns that may leave, the first to go first; fits the table anew.
    void setGiveUpOrder(const QList<int> &columns);
    // The columns that have left for want of room, in the order they left.
    QList<int> givenUp() const { return m_givenUp; }
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int widthNeeded() const;

    QTableView *m_table;
    int m_stretching;
    int m_stretchingMinimum;
    QList<int> m_order;
    QList<int> m_givenUp;
    QHash<int, int> m_widths; // of the columns given up, when they left
    bool m_fitting = false;
};
