#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Building;
class ObjectContext;
class QCommandLineParser;

// What a command of the command line is given: the value of its own option (the FILE of
// `--backup FILE`) and the options that refine it (`--building NAME`).
class OWCommandArguments
{
public:
    OWCommandArguments(const QCommandLineParser &parser, QString value);

    const QString &value() const { return m_value; }
    bool isSet(const QString &option) const;
    // The option's value; a null string when it is not given.
    QString option(const QString &option) const;

private:
    const QCommandLineParser &m_parser;
    QString m_value;
};

// One command of the command line. A new command is one row in the table of OWCommandLine.cpp
// and a function, in the file of its area, that answers the exit status.
struct OWCommand
{
    enum Needs
    {
        DataOnly, // files and the store: a core application, no display
        Drawing   // lays out text (a PDF): a GUI application on the off-screen platform
    };
    QString name;      // the option without its dashes: "backup"
    QString valueName; // "FILE"
    QString description;
    Needs needs = DataOnly;
    int (*run)(const OWCommandArguments &arguments) = nullptr;
};

// An option that refines some commands, and the commands it goes with.
struct OWCommandModifier
{
    QString name;
    QString valueName; // empty: a switch
    QString description;
    QStringList commands;
};

// What the commands share.
namespace OWCommandOutput {

enum Status
{
    Success = 0,
    Failure = 1,
    UsageError = 2
};

// Prints "belvane: <message>" as one line on standard error; answers `status`.
int failWith(const QString &message, int status = Failure);
// Prints a line on standard output.
void say(const QString &line);
// The live store, or nothing with `error` saying why (a missing store is not created).
std::unique_ptr<ObjectContext> openStore(QString *error);
// The first building of that name, in name order.
Building *buildingNamed(ObjectContext &context, const QString &name);

} // namespace OWCommandOutput
