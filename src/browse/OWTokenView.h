#pragma once

#include <QStringList>
#include <QWidget>

// Read-only tokens (an item's tags), drawn as rounded chips that wrap onto new lines.
class OWTokenView : public QWidget
{
    Q_OBJECT

public:
    explicit OWTokenView(QWidget *parent = nullptr);

    QStringList tokens() const { return m_tokens; }
    void setTokens(const QStringList &tokens);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRect> layoutTokens(int width) const;
    QStringList m_tokens;
};
