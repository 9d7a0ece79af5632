#pragma once

#include <QListView>

// The grid of type icons: one cell per catalogue entry, the picture above its caption, chosen
// with one click (or Return on the current cell).
class OWTypeIconGrid : public QListView
{
    Q_OBJECT

public:
    explicit OWTypeIconGrid(QWidget *parent = nullptr);

    // The row of the first selected cell, or -1.
    int firstSelectedRow() const;

    QSize sizeHint() const override;

signals:
    // The user picked a cell.
    void cellChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
