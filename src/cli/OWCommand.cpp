/*
 * Gives the commands their common tools: access to the parsed command line, messages on the two
 * standard streams, and the live store. A command receives an OWCommandArguments, opens the store
 * with openStore() if it needs it, looks up a building in it, and ends with a status that
 * failWith() can supply. Results go to standard output through say(); errors and notices go to
 * standard error.
 */
#include "cli/OWCommand.h"

#include "model/Building.h"
#include "model/OWDataLocations.h"
#include "model/ObjectContext.h"
#include "portability/OWStoreRestorer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// Only a reference to the parser is kept, so the parser must outlive this object; the value is its
// own.
OWCommandArguments::OWCommandArguments(const QCommandLineParser &parser, QString value)
    : m_parser(parser), m_value(std::move(value))
{
}

bool OWCommandArguments::isSet(const QString &option) const
{
    return m_parser.isSet(option);
}

QString OWCommandArguments::option(const QString &option) const
{
    // Null marks an option that was not given; callers test it with isNull().
    return m_parser.isSet(option) ? m_parser.value(option) : QString();
}

int OWCommandOutput::failWith(const QString &message, int status)
{
    // simplified() folds line breaks and runs of blanks, so a message of several lines still
    // prints as one.
    std::fprintf(stderr, "belvane: %s\n", qPrintable(message.simplified()));
    std::fflush(stderr);
    return status;
}

void OWCommandOutput::say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

std::unique_ptr<ObjectContext> OWCommandOutput::openStore(QString *error)
{
    const QString path = OWDataLocations::storePath();
    // A restore that died during its swap is finished or undone before anything reads.
    const OWStoreRestorer::Recovery recovery =
        OWStoreRestorer::finishInterruptedSwap(OWDataLocations::live());
    // A swap that can be neither finished nor undone ends here, before the store is opened.
    if (recovery.outcome == OWStoreRestorer::Recovery::Failed) {
        *error =
            QStringLiteral("an interrupted restore could not be finished: %1").arg(recovery.detail);
        return nullptr;
    }
    // The command goes on after either notice.
    if (recovery.outcome != OWStoreRestorer::Recovery::NothingToDo)
        std::fprintf(stderr, "%s\n",
                     recovery.outcome == OWStoreRestorer::Recovery::Completed
                         ? "belvane: finished an interrupted restore"
                         : "belvane: undid an interrupted restore; the inventory is as before");
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("there is no inventory at %1").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    StoreError storeError;
    auto context = ObjectContext::open(path, &storeError);
    if (!context)
        *error = storeError.toString();
    return context;
}

Building *OWCommandOutput::buildingNamed(ObjectContext &context, const QString &name)
{
    // The match is exact, case included. A fetch without a result and one without a match both
    // answer null.
    const auto buildings = context.fetch<Building>(
        [&name](const Building *b) { return b->name() == name; }, ObjectContext::Order::ByName);
    return buildings && !buildings->isEmpty() ? buildings->first() : nullptr;
}
