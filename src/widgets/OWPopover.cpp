#include "widgets/OWPopover.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int gap = 4;
} // namespace

OWPopover::OWPopover(QWidget *content, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_content(content)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(content);
}

void OWPopover::showRelativeToRect(const QRect &rect, QWidget *view, Edge preferredEdge)
{
    const QRect anchor = view ? QRect(view->mapToGlobal(rect.topLeft()), rect.size()) : rect;
    m_anchor = anchor;
    adjustSize();
    const QSize size = sizeHint().expandedTo(minimumSizeHint());
    QScreen *screen = view ? view->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);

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
    Edge edge = preferredEdge;
    QRect frame = placed(edge);
    if (!available.contains(frame)) {
        const QRect flipped = placed(opposite(edge));
        if (available.contains(flipped)) {
            edge = opposite(edge);
            frame = flipped;
        }
    }
    // Keep it on the screen along the anchor's side.
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height())));
    m_shownEdge = edge;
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
    emit closed();
}
