/*
 * Builds a modal dialog of fixed size with three stacked pages, each made by makePage from a
 * picture, texts, an optional form and one button. This class neither turns the pages nor saves
 * the building; the accessors hand out the stack, the fields and the buttons for that. It does
 * move the default button and the keyboard focus whenever the stack shows another page.
 */
#include "edit/OWWelcomeWindow.h"

#include "edit/OWCurrencyPopupBinding.h"
#include "model/OWFormatting.h"
#include "model/OWImageLibrary.h"
#include "widgets/OWDialogKeys.h"
#include "widgets/OWFieldCheck.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

OWWelcomeWindow::OWWelcomeWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("welcomeWindow"));
    setWindowTitle(tr("Welcome to Belvane"));
    setModal(true);
    m_tabView = new QStackedWidget(this);
    m_tabView->setObjectName(QStringLiteral("welcomeTabView"));

    // The buttons and fields are made without a parent; the page layouts and the stack take them
    // into the window's widget tree, which then deletes them.
    m_screenTwoButton = new QPushButton(tr("Get Started"));
    m_screenTwoButton->setObjectName(QStringLiteral("showScreenTwoButton"));
    m_tabView->addWidget(makePage(
        QStringLiteral("room-general"), tr("Welcome to Belvane"),
        tr("Belvane keeps a record of everything you own, building by building and room by "
           "room: photos, values, warranties and receipts, ready for an insurance claim, a "
           "move or a repair."),
        nullptr, m_screenTwoButton));

    auto *form = new QWidget;
    auto *formLayout = new QFormLayout(form);
    formLayout->setContentsMargins(0, 8, 0, 8);
    m_buildingName = new QLineEdit;
    OWFieldCheck::limitNameLength(m_buildingName);
    m_buildingName->setObjectName(QStringLiteral("welcomeBuildingName"));
    m_buildingAddress = new QLineEdit;
    m_buildingAddress->setObjectName(QStringLiteral("welcomeBuildingAddress"));
    m_buildingAddress->setPlaceholderText(tr("Street, city, postal code"));
    formLayout->addRow(tr("&Name:"), m_buildingName);
    formLayout->addRow(tr("&Address:"), m_buildingAddress);
    m_currency = new QComboBox;
    m_currency->setObjectName(QStringLiteral("welcomeCurrency"));
    OWCurrencyPopupBinding::fillWithCurrencies(m_currency);
    // The popup has to be filled first: selectCurrency looks for the code among its items and
    // would add a second entry for a currency filled in later.
    selectCurrency(QLocale().currencySymbol(QLocale::CurrencyIsoCode));
    formLayout->addRow(tr("&Currency:"), m_currency);
    m_saveButton = new QPushButton(tr("Continue"));
    m_saveButton->setObjectName(QStringLiteral("saveBuildingButton"));
    OWDialogKeys::requireName(m_buildingName, m_saveButton);
    m_tabView->addWidget(makePage(
        QStringLiteral("box_front"), tr("Your First Building"),
        tr("Start with the place where your things are: a house, a flat, a storage unit. You "
           "can add more buildings, and rooms for each, at any time."),
        form, m_saveButton));

    m_finishButton = new QPushButton(tr("Start Using Belvane"));
    m_finishButton->setObjectName(QStringLiteral("finishButton"));
    m_tabView->addWidget(makePage(
        QStringLiteral("star"), tr("You’re All Set"),
        tr("Your building is ready, with a room called “Unsorted” for anything you have not "
           "placed yet. Add rooms and items from the toolbar."),
        nullptr, m_finishButton));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->addWidget(m_tabView);
    setFixedSize(520, 340);
    // Each page's button is the default one while that page shows.
    connect(m_tabView, &QStackedWidget::currentChanged, this, [this](int index) {
        // The array must keep the order in which the pages were added, because the page index
        // picks the button.
        QPushButton *buttons[] = {m_screenTwoButton, m_saveButton, m_finishButton};
        for (int i = 0; i < 3; ++i)
            buttons[i]->setDefault(i == index);
        // The form page puts the cursor in the name field so typing can begin at once; the other
        // pages have nothing to fill in and focus their button.
        if (index == 1)
            m_buildingName->setFocus();
        else if (index >= 0 && index < 3)
            buttons[index]->setFocus();
    });
    // The first page became current when it was added, before the handler was connected, so its
    // button is made the default here.
    m_screenTwoButton->setDefault(true);
}

// Returns a page without a parent, which the caller must hand to the stack. `body` may be null for
// a page of text alone; `button` is required and ends up at the bottom right.
QWidget *OWWelcomeWindow::makePage(const QString &picture, const QString &title,
                                   const QString &text, QWidget *body, QPushButton *button)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    auto *image = new QLabel;
    image->setPixmap(QPixmap::fromImage(OWImageLibrary::image(picture, 72)));
    // The fixed size keeps the titles at the same place on each page, whatever the width of the
    // picture.
    image->setFixedSize(80, 80);
    header->addWidget(image, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    auto *heading = new QLabel(title);
    QFont font = heading->font();
    // Scaled from the label's own font, so the heading follows the user's font size: 10 points
    // become 16.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    heading->setFont(font);
    auto *description = new QLabel(text);
    description->setWordWrap(true);
    titles->addWidget(heading);
    titles->addWidget(description);
    titles->addStretch();
    header->addLayout(titles, 1);
    layout->addLayout(header);
    if (body)
        layout->addWidget(body);
    // Takes up the spare height, so pages with and without a form have their button at the bottom
    // edge.
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button);
    layout->addLayout(buttons);
    return page;
}

void OWWelcomeWindow::selectCurrency(const QString &code)
{
    // A locale without a currency gives an empty code; the popup then keeps the selection it has.
    if (code.isEmpty())
        return;
    int index = m_currency->findData(code);
    // The added item carries the code as its data, like those findData searches, so a second call
    // with the same code finds it and adds nothing. It goes to the end: with 30 items before, its
    // index is 31 - 1 = 30.
    if (index < 0) {
        m_currency->addItem(QStringLiteral("%1 (%2)").arg(OWFormatting::currencyName(code), code),
                            code);
        index = m_currency->count() - 1;
    }
    m_currency->setCurrentIndex(index);
}

QString OWWelcomeWindow::chosenCurrency() const
{
    // The code is the item's data, not its caption; with nothing selected the result is an empty
    // string.
    return m_currency->currentData().toString();
}

void OWWelcomeWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers Escape with reject, so the key is stopped here, and accepting the event
    // keeps it from going on to a parent. Other keys pass through, so Return still presses the
    // default button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
