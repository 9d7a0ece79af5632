#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The first launch's welcome window: a greeting, the form for the first building and a
// closing screen, one after the other.
class OWWelcomeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit OWWelcomeWindow(QWidget *parent = nullptr);

    QStackedWidget *tabView() const { return m_tabView; }
    QLineEdit *buildingName() const { return m_buildingName; }
    QLineEdit *buildingAddress() const { return m_buildingAddress; }
    // The currency the inventory's amounts are in, chosen here once; the locale's is proposed.
    QComboBox *currencyPopup() const { return m_currency; }
    // Selects the currency with the ISO 4217 `code`, adding it when no locale uses it.
    void selectCurrency(const QString &code);
    QString chosenCurrency() const;
    QPushButton *showScreenTwoButton() const { return m_screenTwoButton; }
    QPushButton *saveBuildingButton() const { return m_saveButton; }
    QPushButton *finishButton() const { return m_finishButton; }

protected:
    // Escape does not leave the welcome: closing the window does, and ends the launch.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makePage(const QString &picture, const QString &title, const QString &text,
                      QWidget *body, QPushButton *button);

    QStackedWidget *m_tabView = nullptr;
    QLineEdit *m_buildingName = nullptr;
    QLineEdit *m_buildingAddress = nullptr;
    QComboBox *m_currency = nullptr;
    QPushButton *m_screenTwoButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_finishButton = nullptr;
};
