/*
 * Exports a claim scope as an Excel workbook through libxlsxwriter, with a folder of photo and
 * receipt files beside it. write makes the folder, opens the workbook under a temporary name,
 * fills the item sheet row by row while placing each item's files, adds the totals and the claim
 * sheet, then closes and renames. Cell errors gather in the two Sheet wrappers and file errors in
 * one string, so both are judged at the end rather than at each call.
 */
#include "claim/OWClaimSpreadsheet.h"

#include "claim/OWClaimItemFacts.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
#include "model/OWItemTotals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace {

// Zero-based sheet columns, left to right. columnHeaders and the widths in write list their values
// in this same order, so a column added here needs an entry at the same place in both; ColumnCount
// must stay last.
enum Column
{
    RoomColumn,
    ItemColumn,
    BrandColumn,
    ModelColumn,
    SerialColumn,
    QuantityColumn,
    AgeColumn,
    PurchaseDateColumn,
    PurchasedFromColumn,
    PricePaidColumn,
    ReplacementCostColumn,
    ReplacementTotalColumn,
    ConditionColumn,
    PhotosColumn,
    ReceiptsColumn,
    ColumnCount
};

// A file name made of the text: no folder separators, no characters that some file systems
// refuse, no leading dots, not too long.
QString safeName(const QString &text)
{
    QString name;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            name += QLatin1Char('_');
        else
            name += c;
    }
    // Spaces are trimmed and collapsed before the dots are stripped, so a dot behind leading
    // spaces is caught too. “ A/B: C” ends as “A_B_ C”, while “...” ends empty and becomes “item”.
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.size() > 80)
        name.truncate(80);
    return name.isEmpty() ? QStringLiteral("item") : name;
}

// Excel's column letters for a zero-based column (A … Z, then AA …).
QString columnLetter(int column)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1 at each step. Column 10 gives c =
    // 11 and “K”; column 27 gives c = 28, first “B”, then c = 1 and “A” in front: “AB”.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

// A number format that shows amounts in the store's currency with its fraction digits, the
// symbol before or after the number as the locale writes it.
QByteArray currencyFormat()
{
    const QStringList symbols = OWFormatting::currencySymbols();
    QString symbol = symbols.isEmpty() ? OWFormatting::currencyCode() : symbols.last();
    // The symbol goes between double quotes in the format, where a quote of its own would end the
    // literal early.
    symbol.remove(QLatin1Char('"'));
    const int digits = OWFormatting::currencyFractionDigits();
    QString number = QStringLiteral("#,##0");
    if (digits > 0)
        number += QLatin1Char('.') + QString(digits, QLatin1Char('0'));
    // Formatting 1 shows the locale's order: a first character that is not a digit means the
    // symbol leads, as in "$"#,##0.00; otherwise it follows after a space, as in #,##0.00" €".
    const QString sample = OWFormatting::currency(1);
    const bool symbolFirst = !sample.isEmpty() && !sample.front().isDigit();
    return (symbolFirst ? QStringLiteral("\"%1\"%2").arg(symbol, number)
                        : QStringLiteral("%2\" %1\"").arg(symbol, number))
        .toUtf8();
}

// Wraps one worksheet and remembers the first error of its cell writes, so write can fill a whole
// sheet and ask once at the end. The worksheet belongs to the workbook, so handle must not be used
// after workbook_close.
class Sheet
{
public:
    explicit Sheet(lxw_worksheet *sheet) : m_sheet(sheet) {}
    void text(int row, int column, const QString &value, lxw_format *format = nullptr)
    {
        // An empty value is skipped unless it has a format: a formatted blank still has to be
        // written for its border to show.
        if (value.isEmpty() && !format)
            return;
        const QByteArray utf8 = value.toUtf8();
        check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                     format));
    }
    void number(int row, int column, double value, lxw_format *format = nullptr)
    {
        check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format));
    }
    void formula(int row, int column, const QString &formula, double value, lxw_format *format)
    {
        // libxlsxwriter does not calculate formulas; the value passed along is stored as the
        // result that a reader shows until it recalculates.
        const QByteArray utf8 = formula.toUtf8();
        check(worksheet_write_formula_num(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                          utf8.constData(), format, value));
    }
    void date(int row, int column, const QDate &date, lxw_format *format)
    {
        lxw_datetime value{date.year(), date.month(), date.day(), 0, 0, 0};
        check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &value, format));
    }
    lxw_worksheet *handle() const { return m_sheet; }
    lxw_error error() const { return m_error; }

private:
    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
            m_error = error;
    }
    lxw_worksheet *m_sheet;
    lxw_error m_error = LXW_NO_ERROR;
};

bool copyInto(const QString &source, const QString &destination, QString *error)
{
    // QFile::copy refuses to overwrite, so a file left by an earlier export has to go first.
    QFile::remove(destination);
    if (QFile::copy(source, destination))
        return true;
    if (error)
        *error = OWClaimSpreadsheet::tr("“%1” could not be copied into “%2”.")
                     .arg(QDir::toNativeSeparators(source),
                          QDir::toNativeSeparators(QFileInfo(destination).absolutePath()));
    return false;
}

} // namespace

QStringList OWClaimSpreadsheet::columnHeaders()
{
    // The columns adjusters' tools import, named as they expect them (not translated).
    return {QStringLiteral("Room"),
            QStringLiteral("Item"),
            QStringLiteral("Brand"),
            QStringLiteral("Model"),
            QStringLiteral("Serial Number"),
            QStringLiteral("Quantity"),
            QStringLiteral("Age (years)"),
            QStringLiteral("Purchase Date"),
            QStringLiteral("Purchased From"),
            QStringLiteral("Price Paid (each)"),
            QStringLiteral("Replacement Cost (each)"),
            QStringLiteral("Replacement Total"),
            QStringLiteral("Condition"),
            QStringLiteral("Photos"),
            QStringLiteral("Receipts")};
}

QString OWClaimSpreadsheet::filesFolderFor(const QString &path)
{
    // completeBaseName drops only the last suffix: “claim.v2.xlsx” gives “claim.v2 files”.
    const QFileInfo info(path);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" files"));
}

bool OWClaimSpreadsheet::write(const OWClaimScope &scope, const OWClaimDetails &details,
                               const QString &path, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString folder = filesFolderFor(path);
    if (!QDir().mkpath(folder))
        return fail(tr("The folder “%1” cannot be made.").arg(QDir::toNativeSeparators(folder)));
    // Built beside the target, so the final rename stays within one folder and an earlier
    // spreadsheet is untouched until the new one is closed.
    const QString partial = path + QStringLiteral(".part");
    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook *workbook = workbook_new(partialName.constData());
    if (!workbook)
        return fail(tr("“%1” cannot be written.").arg(QDir::toNativeSeparators(path)));

    lxw_format *header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    format_set_text_wrap(header);
    lxw_format *money = workbook_add_format(workbook);
    const QByteArray moneyFormat = currencyFormat();
    format_set_num_format(money, moneyFormat.constData());
    lxw_format *dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format *totalLabel = workbook_add_format(workbook);
    format_set_bold(totalLabel);
    format_set_top(totalLabel, LXW_BORDER_THIN);
    lxw_format *totalNumber = workbook_add_format(workbook);
    format_set_bold(totalNumber);
    format_set_top(totalNumber, LXW_BORDER_THIN);
    lxw_format *totalMoney = workbook_add_format(workbook);
    format_set_bold(totalMoney);
    format_set_top(totalMoney, LXW_BORDER_THIN);
    format_set_num_format(totalMoney, moneyFormat.constData());

    Sheet items(workbook_add_worksheet(workbook, "Claim Items"));
    const QStringList headers = columnHeaders();
    for (int c = 0; c < headers.size(); ++c)
        items.text(0, c, headers[c], header);
    // In Column order, measured in characters. A missing entry would be filled with 0 and leave
    // its column no width.
    const double widths[ColumnCount] = {16, 30, 14, 14, 18, 9, 9, 13, 20, 14, 14, 14, 11, 40, 40};
    for (int c = 0; c < ColumnCount; ++c)
        worksheet_set_column(items.handle(), lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    worksheet_freeze_panes(items.handle(), 1, 0);

    // Holds the latest photo or receipt failure. It does not stop the export and is reported only
    // after the spreadsheet is in place.
    QString copyError;
    // Row 0 is the header, so the first item goes to row 1, which Excel calls row 2. After the
    // loops row equals the number of items.
    int row = 0;
    OWItemTotals totals;
    for (const OWClaimScope::RoomItems &room : scope.rooms) {
        for (const Item *item : room.items) {
            ++row;
            totals.add(item);
            items.text(row, RoomColumn, room.roomName);
            items.text(row, ItemColumn, item->name());
            items.text(row, BrandColumn, OWClaimItemFacts::brand(item));
            items.text(row, ModelColumn, OWClaimItemFacts::model(item));
            items.text(row, SerialColumn, OWClaimItemFacts::serialNumber(item));
            items.number(row, QuantityColumn, double(item->quantity()));
            // An item for which no age can be given gets neither an age nor a purchase date; both
            // cells hang on the same test.
            if (const std::optional<int> age = OWClaimItemFacts::ageInYears(item))
                items.number(row, AgeColumn, *age);
            // The date is taken in local time: 23:30 UTC is already the next day two hours further
            // east.
            if (OWClaimItemFacts::ageInYears(item))
                items.date(row, PurchaseDateColumn, item->date().toLocalTime().date(), dateFormat);
            items.text(row, PurchasedFromColumn, item->purchasePlace());
            if (item->hasValue())
                items.number(row, PricePaidColumn, item->value(), money);
            if (item->hasReplacementValue()) {
                items.number(row, ReplacementCostColumn, item->replacementValue(), money);
                // Excel counts rows from 1: the first item, at row 1 here, gets =F2*K2. The value
                // stored with the formula is the item's own total.
                const int excelRow = row + 1;
                items.formula(
                    row, ReplacementTotalColumn,
                    QStringLiteral("=%1%3*%2%3")
                        .arg(columnLetter(QuantityColumn), columnLetter(ReplacementCostColumn))
                        .arg(excelRow),
                    item->totalReplacementValue().value_or(0), money);
            }
            items.text(row, ConditionColumn, item->displayCondition());

            // The files, named after the row: "002 Toaster - photo 1.png".
            const QString stem = QStringLiteral("%1 %2")
                                     .arg(row + 1, 3, 10, QLatin1Char('0'))
                                     .arg(safeName(item->name()));
            QStringList photoNames;
            const QList<OWClaimItemFacts::Photo> photos = OWClaimItemFacts::photos(item);
            for (qsizetype p = 0; p < photos.size(); ++p) {
                const QString suffix = QFileInfo(photos[p].suggestedName).suffix();
                const QString name = QStringLiteral("%1 - photo %2.%3")
                                         .arg(stem)
                                         .arg(p + 1)
                                         .arg(suffix.isEmpty() ? QStringLiteral("png") : suffix);
                QFile file(QDir(folder).filePath(name));
                const QByteArray bytes = photos[p].bytes();
                // A short write counts as a failure too. The photo's name is then left out of the
                // cell and the next photo is tried.
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                    copyError = tr("“%1” could not be written.")
                                    .arg(QDir::toNativeSeparators(file.fileName()));
                    continue;
                }
                photoNames.append(name);
            }
            QStringList receiptNames;
            for (const OWClaimItemFacts::Receipt &receipt : OWClaimItemFacts::receipts(item)) {
                // A negative size marks a receipt whose file is missing: it is listed as such,
                // nothing is copied and the export does not fail for it.
                if (receipt.size < 0) {
                    receiptNames.append(tr("%1 (missing)").arg(receipt.name));
                    continue;
                }
                const QString name =
                    QStringLiteral("%1 - receipt - %2").arg(stem, safeName(receipt.name));
                if (copyInto(receipt.path, QDir(folder).filePath(name), &copyError))
                    receiptNames.append(name);
            }
            items.text(row, PhotosColumn, photoNames.join(QStringLiteral("; ")));
            items.text(row, ReceiptsColumn, receiptNames.join(QStringLiteral("; ")));
        }
    }
    // Totals: the quantity and the replacement total as SUM formulas, their values kept.
    const int totalRow = row + 1;
    items.text(totalRow, RoomColumn, tr("Total"), totalLabel);
    // Blank cells in the label format carry the top rule across the row; the two columns skipped
    // here get formulas below.
    for (int c = ItemColumn; c < ColumnCount; ++c) {
        if (c != QuantityColumn && c != ReplacementTotalColumn)
            items.text(totalRow, c, QString(), totalLabel);
    }
    // Three items give =SUM(F2:F4) for the quantity. With no items the total itself sits in Excel
    // row 2, so a range starting there would include its own cell; =0 is written instead.
    const auto sum = [&](int column) {
        return row > 0
                   ? QStringLiteral("=SUM(%1%2:%1%3)").arg(columnLetter(column)).arg(2).arg(row + 1)
                   : QStringLiteral("=0");
    };
    items.formula(totalRow, QuantityColumn, sum(QuantityColumn), double(totals.quantity),
                  totalNumber);
    items.formula(totalRow, ReplacementTotalColumn, sum(ReplacementTotalColumn),
                  totals.replacementValue, totalMoney);

    Sheet claim(workbook_add_worksheet(workbook, "Claim"));
    worksheet_set_column(claim.handle(), 0, 0, 22, nullptr);
    worksheet_set_column(claim.handle(), 1, 1, 40, nullptr);
    // An empty fact keeps its label and leaves the value cell unwritten; the row advances either
    // way, as it does for an invalid date of loss.
    const QList<QPair<QString, QString>> facts = {
        {tr("Covers"), scope.title},
        {tr("Building"), scope.building ? scope.building->name() : QString()},
        {tr("Address"), scope.building ? scope.building->address() : QString()},
        {tr("Policyholder"), details.policyholder},
        {tr("Policy number"), details.policyNumber},
        {tr("Insurer"), details.insurer},
        {tr("Kind of loss"), details.lossKind}};
    int factRow = 0;
    for (const auto &[label, value] : facts) {
        claim.text(factRow, 0, label, header);
        claim.text(factRow, 1, value);
        ++factRow;
    }
    claim.text(factRow, 0, tr("Date of loss"), header);
    if (details.lossDate.isValid())
        claim.date(factRow, 1, details.lossDate, dateFormat);
    ++factRow;
    claim.text(factRow, 0, tr("Items"), header);
    claim.number(factRow++, 1, double(totals.items));
    claim.text(factRow, 0, tr("Value paid"), header);
    claim.number(factRow++, 1, totals.value, money);
    claim.text(factRow, 0, tr("Replacement total"), header);
    claim.number(factRow++, 1, totals.replacementValue, money);

    const lxw_error written = items.error() != LXW_NO_ERROR ? items.error() : claim.error();
    // Closing writes the file and frees the workbook, so it runs even after a cell error. The
    // message prefers a cell error to a closing error, and the item sheet's to the claim sheet's.
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        QFile::remove(partial);
        return fail(
            tr("“%1” cannot be written: %2")
                .arg(QDir::toNativeSeparators(path),
                     QString::fromUtf8(lxw_strerror(written != LXW_NO_ERROR ? written : closed))));
    }
    // QFile::rename does not replace an existing file, so the old one is removed first, once the
    // new one has closed without error.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return fail(tr("“%1” cannot be written.").arg(QDir::toNativeSeparators(path)));
    }
    // By now the spreadsheet is complete and stays; false here tells the caller that a photo or
    // receipt did not reach the folder.
    if (!copyError.isEmpty())
        return fail(copyError);
    return true;
}
