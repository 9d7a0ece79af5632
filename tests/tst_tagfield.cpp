/*
 * Checks a tag field that turns typed, pasted or chosen text into chips, together with the rule
 * that decides which names its completion list offers. The rule is tested on plain lists first,
 * then through the field's popup with StoreTags as its source. Most widget tests build a
 * FieldWindow, wait for focus, send real key and mouse events, and compare the tokens, the text
 * left in the editor and the number of tokensChanged signals. Focus has to be there before keys
 * are sent, because leaving the field commits the text.
 */
#include "edit/OWTagCompletion.h"
#include "edit/OWTagTokenField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The store's tag names, in store order.
const QStringList StoreTags = {
    QStringLiteral("Bedroom"), QStringLiteral("Cube"), QStringLiteral("BEST"),
    QStringLiteral("Bébé"),    QStringLiteral("bed"),  QStringLiteral("Garage"),
};

// A window with a line edit before and after the field, so that focus can come and go.
struct FieldWindow
{
    FieldWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        // The three widgets are created in the order in which Tab should visit them, as Qt's
        // default focus chain follows creation.
        before = new QLineEdit(&window);
        field = new OWTagTokenField(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(field);
        layout->addWidget(after);
        // The source is a function, so the field asks for the names and does not own a list of its
        // own.
        field->setCompletionSource([] { return StoreTags; });
        window.resize(360, 160);
        window.show();
        window.activateWindow();
        editor = field->lineEdit();
    }

    bool focusField()
    {
        // A widget has keyboard focus only while its window is active, so setting the focus
        // earlier would leave hasFocus() false.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        editor->setFocus(Qt::OtherFocusReason);
        return editor->hasFocus();
    }

    // Parent of the three widgets and the layout, which it deletes with itself; the pointers below
    // own nothing.
    QWidget window;
    QLineEdit *before = nullptr;
    OWTagTokenField *field = nullptr;
    QLineEdit *after = nullptr;
    QLineEdit *editor = nullptr;
};

QStringList offered(const OWTagTokenField &field)
{
    auto *model = qobject_cast<QStringListModel *>(field.completer()->model());
    // The marker is no tag name, so a different kind of model fails the comparison with a readable
    // text and not with a crash.
    return model ? model->stringList() : QStringList{QStringLiteral("<not a string list>")};
}

} // namespace

class TestTagField : public QObject
{
    Q_OBJECT

private slots:
    void completionRule_data();
    void completionRule();

    void findsItsLineEdit();
    void typedTextBecomesToken_data();
    void typedTextBecomesToken();
    void tabWithoutTextMovesFocusOn();
    void pastedListBecomesTokens();
    void backspaceSelectsThenRemovesLastChip();
    void chipIsRemoved_data();
    void chipIsRemoved();
    void setTokensRoundTrip();
    void pendingTextCounts();
    void popupOffersFilteredNamesInStoreOrder_data();
    void popupOffersFilteredNamesInStoreOrder();
    void choosingCompletion_data();
    void choosingCompletion();
    void chipsWrapWithinTheWidth();
    void disabledFieldIgnoresInput();
};

void TestTagField::completionRule_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    // Cube and Abed contain "be" only further in, so they show that a match has to start at the
    // beginning of the name.
    const QStringList mixed = {"Bedroom", "Cube", "BEST", "Bébé", "bed", "Abed"};
    QTest::newRow("prefix, any case")
        << mixed << "be" << QStringList{"Bedroom", "BEST", "Bébé", "bed"};
    QTest::newRow("upper-case text")
        << mixed << "BE" << QStringList{"Bedroom", "BEST", "Bébé", "bed"};
    QTest::newRow("infix is not offered") << mixed << "ed" << QStringList{};
    QTest::newRow("text longer than the name") << mixed << "bedrooms" << QStringList{};
    QTest::newRow("empty text offers all") << mixed << "" << mixed;
    QTest::newRow("accented name, plain text")
        << QStringList{"Café", "Cafeteria", "Coffee"} << "cafe" << QStringList{"Café", "Cafeteria"};
    QTest::newRow("accented text, plain name")
        << QStringList{"café", "cafe", "Coffee"} << "CAFÉ" << QStringList{"café", "cafe"};
    QTest::newRow("plain upper-case text, accented name")
        << QStringList{"café", "Coffee"} << "CAFE" << QStringList{"café"};
    // The two bytes after "Cafe" are a combining acute accent, so the name has five characters
    // where "café" has four. The result must keep the name's own spelling.
    QTest::newRow("decomposed name, composed text")
        << QStringList{QString::fromUtf8("Cafe\xcc\x81"), "Cab"} << "café"
        << QStringList{QString::fromUtf8("Cafe\xcc\x81")};
    // Without accents "rés" is "res", which begins "resume" and "rest" but not "rose".
    QTest::newRow("accent inside the prefix")
        << QStringList{"Résumé", "Rest", "Rosé"} << "rés" << QStringList{"Résumé", "Rest"};
    QTest::newRow("order kept") << QStringList{"zoo", "Apple", "Zebra", "zed", "Azure"} << "z"
                                << QStringList{"zoo", "Zebra", "zed"};
    // Case folding turns ß into ss, so "Straße" becomes "strasse" and begins with "strass", while
    // "Stratus" parts from it at the fifth letter.
    QTest::newRow("sharp s as ss") << QStringList{"Straße", "Strasse", "Stratus"} << "strass"
                                   << QStringList{"Straße", "Strasse"};
    QTest::newRow("typed sharp s") << QStringList{"Straße", "Strasse", "Stratus"} << "STRAß"
                                   << QStringList{"Straße", "Strasse"};
    // Unicode does not decompose ø into o and a mark, so dropping combining marks is not enough
    // for this row; the same goes for æ in the next.
    QTest::newRow("o with stroke")
        << QStringList{"Smørrebrød", "Smile"} << "smorr" << QStringList{"Smørrebrød"};
    QTest::newRow("ae ligature") << QStringList{"Æble", "Apple"} << "aeb" << QStringList{"Æble"};
    // Lower-casing İ can give an i followed by a combining dot, which must not come between the i
    // and the z.
    QTest::newRow("dotted capital I")
        << QStringList{"İzmir", "Ibiza"} << "iz" << QStringList{"İzmir"};
    QTest::newRow("other scripts")
        << QStringList{"Ωμέγα", "Άλφα", "Βήτα"} << "ωμε" << QStringList{"Ωμέγα"};
}

void TestTagField::completionRule()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    // Compared as lists, so both the order and the original spelling of the names count.
    QCOMPARE(OWTagCompletion::completionsForSubstring(names, typed), expected);
}

void TestTagField::findsItsLineEdit()
{
    OWTagTokenField field;
    // The line edit is also looked up by this object name, so renaming it breaks such lookups.
    QCOMPARE(field.findChild<QLineEdit *>(QStringLiteral("tagLineEdit")), field.lineEdit());
    // With the proxy, giving focus to the field puts the cursor into its line edit.
    QCOMPARE(field.focusProxy(), field.lineEdit());
}

void TestTagField::typedTextBecomesToken_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // pressed after the text; 0 for none
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("left");

    QTest::newRow("comma") << "kitchen," << 0 << QStringList{"kitchen"} << "";
    QTest::newRow("return") << "kitchen" << int(Qt::Key_Return) << QStringList{"kitchen"} << "";
    QTest::newRow("enter") << "kitchen" << int(Qt::Key_Enter) << QStringList{"kitchen"} << "";
    QTest::newRow("tab") << "kitchen" << int(Qt::Key_Tab) << QStringList{"kitchen"} << "";
    // Each comma commits the text before it; "att" has none after it and stays in the editor.
    QTest::newRow("two, then one typing")
        << "kitchen,garage,att" << 0 << QStringList{"kitchen", "garage"} << "att";
    QTest::newRow("trimmed") << "  old garage  ," << 0 << QStringList{"old garage"} << "";
    QTest::newRow("empty ignored") << ",  ," << int(Qt::Key_Return) << QStringList{} << "";
    // The second "kitchen " equals the first once trimmed, and Tab discards the third in the same
    // way, so one token and an empty editor remain.
    QTest::newRow("duplicate ignored")
        << "kitchen,kitchen , kitchen" << int(Qt::Key_Tab) << QStringList{"kitchen"} << "";
    QTest::newRow("case makes another tag")
        << "kitchen,Kitchen," << 0 << QStringList{"kitchen", "Kitchen"} << "";
    QTest::newRow("no key, no token") << "kitchen" << 0 << QStringList{} << "kitchen";
}

void TestTagField::typedTextBecomesToken()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QStringList, expected);
    QFETCH(QString, left);

    FieldWindow w;
    QVERIFY(w.focusField());
    QSignalSpy changed(w.field, &OWTagTokenField::tokensChanged);
    // Sent one character at a time, so a comma acts in the middle of the text as it does for
    // someone typing.
    QTest::keyClicks(w.editor, typed);
    if (key)
        QTest::keyClick(w.editor, Qt::Key(key));

    QCOMPARE(w.field->tokens(), expected);
    // One signal for each token added: two for "kitchen,garage,att", and none for empty or
    // repeated text.
    QCOMPARE(changed.count(), expected.size());
    QCOMPARE(w.editor->text(), left);
    QVERIFY2(w.editor->hasFocus(), "committing a tag keeps the focus in the field");
}

void TestTagField::tabWithoutTextMovesFocusOn()
{
    FieldWindow w;
    // focusField is not used because the test starts in the line edit before the field and has to
    // reach the editor by Tab.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.before, Qt::Key_Tab);
    QVERIFY(w.editor->hasFocus());
    // With an empty editor there is nothing to commit, so Tab must move on; otherwise the keyboard
    // could not leave the field.
    QTest::keyClick(w.editor, Qt::Key_Tab);
    QVERIFY(w.after->hasFocus());
    QTest::keyClick(w.after, Qt::Key_Backtab);
    QVERIFY(w.editor->hasFocus());
    QVERIFY(w.field->tokens().isEmpty());
}

void TestTagField::pastedListBecomesTokens()
{
    FieldWindow w;
    QVERIFY(w.focusField());
    // Pasted text is split like typed text: " rugs" is trimmed, the empty piece between the two
    // commas is dropped, and "chairs" waits in the editor.
    QGuiApplication::clipboard()->setText(QStringLiteral("lamps, rugs,,chairs"));
    QTest::keyClick(w.editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.field->tokens(), QStringList({"lamps", "rugs"}));
    QCOMPARE(w.editor->text(), QStringLiteral("chairs"));
}

void TestTagField::backspaceSelectsThenRemovesLastChip()
{
    FieldWindow w;
    QVERIFY(w.focusField());
    w.field->setTokens({"attic", "garage", "porch"});
    QSignalSpy changed(w.field, &OWTagTokenField::tokensChanged);

    QTest::keyClicks(w.editor, QStringLiteral("x"));
    QTest::keyClick(w.editor, Qt::Key_Backspace); // deletes the typed letter only
    QCOMPARE(w.field->selectedToken(), -1);
    QCOMPARE(w.field->tokens().size(), 3);

    // With the editor empty, the first press only selects the last chip, index 2 of three, and the
    // second removes it. A held key thus does not take a tag without notice.
    QTest::keyClick(w.editor, Qt::Key_Backspace);
    QCOMPARE(w.field->selectedToken(), 2);
    QCOMPARE(w.field->tokens().size(), 3);
    QCOMPARE(changed.count(), 0);

    QTest::keyClick(w.editor, Qt::Key_Backspace);
    QCOMPARE(w.field->tokens(), QStringList({"attic", "garage"}));
    QCOMPARE(w.field->selectedToken(), -1);
    QCOMPARE(changed.count(), 1);

    // Left walks through the chips; typing leaves them alone.
    QTest::keyClick(w.editor, Qt::Key_Left);
    QTest::keyClick(w.editor, Qt::Key_Left);
    QCOMPARE(w.field->selectedToken(), 0);
    QTest::keyClicks(w.editor, QStringLiteral("b"));
    QCOMPARE(w.field->selectedToken(), -1);
    QCOMPARE(w.editor->text(), QStringLiteral("b"));
    QCOMPARE(w.field->tokens(), QStringList({"attic", "garage"}));
}

void TestTagField::chipIsRemoved_data()
{
    QTest::addColumn<bool>("onCross");
    QTest::addColumn<int>("key"); // pressed after the click; 0 for none

    QTest::newRow("click on ×") << true << 0;
    QTest::newRow("click, then Delete") << false << int(Qt::Key_Delete);
    QTest::newRow("click, then Backspace") << false << int(Qt::Key_Backspace);
}

void TestTagField::chipIsRemoved()
{
    QFETCH(bool, onCross);
    QFETCH(int, key);

    FieldWindow w;
    QVERIFY(w.focusField());
    w.field->setTokens({"attic", "garage", "porch"});
    QSignalSpy changed(w.field, &OWTagTokenField::tokensChanged);

    // Chip 1 is the middle one of three, so a wrong index would remove a different tag. The
    // rectangles are in the field's own coordinates, as is the click.
    const QRect chip = w.field->chipRect(1);
    const QRect cross = w.field->chipCloseRect(1);
    QVERIFY(chip.isValid());
    QVERIFY(chip.contains(cross));
    const QPoint target = onCross ? cross.center() : QPoint(chip.left() + 6, chip.center().y());
    // Makes sure that the point on the label is outside the ×; otherwise the click would remove
    // the chip before the key is tried.
    QVERIFY(!onCross || !cross.contains(QPoint(chip.left() + 6, chip.center().y())));

    QTest::mouseClick(w.field, Qt::LeftButton, {}, target);
    if (!onCross) {
        QCOMPARE(w.field->selectedToken(), 1);
        QCOMPARE(w.field->tokens().size(), 3);
        // The key goes to the editor, which keeps the focus even while a chip is selected.
        QTest::keyClick(w.editor, Qt::Key(key));
    }
    QCOMPARE(w.field->tokens(), QStringList({"attic", "porch"}));
    QCOMPARE(changed.count(), 1);
    QVERIFY(w.editor->hasFocus());
}

void TestTagField::setTokensRoundTrip()
{
    OWTagTokenField field;
    QSignalSpy changed(&field, &OWTagTokenField::tokensChanged);

    // The repeated "porch" and the two blank entries are dropped. Unlike typed text, tags set this
    // way are not trimmed, so " attic" stays as a tag of its own.
    field.setTokens({"porch", "attic", "porch", "", "  ", " attic"});
    QCOMPARE(field.tokens(), QStringList({"porch", "attic", " attic"}));
    // One signal for the whole list, not one for each tag.
    QCOMPARE(changed.count(), 1);

    field.setTokens(field.tokens());
    QCOMPARE(changed.count(), 1); // the same tags again: no change

    field.lineEdit()->setText(QStringLiteral("half typed"));
    field.setTokens({});
    QVERIFY(field.tokens().isEmpty());
    QVERIFY2(field.lineEdit()->text().isEmpty(), "new tags discard what was being typed");
    QCOMPARE(changed.count(), 2);
}

void TestTagField::pendingTextCounts()
{
    FieldWindow w;
    QVERIFY(w.focusField());
    w.field->setTokens({"garden"});
    QTest::keyClicks(w.editor, QStringLiteral(" shed "));
    // Text not yet committed is missing from tokens() and appears, trimmed, only in
    // tokensIncludingPendingText().
    QCOMPARE(w.field->tokens(), QStringList({"garden"}));
    QCOMPARE(w.field->tokensIncludingPendingText(), QStringList({"garden", "shed"}));

    // Pending text that repeats a token must not be counted twice.
    w.editor->setText(QStringLiteral("garden"));
    QCOMPARE(w.field->tokensIncludingPendingText(), QStringList({"garden"}));

    // Leaving the field commits the text.
    w.editor->setText(QStringLiteral("shed"));
    w.after->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.field->tokens(), QStringList({"garden", "shed"}));
    QVERIFY(w.editor->text().isEmpty());
}

void TestTagField::popupOffersFilteredNamesInStoreOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("be") << "be" << QStringList{"Bedroom", "BEST", "Bébé", "bed"};
    // Only Bébé begins with "beb" once case and accents are set aside; Bedroom, BEST and bed
    // differ at the third letter.
    QTest::newRow("BÉB") << "BÉB" << QStringList{"Bébé"};
    QTest::newRow("leading space ignored") << "  g" << QStringList{"Garage"};
    QTest::newRow("ed: infix") << "ed" << QStringList{};
    // The comma has already made a token of "porch", so only "cu" is left to complete.
    QTest::newRow("after a committed tag") << "porch,cu" << QStringList{"Cube"};
}

void TestTagField::popupOffersFilteredNamesInStoreOrder()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    FieldWindow w;
    QVERIFY(w.focusField());
    QTest::keyClicks(w.editor, typed);

    QCOMPARE(offered(*w.field), expected);
    // The completer must not filter the list a second time: a plain prefix match on "be" would
    // lose Bébé.
    QCOMPARE(w.field->completer()->completionModel()->rowCount(), expected.size());
    QCOMPARE(w.field->completer()->popup()->isVisible(), !expected.isEmpty());
    QVERIFY2(!w.field->completer()->popup()->currentIndex().isValid(),
             "nothing is chosen until the user moves into the list");

    // Clearing the text closes the list.
    w.editor->selectAll();
    // Deleted with a key press, as a user would do it, so the change reaches the field as an edit.
    QTest::keyClick(w.editor, Qt::Key_Backspace);
    QVERIFY(!w.field->completer()->popup()->isVisible());
}

void TestTagField::choosingCompletion_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");

    // "be" offers Bedroom, BEST, Bébé and bed, in rows 0 to 3. Nothing is chosen at first, so two
    // Downs lead to row 1, BEST, and the third entry is row 2, Bébé.
    QTest::newRow("down, down, return") << "keys"
                                        << "BEST";
    QTest::newRow("down, down, comma") << "comma"
                                       << "BEST";
    QTest::newRow("click on the third") << "click"
                                        << "Bébé";
    QTest::newRow("return without choosing keeps the text") << "return"
                                                            << "be";
}

void TestTagField::choosingCompletion()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);

    FieldWindow w;
    QVERIFY(w.focusField());
    w.field->setTokens({"porch"});
    QTest::keyClicks(w.editor, QStringLiteral("be"));
    QAbstractItemView *popup = w.field->completer()->popup();
    QVERIFY(popup->isVisible());

    if (how == QLatin1String("keys") || how == QLatin1String("comma")) {
        // An open completer popup receives the keys itself, so they are sent to it and not to the
        // editor.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->currentIndex().row(), 1);
        if (how == QLatin1String("keys"))
            QTest::keyClick(popup, Qt::Key_Return);
        else
            QTest::keyClick(popup, ',');
    } else if (how == QLatin1String("click")) {
        const QModelIndex third = popup->model()->index(2, 0);
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the view.
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(third).center());
    } else {
        // No row is current, so Return must commit the typed "be" and not the first name offered.
        QTest::keyClick(popup, Qt::Key_Return);
    }

    QCOMPARE(w.field->tokens(), QStringList({"porch", expected}));
    QVERIFY(w.editor->text().isEmpty());
    QVERIFY(!popup->isVisible());
}

void TestTagField::chipsWrapWithinTheWidth()
{
    OWTagTokenField field;
    field.setTokens({"living room", "kitchen", "attic", "garage", "porch", "a rather long tag"});
    // Both heights are asked for before the field is shown, so the answer must not depend on its
    // present size.
    const int wide = field.heightForWidth(2000);
    const int narrow = field.heightForWidth(160);
    QVERIFY2(narrow > wide, "chips wrap onto more lines when there is less room");

    // The field gets exactly the height it asked for; the checks below then show whether the chips
    // and the editor fit into it.
    field.resize(160, narrow);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QCOMPARE(field.width(), 160);
    // A new line is counted when a chip's top differs from the one before it; -1 is above the
    // field, so the first chip counts as well.
    int lines = 0, lastTop = -1;
    for (int i = 0; i < field.tokens().size(); ++i) {
        const QRect chip = field.chipRect(i);
        // QRect::right() is left + width - 1, so at a width of 160 the last pixel allowed is 159.
        QVERIFY(chip.left() >= 0 && chip.right() < field.width());
        QVERIFY(chip.bottom() < narrow);
        if (chip.top() != lastTop)
            ++lines, lastTop = chip.top();
    }
    QVERIFY(lines >= 3);
    QVERIFY(field.lineEdit()->geometry().bottom() < narrow);
    QVERIFY(field.lineEdit()->geometry().right() < field.width());
}

void TestTagField::disabledFieldIgnoresInput()
{
    FieldWindow w;
    QVERIFY(w.focusField());
    w.field->setTokens({"attic", "garage"});
    // Read while the field is enabled, since a disabled one gives an empty rectangle and there
    // would be no spot to click.
    const QPoint cross = w.field->chipCloseRect(0).center();
    w.field->setEnabled(false);
    QVERIFY(!w.editor->isEnabled());
    QVERIFY2(w.field->chipCloseRect(0).isEmpty(), "a disabled field shows no ×");

    QTest::mouseClick(w.field, Qt::LeftButton, {}, cross);
    // The letters would open the list and the comma would add a tag if the field took any input.
    QTest::keyClicks(w.editor, QStringLiteral("be,"));
    QCOMPARE(w.field->tokens(), QStringList({"attic", "garage"}));
    QVERIFY(!w.field->completer()->popup()->isVisible());

    // Only the user's input is blocked; code can still set the tags of a disabled field.
    w.field->setTokens({"porch"}); // still filled by the editor
    QCOMPARE(w.field->tokens(), QStringList({"porch"}));
    w.field->setEnabled(true);
    QVERIFY(!w.field->chipCloseRect(0).isEmpty());
}

QTEST_MAIN(TestTagField)
#include "tst_tagfield.moc"
