#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QCompleter;
class QLineEdit;
class QStringListModel;

// The item editor's tags field: the tags as rounded chips, followed by a line edit in which a
// new tag is typed. A comma, Return or Tab turns the typed text into a tag; while typing, a
// popup offers the existing tag names that begin with the text (case and accents ignored).
//
// The tags form a set: a name is trimmed, empty names are ignored and a name already present
// (compared exactly) is not added again. Backspace in the empty line edit selects the last
// chip and a second Backspace removes it; a chip can also be removed with its ×, or by
// clicking it and pressing Delete or Backspace. Left and Right move between selected chips.
// Text still in the line edit becomes a tag when the field loses focus.
class OWTagTokenField : public QWidget
{
    Q_OBJECT

public:
    explicit OWTagTokenField(QWidget *parent = nullptr);
    ~OWTagTokenField() override;

    QStringList tokens() const { return m_tokens; }
    // Replaces every tag; empty names and repeats are dropped, the order is kept. Any text
    // being typed is discarded. Emits tokensChanged() when the tags differ.
    void setTokens(const QStringList &tokens);
    // The tags plus whatever is still typed in the line edit, as it would be committed.
    QStringList tokensIncludingPendingText() const;

    // Where the completions come from: all tag names, in the order they are to be offered.
    // Asked again at every keystroke, so it always sees the current tags.
    void setCompletionSource(std::function<QStringList()> allNames);

    QLineEdit *lineEdit() const;
    QCompleter *completer() const { return m_completer; }
    // The selected chip, or -1.
    int selectedToken() const { return m_selected; }
    // Where chip `index` is drawn, and its × (empty while the field is disabled).
    QRect chipRect(int index) const;
    QRect chipCloseRect(int index) const;
    // Shown in the line edit while there are no tags.
    void setPlaceholderText(const QString &text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Turns the text in the line edit into a tag (if it is not empty) and clears it.
    void commitPendingText();

signals:
    void tokensChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Editor;

    struct Layout
    {
        QList<QRect> chips;
        QRect editor;
        int height = 0;
    };

    Layout layoutFor(int width) const;
    int chipWidth(const QString &token) const;
    int rowHeight() const;
    int margin() const;
    QRect closeButtonRect(const QRect &chip) const;
    int chipAt(const QPoint &pos) const;
    bool showsCloseButtons() const { return isEnabled(); }

    bool addToken(const QString &name);
    void removeToken(int index);
    void selectToken(int index);
    void relayout(bool tokensChanged = false);
    void textEdited(const QString &text);
    void updateCompletions(const QString &text);
    void acceptCompletion(const QString &name);
    void hideCompletions();
    bool handleEditorKey(QKeyEvent *event);
    void editorFocusChanged(bool focused, Qt::FocusReason reason);

    QStringList m_tokens;
    Editor *m_editor = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_completions = nullptr;
    std::function<QStringList()> m_allNames;
    QString m_placeholder;
    Layout m_layout;
    int m_selected = -1;
    int m_hoveredClose = -1;
    int m_pressedClose = -1;
};
