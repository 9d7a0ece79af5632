#pragma once

#include <QWidget>

#include <memory>
#include <vector>

// Who owns the views a controller makes. Given the window, every view is made as its child
// and goes with it; without one (a controller on its own, as in the tests) the views are
// windows of their own and this holder owns them, so that no view is ever deleted by hand.
class OWViewOwnership
{
public:
    explicit OWViewOwnership(QWidget *window) : m_window(window) {}

    // The parent to make a view with (null when this holder owns it).
    QWidget *parent() const { return m_window; }
    // Takes a view made with parent(): kept here when there is no window.
    template <class View> View *adopt(View *view)
    {
        if (!m_window)
            m_owned.emplace_back(view);
        return view;
    }

private:
    QWidget *m_window;
    std::vector<std::unique_ptr<QWidget>> m_owned;
};
