#pragma once

#include <QObject>
#include <QPointer>

class CollectionViewControllerDelegate;
class QTableView;
class QStandardItemModel;
class QWidget;

// The item list with its photo grid and detail pane.
class OWCollectionViewController : public QObject
{
    Q_OBJECT

public:
    explicit OWCollectionViewController(QObject *parent = nullptr);
    ~OWCollectionViewController() override;

    void setDelegate(CollectionViewControllerDelegate *delegate) { m_delegate = delegate; }
    QTableView *itemTable() const { return m_itemTable; }
    QWidget *listPage() const { return m_listPage; }
    QWidget *gridPage() const { return m_gridPage; }
    // The column that shows the type icons.
    int imageColumn() const { return 0; }

    bool showIcons() const { return m_showIcons; }
    void setShowIcons(bool show);
    bool searchAll() const { return m_searchAll; }
    void setSearchAll(bool all) { m_searchAll = all; }

private:
    CollectionViewControllerDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_listPage;
    QPointer<QWidget> m_gridPage;
    QTableView *m_itemTable = nullptr;
    QStandardItemModel *m_model = nullptr;
    bool m_showIcons = true;
    bool m_searchAll = true;
};
