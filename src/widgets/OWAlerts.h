#pragma once

#include "model/StoreError.h"

#include <QStringList>

class QWidget;

// Every alert and error the application shows goes through here, so that tests can answer
// them without a person.
struct OWAlertRequest
{
    QString message;
    QString informativeText;
    QStringList buttons;   // the first is the default button
    bool asSheet = false;  // window-modal on the key window, result not awaited
    bool critical = false; // shown with the warning icon
};

class OWAlerts
{
public:
    virtual ~OWAlerts() = default;
    // Runs the alert and answers the index of the chosen button (-1 when dismissed).
    virtual int runAlert(const OWAlertRequest &request) = 0;
    // Presents a store error with its description and failure reason. Answers true when the
    // user resolved the problem through one of the error's recovery options.
    virtual bool presentError(const StoreError &error) = 0;

    static OWAlerts &current();
    // Replaces the alerts in use (tests); null restores the message boxes.
    static void setCurrent(OWAlerts *alerts);
};

// Message boxes of the platform style.
class OWMessageBoxAlerts : public OWAlerts
{
public:
    int runAlert(const OWAlertRequest &request) override;
    bool presentError(const StoreError &error) override;
};
