#pragma once

#include "widgets/OWAlerts.h"

#include <QQueue>

// Answers alerts from a script and remembers what was shown.
class ScriptedAlerts : public OWAlerts
{
public:
    ScriptedAlerts() { OWAlerts::setCurrent(this); }
    ~ScriptedAlerts() override { OWAlerts::setCurrent(nullptr); }

    int runAlert(const OWAlertRequest &request) override
    {
        alerts.append(request);
        return answers.isEmpty() ? -1 : answers.dequeue();
    }
    bool presentError(const StoreError &error) override
    {
        errors.append(error);
        return false;
    }

    QQueue<int> answers; // button indexes, in the order the alerts come
    QList<OWAlertRequest> alerts;
    QList<StoreError> errors;
};
