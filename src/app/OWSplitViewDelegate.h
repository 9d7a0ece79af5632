#pragma once

class QSplitter;

// Keeps the sidebar at its width while the window is resized: the left pane is at least 150
// pixels wide, the right pane at least 545, neither collapses, and extra width goes right.
class OWSplitViewDelegate
{
public:
    static constexpr int minimumLeftWidth = 150;
    static constexpr int minimumRightWidth = 545;
    static void configure(QSplitter *splitView);
};
