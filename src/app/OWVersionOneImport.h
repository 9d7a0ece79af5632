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

    // Asks for the folder named Belvane, copies it to the default place and imports it into
    // the building with a progress dialog. False when nothing was imported (cancelled, or a
    // folder without version-one data, which is said).
    bool chooseAndImport(Building *building);
    // Imports the version-one folder at `folder` (empty: the default place) into the building;
    // a launch without version-one data shows no dialog. A failed save is presented once.
    void importInto(Building *building, const QString &folder,
                    std::unique_ptr<OWImportProgressDialog> progress);
    // The previous version's preferences say its data lived somewhere else.
    static bool customLocationEnabled();

private:
    QString chooseFolder();

    QPointer<QWidget> m_window;
    ObjectContext *m_context = nullptr;
    bool m_importing = false;
};
