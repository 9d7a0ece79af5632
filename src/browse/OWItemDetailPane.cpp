/*
 * Builds the column of labels, photos and buttons that describes one item, and turns clicks on its
 * photos into a signal. The constructor creates the fixed views once, from top to bottom; the
 * item's own texts are left for the code that holds the pane to set through the public pointers.
 * setPhotoThumbnails has to run for each item shown, as the strip keeps the previous pictures
 * until then. The strip's buttons and the event filter on the main photo both end in
 * photoActivated, which carries a position in the photo order, 0 for the main photo.
 */
#include "browse/OWItemDetailPane.h"

#include "browse/OWTokenView.h"
#include "browse/OWUpkeepPanel.h"
#include "widgets/OWLabels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a field whose text wraps in the narrow pane and can be selected for copying. It has no
// parent yet: the layout it is added to hands it to the pane, which then deletes it.
QLabel *value(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

OWItemDetailPane::OWItemDetailPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("collectionDetailView"));
    setMinimumWidth(240);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);

    itemName = value(QStringLiteral("itemName"));
    QFont titleFont = itemName->font();
    // Scales the size the label inherited instead of setting one, so the title follows the
    // application font: 10 points become 14.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    itemName->setFont(titleFont);
    layout->addWidget(itemName);

    imageField = new QLabel;
    imageField->setObjectName(QStringLiteral("imageField"));
    imageField->setAlignment(Qt::AlignCenter);
    imageField->setMinimumHeight(150);
    // The height keeps to the label's size hint, at least 150 pixels, so the space stays reserved
    // while the label has no photo and spare height goes to the stretch further down.
    imageField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    imageField->setCursor(Qt::PointingHandCursor);
    imageField->setToolTip(tr("Click to see the photos at full size"));
    imageField->setAccessibleName(tr("Main photo"));
    // QLabel has no clicked signal; through this filter eventFilter sees the label's events and
    // emits photoActivated.
    imageField->installEventFilter(this);
    layout->addWidget(imageField);
    photoStrip = new QWidget(this);
    photoStrip->setObjectName(QStringLiteral("detailPhotoStrip"));
    auto *stripLayout = new QHBoxLayout(photoStrip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(4);
    // This stretch has to stay last: setPhotoThumbnails inserts its buttons in front of it, which
    // packs them at the leading edge.
    stripLayout->addStretch();
    photoStrip->setVisible(false);
    layout->addWidget(photoStrip);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    int row = 0;
    // Puts a title and its field on the next grid row; `row` is captured by reference, so the
    // order of the calls below is the order on screen. Top alignment keeps the title beside the
    // first line of a wrapped value, and hiding both widgets closes the row.
    auto addRow = [&](QLabel *label, QWidget *field) {
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(field, row, 1);
        ++row;
    };
    dateAcquiredLabel = OWLabels::sectionTitle(tr("ACQUIRED"));
    dateAcquiredField = value(QStringLiteral("dateAcquiredField"));
    addRow(dateAcquiredLabel, dateAcquiredField);
    valueLabel = OWLabels::sectionTitle(tr("VALUE"));
    valueField = value(QStringLiteral("valueField"));
    addRow(valueLabel, valueField);
    locationLabel = OWLabels::sectionTitle(tr("ROOM"));
    locationLabel->setObjectName(QStringLiteral("locationLabel"));
    locationField = value(QStringLiteral("locationField"));
    addRow(locationLabel, locationField);
    labelCodeLabel = OWLabels::sectionTitle(tr("LABEL"));
    labelCodeField = value(QStringLiteral("labelCodeField"));
    labelCodeField->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow(labelCodeLabel, labelCodeField);
    barcodeLabel = OWLabels::sectionTitle(tr("BARCODE"));
    barcodeField = value(QStringLiteral("barcodeField"));
    barcodeField->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow(barcodeLabel, barcodeField);
    quantityLabel = OWLabels::sectionTitle(tr("QUANTITY"));
    quantityField = value(QStringLiteral("quantityField"));
    addRow(quantityLabel, quantityField);
    replacementValueLabel = OWLabels::sectionTitle(tr("REPLACEMENT"));
    replacementValueField = value(QStringLiteral("replacementValueField"));
    addRow(replacementValueLabel, replacementValueField);
    purchasePlaceLabel = OWLabels::sectionTitle(tr("BOUGHT AT"));
    purchasePlaceField = value(QStringLiteral("purchasePlaceField"));
    addRow(purchasePlaceLabel, purchasePlaceField);
    conditionLabel = OWLabels::sectionTitle(tr("CONDITION"));
    conditionField = value(QStringLiteral("conditionField"));
    addRow(conditionLabel, conditionField);
    // Extra width goes to the values; the titles keep their natural width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    typeNameField = OWLabels::sectionTitle(QString());
    typeNameField->setObjectName(QStringLiteral("typeNameField"));
    layout->addSpacing(4);
    layout->addWidget(typeNameField);
    auto *details = new QGridLayout;
    details->setHorizontalSpacing(10);
    details->setVerticalSpacing(4);
    // The bound must match the two arrays in the header, which hold four pointers each. Object
    // names count from 1, so index 0 is attribute1Label.
    for (int i = 0; i < 4; ++i) {
        attributeLabels[i] = new QLabel;
        attributeLabels[i]->setObjectName(QStringLiteral("attribute%1Label").arg(i + 1));
        QPalette palette = attributeLabels[i]->palette();
        // The placeholder colour sets these names back from their values. It is read from the
        // palette here, once, not fixed in code.
        palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
        attributeLabels[i]->setPalette(palette);
        attributeDetails[i] = value(QStringLiteral("attribute%1Details").arg(i + 1));
        details->addWidget(attributeLabels[i], i, 0, Qt::AlignRight | Qt::AlignTop);
        details->addWidget(attributeDetails[i], i, 1);
    }
    details->setColumnStretch(1, 1);
    layout->addLayout(details);

    tagsLabel = OWLabels::sectionTitle(tr("TAGS"));
    tagsLabel->setObjectName(QStringLiteral("tagsLabel"));
    tagsField = new OWTokenView;
    tagsField->setObjectName(QStringLiteral("tagsField"));
    layout->addSpacing(4);
    layout->addWidget(tagsLabel);
    layout->addWidget(tagsField);

    notesLabel = OWLabels::sectionTitle(tr("NOTES"));
    notesLabel->setObjectName(QStringLiteral("notesLabel"));
    notesField = value(QStringLiteral("notesField"));
    layout->addSpacing(4);
    layout->addWidget(notesLabel);
    layout->addWidget(notesField);

    warrantyLabel = OWLabels::sectionTitle(tr("WARRANTY"));
    warrantyLabel->setObjectName(QStringLiteral("warrantyLabel"));
    warrantyExpiresField = value(QStringLiteral("warrantyExpiresField"));
    warrantyProvider = value(QStringLiteral("warrantyProvider"));
    warrantyContact = value(QStringLiteral("warrantyContact"));
    layout->addSpacing(4);
    layout->addWidget(warrantyLabel);
    layout->addWidget(warrantyExpiresField);
    layout->addWidget(warrantyProvider);
    layout->addWidget(warrantyContact);

    upkeepLabel = OWLabels::sectionTitle(tr("UPKEEP"));
    upkeepLabel->setObjectName(QStringLiteral("upkeepLabel"));
    upkeep = new OWUpkeepPanel(this);
    layout->addSpacing(4);
    layout->addWidget(upkeepLabel);
    layout->addWidget(upkeep);

    numberOfAttachmentsField = value(QStringLiteral("numberOfAttachmentsField"));
    layout->addSpacing(4);
    layout->addWidget(numberOfAttachmentsField);
    // Takes up the spare height, so the buttons stay at the bottom however few fields are visible.
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    btnEdit = new QPushButton(tr("Edit"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnAttach = new QPushButton(tr("Attachments"));
    btnAttach->setObjectName(QStringLiteral("btnAttach"));
    btnTrash = new QPushButton(tr("Delete"));
    btnTrash->setObjectName(QStringLiteral("btnTrash"));
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnAttach);
    buttons->addStretch();
    buttons->addWidget(btnTrash);
    layout->addLayout(buttons);
}

// Refills the strip in two passes: the first makes missing buttons, the second updates or hides
// every button there is. Going from three photos to two hides the third button but keeps it; with
// one photo none is made and all are hidden.
void OWItemDetailPane::setPhotoThumbnails(const QList<QImage> &thumbnails,
                                          const QStringList &captions)
{
    // The cast holds because the constructor gives the strip a QHBoxLayout; a different layout
    // there needs a change here.
    auto *layout = static_cast<QHBoxLayout *>(photoStrip->layout());
    const bool several = thumbnails.size() > 1;
    photoStrip->setVisible(several);
    // The buttons are kept and reused: one more is made when an item has more photos.
    while (several && m_photoButtons.size() < thumbnails.size()) {
        // Buttons are appended and not removed or reordered, so i is the place in the strip and
        // also the photo to open. The lambda copies i, since a reference would dangle once this
        // pass ends.
        const int i = int(m_photoButtons.size());
        auto *button = new QToolButton(photoStrip);
        button->setObjectName(QStringLiteral("detailPhoto%1").arg(i + 1));
        button->setIconSize({44, 44});
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this, i] { emit photoActivated(i); });
        layout->insertWidget(i, button);
        m_photoButtons.append(button);
    }
    for (int i = 0; i < m_photoButtons.size(); ++i) {
        QToolButton *button = m_photoButtons[i];
        const bool shown = several && i < thumbnails.size();
        button->setVisible(shown);
        if (!shown)
            continue;
        // Fits the picture inside 44 by 44 without distortion: 400 by 300 becomes 44 by 33.
        button->setIcon(QPixmap::fromImage(
            thumbnails[i].scaled(44, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // value() gives an empty string past the end, so captions may be fewer than thumbnails;
        // the tooltip is then just "Photo 2 of 3".
        const QString caption = captions.value(i);
        const QString name = tr("Photo %1 of %2").arg(i + 1).arg(thumbnails.size());
        button->setToolTip(caption.isEmpty() ? name : name + QStringLiteral(": ") + caption);
        // The button shows a picture and no text, so assistive tools are given the tooltip's
        // words.
        button->setAccessibleName(button->toolTip());
    }
}

// Returning true ends the event here, before the label handles it; whatever isn't matched goes on
// to the base class.
bool OWItemDetailPane::eventFilter(QObject *watched, QEvent *event)
{
    // Without a pixmap there is no photo to open, so nothing is emitted and the events pass
    // through.
    if (watched == imageField && imageField->pixmap().isNull() == false) {
        if (event->type() == QEvent::MouseButtonRelease) {
            emit photoActivated(0);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // The cast is valid only after the KeyPress check above. Key_Return is the main key
            // and Key_Enter the one on the keypad.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                emit photoActivated(0);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
