/*
 * Shows a content widget in a popup frame beside an anchor rectangle, on a side that has room for
 * it. showRelativeToRect measures the frame, tries up to four sides in global coordinates and
 * shows it only once its place is settled. The anchor and the side used stay in m_anchor and
 * m_shownEdge. Closing only hides the popover, and hideEvent reports it through closed.
 */
#include "widgets/OWPopover.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
constexpr int gap = 4;
} // namespace

OWPopover::OWPopover(QWidget *content, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_content(content)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    // The popover outlives its closing, so the same object can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(content);
}

void OWPopover::showRelativeToRect(const QRect &rect, QWidget *view, Edge preferredEdge)
{
    // A rectangle given without a view is taken as global already.
    const QRect anchor = view ? QRect(view->mapToGlobal(rect.topLeft()), rect.size()) : rect;
    m_anchor = anchor;
    // The size has to be known first, since placing the frame above or to the left subtracts it
    // from the anchor's position.
    adjustSize();
    const QSize size = sizeHint().expandedTo(minimumSizeHint());
    QScreen *screen = view ? view->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);

    // Frames are centred on the anchor and stand off by the gap. For an anchor at (100, 100) of 50
    // by 20 and a frame of 200 by 80, Below gives the top left corner (24, 123) and Above gives
    // (24, 16).
    auto placed = [&](Edge edge) {
        switch (edge) {
        case Edge::Below:
            return QRect(QPoint(anchor.center().x() - size.width() / 2, anchor.bottom() + gap),
                         size);
        case Edge::Above:
            return QRect(
                QPoint(anchor.center().x() - size.width() / 2, anchor.top() - gap - size.height()),
                size);
        case Edge::Left:
            return QRect(
                QPoint(anchor.left() - gap - size.width(), anchor.center().y() - size.height() / 2),
                size);
        case Edge::Right:
            return QRect(QPoint(anchor.right() + gap, anchor.center().y() - size.height() / 2),
                         size);
        }
        return QRect(anchor.bottomLeft(), size);
    };
    auto opposite = [](Edge edge) {
        switch (edge) {
        case Edge::Below:
            return Edge::Above;
        case Edge::Above:
            return Edge::Below;
        case Edge::Left:
            return Edge::Right;
        case Edge::Right:
            return Edge::Left;
        }
        return Edge::Below;
    };
    // Inside the window it belongs to when it fits there, inside the screen always.
    QRect bounds = available;
    QWidget *host =
        view ? view->window()
             : (parentWidget() ? parentWidget()->window() : QApplication::activeWindow());
    if (host && host != this && host->isVisible()) {
        // Parts of the window that hang off the screen do not count as room. A window smaller than
        // the popover is passed over, as no side could succeed within it.
        const QRect inWindow = host->geometry().intersected(available);
        if (inWindow.width() >= size.width() && inWindow.height() >= size.height())
            bounds = inWindow;
    }
    auto perpendicular = [](Edge edge) {
        return edge == Edge::Below || edge == Edge::Above ? std::pair{Edge::Right, Edge::Left}
                                                          : std::pair{Edge::Below, Edge::Above};
    };
    // Slides a frame along the anchor's side into `area`, which never makes it cover the
    // anchor.
    auto slid = [](QRect frame, Edge edge, const QRect &area) {
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow; a frame wider than the area then starts at its left edge. As right() is
        // the last pixel inside, an area from 0 to 999 lets a frame of 200 start at 800 at most.
        if (edge == Edge::Below || edge == Edge::Above)
            frame.moveLeft(std::clamp(frame.left(), area.left(),
                                      std::max(area.left(), area.right() - frame.width() + 1)));
        else
            frame.moveTop(std::clamp(frame.top(), area.top(),
                                     std::max(area.top(), area.bottom() - frame.height() + 1)));
        return frame;
    };
    // The preferred side, the other side, then the two sides across; the first whose frame,
    // slid along the anchor, lies wholly in the bounds wins. Failing all, the preferred side
    // (or the other one when only that fits the screen), kept on the screen.
    const auto [across1, across2] = perpendicular(preferredEdge);
    Edge edge = preferredEdge;
    QRect frame;
    bool found = false;
    for (const Edge candidate : {preferredEdge, opposite(preferredEdge), across1, across2}) {
        const QRect tried = slid(placed(candidate), candidate, bounds);
        // Sliding moves the frame along one axis only, so a side too narrow for it still fails
        // here: a frame 80 high does not fit 60 pixels of room below the anchor.
        if (bounds.contains(tried)) {
            edge = candidate;
            frame = tried;
            found = true;
            break;
        }
    }
    if (!found) {
        if (!available.contains(slid(placed(edge), edge, available)) &&
            available.contains(slid(placed(opposite(edge)), opposite(edge), available)))
            edge = opposite(edge);
        // Unlike slid, this clamps both axes, so the frame may cover the anchor in order to stay
        // on the screen.
        frame = placed(edge);
        frame.moveLeft(
            std::clamp(frame.left(), available.left(),
                       std::max(available.left(), available.right() - frame.width() + 1)));
        frame.moveTop(
            std::clamp(frame.top(), available.top(),
                       std::max(available.top(), available.bottom() - frame.height() + 1)));
    }
    m_shownEdge = edge;
    // Set before show, so that the popup appears in its final place at once.
    setGeometry(frame);
    show();
    raise();
    activateWindow();
}

void OWPopover::performClose()
{
    if (isVisible())
        close();
}

void OWPopover::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Emitted on hiding and not in performClose, because Qt also closes a popup by itself, on a
    // click outside or on Escape.
    emit closed();
}
