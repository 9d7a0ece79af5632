#pragma once

#include "portability_gui/OWPortabilityDelegate.h"

#include <QObject>

class OWAppDelegate;
class OWPortabilityController;

// Connects the backup, restore and CSV commands to the application delegate: the store, the
// current building, the window, saving and closing.
class OWPortabilityCoordinator : public QObject, public OWPortabilityDelegate
{
    Q_OBJECT

public:
    explicit OWPortabilityCoordinator(OWAppDelegate &delegate);
    ~OWPortabilityCoordinator() override;

    OWPortabilityController *controller() const { return m_controller; }

    ObjectContext *portabilityContext() override;
    Building *portabilityCurrentBuilding() override;
    QWidget *portabilityWindow() override;
    bool portabilitySaveChanges() override;
    bool portabilityCloseStore() override;
    void portabilityReopenStore() override;
    void portabilityItemsWereImported() override;

signals:
    // The store was closed to be replaced (or restored and closed): the application starts
    // over on it with fresh windows and controllers.
    void storeWasReplaced();

private:
    OWAppDelegate &m_delegate;
    OWPortabilityController *m_controller = nullptr;
};
