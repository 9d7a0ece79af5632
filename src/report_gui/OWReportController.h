#pragma once

#include <QObject>
#include <QPointer>

class Building;
class ObjectContext;
class OWReportViewDelegate;
class OWReportWindow;
class Room;
class SmartCollection;

// Loads the reports into the report window: a room's, a collection's and a building's.
class OWReportController : public QObject
{
    Q_OBJECT

public:
    // The report window is made as a window of its own, owned by `windowParent`.
    OWReportController(QWidget *windowParent, QObject *parent);

    OWReportWindow *reportWindow() const { return m_reportWindow; }
    OWReportViewDelegate *reportViewer() const;

    void showReportForRoom(Room *room);
    void showReportForCollection(SmartCollection *collection, Building *inBuilding,
                                 ObjectContext *inContext);
    void showReportForBuilding(Building *building, ObjectContext *inContext);

private:
    QPointer<OWReportWindow> m_reportWindow;
};
