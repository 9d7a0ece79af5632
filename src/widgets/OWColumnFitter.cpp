/*
 * Hides table columns when the viewport gets too narrow and shows them again when there is room.
 * Each resize of the viewport, and each new order, runs fit, which starts from the full set of
 * columns and hides them one at a time until widthNeeded fits.
 */
#include "widgets/OWColumnFitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <utility>

OWColumnFitter::OWColumnFitter(QTableView *table, int stretchingColumn, int stretchingMinimum)
    : QObject(table), m_table(table), m_stretching(stretchingColumn),
      m_stretchingMinimum(stretchingMinimum)
{
    table->viewport()->installEventFilter(this);
}

void OWColumnFitter::setGiveUpOrder(const QList<int> &columns)
{
    if (columns == m_order)
        return;
    m_order = columns;
    fit();
}

int OWColumnFitter::widthNeeded() const
{
    const QHeaderView *header = m_table->horizontalHeader();
    int needed = m_stretchingMinimum;
    for (int column = 0; column < header->count(); ++column) {
        if (column != m_stretching && !header->isSectionHidden(column))
            needed += header->sectionSize(column);
    }
    return needed;
}

void OWColumnFitter::fit()
{
    // Showing and hiding sections can resize the viewport, which would come back here through
    // eventFilter halfway through the work.
    if (m_fitting)
        return;
    m_fitting = true;
    QHeaderView *header = m_table->horizontalHeader();
    // Every column given up comes back first, so that a wider table shows it again.
    for (int column : std::as_const(m_givenUp)) {
        header->showSection(column);
        header->resizeSection(column, m_widths.value(column));
    }
    m_givenUp.clear();
    const int available = m_table->viewport()->width();
    for (int column : std::as_const(m_order)) {
        // With 300 pixels, a minimum of 120 and columns of 100, 90 and 80, the need is 390; hiding
        // 80 and then 90 brings it to 220.
        if (widthNeeded() <= available)
            break;
        // A column hidden by someone else must not enter m_givenUp, or the next fit would show it.
        if (column >= header->count() || header->isSectionHidden(column))
            continue;
        m_widths.insert(column, header->sectionSize(column));
        header->hideSection(column);
        m_givenUp.append(column);
    }
    m_fitting = false;
}

bool OWColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_table->viewport())
        fit();
    return false;
}
