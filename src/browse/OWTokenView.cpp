/*
 * Lays out strings as rounded chips from left to right, wrapping at the widget's width.
 * layoutTokens computes the rectangles for both the height calculation and the painting, so the
 * two agree as long as the font and width are the same.
 */
#include "browse/OWTokenView.h"

#include "widgets/OWColors.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int padding = 7;
constexpr int spacing = 4;
} // namespace

OWTokenView::OWTokenView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void OWTokenView::setTokens(const QStringList &tokens)
{
    m_tokens = tokens;
    setAccessibleName(tokens.join(QStringLiteral(", ")));
    // The height depends on the tokens, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

QList<QRect> OWTokenView::layoutTokens(int width) const
{
    QList<QRect> rects;
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height() + 4;
    int x = 0, y = 0;
    for (const QString &token : m_tokens) {
        // A token wider than the widget is cut to its width and shortened with an ellipsis in
        // paintEvent.
        const int w =
            std::min(metrics.horizontalAdvance(token) + 2 * padding + 2, std::max(width, 1));
        // With a width of 100 and two chips of 56, the second would span 60 to 116 and so wraps.
        // The test on x keeps the first chip of a line from wrapping.
        if (x > 0 && x + w > width) {
            x = 0;
            y += height + spacing;
        }
        rects.append(QRect(x, y, w, height));
        x += w + spacing;
    }
    return rects;
}

int OWTokenView::heightForWidth(int width) const
{
    const QList<QRect> rects = layoutTokens(width);
    // QRect::bottom() is the last row inside, one less than y plus height.
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize OWTokenView::sizeHint() const
{
    return QSize(200, heightForWidth(200));
}

void OWTokenView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QRect> rects = layoutTokens(width());
    const OWColors::Chip colors = OWColors::chip(palette());
    for (int i = 0; i < rects.size(); ++i) {
        // The half-pixel inset centres the one-pixel edge on whole pixels and keeps it inside the
        // chip.
        const QRectF r = QRectF(rects[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath chip;
        chip.addRoundedRect(r, r.height() / 2, r.height() / 2);
        painter.fillPath(chip, colors.fill);
        painter.setPen(colors.edge);
        painter.drawPath(chip);
        painter.setPen(colors.text);
        const QString text = fontMetrics().elidedText(m_tokens[i], Qt::ElideRight,
                                                      rects[i].width() - 2 * padding + 1);
        painter.drawText(rects[i], Qt::AlignCenter, text);
    }
}
