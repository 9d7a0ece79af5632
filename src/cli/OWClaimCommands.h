#pragma once

#include <QCoreApplication>

class OWCommandArguments;

// `belvane --claim-pdf FILE` and `belvane --claim-xlsx FILE`, each with `[--building NAME]
// [--room NAME | --collection NAME]`: the claim report or the claim spreadsheet of a building
// (the first in name order when none is named), one of its rooms or one of its collections,
// with the policy details last given for that building. Nothing in the store is changed.
class OWClaimCommands
{
    Q_DECLARE_TR_FUNCTIONS(OWClaimCommands)

public:
    static int writePdf(const OWCommandArguments &arguments);
    static int writeSpreadsheet(const OWCommandArguments &arguments);
};
