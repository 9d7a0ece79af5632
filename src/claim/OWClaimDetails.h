#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

class Building;

// What an insurer asks on the first page of a claim: whose policy, which one, with whom, and
// when and how the loss happened. Remembered per building, so that a second report of the same
// loss starts from the first one's answers.
struct OWClaimDetails
{
    Q_DECLARE_TR_FUNCTIONS(OWClaimDetails)

public:
    QString policyholder = {};
    QString policyNumber = {};
    QString insurer = {};
    QDate lossDate = {}; // invalid: not given
    QString lossKind = {};

    bool operator==(const OWClaimDetails &) const = default;

    // The answers last saved for the building (none yet: all empty).
    static OWClaimDetails rememberedFor(const Building *building);
    void rememberFor(const Building *building) const;
};
