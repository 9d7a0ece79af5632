/*
 * Sets the pane limits of a splitter that must already hold both panes, because widgets 0 and 1
 * are used directly.
 */
#include "app/OWSplitViewDelegate.h"

#include <QSplitter>

void OWSplitViewDelegate::configure(QSplitter *splitView)
{
    splitView->setChildrenCollapsible(false);
    for (int i = 0; i < splitView->count(); ++i)
        splitView->setCollapsible(i, false);
    splitView->widget(0)->setMinimumWidth(minimumLeftWidth);
    splitView->widget(1)->setMinimumWidth(minimumRightWidth);
    splitView->setStretchFactor(0, 0);
    splitView->setStretchFactor(1, 1);
}
