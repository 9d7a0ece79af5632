#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Building;
class ObjectContext;
class OWImportProgressDialog;
class QWidget;

// The import of the previous version's data: at the first launch from its default place, and
// by File ▸ Import Version 1 Data… from a folder the user chooses, which is first copied to the
// default place (what was there is moved aside).
class OWVersionOneImport : public QObject
{
    Q_OBJECT

public:
    OWVersionOneImport(QWidget *window, QObject *parent);

    void setContext(ObjectContext *context) { m_context = context; }
    // An import is running.
    bool isImporting() const { return m_importing; }

    // Asks for the folder named Belvane, copies it to the default place (unless it lies
    // there) and imports it into the building with a progress dialog. False when nothing was
    // imported (cancelled, or a folder without version-one data, which is said).
    bool chooseAndImport(Building *building);
    // Imports the version-one folder at `folder` (empty: the default place) into the building;
    // a launch without version-one data shows no dialog. At the end a summary says what
    // arrived and what was left out; a failed save is presented once. True when something
    // arrived and stays (not cancelled, which takes the import back).
    bool importInto(Building *building, const QString &folder,
                    std::unique_ptr<OWImportProgressDialog> progress);
    // The previous version's preferences say its data lived somewhere else.
    static bool customLocationEnabled();

private:
    QString chooseFolder();

    QPointer<QWidget> m_window;
    ObjectContext *m_context = nullptr;
    bool m_importing = false;
};
