#pragma once

#include <QCoreApplication>
#include <QString>

// `belvane --labels-pdf FILE [--room NAME | --building NAME] [--layout NAME]`: writes the
// labels of a room's or a building's items as a PDF without a window. The store is only read.
class OWLabelsCommand
{
    Q_DECLARE_TR_FUNCTIONS(OWLabelsCommand)

public:
    struct Request
    {
        QString file;
        QString building = {}; // null: the first building in name order
        QString room = {};     // empty: every room of the building
        QString layout = {};   // empty: A4 3 × 8
    };

    // Answers the exit status: 0 written, 1 otherwise with one line on standard error, 2 for a
    // layout that isn't known.
    static int run(const Request &request, const QString &storePath);
};
