#pragma once

#include <QFrame>
#include <QPointer>

// A small panel that hangs from an anchor rectangle, like a speech bubble without the tail:
// it opens beside the anchor on the preferred side, inside the anchor's window when it fits
// there (flipping to the other side, or to a side across, when that side has no room; shifted
// along the anchor when none has) and always inside the screen; it takes the keyboard focus
// and closes on Escape or a click outside it.
class OWPopover : public QFrame
{
    Q_OBJECT

public:
    enum class Edge
    {
        Below,
        Above,
        Left,
        Right
    };

    explicit OWPopover(QWidget *content, QWidget *parent = nullptr);

    QWidget *contentWidget() const { return m_content; }
    // Opens beside `rect`, given in `view`'s coordinates.
    void showRelativeToRect(const QRect &rect, QWidget *view, Edge preferredEdge);
    // Closes the popover as if the user had dismissed it.
    void performClose();
    bool isShown() const { return isVisible(); }
    // Where the popover opened last, in global coordinates (for tests).
    QRect anchorRect() const { return m_anchor; }
    Edge shownEdge() const { return m_shownEdge; }

signals:
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *m_content;
    QRect m_anchor;
    Edge m_shownEdge = Edge::Below;
};
