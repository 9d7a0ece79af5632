#pragma once

#include "claim/OWClaimDetails.h"
#include "claim/OWClaimScope.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The claim spreadsheet: one row per item in the columns adjusters import (Room, Item, Brand,
// Model, Serial Number, Quantity, Age (years), Purchase Date, Purchased From, Price Paid (each),
// Replacement Cost (each), Replacement Total, Condition, Photos, Receipts), amounts as currency
// cells, dates as date cells, totals as SUM formulas with their values kept in the file; a
// second sheet holds the policy and the loss. Beside the file, a folder "<name> files" holds
// the photos and receipts under names that start with their row's number.
class OWClaimSpreadsheet
{
    Q_DECLARE_TR_FUNCTIONS(OWClaimSpreadsheet)

public:
    static QStringList columnHeaders();
    // The folder of photos and receipts that goes with the spreadsheet at `path`.
    static QString filesFolderFor(const QString &path);
    // Writes the spreadsheet and its folder; an earlier file of that name is replaced only once
    // the new one is complete.
    static bool write(const OWClaimScope &scope, const OWClaimDetails &details, const QString &path,
                      QString *error);
};
