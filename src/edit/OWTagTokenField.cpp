/*
 * Edits a list of tags, painted as rounded chips in wrapping lines with a line edit after the last
 * chip for typing more. Keys pass through handleEditorKey before the line edit sees them, and
 * typed, pasted or completed names end up in addToken. Changes to m_tokens are followed by
 * relayout(true), which rebuilds m_layout, and then by tokensChanged. Painting and mouse handling
 * read m_layout, whose chips stand in the order of m_tokens, so the selected, hovered and pressed
 * indexes apply to both lists.
 */
#include "edit/OWTagTokenField.h"
#include "widgets/OWColors.h"

#include "edit/OWTagCompletion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int HorizontalSpacing = 4;
constexpr int VerticalSpacing = 3;
constexpr int TextPadding = 8;  // between a chip's rounded end and its text
constexpr int ClosePadding = 4; // between the × and the chip's right end
constexpr int CloseGap = 3;     // between the text and the ×
constexpr int MinimumPopupWidth = 160;

// Only the front is trimmed: a space at the end may be the middle of a name still being typed,
// such as "living " on the way to "living room".
QString withoutLeadingSpace(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// The tags that `text` stands for: a comma separates tags, spaces around each are dropped.
QStringList namesIn(const QString &text)
{
    // Empty parts are dropped, so "a, ,b," gives "a" and "b".
    QStringList names;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace

// The line edit in which a tag is typed. Its keys go to the field first; that includes the
// keys the completer's popup forwards while it is open, which arrive through event().
class OWTagTokenField::Editor : public QLineEdit
{
public:
    explicit Editor(OWTagTokenField *field) : QLineEdit(field), m_field(field) {}
    // The field is going away: the focus changes of its destruction are not its business.
    void detach() { m_field = nullptr; }

protected:
    // Keys are caught here and not in keyPressEvent because QWidget::event uses Tab to move the
    // focus before keyPressEvent would be called.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_field &&
            m_field->handleEditorKey(static_cast<QKeyEvent *>(event))) {
            // Accepting the event keeps a key that the field has used from travelling on to the
            // parent widgets.
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (m_field)
            m_field->editorFocusChanged(true, event->reason());
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        if (m_field)
            m_field->editorFocusChanged(false, event->reason());
    }

private:
    OWTagTokenField *m_field;
};

OWTagTokenField::OWTagTokenField(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred, QSizePolicy::LineEdit);
    // Chips wrap, so the height needed depends on the width the layout grants.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, mouse moves arrive only while a button is held, and the × under the
    // pointer could not light up.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);

    m_editor = new Editor(this);
    m_editor->setObjectName(QStringLiteral("tagLineEdit"));
    m_editor->setAccessibleName(tr("Tags"));
    m_editor->setFrame(false);
    m_editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Focus given to the field lands in the line edit. hasFocus() on the field follows the proxy
    // too, which paintEvent relies on.
    setFocusProxy(m_editor);

    m_completions = new QStringListModel(this);
    m_completer = new QCompleter(m_completions, this);
    m_completer->setObjectName(QStringLiteral("tagCompleter"));
    // The list is filtered by our own rule before it reaches the completer.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // The completer is attached with setWidget and not with QLineEdit::setCompleter, so the line
    // edit does not run it by itself; updateCompletions decides when the popup opens.
    m_completer->setWidget(m_editor);
    QAbstractItemView *popup = m_completer->popup();
    popup->setObjectName(QStringLiteral("tagCompletionPopup"));
    popup->setStyleSheet(QStringLiteral("QListView::item { padding: 3px 6px; }"));

    // textEdited reports only the user's edits, so setText and clear in the code below do not
    // start a completion. textChanged reports those as well, since the room the line edit needs
    // depends on its text.
    connect(m_editor, &QLineEdit::textEdited, this, &OWTagTokenField::textEdited);
    connect(m_editor, &QLineEdit::textChanged, this, [this] { relayout(); });
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            &OWTagTokenField::acceptCompletion);

    relayout();
}

OWTagTokenField::~OWTagTokenField()
{
    // The line edit is a child and is destroyed by the QWidget base destructor, after this class's
    // members are gone. Losing focus at that point would otherwise call back into the field.
    m_editor->detach();
}

QLineEdit *OWTagTokenField::lineEdit() const
{
    return m_editor;
}

void OWTagTokenField::setTokens(const QStringList &tokens)
{
    QStringList distinct;
    for (const QString &token : tokens) {
        // Duplicates are found by exact comparison: "Bed", "Bed", "bed" becomes "Bed", "bed".
        if (!token.trimmed().isEmpty() && !distinct.contains(token))
            distinct.append(token);
    }
    // Text still being typed is discarded, not committed, so it cannot slip into the new list.
    hideCompletions();
    m_editor->clear();
    m_selected = -1;
    m_hoveredClose = -1;
    m_pressedClose = -1;
    // Setting the list already shown emits no tokensChanged.
    if (distinct == m_tokens) {
        update();
        return;
    }
    m_tokens = distinct;
    relayout(true);
    emit tokensChanged();
}

// Gives the list as a commit would leave it, without changing the field or emitting a signal. With
// the token "a" and the text "b, a" the result is "a", "b".
QStringList OWTagTokenField::tokensIncludingPendingText() const
{
    QStringList tokens = m_tokens;
    for (const QString &name : namesIn(m_editor->text())) {
        if (!tokens.contains(name))
            tokens.append(name);
    }
    return tokens;
}

// The function is called anew on each completion, so it can return names that were added in the
// meantime.
void OWTagTokenField::setCompletionSource(std::function<QStringList()> allNames)
{
    m_allNames = std::move(allNames);
}

void OWTagTokenField::commitPendingText()
{
    const QString text = m_editor->text();
    if (text.isEmpty())
        return;
    // Cleared before the tokens are added, because addToken emits tokensChanged: a listener then
    // finds no text still pending, and a nested commit returns at once.
    m_editor->clear();
    hideCompletions();
    for (const QString &name : namesIn(text))
        addToken(name);
}

// Returns true only if the token was added. A blank or already present name changes nothing and
// emits nothing.
bool OWTagTokenField::addToken(const QString &name)
{
    const QString token = name.trimmed();
    if (token.isEmpty() || m_tokens.contains(token))
        return false;
    m_tokens.append(token);
    relayout(true);
    emit tokensChanged();
    return true;
}

void OWTagTokenField::removeToken(int index)
{
    if (index < 0 || index >= m_tokens.size())
        return;
    m_tokens.removeAt(index);
    // Keeps the selection on the same tag: with chip 3 selected, removing chip 1 makes it chip 2.
    // Removing the selected chip itself leaves none selected.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    // These indexes could now point at a neighbour that moved up, so they are cleared until the
    // mouse reports again.
    m_hoveredClose = -1;
    m_pressedClose = -1;
    relayout(true);
    emit tokensChanged();
}

// -1 stands for no selection, and an index out of range is treated the same way.
void OWTagTokenField::selectToken(int index)
{
    if (index < -1 || index >= m_tokens.size())
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    if (index >= 0) {
        // Selected text and a selected chip exclude each other, so that Backspace has a single
        // target.
        m_editor->deselect();
        hideCompletions();
    }
    update();
}

// ---- Typing and completion

void OWTagTokenField::textEdited(const QString &text)
{
    // Pasted text may hold several tags; all but the one still being typed are committed.
    if (text.contains(QLatin1Char(','))) {
        // From "kitchen, bath, liv" the first two names become tokens and "liv" stays in the line
        // edit.
        const qsizetype lastComma = text.lastIndexOf(QLatin1Char(','));
        for (const QString &name : namesIn(text.left(lastComma)))
            addToken(name);
        m_editor->setText(withoutLeadingSpace(text.mid(lastComma + 1)));
    }
    if (m_selected >= 0)
        selectToken(-1);
    // Reads the line edit again, since the text passed in may have been shortened above.
    updateCompletions(m_editor->text());
}

void OWTagTokenField::updateCompletions(const QString &text)
{
    const QString typed = withoutLeadingSpace(text);
    if (typed.isEmpty() || !m_allNames || !isEnabled()) {
        hideCompletions();
        return;
    }
    const QStringList offered = OWTagCompletion::completionsForSubstring(m_allNames(), typed);
    m_completions->setStringList(offered);
    QAbstractItemView *popup = m_completer->popup();
    if (offered.isEmpty()) {
        popup->hide();
        return;
    }
    // At least as wide as the rest of the field's line and as the longest name.
    const QFontMetrics metrics(popup->font());
    int widest = 0;
    for (const QString &name : offered)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    const int scrollBar = popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, popup);
    // For a longest name of 200 pixels and a scroll bar of 16, the list needs 200 + 24 + 16 = 240
    // pixels, which wins over a line edit of 120 and the minimum of 160.
    const int width =
        std::max({m_editor->width(), widest + 3 * TextPadding + scrollBar, MinimumPopupWidth});
    m_completer->complete(QRect(0, 0, width, m_editor->height()));
    // Nothing is chosen until the user moves into the list: Return keeps what was typed.
    popup->setCurrentIndex(QModelIndex());
}

void OWTagTokenField::acceptCompletion(const QString &name)
{
    // The typed beginning must go first. If "be" stayed behind after choosing "Bedroom", the next
    // commit would add it as a tag of its own.
    m_editor->clear();
    hideCompletions();
    addToken(name);
    m_editor->setFocus(Qt::OtherFocusReason);
}

void OWTagTokenField::hideCompletions()
{
    m_completer->popup()->hide();
    m_completions->setStringList({});
}

// Returns true when the key has been used up, and false when the line edit should handle it as
// usual. A selected chip comes first, then the comma, then the keys that commit text or step back
// into the chips.
bool OWTagTokenField::handleEditorKey(QKeyEvent *event)
{
    if (!isEnabled())
        return false;
    const int key = event->key();
    // The keypad flag is ignored so that the keypad's Enter counts as a plain key, as do the arrow
    // keys on macOS, which carry that flag.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;

    if (m_selected >= 0) {
        if (plain) {
            switch (key) {
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
                removeToken(m_selected);
                return true;
            case Qt::Key_Left:
                // On the first chip Left does nothing but is still used up, so the text cursor
                // does not move.
                if (m_selected > 0)
                    selectToken(m_selected - 1);
                return true;
            case Qt::Key_Right:
                // From the last chip Right returns to the text: with three tokens and chip 2
                // selected, 3 < 3 fails and the selection becomes -1.
                selectToken(m_selected + 1 < m_tokens.size() ? m_selected + 1 : -1);
                return true;
            case Qt::Key_Escape:
                selectToken(-1);
                return true;
            default:
                break;
            }
        }
        selectToken(-1); // any other key goes on to the text
    }

    QAbstractItemView *popup = m_completer->popup();
    // updateCompletions leaves the popup without a current row, so a valid index means that the
    // user has moved into the list.
    const QModelIndex chosen = popup->isVisible() ? popup->currentIndex() : QModelIndex();
    const bool hasText = !m_editor->text().trimmed().isEmpty();

    // Compared by the text produced, not the key code, because the comma's place depends on the
    // keyboard layout. It is used up even when there is nothing to commit.
    if (event->text() == QLatin1String(",")) {
        if (chosen.isValid())
            acceptCompletion(chosen.data().toString());
        else
            commitPendingText();
        return true;
    }

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // Tab with a modifier is left to its usual meaning and commits nothing here.
        if (key == Qt::Key_Tab && !plain)
            return false;
        if (chosen.isValid()) {
            acceptCompletion(chosen.data().toString());
            return true;
        }
        // Tab stays in the field after a commit; a second Tab, with the line edit empty, moves the
        // focus on.
        if (hasText) {
            commitPendingText();
            return true;
        }
        // Nothing to commit: Tab moves on, Return reaches the window's default button.
        m_editor->clear();
        return false;
    case Qt::Key_Backspace:
        // The first Backspace in an empty line edit only selects the last chip, and the next one
        // removes it, so holding no text does not delete a tag at a single stroke.
        if (plain && m_editor->text().isEmpty() && !m_tokens.isEmpty()) {
            selectToken(int(m_tokens.size()) - 1);
            return true;
        }
        return false;
    case Qt::Key_Left:
        // Left enters the chips only from the very start of the text with nothing selected;
        // elsewhere it moves the cursor as usual.
        if (plain && m_editor->cursorPosition() == 0 && !m_editor->hasSelectedText() &&
            !m_tokens.isEmpty()) {
            selectToken(int(m_tokens.size()) - 1);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void OWTagTokenField::editorFocusChanged(bool focused, Qt::FocusReason reason)
{
    // A popup, such as the line edit's context menu, borrows the focus for a moment. Committing
    // then would turn a half-typed name into a tag; any other loss of focus does commit it.
    if (!focused && reason != Qt::PopupFocusReason) {
        selectToken(-1);
        commitPendingText();
    }
    update(); // the frame shows the focus
}

// ---- Geometry

int OWTagTokenField::margin() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 3;
}

int OWTagTokenField::rowHeight() const
{
    // Chips and line edit share one height, so the taller of the two decides.
    return std::max(fontMetrics().height() + 6, m_editor->sizeHint().height());
}

int OWTagTokenField::chipWidth(const QString &token) const
{
    // Two pixels more than the advance, so that rounding never elides a name that fits.
    const int text = fontMetrics().horizontalAdvance(token) + 2;
    if (!showsCloseButtons())
        return TextPadding + text + TextPadding;
    // The × is a square sized by the chip's height alone, so a rectangle of width 1 is enough to
    // measure it. With rows of 22 pixels the square is 14 wide and the chip is text + 29.
    return TextPadding + text + CloseGap + closeButtonRect(QRect(0, 0, 1, rowHeight())).width() +
           ClosePadding;
}

QRect OWTagTokenField::closeButtonRect(const QRect &chip) const
{
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. For a chip 100 wide
    // and 22 high at 0, the side is 14 and the square covers 82 to 95, leaving 4 pixels at the
    // right.
    const int side = std::max(10, chip.height() - 8);
    return QRect(chip.right() - ClosePadding - side + 1, chip.top() + (chip.height() - side) / 2,
                 side, side);
}

// Only computes and changes nothing, so heightForWidth can try out widths while relayout applies
// the result. Both use the same rules, and the height announced is the height used.
OWTagTokenField::Layout OWTagTokenField::layoutFor(int width) const
{
    Layout layout;
    const int edge = margin();
    const int inner = std::max(width - 2 * edge, 1);
    const int row = rowHeight();
    int x = 0, y = 0;
    for (const QString &token : m_tokens) {
        // A chip is never wider than a line; paintEvent shortens its name to fit.
        const int w = std::min(chipWidth(token), inner);
        // With 200 pixels inside and chips of 90, 80 and 60, the third would start at 178 and end
        // at 238, so it wraps. Testing x > 0 keeps a chip that fills a whole line from leaving an
        // empty line above it.
        if (x > 0 && x + w > inner) {
            x = 0;
            y += row + VerticalSpacing;
        }
        layout.chips.append(QRect(edge + x, edge + y, w, row));
        x += w + HorizontalSpacing;
    }
    // The line edit takes the rest of the last line, or a line of its own when the text being
    // typed would not fit there.
    const QFontMetrics metrics = fontMetrics();
    // Room for at least three wide letters is kept even while nothing is typed.
    const int wanted = std::max(metrics.horizontalAdvance(QLatin1String("mmm")),
                                metrics.horizontalAdvance(m_editor->text()) + 2 * TextPadding);
    if (x > 0 && x + wanted > inner) {
        x = 0;
        y += row + VerticalSpacing;
    }
    layout.editor = QRect(edge + x, edge + y, inner - x, row);
    layout.height = edge + y + row + edge;
    return layout;
}

int OWTagTokenField::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

QSize OWTagTokenField::sizeHint() const
{
    const int width = 20 * fontMetrics().averageCharWidth() + 2 * margin();
    return QSize(width, heightForWidth(width));
}

QSize OWTagTokenField::minimumSizeHint() const
{
    const int width = 6 * fontMetrics().averageCharWidth() + 2 * margin();
    // One line of chips is the least height; heightForWidth tells the layout what a given width
    // really needs.
    return QSize(width, rowHeight() + 2 * margin());
}

QRect OWTagTokenField::chipRect(int index) const
{
    // value() returns an empty rectangle for an index out of range.
    return m_layout.chips.value(index);
}

QRect OWTagTokenField::chipCloseRect(int index) const
{
    if (index < 0 || index >= m_layout.chips.size() || !showsCloseButtons())
        return {};
    return closeButtonRect(m_layout.chips[index]);
}

int OWTagTokenField::chipAt(const QPoint &pos) const
{
    for (int i = 0; i < m_layout.chips.size(); ++i) {
        if (m_layout.chips[i].contains(pos))
            return i;
    }
    return -1;
}

// Must follow each change to the tokens, the typed text, the font or the size, since painting and
// hit tests use the stored layout. Pass true when tokens or chip metrics changed.
void OWTagTokenField::relayout(bool tokensChanged)
{
    const int oldHeight = m_layout.height;
    m_layout = layoutFor(width());
    m_editor->setGeometry(m_layout.editor);
    if (tokensChanged) {
        // Chips are painted, not widgets, so assistive tools learn the tags from the line edit's
        // description.
        m_editor->setAccessibleDescription(m_tokens.join(QStringLiteral(", ")));
        m_editor->setPlaceholderText(m_tokens.isEmpty() ? m_placeholder : QString());
    }
    // The parent's layout is disturbed only when the needed size may differ, not at each letter
    // typed.
    if (tokensChanged || m_layout.height != oldHeight)
        updateGeometry();
    update();
}

void OWTagTokenField::setPlaceholderText(const QString &text)
{
    m_placeholder = text;
    m_editor->setPlaceholderText(m_tokens.isEmpty() ? text : QString());
}

// ---- Events

void OWTagTokenField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OWTagTokenField::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            hideCompletions();
            // Set directly because the relayout below repaints anyway.
            m_selected = -1;
        }
        m_hoveredClose = -1;
        m_pressedClose = -1;
        relayout(true); // chips lose or regain their ×
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        relayout(true);
        break;
    case QEvent::PaletteChange:
    case QEvent::ActivationChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void OWTagTokenField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = chipAt(event->position().toPoint());
    m_pressedClose = -1;
    // Pressing the × only arms it; the tag is removed on release. A press elsewhere on a chip
    // selects it, and one beside the chips passes -1 and clears the selection.
    if (index >= 0 && showsCloseButtons() &&
        closeButtonRect(m_layout.chips[index]).contains(event->position().toPoint()))
        m_pressedClose = index;
    else
        selectToken(index);
    m_editor->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void OWTagTokenField::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressedClose;
    m_pressedClose = -1;
    // The release must fall on the same × as the press, so dragging away from it cancels the
    // removal.
    if (event->button() == Qt::LeftButton && pressed >= 0 && pressed < m_layout.chips.size() &&
        closeButtonRect(m_layout.chips[pressed]).contains(event->position().toPoint())) {
        removeToken(pressed);
        m_editor->setFocus(Qt::MouseFocusReason);
    }
    event->accept();
}

void OWTagTokenField::mouseMoveEvent(QMouseEvent *event)
{
    int hovered = -1;
    const int index = chipAt(event->position().toPoint());
    if (index >= 0 && showsCloseButtons() &&
        closeButtonRect(m_layout.chips[index]).contains(event->position().toPoint()))
        hovered = index;
    if (hovered != m_hoveredClose) {
        m_hoveredClose = hovered;
        setCursor(hovered >= 0 || index >= 0 ? Qt::ArrowCursor : Qt::IBeamCursor);
        update();
    } else if (hovered < 0) {
        // Moving between a chip's body and the empty area leaves the hovered × at -1, so the
        // cursor shape is set here too, without a repaint.
        setCursor(index >= 0 ? Qt::ArrowCursor : Qt::IBeamCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void OWTagTokenField::leaveEvent(QEvent *event)
{
    if (m_hoveredClose >= 0) {
        m_hoveredClose = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void OWTagTokenField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);

    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const QPalette::ColorGroup group =
        !enabled ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    const QPalette &colors = palette();
    const QColor highlight = colors.color(group, QPalette::Highlight);

    for (int i = 0; i < m_layout.chips.size() && i < m_tokens.size(); ++i) {
        const QRect chip = m_layout.chips[i];
        // The selection is shown only while the line edit has the focus, when the keys can act on
        // it.
        const bool selected = i == m_selected && hasFocus();
        QColor fill, edge, text;
        if (selected) {
            fill = highlight;
            edge = highlight.darker(115);
            text = colors.color(group, QPalette::HighlightedText);
        } else if (enabled) {
            const OWColors::Chip chipColors = OWColors::chip(colors, group);
            fill = chipColors.fill;
            edge = chipColors.edge;
            text = chipColors.text;
        } else {
            fill = colors.color(group, QPalette::Button);
            edge = colors.color(group, QPalette::Mid);
            text = colors.color(group, QPalette::Text);
        }

        // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp and
        // inside the chip.
        const QRectF outline = QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(outline, outline.height() / 2, outline.height() / 2);
        painter.fillPath(path, fill);
        painter.setPen(QPen(edge, 1));
        painter.drawPath(path);

        QRect textRect = chip.adjusted(TextPadding, 0, -TextPadding, 0);
        if (showsCloseButtons()) {
            const QRect close = closeButtonRect(chip);
            textRect.setRight(close.left() - CloseGap);
            if (i == m_hoveredClose) {
                QColor disc = selected ? text : edge;
                // On a selected chip the disc has the same colour as the cross, so it is kept
                // faint for the cross to stand out.
                disc.setAlphaF(selected ? 0.3f : 0.8f);
                painter.setPen(Qt::NoPen);
                painter.setBrush(disc);
                painter.drawEllipse(QRectF(close));
                // Left set, this brush would fill the next chip when drawPath draws its outline.
                painter.setBrush(Qt::NoBrush);
            }
            QColor cross = text;
            cross.setAlphaF(i == m_hoveredClose || selected ? 0.9f : 0.55f);
            painter.setPen(QPen(cross, 1.4, Qt::SolidLine, Qt::RoundCap));
            const QRectF arms = QRectF(close).adjusted(3.5, 3.5, -3.5, -3.5);
            painter.drawLine(arms.topLeft(), arms.bottomRight());
            painter.drawLine(arms.topRight(), arms.bottomLeft());
        }
        painter.setPen(text);
        // Shortens names whose chip was cut to the line's width. In a very narrow field the width
        // left for text can be negative, hence the floor of 0.
        const QString shown =
            fontMetrics().elidedText(m_tokens[i], Qt::ElideRight, std::max(textRect.width(), 0));
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }
}
