#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>

class CBEditableImageViewDelegate;
class QMimeData;

// A photo well: shows a picture scaled to fit (aspect kept) and lets the user replace it by
// dropping or pasting an image. While the pointer is over an enabled well the picture darkens
// and a small drop-down badge shows in the lower right corner; a click, left or right, opens the
// delegate's menu, and the delegate may take over chosen keys.
class CBEditableImageView : public QFrame
{
    Q_OBJECT

public:
    // The space kept between the badge and the right and bottom edges.
    static constexpr int BadgeMargin = 5;
    // The badge's size, in device-independent pixels.
    static constexpr int BadgeSize = 16;
    // The opacity of the black layer over a hovered well.
    static constexpr qreal HoverDarkening = 0.4;

    explicit CBEditableImageView(QWidget *parent = nullptr);
    ~CBEditableImageView() override;

    QImage image() const { return m_image; }
    // Shows `image` (a null image empties the well). Does not emit imageChanged(): that signal
    // reports the user's changes only.
    void setImage(const QImage &image);

    CBEditableImageViewDelegate *delegate() const { return m_delegate; }
    // The well does not own its delegate.
    void setDelegate(CBEditableImageViewDelegate *delegate) { m_delegate = delegate; }

    // True from the pointer entering the well until it leaves.
    bool isHovering() const { return m_hovering; }

    // Where the badge is drawn: at its own size, its lower right corner BadgeMargin pixels in
    // from the right and bottom edges. Empty when the badge artwork is missing.
    QRect badgeRect() const;

    // The menu for a mouse event: the delegate's when the well is enabled and has a delegate,
    // else null. The caller owns the menu.
    QMenu *menuForEvent(QMouseEvent *event);
    // Opens the well's menu at its centre, as the keyboard asks (Space); false when there is
    // no menu. The menu stays open without blocking and deletes itself when it closes.
    bool showMenuFromKeyboard();

    // The character the delegate is asked about for a key event (0 for none): enter 3,
    // return 13, space 32, backspace and delete 127, otherwise the first character the key
    // types, ignoring Control and Meta.
    static char16_t keyCharacter(const QKeyEvent *event);

    // Whether a drag or the clipboard carries something the well can show.
    static bool canReadImage(const QMimeData *mimeData);
    // The picture carried by `mimeData`: image data, or the first local image file; null when
    // there is neither.
    static QImage imageFromMimeData(const QMimeData *mimeData);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Takes the clipboard's picture, as if the user had dropped it (enabled wells only).
    // Answers whether there was one.
    bool paste();

signals:
    // The user dropped or pasted a picture; `image` is the well's new image.
    void imageChanged(const QImage &image);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Shows the delegate's menu at `globalPos`; false when there is none.
    bool popUpMenu(QMouseEvent *event, const QPoint &globalPos);
    // Accepts a drag over an enabled well that carries a picture, as a copy.
    void answerDrag(QDragMoveEvent *event);
    // Whether the delegate takes this key press instead of the well.
    bool delegateWantsKey(const QKeyEvent *event) const;
    void takeUserImage(const QImage &image);
    void paintPicture(QPainter &painter);
    void paintHoverEffect(QPainter &painter);
    const QPixmap &scaledPicture(const QSize &size);
    // The badge artwork at the screen's pixel ratio, loaded on first use.
    const QImage &badge() const;

    QImage m_image;
    QPixmap m_scaled; // m_image fitted into the contents, for painting
    mutable QImage m_badge;
    mutable qreal m_badgeRatio = 0; // the pixel ratio m_badge was loaded for
    CBEditableImageViewDelegate *m_delegate = nullptr;
    bool m_hovering = false;
};
