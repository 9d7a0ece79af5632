#pragma once

#include "claim/OWClaimDetails.h"
#include "claim/OWClaimScope.h"

#include <QCoreApplication>
#include <QPageLayout>

#include <functional>
#include <memory>

class Item;
class OWClaimLayout;
class QPagedPaintDevice;
class QPainter;

// The claim report: a cover page with the policy, the loss and the totals; a summary per room
// with grand totals; then a section per item with every field and detail under its label, the
// serial number set apart, its photos large enough to read a label and its receipts (pictures
// and PDF pages placed as pages, other files listed). Every page carries "Page N of M".
//
// Drawn with QPainter alone (no widgets), so the command line writes it without a display.
class OWClaimReport
{
    Q_DECLARE_TR_FUNCTIONS(OWClaimReport)

public:
    OWClaimReport(OWClaimScope scope, OWClaimDetails details);
    ~OWClaimReport();

    // Letter in the United States and Canada, A4 elsewhere, half-inch margins.
    static QPageLayout defaultPageLayout();
    // Photos and receipt pages are placed at this many dots an inch of paper.
    static constexpr int kPrintDpi = 300;

    // Lays the report out for the device's page and draws every page. `progress` hears of
    // each page drawn (pages done, pages in all) and stops the work when it answers false.
    bool print(QPagedPaintDevice *device, QString *error,
               const std::function<bool(int, int)> &progress = {});
    // The same into a PDF file, written whole or not at all.
    bool writePdf(const QString &path, QString *error,
                  const std::function<bool(int, int)> &progress = {});

    // After print: the pages it drew.
    int pageCount() const;

private:
    void buildCover(OWClaimLayout &layout) const;
    void buildSummary(OWClaimLayout &layout) const;
    // One item's section; each part is one call, so that a part is added in one place.
    void buildItemSection(OWClaimLayout &layout, const Item *item, int number) const;
    void buildItemFields(OWClaimLayout &layout, const Item *item) const;
    void buildItemPhotos(OWClaimLayout &layout, const Item *item) const;
    void buildItemReceipts(OWClaimLayout &layout, const Item *item) const;
    void drawPageFrame(QPainter &painter, int page, int pages) const;

    OWClaimScope m_scope;
    OWClaimDetails m_details;
    std::unique_ptr<OWClaimLayout> m_layout;
};
