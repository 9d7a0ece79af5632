/*
 * Lays the report out as a stack of row rectangles and draws them, on screen or for a print job,
 * through one row view that is refilled for each row. reloadData builds the stack from the data
 * source's count and heights; painting, scrolling and pagination then read it without asking for
 * heights again. Coordinates are the report's, starting at 0 at the top of the first row, and
 * painting shifts them by the scroll position. A print job is framed by beginPrinting and
 * endPrinting, which also tell the data source.
 */
#include "report_gui/OWPrintableReportView.h"

#include "report/OWReportRowLayout.h"
#include "report_gui/OWReportCellView.h"
#include "report_gui/OWReportTableDataSource.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

OWPrintableReportView::OWPrintableReportView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("reportTable"));
    setAccessibleName(tr("Report"));
    setAccessibleDescription(tr("The report's rows as they will be printed"));
    // Without focus by click or Tab, keyPressEvent would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

OWPrintableReportView::~OWPrintableReportView() = default;

// A fixed width wins, even one below the minimum. Otherwise a viewport 400 wide still gives 480,
// and one 700 wide gives 700.
qreal OWPrintableReportView::layoutWidth() const
{
    if (m_fixedWidth > 0)
        return m_fixedWidth;
    return std::max<qreal>(kMinimumLayoutWidth, viewport()->width());
}

void OWPrintableReportView::setLayoutWidth(qreal width)
{
    m_fixedWidth = std::max<qreal>(0, width);
    // Compared with the width of the last layout, so setting the same width twice costs nothing.
    // That width starts at -1, which no layout has, so the first call does lay the rows out.
    if (layoutWidth() != m_laidOutWidth)
        reloadData();
}

void OWPrintableReportView::reloadData()
{
    m_laidOutWidth = layoutWidth();
    m_rows.clear();
    const qsizetype count = m_dataSource ? m_dataSource->numberOfRowsInTableView(this) : 0;
    m_rows.reserve(count);
    // Each row starts where the one before ends: heights 44, 88 and 64 give tops 0, 44 and 132 and
    // a report height of 196. The width of 1 is a placeholder that rectOfRow and drawRow replace.
    qreal top = 0;
    for (qsizetype row = 0; row < count; ++row) {
        const qreal height = m_dataSource->heightOfRow(this, row);
        m_rows.append(QRectF(0, top, 1, height));
        top += height;
    }
    updateScrollBars();
    viewport()->update();
}

QRectF OWPrintableReportView::rectOfRow(qsizetype row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    QRectF rect = m_rows[row];
    rect.setWidth(viewport()->width());
    return rect;
}

qreal OWPrintableReportView::reportHeight() const
{
    return m_rows.isEmpty() ? 0 : m_rows.last().bottom();
}

OWReportCellView *OWPrintableReportView::makeViewWithIdentifier(const QString &identifier,
                                                                QObject *)
{
    // A reference into the hash: a new identifier gets a null entry, and the view made below is
    // stored through it. There is one view for each identifier, owned by this table as its parent,
    // so filling it for a row overwrites the row before.
    OWReportCellView *&view = m_reuseQueue[identifier];
    if (!view) {
        view = new OWReportCellView(identifier, this);
        view->hide(); // drawn by the table, never shown as a child window of its own
    }
    return view;
}

void OWPrintableReportView::beginPrinting(qreal devicePixelsPerUnit)
{
    // Set before the data source is told, so isPrinting() is already true during that call and for
    // the rows that follow.
    m_printing = true;
    if (m_dataSource)
        m_dataSource->tableViewWillStartPrinting(this, devicePixelsPerUnit);
}

void OWPrintableReportView::willPrintRows(qsizetype first, qsizetype last)
{
    if (m_printing && m_dataSource)
        m_dataSource->tableViewWillPrintRows(this, first, last);
}

void OWPrintableReportView::endPrinting()
{
    // An end without a begin is ignored, so the data source gets one end call for a job.
    if (!m_printing)
        return;
    m_printing = false;
    if (m_dataSource)
        m_dataSource->tableViewDidEndPrinting(this);
}

void OWPrintableReportView::clearBorderRows()
{
    m_borders.clear();
    viewport()->update();
}

// newBottom must not be null. The border rows passed along are the same ones drawRow uses for its
// lines.
void OWPrintableReportView::adjustPageHeightNew(qreal *newBottom, qreal top, qreal proposedBottom,
                                                qreal limit)
{
    *newBottom =
        OWReportPagination::adjustPageHeight(m_rows, top, proposedBottom, limit, m_borders);
}

void OWPrintableReportView::drawRow(QPainter &painter, qsizetype row, const QRectF &clipRect,
                                    qreal width, bool forPrint)
{
    if (!m_dataSource || row < 0 || row >= m_rows.size())
        return;
    const QRectF rect(0, m_rows[row].top(), width, m_rows[row].height());
    // A null clip rectangle means no clipping, so the row is drawn in any case.
    if (!clipRect.isNull() && !rect.intersects(clipRect))
        return;
    // The view is sized, laid out and rendered before the next row is asked for, since that
    // request may refill it. Without a view the row stays blank, but its border lines are still
    // drawn.
    if (auto *view = qobject_cast<OWReportCellView *>(
            m_dataSource->viewForTableColumn(this, kColumn, row))) {
        view->resize(int(width), int(rect.height()));
        view->layoutFields();
        view->render(painter, rect, forPrint);
    }
    OWReportRowLayout::drawBorders(painter, rect, row, m_borders, forPrint);
}

void OWPrintableReportView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const qreal offset = verticalScrollBar()->value();
    // Rows are drawn at their report position: scrolled down by 100, a row with top 132 appears at
    // 32. The exposed area is moved the other way, so that it can be compared with the rows.
    painter.translate(0, -offset);
    const QRectF visible = QRectF(event->rect()).translated(0, offset);
    // A negative answer means no row was found there, and drawing then starts at the first row.
    // The loop ends at the first row that begins below the exposed area.
    qsizetype first = OWReportPagination::rowAtY(m_rows, visible.top());
    if (first < 0)
        first = 0;
    for (qsizetype row = first; row < m_rows.size() && m_rows[row].top() < visible.bottom(); ++row)
        drawRow(painter, row, visible, viewport()->width(), false);
}

void OWPrintableReportView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // With a fixed width the window's size does not affect the layout. Below the minimum width
    // nothing changes either: going from 400 to 450 stays at 480. The scroll bar is updated in any
    // case, as the height may have changed.
    if (m_fixedWidth <= 0 && layoutWidth() != m_laidOutWidth)
        reloadData(); // texts wrap at the new width
    updateScrollBars();
}

// The keys use the scroll bar's own steps: 24 pixels for an arrow, one viewport height for a page.
// Other keys go to the base class.
void OWPrintableReportView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void OWPrintableReportView::updateScrollBars()
{
    QScrollBar *bar = verticalScrollBar();
    const int page = viewport()->height();
    bar->setPageStep(page);
    // Rounded up so that a last fraction of a pixel can be reached: a height of 196.5 in a
    // viewport of 150 scrolls to 47. A report shorter than the viewport gets the range 0 to 0.
    bar->setRange(0, std::max(0, int(std::ceil(reportHeight())) - page));
}
